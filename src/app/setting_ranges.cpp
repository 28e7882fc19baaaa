/*
 * Checks and clamps a format's encoding parameters against the ranges declared beside them.
 * HoldToRanges quietly clamps the picture size, frame rate and volume. CheckParameterValues
 * instead reports: it checks video values and then audio values, each only for a stream the format
 * has codecs for. It stops at the first value out of place and writes a message naming the stored
 * setting, such as a prefix followed by "VideoAspect". message is written only when a check fails,
 * so a caller can read it only after a false result.
 */
#include "app/setting_ranges.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace {

// Translated under the "SettingRanges" context, so these messages follow the program's language.
QString Tr(const char* text) {
    return QCoreApplication::translate("SettingRanges", text);
}

// The full stored name a message cites: the format's settings prefix followed by the field suffix,
// the same names the settings store reads and writes.
QString SettingName(const OutputFormat& format, const char* suffix) {
    return format.SettingsPrefix() + QLatin1String(suffix);
}

// A value as a message shows it: a long paste is cut, not echoed whole.
QString Shown(const QString& value) {
    // Example: a 41-character paste is shown as its first 40 characters followed by "...", while
    // 40 or fewer are shown whole.
    constexpr qsizetype kShownLength = 40;
    return value.size() <= kShownLength ? value : value.first(kShownLength) + QStringLiteral("...");
}

// Empty text is not digits, so "16:" or ".5" fail; only the characters 0 to 9 count, with no sign.
bool IsDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The ratio an aspect text states, or nothing for a text that is no aspect:
// whole numbers "N:M" (the engine takes no fraction there) or a decimal.
// Numbers too large to read give 0 or an endless ratio, which no range holds.
std::optional<double> StatedAspect(const QString& text) {
    // Traces: "16:9" gives 16/9, about 1.78; "16:0" gives 0.0, which the range check then rejects;
    // "4:3.5" is no aspect, since a side holds a point.
    if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        const QStringView width = QStringView(text).first(colon);
        const QStringView height = QStringView(text).sliced(colon + 1);
        if (!IsDigits(width) || !IsDigits(height))
            return std::nullopt;
        const int denominator = height.toInt(); // 0 beyond what an int holds
        return denominator > 0 ? double(width.toInt()) / denominator : 0.0;
    }
    // Without a colon the text must be digits, with at most one point that has digits on both
    // sides: "1.85" reads as 1.85, while "5.", ".5" and "-2" are no aspect.
    const qsizetype point = text.indexOf(u'.');
    if (!IsDigits(point < 0 ? QStringView(text) : QStringView(text).first(point)) ||
        (point >= 0 && !IsDigits(QStringView(text).sliced(point + 1))))
        return std::nullopt;
    return text.toDouble();
}

bool CheckAspect(const OutputFormat& format, QString* message) {
    if (format.VideoAspect.isEmpty() || !format.HasExplicitAspect())
        return true; // automatic, or none
    const std::optional<double> aspect = StatedAspect(format.VideoAspect);
    if (!aspect) {
        *message = Tr("%1: \"%2\" is not an aspect ratio (N:M or a decimal).")
                       .arg(SettingName(format, "VideoAspect"), Shown(format.VideoAspect));
        return false;
    }
    // Both ends are included, 1/255 to 255: "255:1" passes and "256:1" fails.
    if (*aspect >= 1 / kMaxAspect && *aspect <= kMaxAspect)
        return true;
    *message = Tr("%1: \"%2\" is not an aspect ratio the engine can write; it takes 1:%3 to %3:1.")
                   .arg(SettingName(format, "VideoAspect"), Shown(format.VideoAspect))
                   .arg(kMaxAspect);
    return false;
}

bool CheckRange(const OutputFormat& format, const char* suffix, int value, IntRange range,
                QString* message) {
    // Both ends are included; the message names the stored setting, the value and the range.
    if (value >= range.minimum && value <= range.maximum)
        return true;
    *message = Tr("%1: %2 is outside what it takes, %3 to %4.")
                   .arg(SettingName(format, suffix))
                   .arg(value)
                   .arg(range.minimum)
                   .arg(range.maximum);
    return false;
}

