/*
 * Builds media test fixtures by running the engine binary that sits beside the test program.
 * MakeClip is the one runner: it adds quiet, overwrite and no-stdin options, appends the output
 * path, and succeeds only on exit 0 with a non-empty file. Most of the other functions only
 * compose argument lists from the engine's lavfi test sources and filters, many of them built on
 * DistinctFrames, for a caller to hand to MakeClip. MakeTurnedCopy and MakeCutCopy produce their
 * files directly.
 */
#include "support/make_clip.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

QString TestEnginePath() {
    return QCoreApplication::applicationDirPath() + "/mervane";
}

bool MakeClip(const QString& dir, const QString& name, const QStringList& engineArgs,
              QString* error) {
    const QString output = dir + '/' + name;
    QProcess engine;
    // Merged channels let readAll return the complaint whichever stream it went to.
    engine.setProcessChannelMode(QProcess::MergedChannels);
    // -y overwrites an existing output, and -nostdin keeps the engine from reading the terminal.
    engine.start(TestEnginePath(), QStringList{"-nostdin", "-hide_banner", "-v", "error", "-y"} +
                                       engineArgs + QStringList{output});
    // After 60 s, or when the engine cannot start, errorString gives the reason.
    if (!engine.waitForFinished(60000)) {
        *error = "the engine did not run: " + engine.errorString();
        return false;
    }
    // A missing file has size 0, so a zero exit that wrote nothing still fails.
    if (engine.exitCode() != 0 || QFileInfo(output).size() <= 0) {
        *error = QString::fromLocal8Bit(engine.readAll());
        return false;
    }
    return true;
}

