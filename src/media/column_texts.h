#pragma once

#include <QString>

struct SourceMedia;

// The channel layout a count of channels stands for: "Mono", "Stereo", "5.1"
// and so on; other counts as the number.
QString ChannelLayoutName(unsigned channels);

// A length in milliseconds as "h:mm:ss" from one hour on, else as "mm:ss", in
// whole seconds; under a second with its hundredths ("00:00.48"), so a short
// clip still shows a length.
QString DurationText(qint64 milliseconds);

// What a picture sequence at the source's own frame rate gives, shown beside the
// rate: "1,017 pictures at the original frame rate", "About ..." when estimated
// from the duration; "" for a source without video or length.
QString PictureCountText(const SourceMedia& media);
