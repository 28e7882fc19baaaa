// A long batch that survives its own faults: hundreds of short jobs through the
// controller and quillmore-cli while runs are cancelled, engines killed,
// priorities and thread counts changed, sources deleted and outputs written
// into a full file system. After every batch nothing may be left behind and
// every output must be what its job says. Run by scripts/soak.sh (label soak).
#include "convert/conversion_controller.h"
#include "engine/tool_paths.h"
#include "media/add_source_file.h"
#include "media/media_probe.h"
#include "media/source_list_model.h"
#include "support/make_clip.h"
#include "support/processes.h"
#include "support/silent_front_end.h"
#include "support/small_file_system.h"
#include "support/temporary_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <random>

// A small quarantine keeps the address sanitizer's own holding of freed memory
// from hiding whether the batches' memory stays flat.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer calls this at start-up and reads the returned text as its default options,
    // in its key=value form.
    return "quarantine_size_mb=16";
}

namespace {

// Eight byte copies of one clip, sources/s0.mp4 to s7.mp4: the controller test adds all of them,
// and each command-line run names kCliSources of them in a row.
constexpr int kSources = 8;
// At most 40 × 8 = 320 controller jobs, far past kFlatFromJob.
constexpr int kControllerBatches = 40; // of kSources jobs each
constexpr int kCliRuns = 30;           // of kCliSources jobs each
// With 8 sources and 6 per run, the first index has 8 − 6 + 1 = 3 choices (0, 1 or 2), so a run
// only names sources that exist.
constexpr int kCliSources = 6;
// Descriptors and memory are held flat from the first batch whose running job total reaches 50.
// With 8 jobs a batch that is batch 6 (56 jobs), and the earlier batches only print.
constexpr int kFlatFromJob = 50;
// 96 KiB, small enough that the outputs written there fill it.
constexpr qint64 kSmallFileSystemBytes = 96 * 1024;
const int kFormats[] = {1160, 40}; // MP3 and AVI: a small file each
// Only the lower two: as root a higher class is granted, and a soak must not
// take the machine from everyone else on it.
const RunPriority kPriorities[] = {RunPriority::BelowNormal, RunPriority::Idle};
// The command line's spellings, kept in kPriorities' order.
const char* const kPriorityNames[] = {"below-normal", "idle"};
const IfTargetExists kTargetExists[] = {IfTargetExists::Rename, IfTargetExists::Overwrite,
                                        IfTargetExists::Skip};
// The command line's spellings, kept in kTargetExists' order.
const char* const kTargetExistsNames[] = {"rename", "overwrite", "skip"};

// A file as it stood before a batch: what a failed job must leave as it was.
struct FileMark {
    qint64 size = 0;
    // Milliseconds since the epoch, so a rewrite to the same size at another time still differs.
    qint64 modified = 0;
    bool operator==(const FileMark&) const = default;
};

// Keyed by absolute path to match the absolute paths CheckOutputs builds. Hidden files are
// included and subfolders are not.
QHash<QString, FileMark> Marks(const QString& folder) {
    QHash<QString, FileMark> marks;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        marks.insert(file.absoluteFilePath(),
                     {file.size(), file.lastModified().toMSecsSinceEpoch()});
    return marks;
}

// The processes whose command line names the folder: engines a batch left.
QStringList ProcessesNaming(const QString& folder) {
    // Walks every numeric /proc entry except this process and keeps the NUL-separated command
    // lines that contain the folder's encoded bytes.
    QStringList found;
    const QByteArray name = QFile::encodeName(folder);
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == QCoreApplication::applicationPid())
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        // A process can end between the listing and the open, and such an entry is passed over.
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        QByteArray text = cmdline.readAll();
        QFile stat("/proc/" + entry + "/stat");
        // The command name in stat sits in parentheses before the state letter, and ") Z " marks a
        // zombie. A zombie has ended and only waits to be reaped, so it is not reported.
        const bool zombie = stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z ");
        if (text.contains(name) && !zombie)
            found.append(QString::fromLocal8Bit(text.replace('\0', ' ')));
    }
    return found;
}

