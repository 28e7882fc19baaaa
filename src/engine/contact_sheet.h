#pragma once

#include "app/convert_settings.h"
#include "engine/picture_picks.h"
#include "engine/source_media.h"

#include <QString>
#include <QStringList>

// The tallest sheet: WebP holds no taller picture, and every other picture type
// at least as tall.
inline constexpr int kMostSheetHeight = 16383;

// Where the frames of a contact sheet go: a header band over a grid of cells,
// with a margin around the grid and a gap between cells. Every cell is as wide
// as the width allows; its height follows the frame's shape, up to the most
// that keeps the sheet within kMostSheetHeight: a taller frame's cell is made
// narrower to its shape.
struct SheetLayout {
    int width = 0; // the whole sheet's
    int columns = 0;
    int rows = 0;
    int margin = 0;         // around the grid
    int gap = 0;            // between cells
    int cellWidth = 0;      // even
    int mostCellHeight = 0; // even
    int headerHeight = 0;

    // The sheet's height for cells of cellHeight.
    int Height(int cellHeight) const {
        return headerHeight + 2 * margin + rows * cellHeight + (rows - 1) * gap;
    }
};

SheetLayout LayoutOf(const ConvertSettings& settings);

// The frames a sheet shows: columns x rows picks spread evenly over the range,
// as the picture formats' "in all" takes them, in one run on the room's cores.
PicturePicks PlanSheetPicks(const SourceMedia& source, const ConvertedRange& range,
                            const ConvertSettings& settings, const RunRoom& room);

// The point of the source a sheet is dated by: where the stretch of its first
// frame starts.
qint64 SheetTimeMs(const PicturePicks& picks);

// The filters that lay the picked frames out as the sheet: each frame sized to
// its cell with its time on it, the grid, and the header with the source's
// name, length and picture size. rangeStartMs is where the frames' clock
// starts in the source, for the times to be the source's.
QStringList SheetFilters(const SourceMedia& source, const SheetLayout& layout, qint64 rangeStartMs);
