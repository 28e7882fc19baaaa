#pragma once

#include "convert/conversion_front_end.h"

// A front end nobody watches: no dialog opens, no question is asked (a join's
// target is never chosen), nothing is shown. For batches run from code alone.
class SilentFrontEnd final : public ConversionFrontEnd {
public:
    void ShowMessage(const QString&, Icon) override {}
    std::vector<int> SelectedRows() override { return {}; }
    void SelectRow(int) override {}
    void ScrollRowIntoView(int) override {}
    void SetMainWindowEnabled(bool) override {}
    bool ChooseJoinedTarget(const QString&, QString*) override { return false; }
    void OpenBusyDialog(const QString&) override {}
    void SetBusyProgress(int) override {}
    void CloseBusyDialog() override {}
    bool ShutDownChecked() override { return false; }
    void ShowInFileManager(const QString&) override {}
    void RunShutdownCountdown() override {}
};
