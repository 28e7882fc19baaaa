#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Show Log": what a row's last run said, as plain read-only text a person can
// read, search with the keyboard and copy whole to report a failure.
class CLogDlg : public QDialog {
    Q_OBJECT

public:
    enum { IDC_TEXT = 1201, IDC_COPY = 1202 };

    // name is the source's, shown in the title; commandText the command the run
    // started; console what it wrote, in the locale's encoding.
    CLogDlg(const QString& name, const QString& commandText, const QByteArray& console,
            QWidget* parent = nullptr);

    QString Text() const;

protected:
    // Opens at the end, where the engine says why it stopped.
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* text_;
};
