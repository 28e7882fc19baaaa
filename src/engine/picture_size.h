#pragma once

#include "app/output_format.h"
#include "engine/source_media.h"

#include <QString>

// The source's picture as a command plans with it.
struct SourcePicture {
    int width = 0; // 0 when unknown
    int height = 0;
    double displayAspect = -1.0; // not above 0 when unknown
};

// The picture of a source as the encoders want it: odd sizes raised by 1.
SourcePicture PlannedSourcePicture(const SourceMedia& source);

// The picture size a run asks for: the size option or the padding that frames
// it, and the sizes the aspect and the automatic bit rate are taken from.
struct OutputSize {
    QString sizeOption;    // "-s WxH " (or empty, or a lone blank beside a padding)
    QString paddingFilter; // "pad=W:H:X:Y", or empty
    int displayWidth = 0;
    int displayHeight = 0;
    int scaleWidth = 0;
    int scaleHeight = 0;
    bool hasSize = false; // false only when the source size is unknown and none is set
};

// The size for the format's own picture size, kept in aspect and padded when
// padFlag is set; the source size (see below) when the format sets none.
OutputSize ComputeOutputSize(const SourcePicture& source, const FormatParameters& format,
                             bool padFlag);

// The source size, widened or narrowed to the display aspect of aspectText (or of
// the source when the text names none).
OutputSize SourceSizeWithAspect(const SourcePicture& source, const QString& aspectText);

// Truncates toward zero; a value beyond int (from a silly aspect text or a
// hand-edited size) saturates instead of being undefined.
int CutToInt(double value);
