// What writing the pictures' details (Keep ID3 tag: date, place, camera,
// source) costs a conversion of 1080p video into pictures: quillmore-cli
// converting a 1080p clip of the engine's moving test picture with a phone's
// tags (1,000 frames unless told) into as many JPG, then PNG, pictures, with
// Keep ID3 tag on against off, as whole processes. On, the run also reports
// each picture's time and every picture is written once more after the run.
// The details alone are then timed inside this program on 1,000 pictures the
// run wrote. Each timing starts once the disk has taken what came before it.
// Other work on the machine only ever adds time: the best of a few rounds
// shows each side's own cost, the medians follow the machine's load.
//
// Usage: picture_details_bench [rounds] [frames]   (3 and 1000 when not given)
#include "bench_support.h"
#include "convert/picture_metadata.h"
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

// What earlier runs left to write to the disk is written first: each timing
// starts with nothing of another's pending.
void SettleTheDisk(const QString& programDir) {
    RunProgram({"/bin/sync"}, programDir);
}

// Wall time of a command, in milliseconds; a negative one when it ended badly
// or the folder then holds another number of pictures than the clip's frames.
double TimeRun(const QStringList& command, const QString& folder, const QString& programDir,
               int frames) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    SettleTheDisk(programDir);
    QElapsedTimer timer;
    timer.start();
    const bool ran = RunProgram(command, programDir);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return ran && QDir(folder).entryList(QDir::Files).size() == frames ? ms : -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 3;
    const int frames = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 1000;
    const ToolPaths tools = ToolPaths::Locate();
    QTemporaryDir dir;
    // The companion reads the settings of a home of its own: the defaults.
    qputenv("HOME", dir.path().toLocal8Bit());
    const QString clip = dir.filePath("phone.mov");
    if (!RunProgram({tools.enginePath,
                     "-nostdin",
                     "-v",
                     "error",
                     "-y",
                     "-f",
                     "lavfi",
                     "-i",
                     "testsrc2=size=1920x1080:rate=30",
                     "-frames:v",
                     QString::number(frames),
                     "-c:v",
                     "libx264",
                     "-preset",
                     "ultrafast",
                     "-crf",
                     "23",
                     "-metadata",
                     "creation_time=2026-05-01T10:20:30Z",
                     "-metadata",
                     "location=+48.8577+002.2950+035.000/",
                     "-metadata",
                     "make=Pixelco",
                     "-metadata",
                     "model=Phone 9",
                     clip},
                    tools.programDir) ||
        !QFile::exists(clip)) {
        std::fprintf(stderr, "the engine made no clip\n");
        return 2;
    }
    const QString out = dir.filePath("out");
    for (const char* format : {"710", "755"}) {
        const auto command = [&](bool keep) {
            return QStringList{tools.programDir + "quillmore-cli",
                               "convert",
                               "--format",
                               format,
                               "--set",
                               "DestOutputFolderOpt=399",
                               "--set",
                               "DestSpecifiedFolder=" + out,
                               "--set",
                               QStringLiteral("KeepID3Tag=%1").arg(keep ? 1 : 0),
                               clip};
        };
        std::vector<double> times[2]; // [Keep ID3 tag?]
        for (int round = 0; round < rounds; ++round) {
            // Alternating order, so that whatever else the machine does weighs on both.
            for (const bool keep : {round % 2 == 0, round % 2 != 0}) {
                const double ms = TimeRun(command(keep), out, tools.programDir, frames);
                if (ms < 0) {
                    std::fprintf(stderr, "quillmore-cli wrote no %d pictures\n", frames);
                    return 2;
                }
                times[keep].push_back(ms);
            }
        }
        // The last run's pictures, once more, inside this program.
        const QStringList pictures = [&] {
            QStringList paths;
            for (const QString& name : QDir(out).entryList(QDir::Files, QDir::Name))
                paths.append(QDir(out).filePath(name));
            return paths;
        }();
        const std::vector<qint64> timesMs(size_t(pictures.size()), 1000);
        CaptureTags tags;
        tags.startedAt = QDateTime(QDate(2026, 5, 1), QTime(10, 20, 30), Qt::UTC);
        tags.offsetStated = true;
        tags.place = GeoPlace{48.8577, 2.2950, 35.0};
        tags.make = QStringLiteral("Pixelco");
        tags.model = QStringLiteral("Phone 9");
        SettleTheDisk(tools.programDir);
        QElapsedTimer timer;
        timer.start();
        const QString note = WriteRunPictureDetails(pictures, timesMs, tags, "phone.mov");
        const double writing = double(timer.nsecsElapsed()) / 1e6;
        if (!note.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(note));
        const double per1000 = 1000.0 / frames;
        std::printf("%s, %d pictures: off %8.1f ms (best) %8.1f ms (median)   on %8.1f ms (best) "
                    "%8.1f ms (median)   cost %+.1f %% (best) %+.1f %% (median)\n"
                    "    the details alone: %.1f ms per 1,000 pictures, %.2f %% of the run "
                    "without them (best)\n",
                    format[1] == '1' ? "JPG" : "PNG", frames, Best(times[0]), Median(times[0]),
                    Best(times[1]), Median(times[1]),
                    100.0 * (Best(times[1]) / Best(times[0]) - 1.0),
                    100.0 * (Median(times[1]) / Median(times[0]) - 1.0), writing * per1000,
                    100.0 * writing / Best(times[0]));
    }
    return 0;
}
