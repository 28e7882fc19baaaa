#pragma once

#include "app/convert_settings.h"
#include "engine/job_request.h"
#include "engine/source_media.h"

#include <QByteArray>
#include <QString>
#include <functional>

// A small copy of a frame a picture sequence would keep, upright and in its
// display aspect.
struct PreviewPicture {
    qint64 milliseconds = 0; // where the frame stands in the source, from its start
    int width = 0;
    int height = 0;
    QByteArray rgb; // `height` rows of `width` red, green and blue bytes
};

// The first pictures (at most `most`) a picture sequence of the request keeps,
// taken by the engine the way a run takes them, handed each to `found` as soon
// as the engine has written it, `longestSide` pixels on its longer side.
// Stops, returning true, as soon as stop() says so. False, with *reason set,
// when the engine cannot read the source. Safe on any thread: the calling
// thread waits for the engine.
//
// The frames are those a run's selection keeps from the source's own frames;
// a run that also changes the frame rate or the picture's shape shows the
// same moments, changed.
bool DecodePreview(const SourceMedia& source, const JobRequest& request,
                   const ConvertSettings& settings, int most, int longestSide,
                   const std::function<bool()>& stop,
                   const std::function<void(PreviewPicture)>& found, QString* reason);
