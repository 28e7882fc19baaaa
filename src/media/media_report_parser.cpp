#include "media/media_report_parser.h"

#include "app/text_numbers.h"
#include "engine/source_media.h"
#include "media/capture_tag_reader.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QByteArrayView SkipBlanksAndTabs(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    return text.sliced(i);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The non-empty pieces between the commas, each without its leading blanks.
template <typename Visit> void ForEachCommaItem(QByteArrayView text, Visit visit) {
    while (!text.isEmpty()) {
        const qsizetype comma = text.indexOf(',');
        const QByteArrayView piece = comma < 0 ? text : text.first(comma);
        if (!piece.isEmpty())
            visit(SkipBlanksAndTabs(piece));
        text = comma < 0 ? QByteArrayView() : text.sliced(comma + 1);
    }
}

unsigned NonNegative(int value) {
    return static_cast<unsigned>(std::max(value, 0));
}

// "hh:mm:ss.ff" in milliseconds; "N/A" is unknown (0).
qint64 DurationMilliseconds(QByteArrayView text) {
    if (text.startsWith("N/A"))
        return 0;
    const qsizetype comma = text.indexOf(',');
    if (comma >= 0)
        text = text.first(comma);
    // A negative reading is no duration the list could show.
    return std::max<qint64>(ClockMilliseconds(text), 0);
}

// Whole seconds, the fraction dropped, within what an unsigned holds.
unsigned WholeSeconds(qint64 milliseconds) {
    return static_cast<unsigned>(
        std::min<qint64>(milliseconds / 1000, std::numeric_limits<unsigned>::max()));
}

// "160x120" or "1279x720 [SAR 1:1 DAR 16:9]": digits, 'x', digits, then the end
// or a blank. The codec tag "0x31637661" is no size: a ')' follows it.
bool IsPictureSize(QByteArrayView item) {
    qsizetype i = 0;
    while (i < item.size() && IsDigit(item[i]))
        ++i;
    if (i == 0 || i == item.size() || item[i] != 'x')
        return false;
    const qsizetype heightStart = ++i;
    while (i < item.size() && IsDigit(item[i]))
        ++i;
    return i > heightStart && (i == item.size() || item[i] == ' ');
}

// The a:b after "DAR " as a quotient; false when there is none or a side is not
// above 0.
bool ReadDisplayAspect(QByteArrayView text, double* aspect) {
    const qsizetype dar = text.indexOf("DAR ");
    if (dar < 0)
        return false;
    const QByteArrayView ratio = text.sliced(dar + 4);
    const qsizetype colon = ratio.indexOf(':');
    if (colon < 0)
        return false;
    const int a = LeadingInt(ratio.first(colon));
    const int b = LeadingInt(ratio.sliced(colon + 1));
    if (a <= 0 || b <= 0)
        return false;
    *aspect = double(a) / b;
    return true;
}

// The engine abbreviates large rates as "90k" or "1k": the suffix counts, or a
// 1000 tbr stream would pass for 1 frame per second.
double RateWithSuffix(QByteArrayView item) {
    const double value = LeadingDouble(item);
    const qsizetype blank = item.indexOf(' ');
    const bool thousands = blank > 0 && item[blank - 1] == 'k';
    return thousands ? value * 1000 : value;
}

// "bt2020nc/bt2020/smpte2084" beside the pixel format, perhaps after its "(" or
// before its ")": the colour space, primaries and transfer, named when they are
// not all one. The codec tag "(hev1 / 0x31766568)" has blanks and is no triple.
// The report gives rates to the hundredth. The rates of NTSC television and of
// film made for it, N*1000/1001, are told from that where no whole rate lies as
// near: forced as printed, 23.98 repeats a frame every 50 s.
void ReadStatedRate(double rate, SourceMedia& media) {
    const double frames = std::round(rate * 1.001); // N
    if (frames > 0 && std::abs(rate - frames / 1.001) < 0.005 &&
        std::abs(rate - std::round(rate)) >= 0.005) {
        media.frameRateNumerator = int(frames) * 1000;
        media.frameRateDenominator = 1001;
    }
}

