#pragma once

#include <QString>

// What the conversion controller has a desktop window do beside its questions:
// the source list's selection and scrolling, the main window's state, the busy
// dialog of the staging pass, and the steps at the end of a batch. A front end
// with no windows has none of these, and the controller then does without.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Adds a row to the choice (rows a custom group added below a chosen one).
    virtual void SelectRow(int row) = 0;
    virtual void ScrollRowIntoView(int row) = 0;

    // The main window is disabled while a batch or a staging pass runs.
    virtual void SetMainWindowEnabled(bool enabled) = 0;

    // The busy dialog of the staging pass: opened, or given a new line when it is
    // open already, for each source staged. Its Cancel calls the controller's
    // Cancel slot.
    virtual void OpenBusyDialog(const QString& text) = 0;
    virtual void SetBusyProgress(int percent) = 0;
    virtual void CloseBusyDialog() = 0;

    // The state of the progress window's "&Shut down the computer after converting",
    // read when a batch ends.
    virtual bool ShutDownChecked() = 0;

    // The end of a batch: its first output shown selected in the file manager,
    // and the countdown to shutting down when it was asked for.
    virtual void ShowInFileManager(const QString& path) = 0;
    virtual void RunShutdownCountdown() = 0;
};
