// Adding sources from the main window: its dialogs answered with real files,
// the real probe, the busy dialog and the warning a person sees.
#include "desktop_doubles.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"
#include "support/shell_link.h"
#include "support/source_fixtures.h"
#include "ui/busy_dlg.h"
#include "ui/main_dlg.h"

#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Upper bound for one call of Add to wait until the window takes commands again; each add runs the
// real probe on real files.
constexpr int kAddingMilliseconds = 120000;

// The open dialog and the folder browser answered with the test's paths;
// what they were asked is kept.
class AnsweringDialogs final : public FileDialogs {
public:
    // Keeps the filters and start folder it was offered and returns files; an empty list stands
    // for a cancelled dialog, which the first command in
    // AddFilesTakesTheChosenFilesInTheDialogsOrder relies on.
    QStringList ChooseFiles(QWidget*, const QStringList& filters, const QString& folder) override {
        offeredFilters = filters;
        startFolder = folder;
        return files;
    }
    // Shares startFolder with ChooseFiles, so the field holds the start of whichever dialog opened
    // last.
    QString BrowseForFolder(QWidget*, const QString& title, const QString& start) override {
        browserTitle = title;
        startFolder = start;
        return folder;
    }
    // Always answers with no file.
    QString ChooseFile(QWidget*, Use, const QString&, const QString&, const QString&) override {
        return {};
    }
    QStringList files;
    QString folder;
    QStringList offeredFilters;
    QString startFolder;
    QString browserTitle;
};

// What one message box showed, taken by Add's timer just before the box is closed.
struct Box {
    QString title;
    QMessageBox::Icon icon;
    QString text;
};

class WindowAddingTest : public ::testing::Test {
protected:
    // One short clip, made once for the whole suite; each test copies it with Clips rather than
    // making its own.
    static void SetUpTestSuite() {
        clips_ = new QTemporaryDir;
        QString error;
        ASSERT_TRUE(MakeClip(
            clips_->path(), "clip.mp4",
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=10", "-t", "0.5", "-c:v", "mpeg4"},
            &error))
            << error.toStdString();
    }
    // Resets the pointer along with the delete so the static never points at a freed folder.
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    // The stored settings are cleared before the window is made, so nothing the window reads from
    // them is left over from an earlier test or run.
    void SetUp() override {
        QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
        ASSERT_TRUE(dir_.isValid());
        window_ = std::make_unique<CMainDlg>(shell_, dialogs_);
        window_->show();
    }

    // Copies of the clip at the paths, made with their folders.
    static void Clips(const QStringList& paths) {
        // mkpath comes first because QFile::copy makes no folders; the copy also fails when the
        // target already exists, which the ASSERT reports with the path.
        for (const QString& path : paths) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            ASSERT_TRUE(QFile::copy(clips_->filePath("clip.mp4"), path)) << path.toStdString();
        }
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QStringList Paths(const QString& folder, const QStringList& names) const {
        QStringList paths;
        for (const QString& name : names)
            paths.append(Path(folder + '/' + name));
        return paths;
    }

    // The button is found by its object name, the command's number as text.
    QPushButton& AddFilesButton() const {
        return *window_->findChild<QPushButton*>(QString::number(CMainDlg::CmdAddFiles));
    }
    // Only a visible busy dialog counts; a hidden one still among the window's children gives
    // nullptr.
    CBusyDlg* Busy() const {
        CBusyDlg* busy = window_->findChild<CBusyDlg*>();
        return busy && busy->isVisible() ? busy : nullptr;
    }
    // Runs the action, waits until the window takes commands again and answers
    // every message box on the way; what the boxes said.
    std::vector<Box> Add(const std::function<void()>& action) {
        // The timer polls every 5 ms for the active modal widget, so a box opened inside the
        // action or during the wait is recorded in order and closed with Ok.
        std::vector<Box> boxes;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back({box->windowTitle(), box->icon(), box->text()});
                box->done(QMessageBox::Ok);
            }
        });
        answer.start();
        // The timer is started before the action, so a box that opens a modal loop within the
        // action is already answered.
        action();
        // The batch is over once Add Files is enabled again and no busy dialog shows; on timeout
        // the expectation fails but the boxes seen so far are still returned.
        EXPECT_TRUE(QTest::qWaitFor([this] { return AddFilesButton().isEnabled() && !Busy(); },
                                    kAddingMilliseconds));
        return boxes;
    }
    std::vector<Box> Command(int command) {
        return Add([this, command] { window_->RunCommand(command); });
    }
    QStringList RowPaths() const {
        QStringList paths;
        for (int row = 0; row < window_->model().rowCount(); ++row)
            paths.append(window_->model().Item(row)->path);
        return paths;
    }
    static QStringList Sorted(QStringList paths) {
        paths.sort();
        return paths;
    }

    static QTemporaryDir* clips_;
    RecordingShell shell_;
    AnsweringDialogs dialogs_;
    QTemporaryDir dir_;
    // Declared last, so the window is destroyed before the shell, dialogs and folder it was given.
    std::unique_ptr<CMainDlg> window_;
};

