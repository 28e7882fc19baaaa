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

QStringList EightColouredSeconds() {
    QString graph;
    QString inputs;
    for (int i = 0; i < 8; ++i) {
        graph += QStringLiteral("color=c=%1:size=160x120:rate=25:duration=1[s%2];")
                     .arg(kSeconds[i].name())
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

class ContactSheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        QString error;
        ASSERT_TRUE(MakeClip(dir_->path(), "colours.mp4", EightColouredSeconds(), &error))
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

    const struct {
        const char* what;
        const char* source;
        unsigned claimedSeconds; // as the probe told it
        int columns, rows, width;
        int skipMs, lengthMs;
        std::vector<int> seconds; // each cell's, row by row; -1: no frame, left empty
    } cases[] = {
        {"the whole source", "colours.mp4", 8, 2, 2, 480, 0, 0, {1, 3, 5, 7}},
        {"a trimmed range, at an odd width", "colours.mp4", 8, 4, 1, 641, 2000, 4000, {2, 3, 4, 5}},
        {"a source shorter than it claims: the cells past its end stay empty",
         "colours.mp4",
         16,
         3,
         2,
         600,
         0,
         0,
         {1, 4, 6, -1, -1, -1}},
        {"a name full of the filters' own signs",
         "it's 100%: a, b; [c] \\d.mp4",
         8,
         1,
         1,
         160,
         0,
         0,
         {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SourceMedia source =
            ProbedVideo(dir_->filePath(QString::fromUtf8(c.source)), 160, 120, c.claimedSeconds);
        source.audioStreamIds.clear();
        source.audioChannels.clear();
        source.audioSampleRates.clear();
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
        const CommandPlan plan =
            BuildEngineCommand(source, sheet, settings, output, tools.enginePath);
        ASSERT_EQ(plan.outputPath, output);
        QByteArrayList console;
        ASSERT_TRUE(LaunchEngine(plan.command, QString(),
                                 [&](const QByteArray& line) { console.append(line); }));
        QImage image(output);
        ASSERT_FALSE(image.isNull()) << plan.command.text().toStdString() << "\n"
                                     << console.join('\n').toStdString();

        const SheetLayout layout = LayoutOf(settings);
        const int cellHeight = layout.cellWidth * 3 / 4 / 2 * 2;
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), layout.Height(cellHeight));
        const int left = (c.width - (2 * layout.margin + c.columns * layout.cellWidth +
                                     (c.columns - 1) * layout.gap)) /
                         2;
        for (int i = 0; i < int(c.seconds.size()); ++i) {
            SCOPED_TRACE(i);
            const QRect cell(left + layout.margin + i % c.columns * (layout.cellWidth + layout.gap),
                             layout.headerHeight + layout.margin +
                                 i / c.columns * (cellHeight + layout.gap),
                             layout.cellWidth, cellHeight);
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

} // namespace
