#include "engine/picture_picks.h"

#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The rule between seeking and one pass, as bench/pictures_bench.md measured
// it. A seek decodes from the keyframe before its pick, half the distance
// between keyframes on average (a seek to the nearest keyframe decodes that
// frame alone), and opens the source once more, which costs about as much as
// one pass decoding 40 frames. Each run decodes its seeks one after another on
// one thread; one pass decodes on every core. Where a source does not say how
// far apart its keyframes are, they are taken as far apart as the common
// encoders' default puts them.
constexpr double kAssumedKeyframeSeconds = 10.0;
constexpr double kOpenCostInFrames = 40.0;
// Starting one more engine beside the first took at least 60 ms, about twice
// an opening: each run needs work worth that.
constexpr double kRunStartCostInFrames = 80.0;
// Each seek's decoder holds about this many pictures until the run ends.
constexpr double kPicturesHeldPerSeek = 4.0;
constexpr double kSeekMemoryBytes = 1024.0 * 1024 * 1024;
// Each seek opens the source once more in its run: well within the files a
// process may have open.
constexpr qint64 kMostSeeksPerRun = 250;

double RateOf(const SeekedSource& source) {
    return source.frameRate > 0 ? source.frameRate : 30.0;
}

// The frames one seek costs, its opening included.
double SeekCostInFrames(const SeekedSource& source, bool nearestKeyframes) {
    if (nearestKeyframes)
        return 1 + kOpenCostInFrames;
    const double keyframes =
        source.keyframeSeconds > 0 ? source.keyframeSeconds : kAssumedKeyframeSeconds;
    return keyframes * RateOf(source) / 2 + kOpenCostInFrames;
}

// A number as an engine expression reads it, exactly enough.
QString Number(double value) {
    return QString::number(value, 'g', 15);
}

// The filter of one pass that keeps the first frame of each stretch: a frame
// whose stretch is another than its predecessor's. The small addition keeps a
// frame on a stretch's start in that stretch, whatever the rounding.
QString StretchFilter(const PickStretches& stretches) {
    const auto stretchOf = [&](const char* time) {
        return QStringLiteral("floor((%1-%2)/%3+0.000001)")
            .arg(QLatin1String(time), Number(stretches.offset), Number(stretches.length));
    };
    const QString stretch = stretchOf("t");
    QString keep = QStringLiteral("gte(%1,0)").arg(stretch);
    if (stretches.count > 0)
        keep += QStringLiteral("*lt(%1,%2)").arg(stretch).arg(stretches.count);
    // The engine ends a range a length after its first frame, which may come
    // after the range's start: it ends here at the range's end, as each seek's
    // stretch does.
    if (stretches.end > 0)
        keep += QStringLiteral("*lt(t,%1)").arg(Number(stretches.end));
    return QStringLiteral("select='%1*(isnan(prev_t)+gt(%2,%3))'")
        .arg(keep, stretch, stretchOf("prev_t"));
}

// Whether a run may take the picks by seeking at all. A deinterlacer needs the
// neighbours of each frame, which a seek does not decode; a joined list and a
// DVD title are read through a reader whose seeks are not frame-exact; a cover
// picture is one frame; a recording whose clock jumps has times no seek finds.
bool CanSeek(const SourceMedia& source, const ConvertSettings& settings) {
    return source.kind == KindFile && !source.coverPicture && !source.clockJumps &&
           !settings.VideoDeinterlace;
}

void PlanStretches(PicturePicks& picks, const SourceMedia& source, const ConvertSettings& settings,
                   const PickStretches& stretches, const RunRoom& room) {
    const double length = picks.range.lengthMs / 1000.0;
    picks.mostPictures = stretches.count;
    // One pass picks by the run's clock, which may start after the player's.
    PickStretches onRunClock = stretches;
    if (picks.range.startMs == 0) {
        const double lag = source.VideoAloneClockLag();
        onRunClock.offset -= lag;
        if (onRunClock.end > 0)
            onRunClock.end -= lag;
    }
    picks.selectFilter = StretchFilter(onRunClock);
    for (qint64 i = 0; i < stretches.count; ++i)
        picks.stretchStarts.push_back(stretches.offset + double(i) * stretches.length);
    picks.stretches = stretches;
    const SeekedSource seeked{length, source.frameRate, source.keyframeSeconds, source.width,
                              source.height};
    const bool nearest = settings.KeyframeSeek;
    if (stretches.count > 0 && CanSeek(source, settings) &&
        SeekingPays(stretches.count, seeked, nearest, room)) {
        picks.way = PicturePicks::Way::Seeks;
        picks.nearestKeyframes = nearest;
        picks.shares = SeekShares(stretches.count, seeked, nearest, room);
    } else {
        picks.way = PicturePicks::Way::OnePass;
    }
}

