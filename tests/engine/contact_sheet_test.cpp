#include "app/format_catalog.h"
#include "engine/contact_sheet.h"
#include "engine/engine_command_builder.h"
#include "engine/launch_engine.h"
#include "engine/tool_paths.h"
#include "support/make_clip.h"
#include "support/probed_video.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A second each of eight colours, 25 frames per second: the colour of a cell
// tells which second its frame comes from.
const QColor kSeconds[] = {Qt::red,  QColor(0, 255, 0), Qt::blue,  Qt::yellow,
                           Qt::cyan, Qt::magenta,       Qt::white, QColor(128, 128, 128)};
const QColor kBackground(0x20, 0x20, 0x20);

// The eight colours for seconds each.
QStringList EightColours(int seconds) {
    QString graph;
    QString inputs;
    for (int i = 0; i < 8; ++i) {
        graph += QStringLiteral("color=c=%1:size=160x120:rate=25:duration=%2[s%3];")
                     .arg(kSeconds[i].name())
                     .arg(seconds)
                     .arg(i);
        inputs += QStringLiteral("[s%1]").arg(i);
    }
    return {"-f", "lavfi", "-i", graph + inputs + "concat=n=8", "-c:v", "mpeg4", "-q:v", "2"};
}

bool Near(QColor a, QColor b, int tolerance = 48) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of the rectangle that stand out from the colour: drawn text.
int PixelsUnlike(const QImage& image, const QRect& area, QColor colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Near(image.pixelColor(x, y), colour, 60) ? 0 : 1;
    return count;
}

SourceMedia SilentVideo(const QString& path, unsigned seconds) {
    SourceMedia source = ProbedVideo(path, 160, 120, seconds);
    source.audioStreamIds.clear();
    source.audioChannels.clear();
    source.audioSampleRates.clear();
    return source;
}

// The sheet the engine writes for the plan, as read back; null when none came.
QImage MadeSheet(const CommandPlan& plan) {
    QByteArrayList console;
    const bool started = LaunchEngine(plan.command(), QString(),
                                      [&](const QByteArray& line) { console.append(line); });
    QImage image(plan.outputPath);
    EXPECT_TRUE(started && !image.isNull()) << plan.command().text().toStdString() << "\n"
                                            << console.join('\n').toStdString();
    return image;
}

// Where the layout puts each cell of the sheet, row by row, for frames of 4:3
// in cells of cellWidth.
std::vector<QRect> CellsOf(const SheetLayout& layout, int cellWidth) {
    const int cellHeight = cellWidth * 3 / 4 / 2 * 2;
    const int left = (layout.width - (2 * layout.margin + layout.columns * cellWidth +
                                      (layout.columns - 1) * layout.gap)) /
                     2;
    std::vector<QRect> cells;
    for (int i = 0; i < layout.columns * layout.rows; ++i)
        cells.emplace_back(left + layout.margin + i % layout.columns * (cellWidth + layout.gap),
                           layout.headerHeight + layout.margin +
                               i / layout.columns * (cellHeight + layout.gap),
                           cellWidth, cellHeight);
    return cells;
}

class ContactSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        QString error;
        ASSERT_TRUE(MakeClip(dir_->path(), "colours.mp4", EightColours(1), &error))
            << error.toStdString();
        // Every character the filters' own syntax gives a meaning to.
        ASSERT_TRUE(QFile::copy(dir_->filePath("colours.mp4"),
                                dir_->filePath("it's 100%: a, b; [c] \\d.mp4")));
    }
    static void TearDownTestSuite() { delete dir_; }

    static QTemporaryDir* dir_;
};

QTemporaryDir* ContactSheetTest::dir_ = nullptr;

