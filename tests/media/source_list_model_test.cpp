/*
 * Tests SourceListModel and its column-text helpers without probing any file: SourceItems are
 * built by hand, appended as rows, and read back through CellText, data roles, flags and the
 * dataChanged signal. The chosen audio stream of a row drives its audio columns, and a requested
 * stream number is mapped onto each row's streams. Alongside its rows the model keeps a set of
 * path keys, which rows take with them when they are inserted, moved or replaced. Removing a
 * source row also deletes its staged file, while removing a copy row does not.
 */
#include "media/column_texts.h"
#include "media/source_list_model.h"
#include "support/qstring_printer.h"

#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only the path is set; every other field keeps its default, which the tests read as unknown.
std::unique_ptr<SourceItem> MakeItem(const QString& path) {
    auto item = std::make_unique<SourceItem>();
    item->path = path;
    return item;
}

// Appends one stream to four parallel lists that must stay the same length. The id is "0:n", where
// n is one more than AudioStreamCount() before the append, so the first stream gets "0:1".
void AddAudio(SourceItem& item, unsigned sampleRate, unsigned bitRate, unsigned channels) {
    item.audioStreamIds.append(QStringLiteral("0:%1").arg(item.AudioStreamCount() + 1));
    item.audioSampleRates.push_back(sampleRate);
    item.audioBitRates.push_back(bitRate);
    item.audioChannels.push_back(channels);
}

// Gives one text per column, in column order, ColumnCount in all.
QStringList RowTexts(const SourceListModel& list, int row) {
    QStringList texts;
    for (int column = 0; column < SourceListModel::ColumnCount; ++column)
        texts.append(list.CellText(row, column));
    return texts;
}

TEST(ColumnTextsTest, NamesChannelLayoutsAndDurations) {
    const char* const names[] = {"0",   "Mono", "Stereo", "2.1", "4.0",
                                 "4.1", "5.1",  "6.1",    "7.1", "9"};
    // One channel is Mono and two are Stereo. Counts 3 to 8 get layout names, and 0 and 9 are
    // shown as bare numbers.
    for (unsigned channels = 0; channels < std::size(names); ++channels)
        EXPECT_EQ(ChannelLayoutName(channels), names[channels]);

    const struct {
        qint64 milliseconds;
        const char* text;
    } lengths[] = {{480, "00:00.48"},
                   {1000, "00:01"},
                   {5999, "00:05"},
                   {3599000, "59:59"},
                   {3600000, "1:00:00"},
                   {3723000, "1:02:03"},
                   {(100 * 3600 + 61) * 1000LL, "100:01:01"}};
    // Under a second, hundredths are shown (480 gives "00:00.48"). Whole seconds are otherwise
    // truncated, so 5999 gives "00:05". Hours appear from 3600000 on and are not limited to two
    // digits.
    for (const auto& length : lengths)
        EXPECT_EQ(DurationText(length.milliseconds), length.text) << length.milliseconds;
}

TEST(SourceListModelTest, WritesTheColumnsOfAProbedSource) {
    SourceListModel list;
    auto video = MakeItem("/clips/holiday.mp4");
    // The duration is in seconds here: 3723 gives "1:02:03". The sort-value test shows it
    // multiplied by 1000.
    video->duration = 3723;
    video->width = 162;
    video->height = 120;
    video->frameRate = 29.97;
    video->videoBitRate = 229;
    AddAudio(*video, 44100, 66, 1);
    AddAudio(*video, 22050, 0, 6);
    AddAudio(*video, 0, 0, 0);

    // AppendSourceRow returns the new row's index. The file name gains "(3 audios)". Request 1
    // picks the first stream, whose text gains "*3", the number of streams.
    EXPECT_EQ(list.AppendSourceRow(std::move(video), 1, "/clips/holiday.mp4"), 0);
    EXPECT_EQ(RowTexts(list, 0),
              (QStringList{"holiday.mp4 (3 audios)", "1:02:03", "162", "120", "29.97", "229 kbps",
                           "44100 Hz*3", "66 kbps", "Mono", ""}));

    // Audio only, nothing known of its length.
    auto audio = MakeItem("/clips/tone.wav");
    // With a single stream there is neither an "(1 audios)" suffix nor a "*1", and the empty video
    // fields leave their columns blank.
    AddAudio(*audio, 22050, 352, 2);
    EXPECT_EQ(list.AppendSourceRow(std::move(audio), 1, "/clips/tone.wav"), 1);
    EXPECT_EQ(RowTexts(list, 1),
              (QStringList{"tone.wav", "", "", "", "", "", "22050 Hz", "352 kbps", "Stereo", ""}));

    // No stream at all: only the name.
    EXPECT_EQ(list.AppendSourceRow(MakeItem("DVD Title 2"), 1, QString()), 2);
    EXPECT_EQ(RowTexts(list, 2), (QStringList{"DVD Title 2", "", "", "", "", "", "", "", "", ""}));
    // DisplayRole through data() gives the same text as CellText.
    EXPECT_EQ(list.data(list.index(1, SourceListModel::ColumnAudioChannels)).toString(), "Stereo");
    EXPECT_EQ(list.headerData(SourceListModel::ColumnFrameRate, Qt::Horizontal).toString(),
              "V.Frame");
}

