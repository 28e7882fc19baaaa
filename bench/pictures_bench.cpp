// Whole-process comparison of the ways a job takes 20 pictures spread over a
// source ("N in all"), on 10-minute 720p H.264 clips the bench makes itself:
// 10 seconds of the engine's moving test picture at 25 frames per second,
// encoded fast, repeated 60 times by copying. The clips differ in their
// keyframes: one every 2 s (cameras and streaming encoders) and one every 10 s
// (the encoder's default). The keyframes lie so that each pick falls half their
// distance after one, which is where a pick falls on average. It times, as
// whole processes and side by side where a way runs several:
//   - the single pass whose select filter keeps the frames (the reference);
//   - exact frames, every seek in one run;
//   - exact frames split over the runs the program gives a job alone on this
//     machine with two parallel conversions (RequestOf);
//   - the nearest keyframes, split the same way;
//   - ffmpegthumbnailer making the same 20 thumbnails, one call each, where it
//     is installed (a thumbnail is any frame near its time).
// Targets: the split exact frames take at most 0.045 of the single pass with
// keyframes 2 s apart and 0.15 with 10 s; the nearest keyframes at most 0.6 of
// ffmpegthumbnailer's time. The exit status is 1 when a target is missed. Then
// the rule's choice for denser picks: the way and the runs.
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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int kPictures = 20;
// Counts of pictures for the rule's choice alone.
constexpr int kRuleCounts[] = {20, 40, 80, 200, 600};
constexpr double kClipSeconds = 600;
constexpr double kMostOfThumbnailer = 0.6;

// A kind of clip the bench makes: its keyframes' distance and the most the
// split exact frames may take of the single pass.
struct ClipKind {
    const char* name;
    double keyframeSeconds;
    double mostOfOnePass;
};

constexpr ClipKind kClipKinds[] = {{"camera", 2.0, 0.045}, {"encoder default", 10.0, 0.15}};

constexpr int kRate = 25;
// Where "N in all" picks fall in each 10 s piece of a clip: 20 picks over 10
// minutes lie 30 s apart from 15 s on, so 5 s into their piece.
constexpr double kPickInPiece = 5.0;

// Ten minutes of 720p of a kind, made in seconds. Its keyframes lie half their
// distance before each pick: forced there, the encoder adding none of its own.
bool MakeLongClip(const ToolPaths& tools, const QString& dir, const ClipKind& kind,
                  const QString& path) {
    const QString piece = dir + "/piece.mp4";
    const double phase = std::fmod(kPickInPiece - kind.keyframeSeconds / 2, kind.keyframeSeconds);
    const QString keyframes =
        QStringLiteral("expr:gte(t,n_forced*%1+%2)").arg(kind.keyframeSeconds).arg(phase);
    const QString picture = QStringLiteral("testsrc2=size=1280x720:rate=%1:duration=10").arg(kRate);
    const QStringList encode{
        tools.enginePath, "-nostdin", "-v",    "error", "-y",      "-f",
        "lavfi",          "-i",       picture, "-c:v",  "libx264", "-preset",
        "ultrafast",      "-crf",     "28",    "-g",    "1000",    "-force_key_frames",
        keyframes,        piece};
    return RunProgram(encode, tools.programDir) &&
           RunProgram({tools.enginePath, "-nostdin", "-v", "error", "-y", "-stream_loop", "59",
                       "-i", piece, "-c", "copy", path},
                      tools.programDir) &&
           QFile::exists(path) && QFile::remove(piece);
}

// A way of taking the pictures: the programs it runs side by side.
using Way = std::vector<QStringList>;

const OutputFormat& Jpg() {
    static const FormatCatalog catalog;
    static const OutputFormat jpg = *catalog.FindById(710);
    return jpg;
}

ConvertSettings Spread(int count, bool nearestKeyframes) {
    ConvertSettings settings;
    settings.PictureSelection = FrameSelection::InAll;
    settings.PictureCount = count;
    settings.KeyframeSeek = nearestKeyframes;
    return settings;
}

// A job's commands for count JPG pictures of the clip into out, planned as
// the program plans them in the room, or with the picks taken the way given
// over the shares given (empty: one pass).
Way CommandsOf(const SourceMedia& clip, const ConvertSettings& settings, const RunRoom& room,
               const std::vector<PickShare>* shares, const ToolPaths& tools, const QString& out) {
    JobRequest request = RequestOf(clip, Jpg(), settings, room);
    if (shares) {
        request.picks.way = shares->empty() ? PicturePicks::Way::OnePass : PicturePicks::Way::Seeks;
        request.picks.shares = *shares;
    }
    Way way;
    for (const CommandLine& command :
         BuildEngineCommand(clip, Jpg(), settings, request, out + "/picture.jpg", tools.enginePath)
             .commands)
        way.push_back(command.arguments());
    return way;
}

// ffmpegthumbnailer's calls for the same picks: one each, at its whole second.
Way ThumbnailerCalls(const QString& thumbnailer, const SourceMedia& clip, const QString& out) {
    const PicturePicks picks = RequestOf(clip, Jpg(), Spread(kPictures, false)).picks;
    Way way;
    QStringList calls;
    for (size_t i = 0; i < picks.stretchStarts.size(); ++i) {
        const int second = int(std::lround(picks.stretchStarts[i]));
        calls << QStringLiteral("%1 -i '%2' -o '%3/thumb%4.jpg' -s 0 -t %5")
                     .arg(thumbnailer, clip.path, out)
                     .arg(i)
                     .arg(QString::asprintf("%02d:%02d:%02d", second / 3600, second / 60 % 60,
                                            second % 60));
    }
    // One after another, as a caller making thumbnails one by one would.
    way.push_back({"/bin/sh", "-c", calls.join(QStringLiteral(" && "))});
    return way;
}

