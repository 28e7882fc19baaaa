// One batch as 4 shards started at once on this machine against one plain run
// of it: 16 two-second 320x240 clips to the JPG picture sequence, the plain run
// with two runs at a time, each shard with one. On a machine of two cores the
// ratio should stay near 1.0: shards are for spreading a batch over machines,
// not for a local speed-up, and they must not cost much more than one run.
// Prints the median and best wall times of both and the ratio of the medians.
//
// Usage: shard_bench [rounds]   (3 when not given)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kClips = 16;
constexpr int kShards = 4;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

// Starts the commands at once and waits for them all; the wall time in seconds,
// or -1 when one of them fails.
double RunTogether(const std::vector<QStringList>& commands, const QString& workingDir) {
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& command : commands) {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(workingDir);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(command.first(), command.mid(1));
        processes.push_back(std::move(process));
    }
    bool succeeded = true;
    for (const auto& process : processes) {
        succeeded = process->waitForFinished(-1) && process->exitStatus() == QProcess::NormalExit &&
                    process->exitCode() == 0 && succeeded;
    }
    return succeeded ? clock.nsecsElapsed() / 1e9 : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString cli = QCoreApplication::applicationDirPath() + "/quillmore-cli";
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("clips");
    for (int i = 1; i <= kClips; ++i) {
        const int made = QProcess::execute(
            "ffmpeg",
            {"-v", "error", "-f", "lavfi", "-i",
             QStringLiteral("testsrc=size=320x240:rate=25:duration=2,hue=h=%1").arg(i * 20), "-c:v",
             "mpeg4", "-y", dir.filePath(QStringLiteral("clips/c%1.mp4").arg(i))});
        if (made != 0) {
            std::fprintf(stderr, "the engine could not make the clips\n");
            return 1;
        }
    }
    const auto convert = [&](int threads) {
        return QStringList{cli,        "convert",
                           "--format", "710",
                           "--set",    "DestOutputFolderOpt=399",
                           "--set",    "DestSpecifiedFolder=" + dir.filePath("out"),
                           "--set",    QStringLiteral("ConversionThreads=%1").arg(threads)};
    };
    std::vector<double> single, sharded;
    for (int round = 0; round < rounds; ++round) {
        QDir(dir.filePath("out")).removeRecursively();
        single.push_back(RunTogether({convert(2) << "clips"}, dir.path()));
        QDir(dir.filePath("out")).removeRecursively();
        std::vector<QStringList> shards;
        for (int k = 1; k <= kShards; ++k)
            shards.push_back(convert(1) << "--shard" << QStringLiteral("%1/%2").arg(k).arg(kShards)
                                        << "clips");
        sharded.push_back(RunTogether(shards, dir.path()));
        if (single.back() < 0 || sharded.back() < 0) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    std::printf("%d clips, %d rounds\n", kClips, rounds);
    std::printf("one run, 2 at a time:     median %.2f s, best %.2f s\n", Median(single),
                Best(single));
    std::printf("%d shards at once, 1 each: median %.2f s, best %.2f s\n", kShards, Median(sharded),
                Best(sharded));
    std::printf("ratio shards/one run: %.2f (median), %.2f (best)\n",
                Median(sharded) / Median(single), Best(sharded) / Best(single));
    return 0;
}