TEST(SourceListModelTest, TellsBesideTheRateThePicturesASequenceGets) {
    const struct {
        const char* what;
        qint64 frameCount;
        double realFrameRate;
        const char* videoStream;
        const char* tip;
    } cases[] = {
        {"stated frames", 1017, 30.0, "0:0", "1,017 pictures at the original frame rate"},
        {"frames from the length", 0, 30.0, "0:0",
         "About 1,017 pictures at the original frame rate"},
        {"a variable rate", 90, 45.0, "0:0", "Variable frame rate: 90 pictures, one per frame"},
        {"a variable rate from the length", 0, 45.0, "0:0",
         "Variable frame rate: about 1,017 pictures, one per frame"},
        {"no video", 0, 30.0, "", ""},
    };
    // Numbers are grouped as the user's language groups them.
    const QLocale userLocale;
    // The default locale is fixed to US English so the expected "1,017" grouping does not depend
    // on the machine. It is restored after the loop, which only EXPECTs and so always reaches the
    // restore.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto& c : cases) {
        SourceListModel list;
        auto item = MakeItem("/clips/clip.mp4");
        item->videoStream = c.videoStream;
        item->frameCount = c.frameCount;
        // With no stated count, pictures come from the length times frameRate: 33.9 s × 30 = 1017.
        // The variable case gives the same 1017, so realFrameRate 45 only marks the rate as
        // variable and does not change the count.
        item->durationMilliseconds = 33900;
        item->frameRate = 30.0;
        item->realFrameRate = c.realFrameRate;
        const int row = list.AppendSourceRow(std::move(item), 1, QString());
        EXPECT_EQ(
            list.index(row, SourceListModel::ColumnFrameRate).data(Qt::ToolTipRole).toString(),
            c.tip)
            << c.what;
        // The cell shows frameRate with two decimals, whatever realFrameRate is. Other columns
        // have no tooltip.
        EXPECT_EQ(list.CellText(row, SourceListModel::ColumnFrameRate), "30.00") << c.what;
        EXPECT_FALSE(list.index(row, SourceListModel::ColumnWidth).data(Qt::ToolTipRole).isValid());
    }
    QLocale::setDefault(userLocale);
}

TEST(SourceListModelTest, ChoosesTheRequestedAudioStreamWhenTheSourceHasIt) {
    const struct {
        int requestAudioIndex;
        int chosen;
        const char* frequency;
    } cases[] = {{0, 0, "44100 Hz*3"}, {1, 0, "44100 Hz*3"}, {2, 1, "22050 Hz*3"},
                 {3, 2, "*3"},         {4, 0, "44100 Hz*3"}, {5, 0, "44100 Hz*3"}};
    for (const auto& c : cases) {
        SourceListModel list;
        auto item = MakeItem("/clips/multi.mkv");
        AddAudio(*item, 44100, 66, 1);
        AddAudio(*item, 22050, 0, 6);
        AddAudio(*item, 0, 0, 0);
        list.AppendSourceRow(std::move(item), c.requestAudioIndex, QString());
        EXPECT_EQ(list.Item(0)->chosenAudioStream, c.chosen) << c.requestAudioIndex;
        EXPECT_EQ(list.CellText(0, SourceListModel::ColumnAudioFrequency), c.frequency)
            << c.requestAudioIndex;
    }
}

