/*
 * Works out the output picture size and its command-line text from a source picture and a format's
 * size and aspect settings. ComputeOutputSize uses the format's own size, rounded up to even, when
 * both its width and height are above 0. With VideoKeepAspect set, it then calls FitToAspect to
 * shorten one side or to add a pad filter. Otherwise it falls back to SourceSizeWithAspect, which
 * keeps the source height and may change the width to the display aspect. Aspect text goes through
 * AspectFromText, and each double-to-int step goes through CutToInt, so an extreme aspect
 * saturates.
 */
#include "engine/picture_size.h"

#include "app/text_numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

double ReadNumber(QStringView text) {
    return LeadingDouble(QByteArrayView(text.toUtf8()));
}

// "W:H" gives W / H, or -1 unless both exceed 0.01; any other text its number.
double AspectFromText(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return ReadNumber(text);
    const double width = ReadNumber(QStringView(text).left(colon));
    const double height = ReadNumber(QStringView(text).mid(colon + 1));
    // "16:9" gives about 1.778, while "0:9" gives -1 because its width is not above 0.01.
    return width > 0.01 && height > 0.01 ? width / height : -1.0;
}

// The aspect a set size keeps: the format's own, else the source's.
double TargetAspect(const SourcePicture& source, const QString& aspectText) {
    // Empty text is not parsed. An aspect of 0 or below, such as the -1 of a bad ratio, falls
    // through to the source's display aspect and then to its pixel ratio.
    const double aspect = aspectText.isEmpty() ? 0.0 : AspectFromText(aspectText);
    if (aspect > 0)
        return aspect;
    if (source.displayAspect > 0)
        return source.displayAspect;
    if (source.width >= 1 && source.height >= 1)
        return static_cast<double>(source.width) / source.height;
    return 1.0;
}

// Fits a picture of the aspect into width x height: bars above and below (or
// a lower frame) for a wide picture, at the sides (or a narrower frame) for a
// tall one.
void FitToAspect(OutputSize& size, int width, int height, double aspect, bool padFlag) {
    // For a 1280x720 frame at aspect 2.35, 1280 / 2.35 = 544.68 truncates to 544, which is below
    // 720. That gives "pad=1280:720:0:88" with padding, or "-s 1280x544" without it.
    const int fittedHeight = RaiseToEven(CutToInt(width / aspect));
    if (fittedHeight > 0 && fittedHeight < height) {
        size.scaleHeight = fittedHeight;
        if (padFlag) {
            const int offset = RaiseToEven((height - fittedHeight) / 2);
            size.paddingFilter = QString::asprintf("pad=%d:%d:0:%d", width, height, offset);
            // With padding the pad filter carries the frame size, so the size option is emptied
            // and ComputeOutputSize later leaves just a blank in it.
            size.sizeOption.clear();
        } else {
            size.displayHeight = fittedHeight;
            size.sizeOption = QString::asprintf("-s %dx%d", width, fittedHeight);
        }
    } else if (fittedHeight > height) {
        const int fittedWidth = RaiseToEven(CutToInt(aspect * height));
        // A tiny aspect can truncate to a width of 0; the full frame is then kept.
        if (fittedWidth <= 0)
            return;
        size.scaleWidth = fittedWidth;
        if (padFlag) {
            const int offset = RaiseToEven((width - fittedWidth) / 2);
            size.paddingFilter = QString::asprintf("pad=%d:%d:%d:0", width, height, offset);
            size.sizeOption.clear();
        } else {
            size.displayWidth = fittedWidth;
            size.sizeOption = QString::asprintf("-s %dx%d", fittedWidth, height);
        }
    }
}

} // namespace

SourcePicture PlannedSourcePicture(const SourceMedia& source) {
    return {RaiseToEven(source.width), RaiseToEven(source.height), source.displayAspect};
}

int CutToInt(double value) {
    // The negated test also catches NaN, which fails every comparison. NaN gives 0, and anything
    // at or below the int minimum gives that minimum.
    if (!(value > std::numeric_limits<int>::min()))
        return std::isnan(value) ? 0 : std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

OutputSize SourceSizeWithAspect(const SourcePicture& source, const QString& aspectText) {
    OutputSize size;
    if (source.width <= 0 || source.height <= 0)
        return size;
    size.hasSize = true;
    size.scaleWidth = source.width;
    size.scaleHeight = source.height;

    double aspect = -1.0;
    if (!aspectText.isEmpty()) {
        aspect = AspectFromText(aspectText);
        // Text that does not parse to a positive aspect falls back to the source's display aspect.
        if (aspect < 0 && source.displayAspect > 0)
            aspect = source.displayAspect;
    } else if (source.displayAspect > 0) {
        aspect = source.displayAspect;
    }
    if (aspect > 0) {
        const int width = RaiseToEven(CutToInt(aspect * source.height));
        // For a 720x576 source with "16:9", 16/9 * 576 = 1024, which is 304 away from 720, so the
        // width becomes 1024. A gap under 2 pixels keeps the source width, so rounding alone never
        // changes it.
        if (std::abs(qint64(width) - source.width) >= 2)
            size.scaleWidth = width;
    }
    size.displayWidth = size.scaleWidth;
    size.displayHeight = size.scaleHeight;
    size.sizeOption = QString::asprintf("-s %dx%d ", size.scaleWidth, size.scaleHeight);
    return size;
}

OutputSize ComputeOutputSize(const SourcePicture& source, const FormatParameters& format,
                             bool padFlag) {
    // A width or height of 0 or below in the format means it sets no size of its own.
    if (format.VideoWidth == 0 || format.VideoHeight == 0 || format.VideoWidth < 0 ||
        format.VideoHeight <= 0)
        return SourceSizeWithAspect(source, format.VideoAspect);

    const int width = RaiseToEven(format.VideoWidth);
    const int height = RaiseToEven(format.VideoHeight);
    OutputSize size;
    size.hasSize = true;
    size.displayWidth = size.scaleWidth = width;
    size.displayHeight = size.scaleHeight = height;
    size.sizeOption = QString::asprintf("-s %dx%d", width, height);
    if (format.VideoKeepAspect && source.width > 0 && source.height > 0)
        FitToAspect(size, width, height, TargetAspect(source, format.VideoAspect), padFlag);
    // The trailing blank separates the option from the next argument, and it stays alone when
    // padding has emptied the option.
    size.sizeOption += u' ';
    return size;
}
