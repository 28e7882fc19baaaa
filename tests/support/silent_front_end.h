#pragma once

#include "convert/conversion_front_end.h"

// A front end nobody watches: no dialog opens, no question is asked (a join's
// target is never chosen), nothing is shown. For batches run from code alone.
class SilentFrontEnd final : public ConversionFrontEnd {
public:
    void ShowMessage(const QString&, Icon) override {}
    std::vector<int> SelectedRows() override { return {}; }
    bool ChooseJoinedTarget(const QString&, QString*) override { return false; }
};
