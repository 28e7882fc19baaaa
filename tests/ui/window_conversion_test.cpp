#include "app/convert_settings.h"
#include "desktop_doubles.h"
#include "dialog_helpers.h"
#include "media/add_source_file.h"
#include "media/media_probe.h"
#include "support/make_clip.h"
#include "ui/controls/sort_list.h"
#include "ui/log_dlg.h"
#include "ui/main_dlg.h"
#include "ui/progress_dlg.h"

#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kBatchMilliseconds = 120000;

class WindowConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(
            MakeClip(dir_.path(), "first.mp4",
                     {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                      "sine=sample_rate=22050", "-t", "1", "-c:v", "mpeg4", "-c:a", "aac"},
                     &error))
            << error.toStdString();
        ASSERT_TRUE(QFile::copy(dir_.filePath("first.mp4"), dir_.filePath("second.mp4")));
        window_ = std::make_unique<CMainDlg>(shell_);
        window_->settings().DestOutputFolderOpt = OutputFolder::NextToSource;
        window_->settings().BrowseOutputFolder = false;
        window_->show();
        const MediaProbe probe = MediaProbe::Choose(window_->tools());
        for (const char* name : {"first.mp4", "second.mp4"})
            ASSERT_GE(AddSourceFile(window_->model(), dir_.filePath(name), probe,
                                    window_->settings().RequestAudioIndex),
                      0);
    }

    QString Status(int row) const {
        return window_->model().CellText(row, SourceListModel::ColumnStatus);
    }
    QPushButton& ConvertButton() const { return *window_->findChild<QPushButton*>("32787"); }
    CProgressDlg* ProgressWindow() const { return window_->findChild<CProgressDlg*>(); }
    bool BatchEnded() const { return ConvertButton().isEnabled() && !ProgressWindow(); }

    RecordingShell shell_;
    QTemporaryDir dir_;
    std::unique_ptr<CMainDlg> window_;
};

TEST_F(WindowConversionTest, ConvertsTheListAndCancelsFromTheProgressWindow) {
    QTest::mouseClick(&ConvertButton(), Qt::LeftButton);
    ASSERT_NE(ProgressWindow(), nullptr);
    EXPECT_TRUE(ProgressWindow()->isVisible());
    EXPECT_FALSE(ConvertButton().isEnabled()) << "the window's controls rest during a batch";
    EXPECT_TRUE(window_->list().isEnabled()) << "the statuses stay readable during a batch";
    ASSERT_TRUE(QTest::qWaitFor([&] { return BatchEnded(); }, kBatchMilliseconds));
    // Each run tells how many pictures it wrote and where, and names the first
    // and the last in the tooltip.
    for (const int row : {0, 1}) {
        const QString stem = row == 0 ? "first" : "second";
        const QStringList pictures =
            QDir(dir_.path()).entryList({stem + "_*.jpg"}, QDir::Files, QDir::Name);
        ASSERT_GT(pictures.size(), 1);
        EXPECT_EQ(window_->model().Item(row)->outputPath, dir_.filePath(pictures.first()));
        EXPECT_EQ(Status(row), QString("%1 pictures in %2").arg(pictures.size()).arg(dir_.path()));
        EXPECT_EQ(window_->model().index(row, SourceListModel::ColumnStatus).data(Qt::ToolTipRole),
                  Status(row) + "\nFrom " + pictures.first() + " to " + pictures.last());
    }
    // The look of the window with its sources, kept beside the test's results.
    window_->grab().save(QStringLiteral("main-window.png"));

    QTemporaryDir elsewhere;
    window_->settings().DestOutputFolderOpt = OutputFolder::Specified;
    window_->settings().DestSpecifiedFolder = elsewhere.path();
    QTest::mouseClick(&ConvertButton(), Qt::LeftButton);
    ASSERT_NE(ProgressWindow(), nullptr);
    QTest::mouseClick(
        ProgressWindow()->findChild<QPushButton*>(QString::number(CProgressDlg::IDC_CANCEL)),
        Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BatchEnded(); }, kBatchMilliseconds));
    EXPECT_EQ(Status(0), "Cancelled");
    EXPECT_EQ(Status(1), "Cancelled");
    // The names the cancelled runs claimed go once their children are gone.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QDir(elsewhere.path()).entryList({"*.jpg"}, QDir::Files).isEmpty(); },
        kBatchMilliseconds));
}