bool ReadColorTags(QByteArrayView item, SourceMedia& media) {
    item = item.sliced(item.indexOf('(') + 1);
    if (item.endsWith(')'))
        item.chop(1);
    const QList<QByteArray> names = item.toByteArray().split('/');
    if (item.contains(' '))
        return false;
    // Where all three tags are alike the engine names only the matrix's.
    static const QByteArrayList kMatrices = {
        "bt709", "bt470bg", "smpte170m", "smpte240m",         "bt2020nc",        "bt2020c",
        "fcc",   "ycgco",   "ictcp",     "chroma-derived-nc", "chroma-derived-c"};
    if (names.size() == 1 && kMatrices.contains(names[0])) {
        media.colorMatrix = QString::fromLatin1(names[0]);
        return true;
    }
    if (names.size() != 3)
        return false;
    // An unnamed tag is no tag.
    const auto name = [](const QByteArray& text) {
        return text == "unknown" ? QString() : QString::fromLatin1(text);
    };
    media.colorMatrix = name(names[0]);
    media.colorPrimaries = name(names[1]);
    media.colorTransfer = name(names[2]);
    return true;
}

// How the engine turns a frame upright, from the side data's "rotation of -90.00
// degrees" (counter-clockwise): 90, 180 or 270 degrees clockwise when the angle
// rounds to one of them, else 0 (the engine keeps the frame's size for any
// other angle).
int EngineRotation(double shownDegrees) {
    if (!std::isfinite(shownDegrees))
        return 0;
    const int clockwise =
        (static_cast<int>(std::fmod(-std::round(shownDegrees), 360.0)) + 360) % 360;
    return clockwise % 90 == 0 ? clockwise : 0;
}

} // namespace

void MediaReportParser::ParseLine(QByteArrayView line) {
    line = SkipBlanksAndTabs(line);
    // The input's tags come first, under "Metadata:", and end with its duration.
    if (!durationSeen_ && !videoSeen_ && !audioSeen_ && line == QByteArrayView("Metadata:")) {
        inInputMetadata_ = true;
        return;
    }
    if (!durationSeen_ && line.startsWith("Duration:")) {
        durationSeen_ = true;
        inInputMetadata_ = false;
        media_.durationMilliseconds = DurationMilliseconds(SkipBlanksAndTabs(line.sliced(9)));
        media_.duration = WholeSeconds(media_.durationMilliseconds);
        return;
    }
    if (inVideoBlock_ && line.startsWith("displaymatrix:")) {
        ReadRotation(line);
        return;
    }
    // A video stream's own creation time stands in for an input that states none.
    if (inInputMetadata_ || (inVideoBlock_ && line.startsWith("creation_time"))) {
        ReadTag(line);
        return;
    }
    // VP8 and VP9 carry their transparency beside the picture, which only the
    // codecs' own library decodes.
    if (inVideoBlock_ && line.startsWith("alpha_mode") && line.endsWith(": 1")) {
        media_.alphaDecoder = videoCodec_ == "vp9"   ? QStringLiteral("libvpx-vp9")
                              : videoCodec_ == "vp8" ? QStringLiteral("libvpx")
                                                     : QString();
        return;
    }
    if (!line.startsWith("Stream #"))
        return;
    // The lines under a stream (metadata, side data) belong to it up to the next.
    inVideoBlock_ = false;
    const QByteArrayView afterHash = line.sliced(8);

    // "0:1(eng): Audio: ..." identifies stream 0:1; a second ':' or anything
    // else ends the identifier.
    qsizetype idLength = 0;
    bool colonSeen = false;
    for (; idLength < afterHash.size(); ++idLength) {
        const char c = afterHash[idLength];
        if (c == ':' && !colonSeen)
            colonSeen = true;
        else if (!IsDigit(c))
            break;
    }
    const QString streamId = QString::fromLatin1(afterHash.first(idLength));

    const qsizetype blank = afterHash.indexOf(' ');
    if (blank < 0)
        return;
    const QByteArrayView description = SkipBlanksAndTabs(afterHash.sliced(blank));
    if (!videoSeen_ && description.startsWith("Video:")) {
        videoSeen_ = true;
        inVideoBlock_ = true;
        ParseVideo(description.sliced(6));
        media_.videoStream = streamId;
        media_.coverPicture = description.contains("(attached pic)");
    } else if (description.startsWith("Video:")) {
        media_.otherVideoStreams =
            media_.otherVideoStreams || !description.contains("(attached pic)");
    } else if (description.startsWith("Audio:")) {
        ParseAudio(description.sliced(6), streamId);
        audioSeen_ = true;
    }
}

