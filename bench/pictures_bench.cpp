// Whole-process comparison of the two ways a run takes pictures spread over a
// source ("N in all"), on 10-minute 1080p H.264 clips the bench makes itself:
// 10 seconds of the engine's moving test picture, encoded fast, repeated 60
// times by copying. The clips differ in their keyframes: one a second at 30
// frames per second (as phones record), one every 2 s at 25 (cameras and
// streaming encoders), one every 10 s (the encoder's default). The keyframes
// lie so that each pick falls half their distance after one, which is where a
// pick falls on average. For each count of pictures it times the run that
// seeks to each pick against the single pass whose select filter keeps the same
// frames, both as the program builds them, and says which way the cost rule
// (RequestOf) takes.
//   1. 20 pictures: seeking takes at most 1/20 of the single pass's time
//      (target, for the phone clip; the exit status is 1 when the ratio of its
//      best times is above it; the other clips' ratios are reported);
//   2. denser picks: the way the rule takes must be no slower than the single
//      pass (reported).
// Other work on the machine only ever adds time, so the best of a few rounds
// shows each way's own cost; the medians follow the machine's load. The clips
// were just written, so each run reads them from memory.
//
// Usage: pictures_bench [rounds]   (2 when not given)
#include "app/format_catalog.h"
#include "bench_support.h"
#include "engine/engine_command_builder.h"
#include "engine/picture_picks.h"
#include "engine/tool_paths.h"
#include "media/in_process_probe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetRatio = 1.0 / 20;
// Counts of pictures timed both ways: from the goal's 20 to about where seeking
// stops paying with keyframes 10 s apart.
constexpr int kTimedCounts[] = {20, 40, 80};
// Denser ones, for the rule's choice alone: seeking would take minutes.
constexpr int kDenseCounts[] = {200, 600};

// A kind of clip the bench makes: its frame rate and its keyframes' distance.
struct ClipKind {
    const char* name;
    int rate;
    double keyframeSeconds;
};

// The first is the goal's.
constexpr ClipKind kClipKinds[] = {
    {"phone", 30, 1.0}, {"camera", 25, 2.0}, {"encoder default", 25, 10.0}};

// Where "N in all" picks fall in each 10 s piece of a clip: 20 picks over 10
// minutes lie 30 s apart from 15 s on, so 5 s into their piece.
constexpr double kPickInPiece = 5.0;

// Ten minutes of 1080p of a kind, made in seconds. Its keyframes lie half their
// distance before each pick: forced there, the encoder adding none of its own.
bool MakeLongClip(const ToolPaths& tools, const QString& dir, const ClipKind& kind,
                  const QString& path) {
    const QString piece = dir + "/piece.mp4";
    const double phase = std::fmod(kPickInPiece - kind.keyframeSeconds / 2, kind.keyframeSeconds);
    const QString keyframes =
        QStringLiteral("expr:gte(t,n_forced*%1+%2)").arg(kind.keyframeSeconds).arg(phase);
    const QString picture =
        QStringLiteral("testsrc2=size=1920x1080:rate=%1:duration=10").arg(kind.rate);
    const QStringList encode{
        tools.enginePath, "-nostdin", "-v",    "error", "-y",      "-f",
        "lavfi",          "-i",       picture, "-c:v",  "libx264", "-preset",
        "ultrafast",      "-crf",     "32",    "-g",    "1000",    "-force_key_frames",
        keyframes,        piece};
    return RunProgram(encode, tools.programDir) &&
           RunProgram({tools.enginePath, "-nostdin", "-v", "error", "-y", "-stream_loop", "59",
                       "-i", piece, "-c", "copy", path},
                      tools.programDir) &&
           QFile::exists(path) && QFile::remove(piece);
}

struct Ways {
    QStringList onePass;
    QStringList seeks;
    PicturePicks::Way chosen;
};

// Both ways' commands for count JPG pictures of the clip into out.
Ways CommandsFor(const SourceMedia& clip, int count, const ToolPaths& tools, const QString& out) {
    FormatCatalog catalog;
    const OutputFormat jpg = *catalog.FindById(710);
    ConvertSettings settings;
    settings.PictureSelection = FrameSelection::InAll;
    settings.PictureCount = count;
    JobRequest request = RequestOf(clip, jpg, settings);
    Ways ways{{}, {}, request.picks.way};
    request.picks.way = PicturePicks::Way::OnePass;
    ways.onePass =
        BuildEngineCommand(clip, jpg, settings, request, out + "/one.jpg", tools.enginePath)
            .command.arguments();
    request.picks.way = PicturePicks::Way::Seeks;
    ways.seeks =
        BuildEngineCommand(clip, jpg, settings, request, out + "/seek.jpg", tools.enginePath)
            .command.arguments();
    return ways;
}