// Any rate not above 0 keeps the source's.
bool CheckFrameRate(const OutputFormat& format, QString* message) {
    // Example: -1 and 0 pass as the source's rate, 25 passes, and 0.005 or 1500 fail against 0.01
    // to 1000.
    const double rate = format.VideoFrameRate;
    if (!(rate > 0) || (rate >= kFrameRateRange.minimum && rate <= kFrameRateRange.maximum))
        return true;
    *message = Tr("%1: %2 is outside what it takes, %3 to %4.")
                   .arg(SettingName(format, "VideoFrameRate"))
                   .arg(rate)
                   .arg(kFrameRateRange.minimum)
                   .arg(kFrameRateRange.maximum);
    return false;
}

// A quality within the ends a codec gives, in either order.
bool CheckQuality(const OutputFormat& format, const char* suffix, int value, int end1, int end2,
                  const char* codec, QString* message) {
    // Example: ends of 51 and 0 give 0 to 51, so 23 passes and 60 fails, whichever end the codec
    // calls best.
    const int lowest = std::min(end1, end2);
    const int highest = std::max(end1, end2);
    if (value >= lowest && value <= highest)
        return true;
    *message = Tr("%1: %2 is not a quality of the %3 codec, which takes %4 to %5.")
                   .arg(SettingName(format, suffix))
                   .arg(value)
                   .arg(QLatin1String(codec))
                   .arg(lowest)
                   .arg(highest);
    return false;
}

bool CheckVideo(const OutputFormat& format, QString* message) {
    // The checks run in this order and stop at the first failure, so message holds only the first
    // problem found.
    if (!CheckAspect(format, message) ||
        !CheckRange(format, "VideoWidth", format.VideoWidth, kPictureSideRange, message) ||
        !CheckRange(format, "VideoHeight", format.VideoHeight, kPictureSideRange, message) ||
        !CheckFrameRate(format, message) ||
        !CheckRange(format, "VideoBitRate", format.VideoBitRate, kRateRange, message))
        return false;
    // A quality is checked only where a run would use it: the stored codec is one the format
    // offers and its rate mode is quality. A codec name the format does not offer skips the check.
    const VideoCodecInfo* codec = format.FindVideoCodec(format.VideoCodec);
    return !codec || format.VideoRateMode(*codec) != RateMode::Quality ||
           CheckQuality(format, "VideoVBRQuality", format.VideoVBRQuality, codec->bestQuality,
                        codec->worstQuality, codec->name, message);
}

bool CheckAudio(const OutputFormat& format, QString* message) {
    // The sample rate shares the bit rates' range, so any value from 0 upward passes; channels
    // must lie in 0 to 8 and the volume in 10 to 3000 percent.
    if (!CheckRange(format, "AudioBitRate", format.AudioBitRate, kRateRange, message) ||
        !CheckRange(format, "AudioSampleRate", format.AudioSampleRate, kRateRange, message) ||
        !CheckRange(format, "AudioChannels", format.AudioChannels, kAudioChannelsRange, message) ||
        !CheckRange(format, "AudioVolume", format.AudioVolume, kAudioVolumeRange, message))
        return false;
    // A compression level needs no check: the run takes the nearest one its codec lists.
    const AudioCodecInfo* codec = format.FindAudioCodec(format.AudioCodec);
    return !codec || format.AudioRateMode(*codec) != RateMode::Quality ||
           CheckQuality(format, "AudioVBRQuality", format.AudioVBRQuality, codec->bestQuality,
                        codec->worstQuality, codec->name, message);
}

} // namespace

// Clamps silently rather than reporting. Width and height go to 0..32766, a frame rate above 0
// goes to 0.01..1000, and the volume goes to 10..3000. Bit rates, channels and qualities are not
// touched here.
void HoldToRanges(FormatParameters& parameters) {
    parameters.VideoWidth = kPictureSideRange.Clamp(parameters.VideoWidth);
    parameters.VideoHeight = kPictureSideRange.Clamp(parameters.VideoHeight);
    parameters.VideoFrameRate = kFrameRateRange.Clamp(parameters.VideoFrameRate);
    parameters.AudioVolume = kAudioVolumeRange.Clamp(parameters.AudioVolume);
}

bool CheckParameterValues(const OutputFormat& format, QString* message) {
    // A stream's values are checked only when the format has codecs for it, so an audio-only
    // format never fails on its unused video values.
    return (!format.HasVideoCodecs() || CheckVideo(format, message)) &&
           (!format.HasAudioCodecs() || CheckAudio(format, message));
}