// Where the range's video ends, in seconds from the range's start: a video may
// end before its file does, while the sound goes on.
double VideoEndIn(const SourceMedia& source, const ConvertedRange& range, double length) {
    if (!(source.videoSeconds > 0))
        return length;
    const double end =
        source.videoStartDelay + source.videoSeconds - double(range.startMs) / 1000.0;
    return end > 0 && end < length ? end : length;
}

// The settings' stretches of the source's range, over the part of it that has
// video: none for the other selections, nor for "N in all" in a range of
// unknown length or known to hold no more than N frames.
PickStretches StretchesOf(const SourceMedia& source, const ConvertedRange& range,
                          const ConvertSettings& settings) {
    const double length = double(range.lengthMs) / 1000.0;
    const double videoEnd = VideoEndIn(source, range, length);
    if (settings.PictureSelection == FrameSelection::EverySeconds) {
        const double every = settings.PictureEvery;
        return {0.0, every, length > 0 ? qint64(std::ceil(videoEnd / every - 0.000001)) : 0,
                length};
    }
    if (settings.PictureSelection != FrameSelection::InAll || !(length > 0))
        return {};
    // A range known to hold no more frames than asked for gives each of them:
    // stretches shorter than a frame would miss some, a clip of one frame all.
    bool exact = false;
    const qint64 frames = source.FramesIn(range.startMs, range.lengthMs, 0, &exact);
    if (frames > 0 && frames <= settings.PictureCount && (exact || !source.VariableFrameRate()))
        return {};
    const double late = source.videoStartDelay - double(range.startMs) / 1000.0;
    const double before = late > 0 && late < videoEnd ? late : 0.0;
    // Each pick in the middle of its share of the range's video.
    const double share = (videoEnd - before) / settings.PictureCount;
    return {before + share / 2, share, settings.PictureCount, length};
}

} // namespace

ConvertedRange RangeOf(const SourceMedia& source, const ConvertSettings& settings) {
    const qint64 whole = source.LengthMilliseconds();
    ConvertedRange range;
    range.startMs = settings.EnableSkipLength && settings.SkipLength > 0 ? settings.SkipLength : 0;
    const qint64 rest = whole > 0 ? std::max<qint64>(0, whole - range.startMs) : 0;
    if (settings.EnableConvertLength && settings.ConvertLength > 0)
        range.cutMs = settings.ConvertLength;
    else if (settings.EnableIgnoreTheLast && settings.IgnoreLength > 0)
        range.cutMs = std::max<qint64>(0, rest - settings.IgnoreLength);
    range.lengthMs =
        range.cutMs && whole > 0 ? std::min(rest, *range.cutMs) : range.cutMs.value_or(rest);
    return range;
}

int RunRoom::MachineCores() {
    return std::max(1, QThread::idealThreadCount());
}

