#pragma once

#include "app/convert_settings.h"
#include "ui/controls/work_window.h"

class QCheckBox;
class QComboBox;
class CElidedLabel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
namespace platform {
class Shell;
}

// The window of a running batch: a status line, the percent and the overall
// bar, written by its owner; the number of parallel runs, the priority of the
// runs, shutting down at the end and Cancel, told to its owner by signals. It
// knows nothing of conversions. Controls carry their numbers as object names.
class CProgressDlg : public WorkWindow {
    Q_OBJECT

public:
    enum {
        IDD = 207,
        IDC_STATUS = 1035,
        IDC_PERCENT = 1036,
        IDC_TIME_LEFT = 1037,
        IDC_PROGRESS = 1038,
        IDC_OUTPUT_FOLDER = 1160,
        IDC_OUTPUT_FOLDER_TEXT = 1161,
        IDC_THREADS = 1154,
        IDC_PRIORITY = 1153,
        IDC_SHUT_DOWN = 1156,
        IDC_CANCEL = 1033
    };

    struct Setup {
        RunPriority priority = RunPriority::Normal;
        int threads = 2;      // parallel runs, 1 to 32
        QString outputFolder; // empty: outputs go beside their sources
    };

    CProgressDlg(const Setup& setup, platform::Shell& shell, QWidget* parent = nullptr);

    void SetStatus(const QString& text);
    // The folder the outputs go to, where it turns out to be another than the
    // one the window opened with; "" while they go beside their sources.
    void ShowOutputFolder(const QString& folder);
    const QString& ShownOutputFolder() const { return outputFolder_; }
    // The bar and the percent text, both from done of total.
    void SetProgress(qint64 done, qint64 total);
    // What the batch has left ("00:03:10 left"), beside the percent; "" for none.
    void SetTimeLeft(const QString& text);
    // An empty bar, no percent and no time left, for work whose length is not
    // known yet.
    void ClearProgress();
    // For work of unknown length: the bar moves on by a few pixels and starts
    // again from the left once it is full.
    void StepIt();

    QString Status() const;
    bool ShutDownChecked() const;
    RunPriority Priority() const { return priority_; }
    int Threads() const { return threads_; }

signals:
    void PriorityChosen(RunPriority priority);
    void ThreadsChosen(int threads);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildControls();
    void FillLists(const Setup& setup);
    void OpenOutputFolder();

    platform::Shell& shell_;
    QString outputFolder_;
    RunPriority priority_;
    int threads_;

    CElidedLabel* status_;
    QLabel* percent_;
    QLabel* timeLeft_;
    QProgressBar* bar_;
    QPushButton* folderButton_;
    CElidedLabel* folderText_;
    QComboBox* threadList_;
    QComboBox* priorityList_;
    QCheckBox* shutDown_;
    QTimer* repaint_;
};