void MediaReportParser::ParseVideo(QByteArrayView description) {
    // Its codec's name runs to a blank ("vp9 (Profile 0)") or a comma ("vp8, ...").
    const QByteArrayView codec = SkipBlanksAndTabs(description);
    qsizetype end = 0;
    while (end < codec.size() && codec[end] != ' ' && codec[end] != ',')
        ++end;
    videoCodec_ = codec.first(end).toByteArray();
    media_.width = 0;
    media_.height = 0;
    media_.videoBitRate = 0;
    media_.frameRate = -1.0;
    media_.realFrameRate = -1.0;
    media_.frameRateNumerator = media_.frameRateDenominator = 0;
    media_.displayAspect = -1.0;
    ForEachCommaItem(description, [&](QByteArrayView item) {
        if (IsPictureSize(item)) {
            const qsizetype x = item.indexOf('x');
            media_.width = RaiseToEven(LeadingInt(item));
            media_.height = LeadingInt(item.sliced(x + 1));
            ReadDisplayAspect(item.sliced(x), &media_.displayAspect);
        } else if (item.contains(" fps")) {
            media_.frameRate = LeadingDouble(item);
            ReadStatedRate(media_.frameRate, media_);
        } else if (item.contains(" tbr")) {
            media_.realFrameRate = RateWithSuffix(item);
        } else if (item.contains(" kb/s")) {
            media_.videoBitRate = LeadingInt(item);
        } else if (!ReadColorTags(item, media_)) {
            ReadDisplayAspect(item, &media_.displayAspect);
        }
    });
    // Without an "fps" item the stream's base rate is the best guess, unless it
    // is a time base rather than a frame rate.
    if (media_.frameRate < 0 && media_.realFrameRate > 0 && media_.realFrameRate < 60.1)
        media_.frameRate = media_.realFrameRate;
}

void MediaReportParser::ReadRotation(QByteArrayView sideData) {
    const qsizetype angle = sideData.indexOf("rotation of ");
    if (angle < 0)
        return;
    media_.rotation = EngineRotation(LeadingDouble(sideData.sliced(angle + 12)));
    if (media_.rotation % 180 == 0)
        return;
    // A quarter turn: the upright picture is the stored one on its side.
    const int storedWidth = media_.width;
    media_.width = RaiseToEven(media_.height);
    media_.height = storedWidth;
    if (media_.displayAspect > 0)
        media_.displayAspect = 1.0 / media_.displayAspect;
}

void MediaReportParser::ReadTag(QByteArrayView line) {
    // "creation_time   : 2026-05-01T10:20:30.000000Z": the key is padded to 16.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return;
    QByteArrayView key = line.first(colon);
    while (!key.isEmpty() && key.back() == ' ')
        key.chop(1);
    TakeCaptureTag(key, SkipBlanksAndTabs(line.sliced(colon + 1)), media_.captureTags);
}

void MediaReportParser::ParseAudio(QByteArrayView description, const QString& streamId) {
    unsigned bitRate = 0;
    unsigned sampleRate = 0;
    unsigned channels = 0;
    static const struct {
        const char* layout;
        unsigned channels;
    } kLayouts[] = {{"stereo", 2}, {"mono", 1}, {"5.1", 6}, {"4.0", 4}, {"2.1", 3},
                    {"4.1", 5},    {"5.0", 5},  {"6.1", 7}, {"7.1", 8}};
    ForEachCommaItem(description, [&](QByteArrayView item) {
        if (item.contains(" Hz")) {
            sampleRate = NonNegative(LeadingInt(item));
        } else if (item.contains(" kb/s")) {
            bitRate = NonNegative(LeadingInt(item));
        } else if (item.contains(" channels")) {
            channels = NonNegative(LeadingInt(item));
        } else {
            const auto layout =
                std::find_if(std::begin(kLayouts), std::end(kLayouts),
                             [&](const auto& l) { return item.startsWith(l.layout); });
            if (layout != std::end(kLayouts))
                channels = layout->channels;
        }
    });
    media_.audioStreamIds.append(streamId);
    media_.audioBitRates.push_back(bitRate);
    media_.audioSampleRates.push_back(sampleRate);
    media_.audioChannels.push_back(channels);
}