namespace {

// Options written as one text: none of their values holds a blank.
QStringList Words(const QString& text) {
    // Splits on blanks only and passes quotes through as characters, so quoted filter text such as
    // select='…' stays one argument.
    return text.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

QStringList DistinctFrames(const QString& size, int rate, int seconds) {
    QString picture = QStringLiteral("testsrc=size=%1:rate=%2").arg(size).arg(rate);
    // Without a duration the source never ends, so callers cap it with -t or -frames.
    if (seconds > 0)
        picture += QStringLiteral(":duration=%1").arg(seconds);
    // The test picture moves little from one frame to the next; turning each
    // frame's hue by 2 radians more than the last sets them far apart.
    return {"-f", "lavfi", "-i", picture + ",hue=H=2*n"};
}

QStringList VariableRateVideo(const QString& size) {
    // Every frame of the first two seconds, every other one after them; the
    // times stay as they were.
    return DistinctFrames(size, 30) +
           Words("-t 4 -vf select='lt(n\\,60)+not(mod(n\\,2))' -fps_mode passthrough "
                 "-c:v mpeg4 -q:v 2");
}

QStringList SlowingVideo() {
    // Frames below 150 (5 s at 30) are kept, then every third, that is 10 a second.
    return DistinctFrames(QStringLiteral("160x120"), 30) +
           Words("-t 10 -vf select='lt(n\\,150)+not(mod(n\\,3))' -fps_mode passthrough "
                 "-c:v mpeg4 -q:v 2");
}

QStringList IdleAtTheEndVideo() {
    // Frames below 450 (15 s at 30) are kept, then every sixth, that is 5 a second.
    return DistinctFrames(QStringLiteral("160x120"), 30) +
           Words("-t 20 -vf select='lt(n\\,450)+not(mod(n\\,6))' -fps_mode passthrough "
                 "-c:v mpeg4 -q:v 2");
}

QStringList VideoWithGaps(const QString& size) {
    // setpts shifts frames 10 on by 30 slots and frames 30 on by 20 more. Frame 10 thus lands at
    // (10 + 30) / 25 = 1.6 s and frame 30 at (30 + 50) / 25 = 3.2 s.
    return DistinctFrames(size, 25) +
           Words("-vf setpts='round((N+if(gte(N\\,10)\\,30\\,0)+if(gte(N\\,30)\\,20\\,0))/25/TB)' "
                 "-frames:v 40 -fps_mode passthrough -c:v mpeg4 -q:v 2");
}

QStringList KeyframeEachSecond() {
    // -g 25 at 25 frames a second gives one keyframe every 25 frames.
    return DistinctFrames(QStringLiteral("160x120"), 25, 4) + Words("-g 25 -c:v mpeg4 -q:v 2");
}

QStringList Vp9KeyframeEachSecond() {
    return DistinctFrames(QStringLiteral("160x120"), 25, 4) +
           Words("-g 25 -keyint_min 25 -c:v libvpx-vp9 -deadline realtime -cpu-used 8");
}

QStringList KeyframeEveryTwoSeconds(int seconds) {
    return DistinctFrames(QStringLiteral("160x120"), 25, seconds) +
           Words("-c:v libx264 -preset veryfast -bf 2 -g 50 -keyint_min 50 -sc_threshold 0");
}

QStringList OpenGopEveryTwoSeconds() {
    return KeyframeEveryTwoSeconds() << "-x264-params"
                                     << "open-gop=1";
}

QStringList ThreeScenes() {
    QStringList inputs;
    for (const char* colour : {"red", "blue", "lime"})
        inputs << "-f"
               << "lavfi"
               << "-i" << QStringLiteral("color=c=%1:size=160x120:rate=25:duration=1").arg(colour);
    // concat joins the three one-second inputs into 75 frames. -g 250 puts no keyframe at the 1 s
    // and 2 s cuts.
    return inputs + Words("-filter_complex [0][1][2]concat=n=3 -g 250 -c:v mpeg4 -q:v 2");
}

QStringList LateVideo(int delaySeconds) {
    // -itsoffset shifts the input after it, the video. With a delay of 3, the sound lasts 5 s and
    // the video runs from 3 s to 5 s.
    return Words(QStringLiteral("-f lavfi -i sine=duration=%1 -itsoffset %2")
                     .arg(delaySeconds + 2)
                     .arg(delaySeconds)) +
           DistinctFrames(QStringLiteral("160x120"), 25, 2) +
           Words("-map 1:v -map 0:a -fps_mode:v passthrough -c:v mpeg4 -q:v 2 -c:a aac");
}

QStringList HighDynamicRangeRed(const QString& transfer) {
    // Red as sRGB means it at 100 cd/m², carried into BT.2020 and the transfer.
    return Words(
        QStringLiteral("-f lavfi -i color=c=red:size=160x120:duration=1:rate=25,format=gbrpf32le,"
                       "zscale=tin=iec61966-2-1:min=gbr:pin=bt709:rin=full:t=%1:m=2020_ncl:p=2020:"
                       "r=tv:npl=100,format=yuv420p10le -c:v libx265 -x265-params log-level=error "
                       "-color_primaries bt2020 -color_trc %1 -colorspace bt2020nc -color_range tv")
            .arg(transfer));
}

bool MakeTurnedCopy(const QString& dir, const QString& name, const QString& input, int clockwise,
                    QString* error) {
    // The engine reads a stream's "rotate" tag as the turn that undoes it.
    const int tag = (360 - clockwise) % 360;
    return MakeClip(dir, name,
                    {"-i", input, "-map", "0", "-c", "copy", "-metadata:s:v",
                     QStringLiteral("rotate=%1").arg(tag)},
                    error);
}

QStringList SilentSixSecondsIndexFirst() {
    // -movflags faststart moves the index to the front of the file.
    return {"-f",    "lavfi",     "-i",       "testsrc=size=160x120:rate=25", "-t", "6", "-c:v",
            "mpeg4", "-movflags", "faststart"};
}

bool MakeCutCopy(const QString& input, const QString& output) {
    QFile whole(input);
    QFile cut(output);
    if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
        return false;
    // Integer division: a 1000-byte file gives 333 bytes.
    const QByteArray third = whole.read(whole.size() / 3);
    return cut.write(third) == third.size();
}