QTemporaryDir* WindowAddingTest::clips_ = nullptr;

TEST_F(WindowAddingTest, AddFolderTakesWhatTheExtensionFilterTakes) {
    // a.MP4 checks that the extension matches regardless of case, c.mkv is outside the filter, and
    // d.lnk is a shortcut to a file in another folder.
    Clips(Paths("found", {"a.MP4", "b.avi", "c.mkv"}) + Paths("elsewhere", {"e.avi"}));
    ASSERT_TRUE(WriteFile(Path("found/d.lnk"), ShellLink{Path("elsewhere/e.avi")}.Bytes()));
    struct Case {
        bool filterOn;
        QStringList rows;
        QString told; // the one message, as information; "" for none
    };
    // With the filter on, the shortcut is followed to e.avi and c.mkv is left out silently; with
    // it off, each file is tried as it stands.
    const Case cases[] = {
        {true, Paths("found", {"a.MP4", "b.avi"}) + Paths("elsewhere", {"e.avi"}), ""},
        // Every file as it is: the shortcut too, which holds no media and is
        // only counted.
        {false, Paths("found", {"a.MP4", "b.avi", "c.mkv"}),
         "1 file that is not video or audio was left out."},
    };
    dialogs_.folder = Path("found");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.filterOn);
        // The rows are emptied on each pass, so the second case does not meet the first case's
        // files as files already listed.
        window_->model().RemoveAllRows();
        window_->settings().EnableExtFilter = each.filterOn;
        window_->settings().FilterExts = "mp4,avi";
        // Rebuilt after both fields are set, so the pass uses this case's values.
        window_->settings().RebuildExtensionFilter();

        const std::vector<Box> boxes = Command(CMainDlg::CmdAddFolder);
        EXPECT_EQ(RowPaths(), each.rows) << "in natural order, the folder's own files first";
        // Asserted first so that boxes[0] is never read from an empty vector.
        ASSERT_EQ(boxes.size(), each.told.isEmpty() ? 0u : 1u);
        if (!each.told.isEmpty()) {
            EXPECT_EQ(boxes[0].text, each.told);
            EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
        }
    }
    EXPECT_EQ(dialogs_.browserTitle, "Please choose a folder:");
    // The chosen folder is stored and offered again with a trailing slash.
    EXPECT_EQ(dialogs_.startFolder, Path("found/")) << "the folder is remembered";
    EXPECT_EQ(window_->settings().Folder, Path("found/"));
}

