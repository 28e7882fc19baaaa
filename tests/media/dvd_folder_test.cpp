// A DVD-Video folder authored by dvdauthor from clips the engine made: found,
// probed by the engine, joined and read again by the engine.
#include "engine/tool_paths.h"
#include "media/dvd_titles.h"
#include "media/media_probe.h"
#include "media/source_list_model.h"
#include "support/qstring_printer.h"
#include "support/source_fixtures.h"
#include "support/temporary_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Builds one DVD-Video folder for the whole suite. It checks how AddDvdFolder turns the folder
// into list rows, how its failures are worded, and how StageDvdTitle copies a title out for the
// engine to read. It also checks how ReadTitleSetInfo gets durations and aspects from information
// files built by hand. The folder lives in a static temporary directory, made once in
// SetUpTestSuite and deleted in TearDownTestSuite. Each test gets its own located tool paths and
// an empty source list. InfoFile writes an information file byte by byte, so the duration and
// aspect rules can be tested without an authoring tool.
class DvdFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Held by a static pointer because it must outlive every fixture instance;
        // TearDownTestSuite deletes it and resets the pointer.
        dir_ = new QTemporaryDir;
        // Clips of 0.4, 1.5 and 1.5 s give title sets 1 to 3. The short one stays under 1 MiB, so
        // the list gets titles 1 and 2 from sets 2 and 3.
        QString error;
        // A title set under 1 MiB (skipped as a menu would be), then two titles.
        ASSERT_TRUE(MakeDvdFolder(dir_->path(), {0.4, 1.5, 1.5}, &error)) << error.toStdString();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static QString Dvd() { return dir_->filePath("dvd"); }
    // Has a trailing slash, the form each item keeps in dvdFolder and the form VOB names are
    // appended to.
    static QString VideoTs() { return dir_->filePath("dvd/VIDEO_TS") + '/'; }

    static QTemporaryDir* dir_;
    ToolPaths tools_ = ToolPaths::Locate();
    SourceListModel list_;
};

QTemporaryDir* DvdFolderTest::dir_ = nullptr;

TEST_F(DvdFolderTest, AddsOneRowPerTitleSetFromTheDiscOrItsVideoFolder) {
    // These two checks pin the 1 MiB threshold the rows depend on: a set below it is skipped, and
    // one at or above it is kept.
    ASSERT_LT(QFile(VideoTs() + "VTS_01_1.VOB").size(), 1048576);
    ASSERT_GE(QFile(VideoTs() + "VTS_02_1.VOB").size(), 1048576);
    QString warning;
    ASSERT_TRUE(AddDvdFolder(list_, Dvd(), tools_, 1, &warning)) << warning.toStdString();
    ASSERT_EQ(list_.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const SourceItem& item = *list_.Item(row);
        EXPECT_EQ(item.kind, KindDvdTitle);
        EXPECT_EQ(item.titleNumber, row + 1);
        // Titles are numbered from 1 among the kept sets, so row 0 is title 1 from set 2.
        EXPECT_EQ(item.titleSet, row + 2);
        EXPECT_EQ(item.dvdFolder, VideoTs());
        EXPECT_EQ(item.path, QStringLiteral("DVD Title %1").arg(row + 1));
        EXPECT_TRUE(item.needsStaging);
        // From the title set's information file, not the engine's look at
        // the first part: dvdauthor states whole frames of 1.5 s clips, and
        // 4:3 where the stream it wrote says 16:9.
        EXPECT_NEAR(item.durationMilliseconds, 1500, 100);
        // duration holds whole seconds, so 1500 ms is cut to 1 and shown as 00:01 below.
        EXPECT_EQ(item.duration, 1u);
        EXPECT_DOUBLE_EQ(item.displayAspect, 4.0 / 3.0);
        EXPECT_EQ(item.width, 352);
        EXPECT_EQ(item.AudioStreamCount(), 1);
        EXPECT_EQ(list_.CellText(row, SourceListModel::ColumnFile), item.path);
        EXPECT_EQ(list_.CellText(row, SourceListModel::ColumnDuration), "00:01");
    }
    // The same titles through the video folder itself are in the list already.
    EXPECT_TRUE(AddDvdFolder(list_, VideoTs(), tools_, 1, &warning));
    // Still two rows: given VIDEO_TS itself, the call succeeds but adds nothing.
    EXPECT_EQ(list_.rowCount(), 2);
}

