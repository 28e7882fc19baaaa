#pragma once

#include "app/convert_settings.h"
#include "app/output_format.h"
#include "engine/command_plan.h"
#include "engine/picture_picks.h"
#include "engine/source_media.h"

#include <optional>

// One job worked out once from its source, its format and the settings. The
// command builders, the output planner, the naming of pictures after the run,
// the Video page's tally and its preview all read it; none works out the
// range, the picks or the numbering again.
struct JobRequest {
    ConvertedRange range;
    // Picture sequences and contact sheets: the frames taken, and the way.
    // Every other format converts the whole range.
    PicturePicks picks;
    // Picture sequences: how the pictures are named, and their numbering, wide
    // enough for every picture the run can make.
    std::optional<PictureNumbering> numbering;
    PictureNaming naming = PictureNaming::Numbers;
    // How many pictures a sequence gives, as far as it can be told before the
    // run (0: only the run can tell), and whether that is certain.
    qint64 pictures = 0;
    bool picturesExact = false;
    CropMargins crop;
    PictureTurn turn = PictureTurn::None;
    // A part of a join: its sound padded with silence or cut to this length,
    // that of its picture, so the next part's sound starts with its picture.
    // 0: the sound as it comes.
    qint64 soundLengthMs = 0;
    // Keep ID3 tag, for pictures: each carries when, where and from what its
    // frame was taken.
    bool tagsPictures = false;

    // A picture sequence whose pictures are named by their times.
    bool NamesByTime() const { return numbering && naming == PictureNaming::Times; }
    // A picture sequence whose run tells each picture's time: for its name, or
    // for the details it carries.
    bool ReportsPictureTimes() const { return numbering && (NamesByTime() || tagsPictures); }
};

// room: what the job's run may use of the machine, which decides whether its
// picks are sought and over how many runs.
JobRequest RequestOf(const SourceMedia& source, const OutputFormat& format,
                     const ConvertSettings& settings, const RunRoom& room = {});