// Wall time of a command writing into an empty folder, in milliseconds.
double TimeRun(const QStringList& command, const QString& out, const QString& programDir) {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QElapsedTimer timer;
    timer.start();
    RunProgram(command, programDir);
    return double(timer.nsecsElapsed()) / 1e6;
}

const char* WayName(PicturePicks::Way way) {
    return way == PicturePicks::Way::Seeks ? "seeks" : "one pass";
}

// Times both ways on one clip and prints them; the ratio of the best times for
// the fewest pictures.
double Compare(const SourceMedia& clip, const ClipKind& kind, int rounds, const ToolPaths& tools,
               const QString& out) {
    std::vector<Ways> ways;
    for (const int count : kTimedCounts)
        ways.push_back(CommandsFor(clip, count, tools, out));
    // The single pass decodes the whole clip whatever the count: timed with the
    // fewest pictures.
    std::vector<double> onePass;
    std::vector<std::vector<double>> seeks(ways.size());
    for (int round = 0; round < rounds; ++round) {
        // Alternating order, so that whatever else the machine does weighs on both.
        const bool onePassFirst = round % 2 == 0;
        for (const bool onePassTurn : {onePassFirst, !onePassFirst}) {
            if (onePassTurn) {
                onePass.push_back(TimeRun(ways.front().onePass, out, tools.programDir));
                continue;
            }
            for (size_t i = 0; i < ways.size(); ++i)
                seeks[i].push_back(TimeRun(ways[i].seeks, out, tools.programDir));
        }
    }
    std::printf("%s, %d fps, keyframes every %g s: single pass %8.1f ms (median) %8.1f ms "
                "(best)\n",
                kind.name, kind.rate, kind.keyframeSeconds, Median(onePass), Best(onePass));
    for (size_t i = 0; i < ways.size(); ++i) {
        std::printf("  %4d pictures: seeks %8.1f ms (median) %8.1f ms (best)   ratio %.3f "
                    "(median) %.3f (best)   the rule takes: %s\n",
                    kTimedCounts[i], Median(seeks[i]), Best(seeks[i]),
                    Median(seeks[i]) / Median(onePass), Best(seeks[i]) / Best(onePass),
                    WayName(ways[i].chosen));
    }
    for (const int count : kDenseCounts)
        std::printf("  %4d pictures: the rule takes: %s\n", count,
                    WayName(CommandsFor(clip, count, tools, out).chosen));
    return Best(seeks.front()) / Best(onePass);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 2;
    const ToolPaths tools = ToolPaths::Locate();
    QTemporaryDir dir;
    const QString out = dir.path() + "/out";
    double goalRatio = 0;
    for (const ClipKind& kind : kClipKinds) {
        const QString path = dir.path() + "/clip.mp4";
        if (!MakeLongClip(tools, dir.path(), kind, path)) {
            std::fprintf(stderr, "the engine made no clip\n");
            return 2;
        }
        // The clip as the program sees it, the keyframes' distance included.
        SourceMedia clip;
        clip.path = path;
        clip.extension = QStringLiteral("mp4");
        QString reason;
        if (!ProbeInProcess(clip, path, QString(), nullptr, &reason)) {
            std::fprintf(stderr, "the clip cannot be probed: %s\n", qPrintable(reason));
            return 2;
        }
        const bool goalClip = &kind == &kClipKinds[0];
        if (goalClip) {
            const Ways goal = CommandsFor(clip, kTimedCounts[0], tools, out);
            std::printf("%s\n%s\n", qPrintable(goal.onePass.join(u' ')),
                        qPrintable(goal.seeks.join(u' ')));
        }
        const double ratio = Compare(clip, kind, rounds, tools, out);
        if (goalClip)
            goalRatio = ratio;
        QFile::remove(path);
    }
    std::printf("%d pictures, %s clip: ratio %.4f (best; target at most %.4f)\n", kTimedCounts[0],
                kClipKinds[0].name, goalRatio, kTargetRatio);
    return goalRatio <= kTargetRatio ? 0 : 1;
}