// Where the chosen folder cannot be made and the outputs go to the Documents
// folder instead, the progress window says so: it shows the folder they go to.
TEST_F(WindowConversionTest, TheProgressWindowShowsTheFolderTheOutputsReallyGoTo) {
    QFile blocker(dir_.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ConvertSettings& settings = window_->settings();
    settings.DestOutputFolderOpt = OutputFolder::Specified;
    settings.DestSpecifiedFolder = dir_.filePath("file/out");
    settings.OutputFiles2MyDocuments = true;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QStringList shown;
    QTest::mouseClick(&ConvertButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (CProgressDlg* progress = ProgressWindow())
                shown.append(progress->ShownOutputFolder());
            return BatchEnded();
        },
        kBatchMilliseconds));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().toStdString(), documents.toStdString());
    EXPECT_FALSE(QDir(documents).entryList({"first_*.jpg"}, QDir::Files).isEmpty());
    QDir(documents).removeRecursively();
}

// The bar and the percent text show one fraction at every moment of a real
// batch, and that fraction weighs each job by the length it converts: three
// clips of a second and one of twenty are 13 % done, not 75 %, when the long
// one starts.
TEST_F(WindowConversionTest, TheBarAndThePercentShowTheWorkDoneWeighedByLength) {
    QString error;
    ASSERT_TRUE(MakeClip(
        dir_.path(), "long.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=640x480:rate=25", "-t", "20", "-c:v", "mpeg4"}, &error))
        << error.toStdString();
    ASSERT_TRUE(QFile::copy(dir_.filePath("first.mp4"), dir_.filePath("third.mp4")));
    const MediaProbe probe = MediaProbe::Choose(window_->tools());
    for (const char* name : {"third.mp4", "long.mp4"})
        ASSERT_GE(AddSourceFile(window_->model(), dir_.filePath(name), probe, 1), 0);
    ASSERT_EQ(window_->model().Item(3)->duration, 20u);
    window_->settings().ConversionThreads = 1;

    struct Sample {
        int bar;         // of the bar's range
        QString percent; // as the window shows it
        QString longRow; // the Status of the long clip's row
        bool shortsDone; // the three short clips are converted
    };
    std::vector<Sample> samples;
    QTimer sampler;
    sampler.setInterval(1);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        CProgressDlg* progress = ProgressWindow();
        if (!progress)
            return;
        const auto* bar =
            progress->findChild<QProgressBar*>(QString::number(CProgressDlg::IDC_PROGRESS));
        const auto* percent =
            progress->findChild<QLabel*>(QString::number(CProgressDlg::IDC_PERCENT));
        ASSERT_EQ(bar->minimum(), 0);
        bool shortsDone = true;
        for (int row = 0; row < 3; ++row)
            shortsDone = shortsDone && Status(row).contains(" pictures in ");
        samples.push_back(
            {bar->value() * 1000 / bar->maximum(), percent->text(), Status(3), shortsDone});
    });
    sampler.start();
    QTest::mouseClick(&ConvertButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BatchEnded(); }, kBatchMilliseconds));
    sampler.stop();

    ASSERT_GT(samples.size(), 10u);
    int longStarted = 0;
    int longHalfway = 0;
    for (const Sample& sample : samples) {
        if (sample.percent.isEmpty())
            continue; // before the first report
        // The percent text is the bar's fraction, to the whole percent below.
        EXPECT_EQ(sample.percent, QStringLiteral("%1%").arg(sample.bar / 10));
        if (!sample.shortsDone)
            continue;
        // 3 s of 23 s done, and then the long clip's share of its 20 s.
        const QRegularExpressionMatch running =
            QRegularExpression("^(\\d+)% \\[").match(sample.longRow);
        if (sample.longRow == "Initialize..." ||
            (running.hasMatch() && running.captured(1) == "0")) {
            EXPECT_EQ(sample.percent, "13%");
            ++longStarted;
        } else if (running.hasMatch()) {
            const int longPercent = running.captured(1).toInt();
            EXPECT_EQ(sample.percent,
                      QStringLiteral("%1%").arg((3000 + 20000 * longPercent / 100) * 100 / 23000))
                << sample.longRow.toStdString();
            longHalfway += longPercent > 0 && longPercent < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(longStarted, 0);
    // The long clip reports its progress as it goes, at least twice a second.
    EXPECT_GT(longHalfway, 0);
}

// A failure is told three ways: its reason in the Status column, widened once
// to show it; one message at the batch's end; and the whole of what the engine
// said in the row's log, which a double-click on the failed row opens.
TEST_F(WindowConversionTest, AFailureIsToldAtTheEndInItsStatusAndInItsLog) {
    QHeaderView* header = window_->list().header();
    const int narrow = header->sectionSize(SourceListModel::ColumnStatus);
    window_->list().setCurrentIndex(window_->model().index(1, 0));
    EXPECT_FALSE(window_->CommandEnabled(CMainDlg::CmdShowLog)) << "no run, no log";
    const auto convert = [&] {
        QTest::mouseClick(&ConvertButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return BatchEnded(); }, kBatchMilliseconds));
    };
    EXPECT_TRUE(MessagesOf(convert).isEmpty());
    EXPECT_TRUE(Status(1).contains(" pictures in ")) << Status(1).toStdString();
    EXPECT_EQ(header->sectionSize(SourceListModel::ColumnStatus), narrow);

    QFile second(dir_.filePath("second.mp4"));
    ASSERT_TRUE(second.open(QIODevice::WriteOnly | QIODevice::Truncate));
    second.write(QByteArray(4096, '\x5a'));
    second.close();
    const QStringList messages = MessagesOf(convert);
    EXPECT_TRUE(Status(1).startsWith("Conversion failure (")) << Status(1).toStdString();
    EXPECT_EQ(messages,
              QStringList{"1 of 2 conversions failed.\n\nsecond.mp4: " + Status(1) + "\n"});
    EXPECT_EQ(header->sectionSize(SourceListModel::ColumnStatus), 500);

    QString log;
    WhenShown<CLogDlg>([&log](CLogDlg* dialog) {
        log = dialog->Text();
        QTest::mouseClick(Control<QPushButton>(dialog, CLogDlg::IDC_COPY), Qt::LeftButton);
        dialog->reject();
    });
    QWidget* viewport = window_->list().viewport();
    const QPoint failedRow = window_->list().visualRect(window_->model().index(1, 2)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, failedRow);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, failedRow);
    EXPECT_TRUE(log.startsWith("$ ")) << "the command first";
    EXPECT_TRUE(log.contains(dir_.filePath("second.mp4"))) << log.toStdString();
    EXPECT_TRUE(log.contains("Invalid data found when processing input")) << log.toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), log);
    EXPECT_TRUE(window_->CommandEnabled(CMainDlg::CmdShowLog));

    // Once the failed row is gone the column, and its scroll bar, go too.
    const QScrollBar* across = window_->list().horizontalScrollBar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return across->isVisible(); }));
    window_->RunCommand(CMainDlg::CmdRemoveAll);
    EXPECT_EQ(header->sectionSize(SourceListModel::ColumnStatus), narrow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !across->isVisible(); }));
}

// A long log opens at the start of its last line, where the engine says why
// it stopped.
TEST(LogDlgTest, OpensAtTheStartOfItsLastLine) {
    QByteArray console;
    for (int i = 0; i < 200; ++i)
        console += "frame=" + QByteArray::number(i) + QByteArray(300, ' ') + "speed=1x\n";
    console += "Conversion failed!\n";
    CLogDlg dialog("clip.mp4", "mervane -i clip.mp4 -y clip.jpg", console);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPlainTextEdit* text = Control<QPlainTextEdit>(&dialog, CLogDlg::IDC_TEXT);
    EXPECT_GT(text->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text->horizontalScrollBar()->value(), 0);
    const QTextCursor why = text->document()->find("Conversion failed!");
    ASSERT_FALSE(why.isNull());
    EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect(why)));
}

} // namespace
