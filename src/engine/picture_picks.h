#pragma once

#include "app/convert_settings.h"
#include "app/output_format.h"
#include "engine/source_media.h"

#include <QString>
#include <optional>
#include <vector>

// The stretch of a source a run converts, as the settings cut it.
struct ConvertedRange {
    qint64 startMs = 0;  // from the file's start
    qint64 lengthMs = 0; // 0 when it is not known (neither is the source's length)
    // How long the settings cut it to: the length to convert, or what is left
    // when the last part is ignored (0 when nothing is); none when it runs to
    // the source's end.
    std::optional<qint64> cutMs;
};

ConvertedRange RangeOf(const SourceMedia& source, const ConvertSettings& settings);

// The stretches of equal length "one every N seconds" and "N in all" cut the
// range into, in seconds from the range's start: the first frame of each is a
// pick, none when the stretch has no frame. "N in all" spreads them over the
// part of the range that has video: a video that begins late gives no frame
// before it.
struct PickStretches {
    double offset = 0; // where the first one starts
    double length = 0; // how long each lasts; 0: the selection has no stretches
    qint64 count = 0;  // how many; 0 when as many as fit
    double end = 0;    // none lasts past it; 0 when the range's end is not known
};

// What a job may use of the machine while it runs: how many engine runs it
// may start side by side (the parallel conversions it is allowed, less those
// of the other jobs running) and how many cores the machine has.
struct RunRoom {
    int runs = 1;
    int cores = MachineCores();

    static int MachineCores();
};

// A contiguous share of a job's picks that one engine run takes: picks first
// to first + count - 1, its pictures numbered from first + 1 on.
struct PickShare {
    int first = 0;
    int count = 0;

    bool operator==(const PickShare&) const = default;
};

// How a picture sequence's run takes the frames the settings choose.
struct PicturePicks {
    enum class Way {
        EveryFrame, // each frame, as a sequence always was
        OnePass,    // the range decoded once; a filter keeps the frames chosen
        Seeks,      // one seek per pick, decoding only from the keyframe before it
        Keyframes,  // the keyframes alone, the others skipped by the decoder where it can
    };
    Way way = Way::EveryFrame;
    // Seeks: each pick takes the keyframe nearest its time, decoding that
    // frame alone, instead of its exact frame.
    bool nearestKeyframes = false;
    ConvertedRange range;
    // OnePass, Seeks: the filter that keeps the chosen frames in one pass (the
    // frames the seeks take). Keyframes: the one that keeps them where the
    // decoder does not skip the other frames itself.
    QString selectFilter;
    // OnePass, Seeks of "one every N seconds" and "N in all": the stretches,
    // and where each starts in a range of known length, in seconds from the
    // range's start. None for "N in all" in a range of unknown length or known
    // to hold no more than N frames, which keeps the first N frames.
    PickStretches stretches;
    std::vector<double> stretchStarts;
    // The most pictures the run can give; 0 when only the run can tell (the
    // source's length is unknown, keyframes, scene changes).
    qint64 mostPictures = 0;
    // Seeks: the picks split over engine runs that take them side by side, in
    // their order; one share of them all when one run takes them.
    std::vector<PickShare> shares;

    // How long the stretch of pick i lasts: its share, or what the range has
    // left.
    double StretchLength(int i) const {
        const double rest = double(range.lengthMs) / 1000.0 - stretchStarts[size_t(i)];
        return rest < stretches.length ? rest : stretches.length;
    }
};

// The frames of the range the settings' picture selection keeps, and the way
// a run takes them: picks spread thinly are taken by seeking to each when
// SeekingPays says so, split over as many runs as SeekShares gives; anything
// else in one pass. Nearest keyframes (the settings' KeyframeSeek) are sought
// whenever that pays too, exact frames otherwise.
PicturePicks PlanPicturePicks(const SourceMedia& source, const ConvertedRange& range,
                              const ConvertSettings& settings, const RunRoom& room = {});

// What a source tells the seek rule of itself.
struct SeekedSource {
    double lengthSeconds = 0;
    double frameRate = 0;       // 0: unknown
    double keyframeSeconds = 0; // the mean distance between keyframes; 0: unknown
    int width = 0;              // 0: unknown
    int height = 0;
};

// Whether seeking to each of `picks` pictures, split over the runs SeekShares
// gives, costs less than decoding all of the source once on every core: the
// rule the seek bench measured (bench/pictures_bench.md). nearestKeyframes:
// each seek decodes its keyframe alone.
bool SeekingPays(qint64 picks, const SeekedSource& source, bool nearestKeyframes,
                 const RunRoom& room);

// The shares of `picks` seeks over the runs the room allows: no more runs than
// picks, and each with work worth the start of an engine of its own.
std::vector<PickShare> SeekShares(qint64 picks, const SeekedSource& source, bool nearestKeyframes,
                                  const RunRoom& room);

// How many pictures a picture sequence of the source gets with the picks, for
// the window to tell before converting. *exact is set when the count is
// certain; 0 when only the run can tell (scene changes, keyframes, a source of
// unknown length).
qint64 CountPictures(const SourceMedia& source, const FormatParameters& format,
                     const ConvertSettings& settings, const PicturePicks& picks, bool* exact);