TEST(SourceListModelTest, RefreshesTheAudioColumnsForAnotherStream) {
    SourceListModel list;
    auto item = MakeItem("/clips/multi.mkv");
    AddAudio(*item, 44100, 66, 1);
    AddAudio(*item, 48000, 0, 6);
    list.AppendSourceRow(std::move(item), 1, QString());
    list.SetJob(0, {JobState::Running, "50% 00:00:01.00", {}});

    QSignalSpy changed(&list, &SourceListModel::dataChanged);
    // Setting chosenAudioStream directly changes no text until RefreshAudioColumns is called. The
    // refresh rewrites only the audio columns: 48000 and its count, an empty bit rate for 0, "5.1"
    // for 6 channels. The job's status is kept, and one dataChanged is emitted for the row.
    list.Item(0)->chosenAudioStream = 1;
    list.RefreshAudioColumns(0);
    EXPECT_EQ(RowTexts(list, 0), (QStringList{"multi.mkv (2 audios)", "", "", "", "", "",
                                              "48000 Hz*2", "", "5.1", "50% 00:00:01.00"}));
    EXPECT_EQ(changed.count(), 1);

    // A choice beyond the streams shows no audio at all.
    list.Item(0)->chosenAudioStream = 2;
    list.RefreshAudioColumns(0);
    EXPECT_EQ(list.CellText(0, SourceListModel::ColumnAudioFrequency), "");
    EXPECT_EQ(list.CellText(0, SourceListModel::ColumnAudioChannels), "");
    list.RefreshAudioColumns(7); // no such row: nothing happens
}

TEST(SourceListModelTest, AChangedStreamRequestReachesEveryRowThatHasIt) {
    SourceListModel list;
    for (int streams : {3, 1, 2}) {
        auto item = MakeItem(QStringLiteral("/clips/%1.mkv").arg(streams));
        for (int i = 0; i < streams; ++i)
            AddAudio(*item, 8000 * (i + 1), 0, 2);
        list.AppendSourceRow(std::move(item), 1, QString());
    }
    QSignalSpy changed(&list, &SourceListModel::dataChanged);
    // Request 3 reaches only row 0, the only row with three streams: index 2, at 8000 × 3 = 24000
    // Hz. Rows without a third stream keep index 0, and as they are unchanged they emit no signal.
    list.ApplyRequestedAudioStream(3);
    EXPECT_EQ(list.Item(0)->chosenAudioStream, 2);
    EXPECT_EQ(list.Item(1)->chosenAudioStream, 0);
    EXPECT_EQ(list.Item(2)->chosenAudioStream, 0);
    EXPECT_EQ(list.CellText(0, SourceListModel::ColumnAudioFrequency), "24000 Hz*3");
    // Only the row whose stream changed is redrawn.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);

    // Request 2 moves rows 0 and 2 to their second stream (16000 Hz for row 2). Row 1, which has
    // one stream, stays on its first.
    list.ApplyRequestedAudioStream(2);
    EXPECT_EQ(list.Item(0)->chosenAudioStream, 1);
    EXPECT_EQ(list.Item(2)->chosenAudioStream, 1);
    EXPECT_EQ(list.CellText(2, SourceListModel::ColumnAudioFrequency), "16000 Hz*2");
}