TEST_F(ContactSheetTest, TheSheetShowsFramesSpreadOverTheRangeWithTimesAndAHeader) {
    FormatCatalog catalog;
    OutputFormat sheet = *catalog.FindById(1300);
    sheet.VideoCodec = QStringLiteral("png");
    const ToolPaths tools = ToolPaths::Locate();

    const char* const oddName = "it's 100%: a, b; [c] \\d.mp4";
    const struct {
        const char* what;
        const char* source;
        unsigned claimedSeconds; // as the probe told it
        int columns, rows, width;
        int skipMs, lengthMs;
        // Each cell's second, row by row; -1: no frame (the source ended), left empty.
        std::vector<int> seconds;
    } cases[] = {
        {"the whole source", "colours.mp4", 8, 2, 2, 480, 0, 0, {1, 3, 5, 7}},
        {"a trimmed range, at an odd width", "colours.mp4", 8, 4, 1, 641, 2000, 4000, {2, 3, 4, 5}},
        {"a source shorter than told", "colours.mp4", 16, 3, 2, 600, 0, 0, {1, 4, 6, -1, -1, -1}},
        {"a name full of the filters' own signs", oddName, 8, 1, 1, 160, 0, 0, {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SourceMedia source =
            SilentVideo(dir_->filePath(QString::fromUtf8(c.source)), c.claimedSeconds);
        ConvertSettings settings;
        settings.ContactSheetColumns = c.columns;
        settings.ContactSheetRows = c.rows;
        settings.ContactSheetWidth = c.width;
        settings.EnableSkipLength = c.skipMs > 0;
        settings.SkipLength = c.skipMs;
        settings.EnableConvertLength = c.lengthMs > 0;
        settings.ConvertLength = c.lengthMs;
        const QString output =
            dir_->filePath(QString::fromUtf8(c.source).replace(".mp4", " sheet.png"));
        const CommandPlan plan = BuildEngineCommand(
            source, sheet, settings, RequestOf(source, sheet, settings), output, tools.enginePath);
        ASSERT_EQ(plan.outputPath, output);
        const QImage image = MadeSheet(plan);
        ASSERT_FALSE(image.isNull());

        const SheetLayout layout = LayoutOf(settings);
        const std::vector<QRect> cells = CellsOf(layout, layout.cellWidth);
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), layout.Height(cells.front().height()));
        for (int i = 0; i < int(c.seconds.size()); ++i) {
            SCOPED_TRACE(i);
            const QRect& cell = cells[size_t(i)];
            const QColor expected = c.seconds[i] < 0 ? kBackground : kSeconds[c.seconds[i]];
            const QColor centre = image.pixelColor(cell.center());
            EXPECT_TRUE(Near(centre, expected)) << centre.name().toStdString();
            // The time, in the cell's lower right corner.
            const QRect corner(cell.right() - cell.width() / 2, cell.bottom() - cell.height() / 4,
                               cell.width() / 2, cell.height() / 4);
            if (c.seconds[i] >= 0)
                EXPECT_GT(PixelsUnlike(image, corner, expected), 20);
            else
                EXPECT_EQ(PixelsUnlike(image, corner, kBackground), 0);
        }
        EXPECT_GT(PixelsUnlike(image, QRect(0, 0, c.width, layout.headerHeight), kBackground), 40);
    }
}

// A grid of one column and many rows at a great width would be taller than
// pictures can be (the engine refused it): its cells are made narrower, to the
// frames' shape, and the sheet keeps its width.
TEST_F(ContactSheetTest, ATallGridIsMadeNarrowerToStayWithinThePicturesHeight) {
    FormatCatalog catalog;
    const OutputFormat sheet = *catalog.FindById(1300);
    ConvertSettings settings;
    settings.ContactSheetColumns = 1;
    settings.ContactSheetRows = 16;
    settings.ContactSheetWidth = 1600;
    const SourceMedia source = SilentVideo(dir_->filePath("colours.mp4"), 8);
    const QImage image =
        MadeSheet(BuildEngineCommand(source, sheet, settings, RequestOf(source, sheet, settings),
                                     dir_->filePath("tall.jpg"), ToolPaths::Locate().enginePath));
    ASSERT_FALSE(image.isNull());

    const SheetLayout layout = LayoutOf(settings);
    const int cellWidth = layout.mostCellHeight * 4 / 3 / 2 * 2;
    ASSERT_LT(cellWidth, layout.cellWidth);
    const std::vector<QRect> cells = CellsOf(layout, cellWidth);
    EXPECT_EQ(image.width(), settings.ContactSheetWidth);
    EXPECT_EQ(image.height(), layout.Height(cells.front().height()));
    EXPECT_LE(image.height(), kMostSheetHeight);
    for (int i = 0; i < 16; ++i) // the middles of the sixteenths: the seconds 0, 0, 1, 1, ...
        EXPECT_TRUE(Near(image.pixelColor(cells[size_t(i)].center()), kSeconds[i / 2])) << i;
}

// Over a long source the sheet seeks to each frame in one run, and shows the
// very frames one pass through the whole source picks.
TEST_F(ContactSheetTest, SeekingToEachFrameGivesTheSheetOfOnePass) {
    QString error;
    ASSERT_TRUE(MakeClip(dir_->path(), "long.mp4", EightColours(8), &error)) << error.toStdString();
    FormatCatalog catalog;
    OutputFormat sheet = *catalog.FindById(1300);
    sheet.VideoCodec = QStringLiteral("png");
    const SourceMedia source = SilentVideo(dir_->filePath("long.mp4"), 64);
    ConvertSettings settings;
    settings.ContactSheetColumns = 2;
    settings.ContactSheetRows = 2;
    settings.ContactSheetWidth = 400;
    const JobRequest seeks = RequestOf(source, sheet, settings);
    ASSERT_EQ(seeks.picks.way, PicturePicks::Way::Seeks);
    JobRequest onePass = seeks;
    onePass.picks.way = PicturePicks::Way::OnePass;

    const QString enginePath = ToolPaths::Locate().enginePath;
    const QImage sought = MadeSheet(BuildEngineCommand(source, sheet, settings, seeks,
                                                       dir_->filePath("sought.png"), enginePath));
    const QImage passed = MadeSheet(BuildEngineCommand(source, sheet, settings, onePass,
                                                       dir_->filePath("passed.png"), enginePath));
    ASSERT_FALSE(sought.isNull());
    EXPECT_TRUE(sought == passed);
    const SheetLayout layout = LayoutOf(settings);
    const std::vector<QRect> cells = CellsOf(layout, layout.cellWidth);
    for (int i = 0; i < 4; ++i) // the middles of the quarters: 8, 24, 40 and 56 s
        EXPECT_TRUE(Near(sought.pixelColor(cells[size_t(i)].center()), kSeconds[2 * i + 1])) << i;
}

} // namespace
