#pragma once

#include <QString>

struct SourceMedia;

// The channel layout a count of channels stands for: "Mono", "Stereo", "5.1"
// and so on; other counts as the number.
QString ChannelLayoutName(unsigned channels);

// A length in whole seconds as "h:mm:ss" from one hour on, else as "mm:ss".
QString DurationText(qint64 seconds);

// What a picture sequence at the source's own frame rate gives, shown beside the
// rate: "1,017 pictures at the original frame rate", "About ..." when estimated
// from the duration; "" for a source without video or length.
QString PictureCountText(const SourceMedia& media);
