// The meaning of a format's values, checked before any command is built.
#include "app/format_catalog.h"
#include "app/setting_ranges.h"

#include "support/qstring_printer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

namespace {

// What the check says of the catalogue's format with one value changed; empty
// when it passes.
template <typename Member, typename Value>
QString Verdict(const FormatCatalog& catalog, int id, Member member, Value value,
                bool qualityChosen = true) {
    // Starts from a copy of the catalogue's format, so each verdict judges one changed value
    // against otherwise default values.
    OutputFormat format = *catalog.FindById(id);
    // member is a pointer to a FormatParameters field, such as &FormatParameters::VideoAspect,
    // applied to the copy.
    format.*member = value;
    // Both VBR switches follow qualityChosen. With true, the stored quality is what the run would
    // use and so is checked; with false, a bit rate is chosen and the quality is left alone, as
    // the H.264 case with 99 shows.
    format.VideoVBREnabled = format.AudioVBREnabled = qualityChosen;
    QString message;
    const bool passes = CheckParameterValues(format, &message);
    // The result and the message must agree: false exactly when a message was written, which lets
    // callers check the text alone.
    EXPECT_EQ(passes, message.isEmpty()) << message.toStdString();
    return message;
}

// Every format as it comes, and with every choice the Options page offers for
// its codecs: each aspect of its list, each end of each quality list.
TEST(SettingRangesTest, EveryDefaultAndEveryChoiceOfTheOptionsPagePasses) {
    const FormatCatalog catalog;
    for (const auto& each : catalog.formats()) {
        SCOPED_TRACE(each->SettingsPrefix().toStdString());
        QString message;
        // Each format must pass as the catalogue defines it before any value is changed.
        EXPECT_TRUE(CheckParameterValues(*each, &message)) << message.toStdString();

        OutputFormat format = *each;
        // These are the aspects the Options page lists; "" and "N" both stand for no aspect, as
        // the aspect test shows.
        for (const char* aspect : {"16:10", "16:9", "5:4", "5:3", "4:3", "3:2", "1:1", "", "N"}) {
            format.VideoAspect = QLatin1String(aspect);
            EXPECT_TRUE(CheckParameterValues(format, &message)) << message.toStdString();
        }
        // The format keeps the last aspect tried, "N", while the video codecs vary; each codec is
        // made current before its qualities are checked.
        for (const VideoCodecInfo* codec : format.videoCodecs) {
            format.VideoCodec = QLatin1String(codec->name);
            format.VideoVBREnabled = true;
            // Both ends of each codec's quality range must pass, so the check treats the range as
            // inclusive.
            for (const int quality : {codec->bestQuality, codec->worstQuality}) {
                format.VideoVBRQuality = quality;
                EXPECT_TRUE(CheckParameterValues(format, &message)) << message.toStdString();
            }
        }
        // Resetting to the catalogue's format keeps the audio checks from carrying over the last
        // video codec and quality.
        format = *each;
        for (const AudioCodecInfo* codec : format.audioCodecs) {
            format.AudioCodec = QLatin1String(codec->name);
            format.AudioVBREnabled = true;
            for (const int quality : {codec->bestQuality, codec->worstQuality}) {
                format.AudioVBRQuality = quality;
                EXPECT_TRUE(CheckParameterValues(format, &message)) << message.toStdString();
            }
        }
    }
}

TEST(SettingRangesTest, AnAspectIsWholeNumbersOrADecimalThatTheEngineWrites) {
    const FormatCatalog catalog;
    // Ten thousand nines: a number far past any whole-number term. The message quotes only the
    // first 40 characters, followed by "...".
    const QString digits(10000, u'9');
    const struct {
        QString aspect;
        QString message; // empty: it passes
    } cases[] = {
        {"16:9", ""},
        {"1920:1080", ""},
        {"2.35", ""},
        {"1.85", ""},
        {"255:1", ""},
        {"1:255", ""},
        {"None", ""}, // any leading 'N' stands for none
        {"16:9 -i /etc/passwd",
         "JPGVideoAspect: \"16:9 -i /etc/passwd\" is not an aspect ratio (N:M or a decimal)."},
        // The engine reads no fraction in N:M, and no sign, blank or exponent.
        {"2.35:1", "JPGVideoAspect: \"2.35:1\" is not an aspect ratio (N:M or a decimal)."},
        {"-16:9", "JPGVideoAspect: \"-16:9\" is not an aspect ratio (N:M or a decimal)."},
        {" 16:9", "JPGVideoAspect: \" 16:9\" is not an aspect ratio (N:M or a decimal)."},
        {"1e3", "JPGVideoAspect: \"1e3\" is not an aspect ratio (N:M or a decimal)."},
        {"16:", "JPGVideoAspect: \"16:\" is not an aspect ratio (N:M or a decimal)."},
        {"1.", "JPGVideoAspect: \"1.\" is not an aspect ratio (N:M or a decimal)."},
        {"auto", "JPGVideoAspect: \"auto\" is not an aspect ratio (N:M or a decimal)."},
        {"256:1", "JPGVideoAspect: \"256:1\" is not an aspect ratio the engine can write; it "
                  "takes 1:255 to 255:1."},
        {"1:256", "JPGVideoAspect: \"1:256\" is not an aspect ratio the engine can write; it "
                  "takes 1:255 to 255:1."},
        {"16:0", "JPGVideoAspect: \"16:0\" is not an aspect ratio the engine can write; it "
                 "takes 1:255 to 255:1."},
        {"0", "JPGVideoAspect: \"0\" is not an aspect ratio the engine can write; it "
              "takes 1:255 to 255:1."},
        // Terms beyond what the engine reads as whole numbers.
        {"99999999999:99999999999", "JPGVideoAspect: \"99999999999:99999999999\" is not an "
                                    "aspect ratio the engine can write; it takes 1:255 to 255:1."},
        // A pasted run of digits is named, not echoed whole.
        {digits, "JPGVideoAspect: \"" + digits.first(40) +
                     "...\" is not an aspect ratio the engine can write; it takes 1:255 to "
                     "255:1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspect.left(50).toStdString());
        // Each aspect goes into format 710, whose settings prefix "JPG" begins every message; the
        // trace is cut to 50 characters so the long case stays readable.
        EXPECT_EQ(Verdict(catalog, 710, &FormatParameters::VideoAspect, c.aspect), c.message);
    }
}

TEST(SettingRangesTest, QualitiesLieInTheRangeOfTheCodecThatUsesThem) {
    const FormatCatalog catalog;
    const int jpg = 710;     // mjpeg, qualities 2 to 31
    const int h264 = 80;     // libx264, 0 to 51
    const int vorbis = 1180; // libvorbis, qualities 0 to 10
    // -99999 lies below mjpeg's best quality of 2, and 32 lies above its worst of 31; both are
    // refused while VBR is on.
    EXPECT_EQ(
        Verdict(catalog, jpg, &FormatParameters::VideoVBRQuality, -99999),
        "JPGVideoVBRQuality: -99999 is not a quality of the mjpeg codec, which takes 2 to 31.");
    EXPECT_EQ(Verdict(catalog, jpg, &FormatParameters::VideoVBRQuality, 32),
              "JPGVideoVBRQuality: 32 is not a quality of the mjpeg codec, which takes 2 to 31.");
    // The range comes from the codec the format uses, so 52 fails for libx264, whose range ends at
    // 51.
    EXPECT_EQ(
        Verdict(catalog, h264, &FormatParameters::VideoVBRQuality, 52),
        "H264VideoVBRQuality: 52 is not a quality of the libx264 codec, which takes 0 to 51.");
    // -1 is no quality stored: the bit rate is used.
    EXPECT_EQ(Verdict(catalog, h264, &FormatParameters::VideoVBRQuality, -1), "");
    // A quality the run does not use, beside a chosen bit rate, stands.
    EXPECT_EQ(Verdict(catalog, h264, &FormatParameters::VideoVBRQuality, 99, false), "");
    EXPECT_EQ(
        Verdict(catalog, vorbis, &FormatParameters::AudioVBRQuality, 11),
        "OGGAudioVBRQuality: 11 is not a quality of the libvorbis codec, which takes 0 to 10.");
    // A compression level is taken to the nearest its codec lists.
    EXPECT_EQ(Verdict(catalog, 1090, &FormatParameters::AudioCompressionLevel, 99), "");
}

TEST(SettingRangesTest, SizesRatesAndChannelsLieWithinWhatTheEngineTakes) {
    const FormatCatalog catalog;
    // Format 110's prefix "MP4" starts each message below.
    const int mp4 = 110;
    const struct {
        int FormatParameters::*member;
        int value;
        QString message;
    } cases[] = {
        {&FormatParameters::VideoWidth, 32766, ""},
        {&FormatParameters::VideoWidth, 32768,
         "MP4VideoWidth: 32768 is outside what it takes, 0 to 32766."},
        {&FormatParameters::VideoHeight, -2,
         "MP4VideoHeight: -2 is outside what it takes, 0 to 32766."},
        {&FormatParameters::VideoBitRate, -1000,
         "MP4VideoBitRate: -1000 is outside what it takes, 0 to 2147483647."},
        {&FormatParameters::AudioBitRate, -1,
         "MP4AudioBitRate: -1 is outside what it takes, 0 to 2147483647."},
        {&FormatParameters::AudioSampleRate, -44100,
         "MP4AudioSampleRate: -44100 is outside what it takes, 0 to 2147483647."},
        {&FormatParameters::AudioChannels, -3,
         "MP4AudioChannels: -3 is outside what it takes, 0 to 8."},
        {&FormatParameters::AudioChannels, 8, ""},
        {&FormatParameters::AudioVolume, 5,
         "MP4AudioVolume: 5 is outside what it takes, 10 to 3000."},
    };
    // Each row changes one int field through its member pointer. At the edges, a width of 32766
    // passes while 32768 fails, and 8 channels pass while -3 fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Verdict(catalog, mp4, c.member, c.value), c.message);
    }
    // 1001 is above the ceiling of 1000, and the message prints it without decimals.
    EXPECT_EQ(Verdict(catalog, mp4, &FormatParameters::VideoFrameRate, 1001.0),
              "MP4VideoFrameRate: 1001 is outside what it takes, 0.01 to 1000.");
    // A negative frame rate passes: a rate that is not above 0 means the source's own rate.
    EXPECT_EQ(Verdict(catalog, mp4, &FormatParameters::VideoFrameRate, -5.0), ""); // the source's
}

} // namespace