TEST_F(WindowAddingTest, AddFilesTakesTheChosenFilesInTheDialogsOrder) {
    const QStringList chosen = Paths("chosen", {"c.mp4", "a.mp4", "b.mp4"});
    Clips(chosen);
    // A remembered folder that was never created.
    window_->settings().LastAddFileDir = Path("gone/");
    // A cancelled dialog adds nothing and leaves the window as it was.
    Command(CMainDlg::CmdAddFiles);
    EXPECT_EQ(window_->model().rowCount(), 0);
    EXPECT_EQ(dialogs_.startFolder, QDir::homePath() + '/')
        << "a remembered folder that has gone gives way to the home folder without Videos";
    // The real Videos folder is made only for this one command and removed afterwards, so later
    // tests see the home folder again.
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    ASSERT_TRUE(QDir().mkpath(videos));
    Command(CMainDlg::CmdAddFiles);
    EXPECT_EQ(dialogs_.startFolder, videos + '/') << "and to the Videos folder where there is one";
    ASSERT_TRUE(QDir(videos).removeRecursively());
    // Every kind of media file first, then every file, then each kind.
    ASSERT_EQ(dialogs_.offeredFilters.size(), 51);
    EXPECT_TRUE(dialogs_.offeredFilters.front().startsWith("All media files (*.3gp;*.3gpp;*.3g2;"))
        << dialogs_.offeredFilters.front().toStdString();
    EXPECT_TRUE(dialogs_.offeredFilters.front().endsWith(";*.webm;*.wma;*.asf;*.wmv;*.wm;*.wmd;"
                                                         "*.xwmv;*.yuv)"))
        << dialogs_.offeredFilters.front().toStdString();
    EXPECT_EQ(dialogs_.offeredFilters[1], "All Files (*.*)");
    EXPECT_EQ(dialogs_.offeredFilters[28],
              "MPEG Video Files (*.mpg;*.mpe;*.mpeg;*.m1v;*.mp2;*.m2v;*.mp1;*.mlv)");
    EXPECT_EQ(dialogs_.offeredFilters.back(), "YUV Video Files (*.yuv)");

    dialogs_.files = chosen;
    // No filter applies to files chosen by hand.
    window_->settings().EnableExtFilter = true;
    window_->settings().FilterExts = "avi";
    window_->settings().RebuildExtensionFilter();
    EXPECT_TRUE(Command(CMainDlg::CmdAddFiles).empty());
    EXPECT_EQ(RowPaths(), chosen);
    // The folder of the chosen files is remembered, and the next dialog starts there.
    EXPECT_EQ(window_->settings().LastAddFileDir, Path("chosen/"));
    dialogs_.files.clear();
    Command(CMainDlg::CmdAddFiles);
    EXPECT_EQ(dialogs_.startFolder, Path("chosen/"));
}

TEST_F(WindowAddingTest, DroppingAFolderAndAFileAddsTheFoldersFilesFirst) {
    const QStringList inFolder = Paths("dropped", {"one.mp4", "two.mp4"});
    Clips(inFolder + QStringList{Path("lone.mp4")});
    QMimeData data;
    // A folder, a file and a URL that is not a local file; the URL adds no row.
    data.setUrls({QUrl::fromLocalFile(Path("dropped")), QUrl::fromLocalFile(Path("lone.mp4")),
                  QUrl("https://example.org/not-a-file.mp4")});
    const QPoint at = window_->rect().center();
    // Sends a drag enter and tells whether the window accepted it; used once before the drop and
    // once while the drop's batch is expected to be running.
    const auto enter = [&] {
        QDragEnterEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &event);
        return event.isAccepted();
    };
    bool refusedWhileAdding = false;
    // Inside Add, so the wait covers the batch the drop starts and any box it opens is answered.
    Add([&] {
        ASSERT_TRUE(enter());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window_.get(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        refusedWhileAdding = !enter();
    });
    EXPECT_TRUE(refusedWhileAdding) << "a second drop waits for the batch to end";
    const QStringList rows = RowPaths();
    ASSERT_EQ(rows.size(), 3);
    // The folder's two files come first, compared sorted because their order is not checked here;
    // the lone file comes last.
    EXPECT_EQ(Sorted(rows.first(2)), inFolder);
    EXPECT_EQ(rows.last(), Path("lone.mp4"));
}

TEST_F(WindowAddingTest, FortyUnreadableFilesAreNamedThirtyInTheWarning) {
    QString listed;
    for (int i = 0; i < 40; ++i) {
        // The names run bad00 to bad39, padded to two digits; only the first 30 go into the
        // expected text.
        const QString path = Path(QStringLiteral("bad%1.mp4").arg(i, 2, 10, QChar('0')));
        ASSERT_TRUE(WriteFile(path, "not a medium\n"));
        dialogs_.files.append(path);
        if (i < 30)
            listed += path + " could not be loaded: it is not a video or audio file.\n";
    }
    const std::vector<Box> boxes = Command(CMainDlg::CmdAddFiles);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Quillmore");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    // Only the start is compared; the text after the "<more files>..." marker is not checked.
    EXPECT_TRUE(boxes[0].text.startsWith(listed + "<more files>..."))
        << boxes[0].text.toStdString();
    EXPECT_EQ(window_->model().rowCount(), 0);
}

