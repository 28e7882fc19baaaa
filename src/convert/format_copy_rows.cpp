/*
 * Keeps the copy rows a custom group inserts below its sources in the list model, each paired with
 * its format through a persistent index that follows the row as others are inserted or removed.
 * Expand inserts the copies and returns the rows a command then covers, FormatOf maps a row back
 * to its format, and RemoveAll deletes the copies before the next command.
 */
#include "convert/format_copy_rows.h"

#include "convert/batch_planner.h"
#include "media/source_list_model.h"

#include <algorithm>
#include <memory>

void FormatCopyRows::RemoveAll() {
    std::vector<int> rows;
    for (const auto& [row, format] : copies_) {
        if (row.isValid())
            rows.push_back(row.row());
    }
    copies_.clear();
    // Removal runs from the highest row down, so each removal leaves the numbers of the rows still
    // to remove unchanged.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows)
        model_.RemoveRow(row);
}

std::vector<int> FormatCopyRows::Expand(const std::vector<OutputFormat*>& formats,
                                        const std::vector<int>& rows, bool selectedOnly,
                                        const std::function<void(int row)>& select) {
    // From the last row up, so the rows still to visit keep their numbers. Each
    // copy goes directly below its parent, so the group's formats stand there in
    // reverse and the queue, running down the list, takes the last one first.
    std::vector<int> copiesPerRow(rows.size(), 0);
    for (size_t i = rows.size(); i-- > 0;) {
        const SourceItem& parent = *model_.Item(rows[i]);
        // A source still waiting to be staged gets no copies, and its count in copiesPerRow stays
        // 0.
        if (parent.needsStaging && !parent.staged)
            continue;
        for (OutputFormat* format : formats) {
            model_.InsertCopyRow(rows[i] + 1, std::make_unique<SourceItem>(parent),
                                 tr("   to %1").arg(BatchFormatName(*format)));
            copies_.emplace_back(model_.index(rows[i] + 1, 0), format);
        }
        copiesPerRow[i] = static_cast<int>(formats.size());
    }
    std::vector<int> expanded;
    if (!selectedOnly) {
        for (int row = 0; row < model_.rowCount(); ++row)
            expanded.push_back(row);
        return expanded;
    }
    // Each parent's copies push the later parents down: with rows {2, 5} and two formats, row 2
    // gets copies 3 and 4, and row 5 becomes 7 with copies 8 and 9.
    int shift = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        expanded.push_back(rows[i] + shift);
        for (int copy = 1; copy <= copiesPerRow[i]; ++copy) {
            expanded.push_back(rows[i] + shift + copy);
            select(rows[i] + shift + copy);
        }
        shift += copiesPerRow[i];
    }
    return expanded;
}

OutputFormat* FormatCopyRows::FormatOf(int row) const {
    const auto copy = std::find_if(copies_.begin(), copies_.end(),
                                   [row](const auto& entry) { return entry.first.row() == row; });
    return copy == copies_.end() ? nullptr : copy->second;
}