// Wall time of a way writing into an empty folder, its programs side by side,
// in milliseconds.
double TimeRun(const Way& way, const QString& out, const QString& programDir) {
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> runs;
    for (const QStringList& command : way)
        runs.emplace_back([&command, &programDir] { RunProgram(command, programDir); });
    for (std::thread& run : runs)
        run.join();
    return double(timer.nsecsElapsed()) / 1e6;
}

QString RuleChoice(const SourceMedia& clip, int count, bool nearestKeyframes, const RunRoom& room) {
    const PicturePicks picks = RequestOf(clip, Jpg(), Spread(count, nearestKeyframes), room).picks;
    if (picks.way != PicturePicks::Way::Seeks)
        return QStringLiteral("one pass");
    return QStringLiteral("seeks, %1 run(s)").arg(picks.shares.size());
}

struct Timed {
    const char* name;
    Way way;
    std::vector<double> ms;
};

// Times every way on one clip and prints them; false when a target is missed.
bool Compare(const SourceMedia& clip, const ClipKind& kind, int rounds, const ToolPaths& tools,
             const QString& thumbnailer, const QString& out) {
    const RunRoom alone{2, RunRoom::MachineCores()};
    const ConvertSettings exact = Spread(kPictures, false);
    const ConvertSettings nearest = Spread(kPictures, true);
    const std::vector<PickShare> oneRun{{0, kPictures}};
    const std::vector<PickShare> none;
    const SeekedSource seeked{kClipSeconds, double(kRate), clip.keyframeSeconds, clip.width,
                              clip.height};
    const std::vector<PickShare> split = SeekShares(kPictures, seeked, false, alone);
    const std::vector<PickShare> splitNearest = SeekShares(kPictures, seeked, true, alone);
    std::vector<Timed> timed{
        {"one pass", CommandsOf(clip, exact, alone, &none, tools, out), {}},
        {"exact, one run", CommandsOf(clip, exact, alone, &oneRun, tools, out), {}},
        {"exact, split", CommandsOf(clip, exact, alone, &split, tools, out), {}},
        {"nearest keyframes, split",
         CommandsOf(clip, nearest, alone, &splitNearest, tools, out),
         {}},
    };
    if (!thumbnailer.isEmpty())
        timed.push_back(
            {"ffmpegthumbnailer, 20 calls", ThumbnailerCalls(thumbnailer, clip, out), {}});
    for (int round = 0; round < rounds; ++round) {
        // Turning order, so that whatever else the machine does weighs on all.
        for (size_t i = 0; i < timed.size(); ++i) {
            Timed& way = timed[(i + size_t(round)) % timed.size()];
            way.ms.push_back(TimeRun(way.way, out, tools.programDir));
        }
    }
    std::printf("\n%s clip, keyframes every %g s (probed: %.2f s), %d pictures:\n", kind.name,
                kind.keyframeSeconds, clip.keyframeSeconds, kPictures);
    const double onePass = Best(timed[0].ms);
    for (const Timed& way : timed)
        std::printf("  %-30s %zu run(s) %9.1f ms (best) %9.1f ms (median)   of one pass %.3f\n",
                    way.name, way.way.size(), Best(way.ms), Median(way.ms), Best(way.ms) / onePass);
    const double splitRatio = Best(timed[2].ms) / onePass;
    bool met = splitRatio <= kind.mostOfOnePass;
    std::printf("  exact, split: %.3f of one pass (target at most %.3f)\n", splitRatio,
                kind.mostOfOnePass);
    if (!thumbnailer.isEmpty()) {
        const double ofThumbnailer = Best(timed[3].ms) / Best(timed[4].ms);
        std::printf("  nearest keyframes: %.3f of ffmpegthumbnailer (target at most %.2f)\n",
                    ofThumbnailer, kMostOfThumbnailer);
        met = met && ofThumbnailer <= kMostOfThumbnailer;
    }
    std::printf("  the rule, a job alone with 2 parallel conversions on %d cores (and with 1):\n",
                alone.cores);
    for (const int count : kRuleCounts) {
        std::printf("    %4d pictures: exact %-18s (%s)   nearest keyframes %-18s (%s)\n", count,
                    qPrintable(RuleChoice(clip, count, false, alone)),
                    qPrintable(RuleChoice(clip, count, false, {1, alone.cores})),
                    qPrintable(RuleChoice(clip, count, true, alone)),
                    qPrintable(RuleChoice(clip, count, true, {1, alone.cores})));
    }
    return met;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 2;
    const ToolPaths tools = ToolPaths::Locate();
    const QString thumbnailer = QStandardPaths::findExecutable(QStringLiteral("ffmpegthumbnailer"));
    if (thumbnailer.isEmpty())
        std::printf("ffmpegthumbnailer is not installed: its comparison is left out\n");
    QTemporaryDir dir;
    const QString out = dir.path() + "/out";
    bool met = true;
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
        if (&kind == &kClipKinds[0]) {
            const Way split = CommandsOf(clip, Spread(kPictures, false),
                                         {2, RunRoom::MachineCores()}, nullptr, tools, out);
            for (const QStringList& command : split)
                std::printf("%s\n", qPrintable(command.join(u' ')));
        }
        met = Compare(clip, kind, rounds, tools, thumbnailer, out) && met;
        QFile::remove(path);
    }
    return met ? 0 : 1;
}