TEST(SourceListModelTest, KeepsTheKeysOfItsRows) {
    SourceListModel list;
    // AppendRow and InsertRow take the item, its shown text and its key. InsertCopyRow takes no
    // key and shows the text given.
    list.AppendRow(MakeItem("/a.mp4"), "a.mp4", "/a.mp4");
    list.AppendRow(MakeItem("/c.mp4"), "c.mp4", "/c.mp4");
    list.InsertRow(1, MakeItem("/b.mp4"), "b.mp4", "/b.mp4");
    list.InsertCopyRow(2, MakeItem("/b.mp4"), "   to JPG");
    ASSERT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.Item(1)->path, "/b.mp4");
    EXPECT_EQ(list.CellText(2, SourceListModel::ColumnFile), "   to JPG");
    // Rows outside 0..rowCount−1 give nullptr instead of failing.
    EXPECT_EQ(list.Item(4), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);

    // The copy shares its parent's key: removing the copy keeps it.
    list.RemoveRow(2);
    EXPECT_TRUE(list.paths().Contains("/b.mp4"));
    list.RemoveRow(1);
    EXPECT_FALSE(list.paths().Contains("/b.mp4"));
    EXPECT_EQ(list.Item(1)->path, "/c.mp4");

    // Moved rows take their keys and jobs along; the Status column and its
    // tooltip show what the list derives from the job.
    list.SetJob(0, {JobState::Succeeded,
                    "3 pictures in /out",
                    {"/out/a_1.jpg", "/out/a_2.jpg", "/out/a_3.jpg"}});
    // Moving row 1 to before row 0 puts c first. The job set on a moves with it to row 1, and c is
    // left with no job.
    ASSERT_TRUE(list.moveRow(QModelIndex(), 1, QModelIndex(), 0));
    EXPECT_EQ(list.Item(0)->path, "/c.mp4");
    EXPECT_EQ(list.CellText(0, SourceListModel::ColumnFile), "c.mp4");
    const QModelIndex status = list.index(1, SourceListModel::ColumnStatus);
    EXPECT_EQ(status.data().toString(), "3 pictures in /out");
    // The tooltip is the status text, a line break, then the bare names of the first and last
    // output files.
    EXPECT_EQ(status.data(Qt::ToolTipRole).toString(),
              "3 pictures in /out\nFrom a_1.jpg to a_3.jpg");
    EXPECT_EQ(list.index(1, SourceListModel::ColumnFile).data(SourceListModel::RowStateRole),
              int(JobState::Succeeded));
    EXPECT_EQ(list.Job(0).state, JobState::None);
    EXPECT_FALSE(list.index(0, SourceListModel::ColumnStatus).data(Qt::ToolTipRole).isValid());
    list.RemoveRow(0);
    EXPECT_FALSE(list.paths().Contains("/c.mp4"));
    EXPECT_TRUE(list.paths().Contains("/a.mp4"));

    // A new item keeps the row's key, texts and job.
    list.SetItem(0, MakeItem("/a.mp4"));
    EXPECT_EQ(list.CellText(0, SourceListModel::ColumnStatus), "3 pictures in /out");
    list.RemoveAllRows();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_FALSE(list.paths().Contains("/a.mp4"));
}

TEST(SourceListModelTest, RemovingASourceDeletesItsStagedFileButNotItsCopies) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString staged = dir.filePath("staged.wav");
    // Each call creates the staged file afresh (empty). The QFile closes when the lambda returns,
    // so the file is not held open while it is removed.
    const auto makeStaged = [&] {
        QFile file(staged);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        auto item = MakeItem("/in.voc");
        item->needsStaging = true;
        item->staged = true;
        item->stagedFile = staged;
        return item;
    };

    SourceListModel list;
    list.AppendRow(makeStaged(), "in.voc", "/in.voc");
    // The copy row refers to the same staged path, yet removing it leaves the file in place.
    list.InsertCopyRow(1, makeStaged(), "   to MP3");
    list.RemoveRow(1);
    EXPECT_TRUE(QFile::exists(staged));
    list.RemoveRow(0);
    EXPECT_FALSE(QFile::exists(staged));

    list.AppendRow(makeStaged(), "in.voc", "/in.voc");
    list.RemoveAllRows();
    EXPECT_FALSE(QFile::exists(staged));

    {
        // Destroying the model deletes the staged file of a row still in it.
        SourceListModel closing;
        closing.AppendRow(makeStaged(), "in.voc", "/in.voc");
    }
    EXPECT_FALSE(QFile::exists(staged));
}

TEST(SourcePathMapTest, DvdTitlesAreKeyedByFolderAndTitleSet) {
    // The key is "DVD:", then the folder exactly as given (trailing slash kept), then the title
    // set number.
    EXPECT_EQ(SourcePathMap::DvdTitleKey("/media/Dvd/VIDEO_TS/", 3), "DVD:/media/Dvd/VIDEO_TS/3");
}

