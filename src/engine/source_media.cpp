/*
 * Turns a source's probed properties into what command lines plan with: a forced raw input format
 * by extension, even picture sizes, and frame-rate and timing answers for SourceMedia. PlannedRate
 * supplies the rate that LateVideoStart and FramesIn assume when no exact rate is stated.
 */
#include "engine/source_media.h"

#include <cmath>
#include <limits>

QString ForcedInputFormat(const QString& extension) {
    // Raw streams carry no container the engine could recognise them by.
    static const struct {
        const char16_t* extensions[3];
        const char* format;
    } kForced[] = {
        {{u"264", u"h264"}, "h264"},
        {{u"263", u"h263"}, "h263"},
        {{u"261", u"h261"}, "h261"},
        {{u"ulw", u"ulaw"}, "mulaw -ar 8k -ac 1"},
        {{u"alw", u"alaw"}, "alaw -ar 8k -ac 1"},
        {{u"mjpg", u"mjpeg"}, "mjpeg"},
        {{u"hevc", u"265", u"h265"}, "hevc"},
        {{u"722", u"g722"}, "g722 -ar 7k -ac 1"},
        {{u"723_1", u"g723_1"}, "g723_1 -ar 8k -ac 1"},
        {{u"729", u"g729"}, "g729 -ar 8k -ac 1"},
    };
    for (const auto& entry : kForced) {
        for (const char16_t* known : entry.extensions) {
            // The unused name slots of a shorter entry are null, so the null check skips them.
            // Matching is exact and the first entry that matches wins.
            if (known && extension == QStringView(known))
                return QString::fromLatin1(entry.format);
        }
    }
    return {};
}

int RaiseToEven(int value) {
    // Since -3 % 2 is -1, a negative odd value also rises: -3 gives -2, and 719 gives 720.
    return value % 2 != 0 && value < std::numeric_limits<int>::max() ? value + 1 : value;
}

namespace {

// A run plans a source of unknown rate at 30 frames per second.
double PlannedRate(const SourceMedia& media) {
    if (media.ExactFrameRateKnown())
        return double(media.frameRateNumerator) / media.frameRateDenominator;
    return media.frameRate > 0 ? media.frameRate : 30.0;
}

} // namespace

bool SourceMedia::ExactFrameRateKnown() const {
    return frameRateNumerator > 0 && frameRateDenominator > 0 &&
           std::abs(double(frameRateNumerator) / frameRateDenominator - frameRate) < 0.0051;
}

bool SourceMedia::VariableFrameRate() const {
    // The report gives both rates to the hundredth: closer than that is one rate.
    return unevenFrameTimes ||
           (frameRate > 0 && realFrameRate > 0 && std::abs(frameRate - realFrameRate) > 0.005);
}

bool SourceMedia::LateVideoStart() const {
    // A 0.05 s delay at 25 fps is 1.25 frames, which counts as late, while 0.03 s is 0.75 frames
    // and does not.
    return videoStartDelay * PlannedRate(*this) >= 1.0;
}

qint64 SourceMedia::PictureEndMilliseconds() const {
    // The negated test also treats NaN as unknown. A 0.5 s delay plus 10 s of video gives 10500.
    if (!(videoSeconds > 0))
        return LengthMilliseconds();
    return std::llround((videoStartDelay + videoSeconds) * 1000);
}

bool SourceMedia::HighDynamicRange() const {
    return colorTransfer == QLatin1String("smpte2084") ||  // PQ
           colorTransfer == QLatin1String("arib-std-b67"); // HLG
}

qint64 SourceMedia::FramesIn(qint64 startMs, qint64 lengthMs, double chosenRate,
                             bool* exact) const {
    const bool counted =
        chosenRate <= 0 && frameCount > 0 && startMs == 0 && lengthMs == LengthMilliseconds();
    if (exact)
        *exact = counted;
    if (counted)
        return frameCount;
    const double rate = chosenRate > 0 ? chosenRate : PlannedRate(*this);
    // Kept within 64 bits for a rate no picture has (a hand-edited one).
    const double frames = std::floor(double(lengthMs) * rate / 1000.0);
    return frames < 9.0e18 ? static_cast<qint64>(frames) : qint64(9.0e18);
}