// The engines that are children of pid and still run.
std::vector<qint64> EnginesOf(qint64 pid) {
    // Of the children ChildrenOf reports, keeps those whose comm reads mervane and that
    // ProcessEnded does not call ended, so a kill fault picks only a live engine.
    std::vector<qint64> engines;
    for (const qint64 child : ChildrenOf(pid)) {
        QFile name(QStringLiteral("/proc/%1/comm").arg(child));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "mervane" &&
            !ProcessEnded(child))
            engines.push_back(child);
    }
    return engines;
}

int OpenDescriptors() {
    // QDir::System is needed because each descriptor entry is a symbolic link, and those to pipes
    // or sockets point nowhere QDir could follow.
    return static_cast<int>(
        QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

qint64 ResidentKilobytes() {
    // For a line such as "VmRSS:   51234 kB", the text after the six-character label is trimmed
    // and its first word, 51234, is the value in kB. The result is 0 when the file or the line is
    // missing.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

// Waits on the event loop until done() holds or the time is up.
bool WaitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    // done() is tested before the clock, so a condition that already holds returns true even with
    // a limit of 0.
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        // Each pass runs events for at most 20 ms, so timers and process signals fire while
        // waiting, and the limit is overrun by about that much at most.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Each test gets a fresh work folder with the sources, a mounted small file system and a watched
// temporary folder. Every random choice comes from one seeded generator, so a printed seed replays
// a soak.
class SoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* seed = std::getenv("QUILLMORE_SOAK_SEED");
        // A seed that is not a decimal number reads as 0, which still replays the same way.
        seed_ = seed ? std::strtoul(seed, nullptr, 10) : std::random_device()();
        random_.seed(seed_);
        std::printf("seed %u (QUILLMORE_SOAK_SEED repeats it)\n", seed_);
        ASSERT_TRUE(small_.mounted()) << "the soak needs root to mount its full file system";
        for (const char* folder : {"sources", "out", "home"})
            ASSERT_TRUE(QDir(work_.path()).mkdir(folder));
        QString error;
        // One second of a 160x120 test picture with a sine tone in mpeg4 and AAC. Complete later
        // requires each output to last at least 0.9 s of it.
        ASSERT_TRUE(
            MakeClip(work_.path(), "clip.mp4",
                     {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                      "sine=sample_rate=22050", "-t", "1", "-c:v", "mpeg4", "-c:a", "aac"},
                     &error))
            << error.toStdString();
        for (int i = 0; i < kSources; ++i)
            ASSERT_TRUE(QFile::copy(Clip(), Source(i)));
    }

    QString Clip() const { return work_.filePath("clip.mp4"); }
    QString Source(int i) const { return work_.filePath(QStringLiteral("sources/s%1.mp4").arg(i)); }
    QString Temp() const { return temp_.path(); }
    // Uniform over 0 to count − 1, so count must be at least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // The output folder of a batch: the shared one, or now and then the small
    // file system, emptied when it has filled up a few times.
    QString OutputFolder() {
        // Three batches in four write to the shared out folder.
        if (!Chance(0.25))
            return work_.filePath("out");
        // Only uses of the small file system are counted, and every fourth one (4, 8, 12 and so
        // on) empties it first. In between, outputs pile up, so later batches meet a full disk.
        if (++smallUses_ % 4 == 0) {
            for (const QString& name : QDir(small_.path()).entryList(QDir::Files))
                QFile::remove(small_.path() + "/" + name);
        }
        return small_.path();
    }

    // Decoded whole without an error, and as long as its source.
    static bool Complete(const QString& path, QString* why) {
        QProcess decode;
        // With -v error only errors print, and -xerror stops at the first one, so a non-zero exit
        // or any text on stderr marks the file broken.
        decode.start(TestEnginePath(), {"-v", "error", "-xerror", "-i", path, "-f", "null", "-"});
        if (!decode.waitForFinished(60000) || decode.exitCode() != 0 ||
            !decode.readAllStandardError().isEmpty()) {
            *why = "it does not decode";
            return false;
        }
        QProcess probe;
        probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of",
                                "default=nw=1:nk=1", path});
        probe.waitForFinished(60000);
        const double seconds = probe.readAllStandardOutput().trimmed().toDouble();
        // An empty or unreadable answer converts to 0 and fails. The 0.1 s margin allows for
        // rounding of the 1 s source.
        if (seconds < 0.9) {
            *why = QStringLiteral("it lasts %1 s of 1 s").arg(seconds);
            return false;
        }
        return true;
    }

    // The outputs of a batch into folder: a succeeded job's is complete, a
    // failed one's is absent or the file that stood there untouched, and the
    // folder holds nothing else.
    static void CheckOutputs(const QString& folder, const QHash<QString, FileMark>& before,
                             const QStringList& succeeded, const QStringList& failed) {
        for (const QString& path : succeeded) {
            QString why;
            EXPECT_TRUE(Complete(path, &why))
                << "reported succeeded, but " << why.toStdString() << ": " << path.toStdString();
        }
        for (const QString& path : failed) {
            // With neither an output path nor a planned path there is no file to hold the job to.
            if (path.isEmpty())
                continue;
            const QFileInfo file(path);
            const QString key = file.absoluteFilePath();
            // A file that stood there before, such as one a Skip job left alone, must keep both
            // its size and its time. A path that did not exist must still not exist.
            if (before.contains(key)) {
                const FileMark now{file.size(), file.lastModified().toMSecsSinceEpoch()};
                EXPECT_TRUE(file.exists() && before[key] == now)
                    << "a failed job changed the file it would replace: " << path.toStdString();
            } else {
                EXPECT_FALSE(file.exists())
                    << "a failed job left its output: " << path.toStdString();
            }
        }
        // A sweep of the whole folder also catches a partial file under a name no job reported.
        const QHash<QString, FileMark> after = Marks(folder);
        for (auto file = after.begin(); file != after.end(); ++file) {
            const bool reported = succeeded.contains(file.key());
            const bool untouched = before.contains(file.key()) && before[file.key()] == *file;
            EXPECT_TRUE(reported || untouched)
                << "left in the output folder: " << file.key().toStdString();
        }
    }

    void CheckNothingLeft(const char* after) {
        // Engines can linger briefly after their run ends, so this polls for up to 10 s before
        // reporting the ones that still name the work folder.
        EXPECT_TRUE(WaitFor([this] { return ProcessesNaming(work_.path()).isEmpty(); }, 10000))
            << "engines left after " << after << ": "
            << ProcessesNaming(work_.path()).join("; ").toStdString();
        // Hidden entries count here, so a dot-file left behind also fails.
        EXPECT_TRUE(QDir(Temp()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "temporary files left after " << after << ": "
            << QDir(Temp())
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   .join(' ')
                   .toStdString();
    }

    unsigned seed_ = 0;
    std::mt19937 random_;
    // Holds clip.mp4, sources, out and home. ProcessesNaming matches its path, so any engine still
    // working on a source or an output there is found.
    QTemporaryDir work_;
    // SetUp stops the test when this could not be mounted.
    SmallFileSystem small_{kSmallFileSystemBytes};
    int smallUses_ = 0;
    // Staged files and lists go here, so that what a batch leaves shows.
    TemporaryFolderScope temp_;
};

TEST_F(SoakTest, ControllerBatchesSurviveCancelsKillsDeletionsAndAFullDisk) {
    const ToolPaths tools = ToolPaths::Locate();
    const MediaProbe probe = MediaProbe::Choose(tools);
    FormatCatalog catalog;
    ConvertSettings settings;
    // With a specified folder, no browsing and no documents folder, each batch writes where
    // DestSpecifiedFolder points.
    settings.DestOutputFolderOpt = OutputFolder::Specified;
    settings.BrowseOutputFolder = false;
    settings.OutputFiles2MyDocuments = false;
    SourceListModel model;
    for (int i = 0; i < kSources; ++i)
        ASSERT_GE(AddSourceFile(model, Source(i), probe, 1), 0);
    SilentFrontEnd frontEnd;
    ConversionController controller(model, catalog, settings, tools, frontEnd);
    BatchSummary summary;
    bool ended = false;
    // The loop polls ended, which is cleared before each Start.
    QObject::connect(&controller, &ConversionController::BatchEnded, [&](const BatchSummary& s) {
        summary = s;
        ended = true;
    });

    int jobs = 0;
    int flatDescriptors = -1;
    qint64 flatMemory = -1;
    int succeeded = 0, failed = 0, cancels = 0, kills = 0, deletions = 0, fullDisk = 0;
    // Stops at the first failure so that one broken batch does not bury the log in follow-on
    // failures.
    for (int batch = 0; batch < kControllerBatches && !HasFailure(); ++batch) {
        settings.ConversionThreads = 1 + Pick(4);
        settings.ConversionPriority = kPriorities[Pick(2)];
        settings.TargetExistsOpt = kTargetExists[Pick(3)];
        settings.DestSpecifiedFolder = OutputFolder();
        // The comparison adds 1 only for batches sent to the small file system.
        fullDisk += settings.DestSpecifiedFolder == small_.path();
        // Taken before the batch starts, so CheckOutputs can tell the files that stood there from
        // new ones.
        const QHash<QString, FileMark> before = Marks(settings.DestSpecifiedFolder);

        // Faults at random moments of the batch, each on the event loop.
        std::vector<int> deleted;
        auto context = std::make_unique<QObject>(); // its end drops the faults not yet done
        auto at = [&](int milliseconds, std::function<void()> fault) {
            // The lambdas capture the controller and the counters by reference, which holds only
            // while context keeps them from outliving this batch.
            QTimer::singleShot(milliseconds, context.get(), std::move(fault));
        };
        // A cancel in 15 % of batches, at 0 to 1499 ms.
        if (Chance(0.15)) {
            ++cancels;
            at(Pick(1500), [&] { controller.Cancel(); });
        }
        // Up to two kills. Each picks a random live engine when it fires and does nothing when
        // none runs, so kills counts only engines really killed.
        for (int k = Pick(3); k > 0; --k) {
            at(Pick(1500), [&] {
                const std::vector<qint64> engines = EnginesOf(QCoreApplication::applicationPid());
                if (!engines.empty()) {
                    ++kills;
                    ::kill(pid_t(engines[Pick(int(engines.size()))]), SIGKILL);
                }
            });
        }
        // Priority and thread count change while jobs run, half the time each.
        if (Chance(0.5))
            at(Pick(1000), [&] { controller.SetPriority(kPriorities[Pick(2)]); });
        if (Chance(0.5))
            at(Pick(1000), [&] { controller.SetThreads(1 + Pick(4)); });
        // A source deleted while the batch may still read it. The same source is put back after
        // the checks.
        if (Chance(0.15)) {
            const int source = Pick(kSources);
            deleted.push_back(source);
            ++deletions;
            at(Pick(800), [this, source] { QFile::remove(Source(source)); });
        }

        ended = false;
        controller.Start(catalog.FindById(kFormats[Pick(2)]), false, false);
        // Three minutes per batch. A batch that never ends stops the whole test.
        ASSERT_TRUE(WaitFor([&] { return ended; }, 180000)) << "batch " << batch << " never ended";
        context.reset();
        // A cancelled or killed run's output goes once its child has ended.
        EXPECT_TRUE(
            WaitFor([] { return ChildrenOf(QCoreApplication::applicationPid()).empty(); }, 10000))
            << "the runs of batch " << batch << " never ended";
        // Lets events queued while the children ended run before the checks.
        QCoreApplication::processEvents();
        const QString label = QStringLiteral("batch %1").arg(batch);
        CheckNothingLeft(label.toUtf8().constData());

        QStringList outputsSucceeded, outputsFailed;
        for (const ConversionJob& job : summary.jobs) {
            // Where the job still has a model row, the model must show the state the summary
            // reports.
            const JobState state = job.row.isValid() ? model.Job(job.row.row()).state : job.state;
            EXPECT_EQ(state, job.state);
            switch (job.state) {
            case JobState::Succeeded:
                ++succeeded;
                outputsSucceeded.append(QFileInfo(job.outputPath).absoluteFilePath());
                break;
            case JobState::Failed:
            // Skipped and cancelled jobs face the same rule as failed ones: no output, or the old
            // file left untouched.
            case JobState::Skipped:
            case JobState::Cancelled:
                ++failed;
                // A job that never wrote has no outputPath, and its plannedPath is then the file
                // to hold it to.
                outputsFailed.append(job.outputPath.isEmpty() ? job.plannedPath : job.outputPath);
                break;
            default:
                ADD_FAILURE() << "batch " << batch << " ended with a job neither done nor failed: "
                              << job.status.toStdString();
            }
        }
        CheckOutputs(settings.DestSpecifiedFolder, before, outputsSucceeded, outputsFailed);

        for (int source : deleted) {
            QFile::remove(Source(source)); // when it was not deleted after all
            // The clip is copied back so that the next batch again has all eight sources.
            ASSERT_TRUE(QFile::copy(Clip(), Source(source)));
        }
        jobs += static_cast<int>(summary.jobs.size());
        const int descriptors = OpenDescriptors();
        const qint64 memory = ResidentKilobytes();
        std::printf("batch %2d: %3d jobs, %d descriptors, %lld KB resident\n", batch, jobs,
                    descriptors, static_cast<long long>(memory));
        if (jobs < kFlatFromJob)
            continue;
        // The first batch at or past kFlatFromJob sets the baseline that later batches may not
        // exceed in open descriptors.
        if (flatDescriptors < 0) {
            flatDescriptors = descriptors;
            flatMemory = memory;
        }
        EXPECT_LE(descriptors, flatDescriptors) << "descriptors grow: batch " << batch;
    }
    // Memory is judged once, after the last batch, against that same baseline.
    const qint64 growth = ResidentKilobytes() - flatMemory;
    std::printf("controller: %d jobs, %d succeeded, %d failed or cancelled; %d cancels, %d engines "
                "killed, %d sources deleted, %d batches into the full file system; resident "
                "memory %+lld KB from job %d on\n",
                jobs, succeeded, failed, cancels, kills, deletions, fullDisk,
                static_cast<long long>(growth), kFlatFromJob);
    // 16 × 1024 KB, that is 16 MiB of growth allowed.
    EXPECT_LT(growth, 16 * 1024) << "memory grows";
}

TEST_F(SoakTest, CliRunsSurviveInterruptsKillsDeletionsAndAFullDisk) {
    // The program is found beside the test binary.
    const QString program = QCoreApplication::applicationDirPath() + "/quillmore-cli";
    int jobs = 0, succeeded = 0, failed = 0, interrupts = 0, kills = 0, deletions = 0;
    for (int run = 0; run < kCliRuns && !HasFailure(); ++run) {
        const QString folder = OutputFolder();
        const QHash<QString, FileMark> before = Marks(folder);
        // "--" ends the options so the source paths follow as plain arguments.
        QStringList arguments = {
            "convert",
            "--format",
            QString::number(kFormats[Pick(2)]),
            "--set",
            "DestOutputFolderOpt=399",
            "--set",
            "DestSpecifiedFolder=" + folder,
            "--set",
            QStringLiteral("ConversionThreads=%1").arg(1 + Pick(4)),
            "--set",
            QStringLiteral("ConversionPriority=%1").arg(kPriorityNames[Pick(2)]),
            "--set",
            QStringLiteral("TargetExistsOpt=%1").arg(kTargetExistsNames[Pick(3)]),
            "--"};
        const int first = Pick(kSources - kCliSources + 1);
        for (int i = first; i < first + kCliSources; ++i)
            arguments.append(Source(i));

        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME, TMPDIR and the removed XDG_CONFIG_HOME point the child's home at work/home and its
        // temporary folder at Temp, where CheckNothingLeft looks.
        environment.insert("HOME", work_.filePath("home"));
        environment.insert("TMPDIR", Temp());
        environment.remove("XDG_CONFIG_HOME");
        cli.setProcessEnvironment(environment);
        cli.start(program, arguments);
        ASSERT_TRUE(cli.waitForStarted());

        std::vector<int> deleted;
        auto context = std::make_unique<QObject>(); // its end drops the faults not yet done
        auto at = [&](int milliseconds, std::function<void()> fault) {
            QTimer::singleShot(milliseconds, context.get(), std::move(fault));
        };
        // Set only when the SIGINT is actually sent, since a timer can be dropped before it fires.
        bool interrupted = false;
        if (Chance(0.15)) {
            at(Pick(2000), [&] {
                ++interrupts;
                interrupted = true;
                ::kill(pid_t(cli.processId()), SIGINT);
            });
        }
        for (int k = Pick(3); k > 0; --k) {
            at(Pick(2000), [&] {
                // Only engines below this run's process are candidates.
                const std::vector<qint64> engines = EnginesOf(cli.processId());
                if (!engines.empty()) {
                    ++kills;
                    ::kill(pid_t(engines[Pick(int(engines.size()))]), SIGKILL);
                }
            });
        }
        if (Chance(0.15)) {
            // Only one of the six sources this run names.
            const int source = first + Pick(kCliSources);
            deleted.push_back(source);
            ++deletions;
            at(Pick(1500), [this, source] { QFile::remove(Source(source)); });
        }
        ASSERT_TRUE(WaitFor([&] { return cli.state() == QProcess::NotRunning; }, 180000))
            << "run " << run << " never ended";
        context.reset();
        const QString label = QStringLiteral("run %1").arg(run);
        CheckNothingLeft(label.toUtf8().constData());

        // Each source's last line: its status and path, then its output when it
        // succeeded.
        QStringList outputsSucceeded;
        int reportedFailed = 0;
        int rows = 0;
        const QStringList lines =
            QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines) {
            const QStringList fields = line.split('\t');
            if (fields.size() < 2)
                continue; // a status line on the way
            ++rows;
            // For example, a run of six with four successes, one "Target exists and skipped" and
            // one failure gives 6 rows, 4 outputs and reportedFailed 1.
            if (fields.size() == 3)
                outputsSucceeded.append(QFileInfo(fields[2]).absoluteFilePath());
            else if (fields[0] != "Target exists and skipped") // done before: no failure
                ++reportedFailed;
        }
        // An interrupt may stop the adding before every source is listed.
        EXPECT_LE(rows, kCliSources);
        // A zero exit must go with every named source listed and none failed, and a non-zero exit
        // with anything less.
        const bool allSucceeded = reportedFailed == 0 && rows == kCliSources;
        if (!interrupted)
            EXPECT_EQ(cli.exitCode() == 0, allSucceeded)
                << "exit status " << cli.exitCode() << " for: " << lines.join(" | ").toStdString();
        else
            EXPECT_NE(cli.exitCode(), 0);
        // Failed lines carry no output path, so only successes and the leftover sweep are checked.
        CheckOutputs(folder, before, outputsSucceeded, {});
        succeeded += static_cast<int>(outputsSucceeded.size());
        failed += reportedFailed;
        // Counts all six even when an interrupt cut the listing short.
        jobs += kCliSources;
        for (int source : deleted) {
            QFile::remove(Source(source)); // when it was not deleted after all
            ASSERT_TRUE(QFile::copy(Clip(), Source(source)));
        }
    }
    std::printf("cli: %d jobs, %d succeeded, %d failed or cancelled; %d interrupts, %d engines "
                "killed, %d sources deleted\n",
                jobs, succeeded, failed, interrupts, kills, deletions);
}

} // namespace