TEST_F(DvdFolderTest, TellsWhatCouldNotBeAdded) {
    QString warning;
    // The temporary root holds only the dvd subfolder, and the search does not reach dvd/VIDEO_TS
    // from there, so it ends with the not-found warning.
    EXPECT_FALSE(AddDvdFolder(list_, dir_->path(), tools_, 1, &warning));
    EXPECT_EQ(warning, "Quillmore doesn't find any DVD video files at " + dir_->path() + ".");
    EXPECT_EQ(list_.rowCount(), 0);

    // A title set whose video the engine cannot read.
    QTemporaryDir broken;
    ASSERT_TRUE(broken.isValid());
    QFile vob(broken.filePath("VTS_01_1.VOB"));
    ASSERT_TRUE(vob.open(QIODevice::WriteOnly));
    // Exactly 1 MiB of filler sits at the threshold, so the set counts as a title rather than a
    // menu, and loading it with the engine then fails.
    vob.write(QByteArray(1048576, 'x'));
    vob.close();
    EXPECT_FALSE(AddDvdFolder(list_, broken.path(), tools_, 1, &warning));
    // After a blank line, the warning lists each title that failed, one name to a line.
    EXPECT_EQ(warning, "Failed to load the following DVD Titles.\n\nDVD Title 1\n");
    EXPECT_EQ(list_.rowCount(), 0);
}

// Stages the second row, title 2 from set 3. The copy must have the size of VTS_03_1.VOB, and the
// engine probe must read its width and its one audio stream.
TEST_F(DvdFolderTest, StagesATitleTheEngineReads) {
    QString warning;
    ASSERT_TRUE(AddDvdFolder(list_, Dvd(), tools_, 1, &warning));
    TemporaryFolderScope temp;
    QString staged;
    QString message;
    ASSERT_EQ(StageDvdTitle(*list_.Item(1), &staged, &message, [](int) { return true; }),
              StageOutcome::Staged)
        << message.toStdString();
    EXPECT_EQ(QFile(staged).size(), QFile(VideoTs() + "VTS_03_1.VOB").size());
    SourceMedia media;
    EXPECT_TRUE(ProbeWithEngine(media, staged, {}, tools_));
    EXPECT_EQ(media.width, 352);
    EXPECT_EQ(media.AudioStreamCount(), 1);
}

