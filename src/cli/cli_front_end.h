#pragma once

#include "convert/conversion_front_end.h"
#include "convert/conversion_job.h"

#include <QObject>
#include <QString>
#include <QTextStream>

class ConversionController;
class SourceListModel;

// Paths and names as a terminal may show them: a control character (an escape
// sequence, a tab or line feed that would break the columns) is written as an
// escape instead.
QString Printable(const QString& text);

// The command-line companion's face of a batch: messages, each job's status and
// the overall percent go to standard error (one live line on a terminal, plain
// lines otherwise), so that standard output holds results alone: a dry run's
// commands one per line;
// or, when another writer tells the batch, only the messages. It has no desktop:
// staging shows on the rows' lines, Ctrl+C is the busy dialog's Cancel, and no
// window opens at the end of a batch.
class CliFrontEnd : public QObject, public ConversionFrontEnd {
    Q_OBJECT

public:
    enum class Display {
        LiveLine,     // a terminal: one line rewritten in place
        PlainLines,   // a file or a pipe: one line per change of a job
        CommandsOnly, // a dry run: nothing but the commands
        Nothing       // another writer tells the batch (JSON lines)
    };
    CliFrontEnd(SourceListModel& model, Display display, QObject* parent = nullptr);

    // Shows what the controller's batches do.
    void Follow(const ConversionController& controller);

    // The file Convert to One writes, given on the command line.
    void SetJoinedTarget(const QString& path) { joinedTarget_ = path; }
    // Each engine command is written to standard error as its run starts.
    void SetTellCommands(bool tell) { tellCommands_ = tell; }
    // A message was shown: the command was refused or its batch stopped.
    bool MessageShown() const { return messageShown_; }

    void ShowMessage(const QString& text, Icon icon) override;
    std::vector<int> SelectedRows() override { return {}; }
    bool ChooseJoinedTarget(const QString& extension, QString* path) override;
    // Nobody was asked: the settings decide.
    bool JoinedTargetReplaceConfirmed() const override { return false; }

signals:
    // A message was written to standard error.
    void MessageWritten(const QString& text);

private:
    void OnJobChanged(const ConversionJob& job);
    void OnOverallProgress(qint64 done, qint64 total);
    void ShowLine(const QString& text);
    void EndLine();

    SourceListModel& model_;
    const Display display_;
    QTextStream out_;
    QTextStream err_;
    QString joinedTarget_;
    QString percent_;
    QString timeLeft_; // the batch's, on the live line; "" while unknown
    QString lastText_; // what the live line shows after the percent
    bool tellCommands_ = false;
    bool lineOpen_ = false;
    bool messageShown_ = false;
};