PicturePicks PlanPicturePicks(const SourceMedia& source, const ConvertedRange& range,
                              const ConvertSettings& settings, const RunRoom& room) {
    PicturePicks picks;
    picks.range = range;
    const qint64 frames = source.FramesIn(picks.range.startMs, picks.range.lengthMs, 0);
    switch (settings.PictureSelection) {
    case FrameSelection::EveryNthFrame: {
        const qint64 n = std::max<qint64>(1, std::llround(settings.PictureEvery));
        picks.way = PicturePicks::Way::OnePass;
        picks.selectFilter = QStringLiteral("select='not(mod(n,%1))'").arg(n);
        picks.mostPictures = (frames + n - 1) / n;
        break;
    }
    case FrameSelection::EverySeconds:
        PlanStretches(picks, source, settings, StretchesOf(source, picks.range, settings), room);
        break;
    case FrameSelection::InAll:
        if (const PickStretches stretches = StretchesOf(source, picks.range, settings);
            stretches.length > 0) {
            PlanStretches(picks, source, settings, stretches, room);
        } else {
            picks.way = PicturePicks::Way::OnePass;
            picks.selectFilter = QStringLiteral("select='lt(n,%1)'").arg(settings.PictureCount);
            picks.mostPictures = settings.PictureCount;
        }
        break;
    case FrameSelection::Keyframes:
        picks.way = PicturePicks::Way::Keyframes;
        // Some decoders (VP9 among them) decode every frame all the same.
        picks.selectFilter = QStringLiteral("select=key");
        break;
    case FrameSelection::SceneChanges:
        // The first frame opens the first scene.
        picks.way = PicturePicks::Way::OnePass;
        picks.selectFilter =
            QStringLiteral("select='eq(n,0)+gt(scene,%1)'").arg(Number(settings.SceneThreshold));
        break;
    default:
        picks.mostPictures = frames;
        break;
    }
    return picks;
}

bool SeekingPays(qint64 picks, const SeekedSource& source, bool nearestKeyframes,
                 const RunRoom& room) {
    if (picks <= 0 || !(source.lengthSeconds > 0))
        return false;
    const qint64 runs = qint64(SeekShares(picks, source, nearestKeyframes, room).size());
    const double seeks = double(picks) * SeekCostInFrames(source, nearestKeyframes) / double(runs);
    const double onePass = source.lengthSeconds * RateOf(source) / std::max(1, room.cores);
    const double pixels = source.width > 0 && source.height > 0
                              ? double(source.width) * source.height
                              : 1920.0 * 1080;
    const double memory = double(picks) * kPicturesHeldPerSeek * pixels * 1.5;
    return (picks + runs - 1) / runs <= kMostSeeksPerRun && seeks <= onePass &&
           memory <= kSeekMemoryBytes;
}

std::vector<PickShare> SeekShares(qint64 picks, const SeekedSource& source, bool nearestKeyframes,
                                  const RunRoom& room) {
    if (picks <= 0)
        return {};
    const double work = double(picks) * SeekCostInFrames(source, nearestKeyframes);
    const qint64 worthIt = std::max<qint64>(1, qint64(work / kRunStartCostInFrames));
    const int runs = int(std::clamp<qint64>(
        std::min({qint64(room.runs), qint64(room.cores), picks, worthIt}), 1, picks));
    std::vector<PickShare> shares;
    int first = 0;
    for (int run = 0; run < runs; ++run) {
        // The first runs take one more where the picks do not divide evenly.
        const int count = int(picks / runs + (run < picks % runs ? 1 : 0));
        shares.push_back({first, count});
        first += count;
    }
    return shares;
}

qint64 CountPictures(const SourceMedia& source, const FormatParameters& format,
                     const ConvertSettings& settings, const PicturePicks& picks, bool* exact) {
    bool counted = false;
    const bool everyFrame = settings.PictureSelection == FrameSelection::EveryFrame;
    const qint64 frames = source.FramesIn(picks.range.startMs, picks.range.lengthMs,
                                          everyFrame ? format.VideoFrameRate : -1.0, &counted);
    qint64 count = 0;
    bool certain = false;
    switch (settings.PictureSelection) {
    case FrameSelection::EveryFrame:
    case FrameSelection::EveryNthFrame:
        count = everyFrame ? frames : picks.mostPictures;
        certain = counted;
        break;
    case FrameSelection::EverySeconds:
    case FrameSelection::InAll:
        // A stretch without a frame gives no picture: at most one a frame.
        count = frames > 0 ? std::min(picks.mostPictures, frames) : picks.mostPictures;
        certain = settings.PictureSelection == FrameSelection::InAll &&
                  !source.VariableFrameRate() && frames > 0 &&
                  (settings.PictureCount <= frames || counted);
        break;
    default:
        break;
    }
    if (exact)
        *exact = certain;
    return count;
}
