/*
 * Checks the static codec tables and the rule that picks a codec's rate mode. The first test looks
 * every video and audio entry up by its own key and expects that very entry back, then expects
 * near-miss texts to find nothing. The second test writes a stored VBR switch and quality into
 * FormatParameters and compares both the mode chosen for a codec and whether the codec offers a
 * choice at all.
 */
#include "app/output_format.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The key is the name alone, or "name/variant" when the entry has a variant; for example, name
// "aac" with variant "stereo" gives "aac/stereo".
template <typename Codec> std::string KeyOf(const Codec& codec) {
    return codec.variant ? std::string(codec.name) + '/' + codec.variant : codec.name;
}

// The catalogue names its codecs by key; two entries with one key would make
// one of them unreachable.
TEST(CodecTablesTest, EveryEntryIsFoundByItsOwnKeyAndNoOtherTextFindsOne) {
    // Pointers are compared, not names, so the lookup must return this very entry; a second entry
    // with the same key would fail here.
    for (const VideoCodecInfo& codec : kVideoCodecs)
        EXPECT_EQ(FindVideoCodecEntry(KeyOf(codec)), &codec) << KeyOf(codec);
    for (const AudioCodecInfo& codec : kAudioCodecs)
        EXPECT_EQ(FindAudioCodecEntry(KeyOf(codec)), &codec) << KeyOf(codec);

    EXPECT_EQ(FindAudioCodecEntry("aac/stereo")->channelMask, 3u);
    EXPECT_EQ(FindVideoCodecEntry("mpeg2video/dvd")->sizes[0].width, -1);
    // Wrong case, a lone slash at either end, an unknown variant, a bare variant and the empty
    // text must all miss; "AAC" missing shows the lookup is case-sensitive.
    for (const char* key : {"libx246", "AAC", "aac/", "aac/mono", "/stereo", "", "stereo"}) {
        EXPECT_EQ(FindVideoCodecEntry(key), nullptr) << key;
        EXPECT_EQ(FindAudioCodecEntry(key), nullptr) << key;
    }
}

// The Video and Audio page and both command builders take a codec's rate mode
// from this one rule.
TEST(RateModeTest, TheStoredChoiceWhereTheCodecOffersBothElseWhatItOffers) {
    const struct {
        const char* key;
        bool audio;
        int vbrEnabled;
        int quality;
        RateMode expected;
        bool choice;
    } cases[] = {
        {"libx264", false, 1, 26, RateMode::Quality, true},
        {"libx264", false, 0, 26, RateMode::BitRate, true},
        {"libx264", false, 1, -1, RateMode::BitRate, true}, // no quality stored
        {"mjpeg/picture", false, 0, 2, RateMode::Quality, false},
        {"mjpeg/picture", false, 1, -1, RateMode::None, false},
        {"mpeg1video/vcd", false, 1, 5, RateMode::BitRate, false},
        {"huffyuv", false, 1, 5, RateMode::None, false},
        {"libvorbis", true, 1, 5, RateMode::Quality, true},
        {"libvorbis", true, 0, 5, RateMode::BitRate, true},
        {"aac", true, 1, 5, RateMode::BitRate, false},
        {"flac", true, 1, 5, RateMode::CompressionLevel, false},
        {"pcm_s16le", true, 0, -1, RateMode::None, false},
    };
    // Each row fills either the audio or the video fields. For example, libx264 with VBR on but
    // quality -1 has no quality to use, so it falls back to BitRate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        FormatParameters format;
        RateModes offered;
        RateMode mode;
        if (c.audio) {
            format.AudioVBREnabled = c.vbrEnabled;
            format.AudioVBRQuality = c.quality;
            // The row's key must name an entry, because the result is dereferenced without a
            // check.
            const AudioCodecInfo& codec = *FindAudioCodecEntry(c.key);
            offered = OfferedRateModes(codec);
            mode = format.AudioRateMode(codec);
        } else {
            format.VideoVBREnabled = c.vbrEnabled;
            format.VideoVBRQuality = c.quality;
            const VideoCodecInfo& codec = *FindVideoCodecEntry(c.key);
            offered = OfferedRateModes(codec);
            mode = format.VideoRateMode(codec);
        }
        EXPECT_EQ(mode, c.expected);
        EXPECT_EQ(offered.Choice(), c.choice);
    }
}

} // namespace