TEST_F(WindowAddingTest, AnotherNameOfAListedFileIsReportedAsTheSameFile) {
    const QString clip = Path("clip.mp4");
    Clips({clip});
    // A symbolic link, a second name for the same file.
    ASSERT_TRUE(QFile::link(clip, Path("link.mp4")));
    dialogs_.files = QStringList{clip, Path("link.mp4")};
    std::vector<Box> boxes = Command(CMainDlg::CmdAddFiles);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes[0].text, Path("link.mp4") + " is listed once: same file as " + clip);

    // Beside a failure it comes after the warning's own text. The very name
    // listed already is left out without a word.
    ASSERT_TRUE(WriteFile(Path("bad.mp4"), "not a medium\n"));
    // clip is already listed, so it is dropped with no message; "./link.mp4" differs from
    // "link.mp4" as text but names the same file as clip.
    dialogs_.files = QStringList{clip, Path("./link.mp4"), Path("bad.mp4")};
    boxes = Command(CMainDlg::CmdAddFiles);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes[0].text.startsWith(Path("bad.mp4") +
                                         " could not be loaded: it is not a video or audio file."))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.endsWith("audio file.\n\n" + Path("./link.mp4") +
                                       " is listed once: same file as " + clip))
        << boxes[0].text.toStdString();
    EXPECT_EQ(RowPaths(), QStringList{clip});
}

TEST_F(WindowAddingTest, CancelStopsTheBatchAfterTheCurrentFile) {
    // The names run 000.mp4 to 099.mp4, padded to three digits.
    for (int i = 0; i < 100; ++i)
        dialogs_.files.append(Path(QStringLiteral("%1.mp4").arg(i, 3, 10, QChar('0'))));
    Clips(dialogs_.files);
    // A person's click while the third file is being added.
    QString shownAtCancel;
    bool controlsRested = false;
    // Runs as each row is added; once the third row is in while the busy dialog shows, it records
    // the dialog's text and the button's state and clicks Cancel, found by its id as the object
    // name.
    QObject::connect(&window_->model(), &QAbstractItemModel::rowsInserted, window_.get(), [&] {
        CBusyDlg* busy = Busy();
        if (window_->model().rowCount() != 3 || !busy)
            return;
        shownAtCancel = busy->Text();
        controlsRested = !AddFilesButton().isEnabled();
        QTest::mouseClick(busy->findChild<QPushButton*>(QString::number(CBusyDlg::IDC_CANCEL)),
                          Qt::LeftButton);
    });
    EXPECT_TRUE(Command(CMainDlg::CmdAddFiles).empty());
    // The count runs from 1 while the names run from 000, so the third file is 002.mp4.
    EXPECT_EQ(shownAtCancel, "[3/100] Adding file 002.mp4...");
    EXPECT_TRUE(controlsRested);
    // Only the file that was being added when Cancel came in is finished, so exactly three rows
    // remain.
    EXPECT_EQ(RowPaths(), dialogs_.files.first(3));
}

TEST_F(WindowAddingTest, AddDvdAddsTheTitlesOrSaysThereAreNone) {
    QString error;
    // The DVD is made as the dvd folder under dir_, with two titles of 1.5 s each.
    ASSERT_TRUE(MakeDvdFolder(dir_.path(), {1.5, 1.5}, &error)) << error.toStdString();
    dialogs_.folder = Path("dvd");
    // The engine probes the titles while the window goes on under the busy dialog.
    QString busyText;
    QTimer watch;
    watch.setInterval(5);
    // Keeps the last busy text it sees, because the dialog is gone by the time Command returns.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (CBusyDlg* busy = Busy())
            busyText = busy->Text();
    });
    watch.start();
    EXPECT_TRUE(Command(CMainDlg::CmdAddDvd).empty());
    watch.stop();
    EXPECT_EQ(busyText, "Reading DVD titles...");
    ASSERT_EQ(window_->model().rowCount(), 2);
    for (const int row : {0, 1}) {
        EXPECT_EQ(window_->model().CellText(row, SourceListModel::ColumnFile),
                  QStringLiteral("DVD Title %1").arg(row + 1));
    }
    EXPECT_EQ(dialogs_.browserTitle, "Please choose a DVD drive or folder:");
    EXPECT_EQ(window_->settings().DVDFolder, Path("dvd/"));

    // The parent of the DVD folder is chosen, which holds no DVD video files of its own; the
    // warning comes and the two rows stay.
    dialogs_.folder = dir_.path();
    const std::vector<Box> boxes = Command(CMainDlg::CmdAddDvd);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Quillmore");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes[0].text, "Quillmore doesn't find any DVD video files at " + dir_.path() + "/.");
    EXPECT_EQ(window_->model().rowCount(), 2);
}

} // namespace