// A title set's information file with the given video attributes byte and
// program chains, each a list of its cells' (playing time, first sector).
using Cells = std::vector<std::pair<quint32, quint32>>;
// Lays out a minimal information file. It is a 2048-byte header that starts with the title set
// signature, holds the attributes byte at 0x200 and the value 1 at 0xCC, and is followed by a
// chain table. The table has an 8-byte head and 8 bytes per chain; each chain follows, with its
// cells from 0xEC, 24 bytes each. Each chain's offset is taken before that chain is appended, so
// it counts from the table's start. All numbers are big-endian.
QByteArray InfoFile(quint8 videoAttributes, const std::vector<Cells>& chains) {
    QByteArray ifo(2048, '\0');
    ifo.replace(0, 12, "DVDVIDEO-VTS");
    qToBigEndian<quint32>(1, ifo.data() + 0xCC);
    ifo[0x200] = char(videoAttributes);
    QByteArray table(8 + 8 * chains.size(), '\0');
    qToBigEndian<quint16>(quint16(chains.size()), table.data());
    QByteArray programs;
    for (size_t i = 0; i < chains.size(); ++i) {
        // For example, with one chain the table is 16 bytes, so that chain is at 16. With two
        // chains, the first is at 24 and the second at 24 + 0xEC + 24 × the first chain's cell
        // count.
        qToBigEndian<quint32>(quint32(table.size() + programs.size()),
                              table.data() + 8 + 8 * i + 4);
        QByteArray pgc(0xEC + 24 * chains[i].size(), '\0');
        // The cell count is stored in one byte, so a chain built here holds at most 255 cells.
        pgc[3] = char(chains[i].size());
        // Points the chain at its cells, which start right after the fixed 0xEC-byte part written
        // here.
        qToBigEndian<quint16>(0xEC, pgc.data() + 0xE8);
        for (size_t cell = 0; cell < chains[i].size(); ++cell) {
            qToBigEndian<quint32>(chains[i][cell].first, pgc.data() + 0xEC + 24 * cell + 4);
            qToBigEndian<quint32>(chains[i][cell].second, pgc.data() + 0xEC + 24 * cell + 8);
        }
        programs += pgc;
    }
    return ifo + table + programs;
}

// Playing times are BCD hours, minutes, seconds and frames, and the frame byte's top bits select
// the rate. So 0x00010215 | 0x40 is 00:01:02 plus 15 frames at 25 a second, 62 s + 600 ms = 62600.
// Likewise, 0x01000015 | 0xC0 is one hour plus 15 frames at 30, which gives 3600500. Frames of no
// known rate add nothing, giving 4000. A non-BCD digit, or 25 frames at 25 a second, zeroes the
// length. A cell with the same time and sector in two chains counts once: 2 s + 3 s = 5000.
TEST(DvdTitleSetInfoTest, ReadsTheLengthOfEveryCellOnceAndTheStatedAspect) {
    const struct {
        const char* what;
        QByteArray ifo;
        qint64 milliseconds;
        double aspect;
    } cases[] = {
        {"25 frames a second, 16:9", InfoFile(0x4C, {{{0x00010215 | 0x40, 1}}}), 62600, 16.0 / 9},
        {"30 frames a second, 4:3", InfoFile(0x40, {{{0x01000015 | 0xC0, 1}}}), 3600500, 4.0 / 3},
        {"a cell two chains play counts once",
         InfoFile(0x40, {{{0x00000200, 7}, {0x00000300, 9}}, {{0x00000200, 7}}}), 5000, 4.0 / 3},
        {"frames of no known rate are left out", InfoFile(0x40, {{{0x00000415, 1}}}), 4000,
         4.0 / 3},
        {"minutes that are no BCD", InfoFile(0x4C, {{{0x006A0000, 1}}}), 0, 16.0 / 9},
        {"more frames than a second holds", InfoFile(0x4C, {{{0x00000025 | 0x40, 1}}}), 0,
         16.0 / 9},
        {"an aspect code DVDs do not use", InfoFile(0x44, {{{0x00000100, 1}}}), 1000, -1.0},
        {"no program chains", InfoFile(0x40, {}), 0, 4.0 / 3},
        {"cut short in its cells", InfoFile(0x4C, {{{0x00000100, 1}}}).chopped(20), 0, 16.0 / 9},
        {"cut short before its table", InfoFile(0x4C, {{{0x00000100, 1}}}).first(0x300), 0,
         16.0 / 9},
        {"not a title set's file", QByteArray("DVDVIDEO-VMG") + QByteArray(2048, '\0'), 0, -1.0},
        {"empty", QByteArray(), 0, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damaged or foreign input yields a zero length and an aspect of -1 where unknown, not an
        // error: a value is always returned.
        const DvdTitleSetInfo info = ReadTitleSetInfo(c.ifo);
        EXPECT_EQ(info.durationMilliseconds, c.milliseconds);
        EXPECT_DOUBLE_EQ(info.displayAspect, c.aspect);
    }
}

} // namespace