TEST(SourceListModelTest, GivesSortValuesBesideTheTexts) {
    SourceListModel list;
    auto video = MakeItem("/clips/long.mp4");
    video->duration = 3600;
    video->width = 320;
    video->height = 240;
    video->frameRate = 29.97;
    video->videoBitRate = 1200;
    AddAudio(*video, 22050, 0, 1);
    AddAudio(*video, 48000, 192, 2);
    list.AppendSourceRow(std::move(video), 2, "/clips/long.mp4");
    list.AppendSourceRow(MakeItem("/clips/silent.gif"), 1, "/clips/silent.gif");

    const auto value = [&](int row, int column) {
        return list.index(row, column).data(SourceListModel::SortValueRole);
    };
    // Sort values carry the units the texts hide: 3600 s becomes 3600000 ms, and 1200 kbps becomes
    // 1200000.
    EXPECT_EQ(value(0, SourceListModel::ColumnDuration).toLongLong(), 3600000);
    EXPECT_EQ(value(0, SourceListModel::ColumnWidth).toInt(), 320);
    EXPECT_EQ(value(0, SourceListModel::ColumnHeight).toInt(), 240);
    EXPECT_DOUBLE_EQ(value(0, SourceListModel::ColumnFrameRate).toDouble(), 29.97);
    EXPECT_EQ(value(0, SourceListModel::ColumnVideoBitRate).toLongLong(), 1200000);
    // The chosen (second) audio stream's values, not the first's.
    EXPECT_EQ(value(0, SourceListModel::ColumnAudioFrequency).toLongLong(), 48000);
    EXPECT_EQ(value(0, SourceListModel::ColumnAudioBitRate).toLongLong(), 192000);
    // Unknown numbers sort as 0, as their empty texts would; text columns have none.
    EXPECT_EQ(value(1, SourceListModel::ColumnAudioFrequency).toLongLong(), 0);
    EXPECT_EQ(value(1, SourceListModel::ColumnFrameRate).toDouble(), 0.0);
    EXPECT_FALSE(value(0, SourceListModel::ColumnFile).isValid());
    EXPECT_FALSE(value(0, SourceListModel::ColumnStatus).isValid());

    EXPECT_TRUE(list.flags(list.index(0, 0)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(list.flags(list.index(0, 0)) & Qt::ItemIsEditable);
    // An index outside the rows gets no flags at all.
    EXPECT_EQ(list.flags(list.index(5, 0)), Qt::NoItemFlags);
}

TEST(SourceListModelTest, MovesRowsSoPersistentIndexesFollow) {
    SourceListModel list;
    for (const char* path : {"/a.mp4", "/b.mp4", "/c.mp4", "/d.mp4"})
        list.AppendRow(MakeItem(path), QString(path).mid(1), path);
    const QPersistentModelIndex c = list.index(2, 0);
    const QPersistentModelIndex d = list.index(3, 0);

    // Moves rows 2 and 3 before row 1, giving a, c, d, b. Persistent indexes are updated to the
    // new rows.
    ASSERT_TRUE(list.moveRows(QModelIndex(), 2, 2, QModelIndex(), 1)); // c, d above b
    EXPECT_EQ(c.row(), 1);
    EXPECT_EQ(d.row(), 2);
    EXPECT_EQ(list.Item(1)->path, "/c.mp4");
    EXPECT_EQ(list.CellText(3, SourceListModel::ColumnFile), "b.mp4");

    // Destination 4 is one past the last row, so a goes to the bottom: c, d, b, a.
    ASSERT_TRUE(list.moveRow(QModelIndex(), 0, QModelIndex(), 4)); // a to the bottom
    EXPECT_EQ(list.Item(3)->path, "/a.mp4");
    EXPECT_EQ(c.row(), 0);

    // Moving a row to before itself is refused. So are a range running past the last row and a
    // destination beyond one past the end.
    EXPECT_FALSE(list.moveRow(QModelIndex(), 1, QModelIndex(), 1));     // onto itself
    EXPECT_FALSE(list.moveRows(QModelIndex(), 3, 2, QModelIndex(), 0)); // past the end
    EXPECT_FALSE(list.moveRow(QModelIndex(), 0, QModelIndex(), 5));
}

} // namespace
