#pragma once

#include <QCoreApplication>
#include <QPersistentModelIndex>
#include <functional>
#include <utility>
#include <vector>

class SourceListModel;
struct OutputFormat;

// The rows a custom group adds below each source, one copy of it per format of
// the group, and their removal before the next command.
class FormatCopyRows {
    Q_DECLARE_TR_FUNCTIONS(FormatCopyRows)

public:
    explicit FormatCopyRows(SourceListModel& model) : model_(model) {}

    // Removes the rows an earlier group added.
    void RemoveAll();
    // Adds the copies below each of rows (ascending) whose source is ready and
    // returns the rows the command considers then: every row of the list or,
    // for a command on the selected rows, those and their copies, each copy
    // handed to select.
    std::vector<int> Expand(const std::vector<OutputFormat*>& formats, const std::vector<int>& rows,
                            bool selectedOnly, const std::function<void(int row)>& select);
    // The format a copy row converts to; null for every other row.
    OutputFormat* FormatOf(int row) const;

private:
    SourceListModel& model_;
    std::vector<std::pair<QPersistentModelIndex, OutputFormat*>> copies_;
};
