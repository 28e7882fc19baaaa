// Whole-process comparison of quillmore-cli converting a 160x120 clip of
// 10,000 frames into as many JPG pictures against the engine's own command
// for the same pictures: the one the companion's dry run prints, read by sh as
// printed, with its output pointed at a plain folder. Both write into an empty
// folder, then over the 10,000 pictures they wrote before (the companion with
// Overwrite, the engine replacing each file itself). The companion's run
// writes into its work place and renames the pictures to their names at its
// end, so beyond its start-up and probe the difference is what placing costs.
// Other work on the machine only ever adds time: the best of a few rounds
// shows each side's own cost, the medians follow the machine's load.
//
// Usage: sequence_bench [rounds]   (3 when not given)
#include "bench_support.h"
#include "engine/tool_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 10000;

// Wall time of a command, in milliseconds; a negative one when it ended badly
// or the folder then holds another number of pictures than the clip's frames.
double TimeRun(const QStringList& command, const QString& folder, const QString& programDir) {
    QElapsedTimer timer;
    timer.start();
    const bool ran = RunProgram(command, programDir);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return ran && QDir(folder).entryList(QDir::Files).size() == kFrames ? ms : -1;
}

void Clear(const QString& folder) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    const ToolPaths tools = ToolPaths::Locate();
    QTemporaryDir dir;
    // The companion reads the settings of a home of its own: the defaults.
    qputenv("HOME", dir.path().toLocal8Bit());
    const QString clip = dir.filePath("clip.mp4");
    if (!RunProgram({tools.enginePath, "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                     "testsrc=size=160x120:rate=1000", "-frames:v", QString::number(kFrames),
                     "-c:v", "mpeg4", clip},
                    tools.programDir) ||
        !QFile::exists(clip)) {
        std::fprintf(stderr, "the engine made no clip\n");
        return 2;
    }
    const QString out = dir.filePath("out");
    const QString plain = dir.filePath("plain");
    // Overwrite, so that the second run replaces the first one's pictures.
    const QStringList cli{tools.programDir + "quillmore-cli",
                          "convert",
                          "--format",
                          "710",
                          "--set",
                          "DestOutputFolderOpt=399",
                          "--set",
                          "DestSpecifiedFolder=" + out,
                          "--set",
                          "TargetExistsOpt=22"};
    QByteArray printed;
    RunProgram(cli + QStringList{"--dry-run", clip}, tools.programDir, &printed);
    const QStringList converting = cli + QStringList{clip};
    // The bench's paths need no quoting, so the output folder stands in the
    // command's text as it is.
    QString command = QString::fromUtf8(printed.left(printed.indexOf('\n')));
    if (!command.contains(out + u'/')) {
        std::fprintf(stderr, "the dry run printed no command into %s:\n%s\n", qPrintable(out),
                     printed.constData());
        return 2;
    }
    command.replace(out + u'/', plain + u'/');
    std::printf("%s\n", qPrintable(command));
    const QStringList byHand{"/bin/sh", "-c", "exec " + command};

    // [companion?][over the earlier pictures?]
    std::vector<double> times[2][2];
    for (int round = 0; round < rounds; ++round) {
        // Alternating order, so that whatever else the machine does weighs on both.
        const bool cliFirst = round % 2 == 0;
        for (const bool cliTurn : {cliFirst, !cliFirst}) {
            const QStringList& run = cliTurn ? converting : byHand;
            const QString& folder = cliTurn ? out : plain;
            Clear(folder);
            for (const bool over : {false, true}) {
                const double ms = TimeRun(run, folder, tools.programDir);
                if (ms < 0) {
                    std::fprintf(stderr, "%s wrote no %d pictures\n",
                                 cliTurn ? "quillmore-cli" : "the engine", kFrames);
                    return 2;
                }
                times[cliTurn][over].push_back(ms);
            }
        }
    }
    for (const bool over : {false, true}) {
        const std::vector<double>& mine = times[1][over];
        const std::vector<double>& engine = times[0][over];
        std::printf("%s: quillmore-cli %8.1f ms (median) %8.1f ms (best)   engine %8.1f ms "
                    "(median) %8.1f ms (best)   ratio %.3f (median) %.3f (best)\n",
                    over ? "over the earlier pictures" : "into an empty folder     ", Median(mine),
                    Best(mine), Median(engine), Best(engine), Median(mine) / Median(engine),
                    Best(mine) / Best(engine));
    }
    return 0;
}
