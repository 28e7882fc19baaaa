#include "engine/job_request.h"

#include "engine/contact_sheet.h"

#include <algorithm>

namespace {

// Wide enough for every picture a run makes of the source: every frame
// (SourceMedia::PictureCount, with room for one more where that count is
// estimated from the duration), or as many as the selection can give.
PictureNumbering NumberingOf(const SourceMedia& source, const FormatParameters& format,
                             const ConvertSettings& settings, qint64 pictures) {
    const bool everyFrame = settings.PictureSelection == FrameSelection::EveryFrame;
    if (!everyFrame && pictures > 0)
        return {int(QString::number(pictures).size())};
    // A selection keeps the source's own frames, never the format's rate.
    double rate = everyFrame ? format.VideoFrameRate : -1.0;
    // Uneven frames may come faster than their average anywhere the container
    // does not count them: the width fits the faster rate.
    if (rate <= 0 && source.frameCount <= 0 && source.VariableFrameRate())
        rate = std::max(source.frameRate, source.realFrameRate);
    bool exact = false;
    const qint64 count = source.PictureCount(rate, &exact);
    if (count <= 0)
        return {};
    // A frame may start just before the end of the duration.
    return {int(QString::number(exact ? count : count + 1).size())};
}

} // namespace

JobRequest RequestOf(const SourceMedia& source, const OutputFormat& format,
                     const ConvertSettings& settings, const RunRoom& room) {
    JobRequest request;
    request.range = RangeOf(source, settings);
    request.crop = AppliedCrop(settings);
    request.turn = settings.RotateFlip;
    request.tagsPictures = settings.KeepID3Tag && format.WritesPictures();
    if (format.IsPictureSequence()) {
        request.picks = PlanPicturePicks(source, request.range, settings, room);
        request.pictures =
            CountPictures(source, format, settings, request.picks, &request.picturesExact);
        request.numbering = NumberingOf(source, format, settings, request.pictures);
        request.naming = settings.PictureNames;
    } else if (format.IsContactSheet()) {
        request.picks = PlanSheetPicks(source, request.range, settings, room);
    } else {
        request.picks.range = request.range;
    }
    return request;
}
