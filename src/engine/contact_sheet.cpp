#include "engine/contact_sheet.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

const char* const kBackground = "0x202020";

// A text as a value of one filter option inside a filter chain: escaped once
// for the option's parser and once more for the chain's.
QString FilterValue(const QString& raw) {
    const auto escaped = [](const QString& text, QStringView specials) {
        QString out;
        out.reserve(text.size() * 2);
        for (const QChar c : text) {
            if (specials.contains(c))
                out += u'\\';
            out += c;
        }
        return out;
    };
    return escaped(escaped(raw, u"\\':"), u"\\'[],;");
}

QString Clock(qint64 milliseconds) {
    return QString::asprintf("%02lld:%02lld:%02lld.%03lld", milliseconds / 3600000,
                             milliseconds / 60000 % 60, milliseconds / 1000 % 60,
                             milliseconds % 1000);
}

QString HeaderText(const SourceMedia& source) {
    QStringList parts{QFileInfo(source.path).fileName()};
    if (source.LengthMilliseconds() > 0)
        parts << Clock(source.LengthMilliseconds());
    if (source.width > 0 && source.height > 0)
        parts << QStringLiteral("%1x%2").arg(source.width).arg(source.height);
    return parts.join(QStringLiteral("   "));
}

} // namespace

SheetLayout LayoutOf(const ConvertSettings& settings) {
    SheetLayout layout;
    layout.columns = std::max(1, settings.ContactSheetColumns);
    layout.rows = std::max(1, settings.ContactSheetRows);
    layout.width = settings.ContactSheetWidth;
    layout.margin = std::max(2, layout.width / 320 * 2);
    layout.gap = layout.margin;
    const int room = layout.width - 2 * layout.margin - (layout.columns - 1) * layout.gap;
    layout.cellWidth = std::max(2, room / layout.columns / 2 * 2);
    layout.headerHeight = std::max(24, layout.width / 40 / 2 * 2);
    const int spare = kMostSheetHeight - layout.Height(0);
    layout.mostCellHeight = std::max(2, spare / layout.rows / 2 * 2);
    return layout;
}

PicturePicks PlanSheetPicks(const SourceMedia& source, const ConvertedRange& range,
                            const ConvertSettings& settings, const RunRoom& room) {
    ConvertSettings picks = settings;
    picks.PictureSelection = FrameSelection::InAll;
    picks.PictureCount =
        std::max(1, settings.ContactSheetColumns) * std::max(1, settings.ContactSheetRows);
    // The sheet lays all its frames out in one graph: one run takes them.
    return PlanPicturePicks(source, range, picks, {1, room.cores});
}

qint64 SheetTimeMs(const PicturePicks& picks) {
    const double first = picks.stretchStarts.empty() ? 0.0 : picks.stretchStarts.front();
    return picks.range.startMs + std::llround(first * 1000.0);
}

QStringList SheetFilters(const SourceMedia& source, const SheetLayout& layout,
                         qint64 rangeStartMs) {
    const int cell = layout.cellWidth;
    const int mostHeight = layout.mostCellHeight;
    // Sized to the cell, or to the narrower one a tall frame gets.
    const int timeSize = std::max(8, std::min(cell, mostHeight) / 20);
    const int headerSize = layout.headerHeight / 2;
    const QString background = QLatin1String(kBackground);
    // The tile filter sends out a grid that is not full at the end of the
    // frames too, so that a short source still gives its sheet.
    return {
        // By the display aspect: a frame of wide pixels is shown wide. In RGB
        // from here on, the sheet may be as wide as an odd width.
        QStringLiteral("scale=w='min(%1,trunc(%2*dar/2)*2)':h='trunc(ow/dar/2)*2',setsar=1,"
                       "format=rgb24")
            .arg(cell)
            .arg(mostHeight),
        QStringLiteral("drawtext=font=Monospace:fontsize=%1:fontcolor=white:box=1:"
                       "boxcolor=black@0.6:boxborderw=%2:x=w-tw-%3:y=h-th-%3:text=%4")
            .arg(timeSize)
            .arg(std::max(1, timeSize / 5))
            .arg(std::max(2, timeSize / 3))
            .arg(FilterValue(QStringLiteral("%{pts:hms:%1}")
                                 .arg(QString::number(rangeStartMs / 1000.0, 'f', 3)))),
        QStringLiteral("tile=%1x%2:margin=%3:padding=%4:color=%5")
            .arg(layout.columns)
            .arg(layout.rows)
            .arg(layout.margin)
            .arg(layout.gap)
            .arg(background),
        // Cells rounded down to even widths leave a few columns spare: they go
        // to both sides alike.
        QStringLiteral("pad=%1:ih+%2:(ow-iw)/2:%2:color=%3")
            .arg(layout.width)
            .arg(layout.headerHeight)
            .arg(background),
        QStringLiteral("drawtext=font=Sans:fontsize=%1:fontcolor=white:x=%2:y=(%3-th)/2:"
                       "expansion=none:text=%4")
            .arg(headerSize)
            .arg(layout.margin * 2)
            .arg(layout.headerHeight)
            .arg(FilterValue(HeaderText(source))),
    };
}
