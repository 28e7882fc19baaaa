/*
 * Checks how FitFormatsToEngine fits a catalogue to the set of encoders an engine reports. Codecs
 * the engine lacks are dropped or give way to another codec of the format. A format left with
 * nothing it can write gets a reason naming the lacking encoders. An empty encoder set leaves
 * every format as it was. EveryEncoder builds a full set from the catalogue itself, and each case
 * removes names from that set before fitting a fresh catalogue. A further test checks that
 * CopyParametersFrom carries the fitted codec lists and reasons into a catalogue that was never
 * fitted.
 */
#include "engine/format_availability.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every codec any format offers, as a full engine's encoders.
QSet<QString> EveryEncoder(const FormatCatalog& catalog) {
    // Seeded with libx264 and then filled from the catalogue, so the set holds libx264 whatever
    // the formats' codec lists name.
    QSet<QString> encoders{"libx264"};
    for (const auto& format : catalog.formats()) {
        for (const VideoCodecInfo* codec : format->videoCodecs)
            encoders.insert(codec->name);
        for (const AudioCodecInfo* codec : format->audioCodecs)
            encoders.insert(codec->name);
    }
    return encoders;
}

// Table-driven: each row fits a fresh catalogue to a full set minus its lacking encoders, then
// checks one format's availability and the codecs it holds afterwards.
TEST(FormatAvailabilityTest, LackedCodecsGiveWayAndFormatsWithoutAnyAreUnavailable) {
    struct Case {
        const char* what;
        QStringList lacking; // encoders the engine has not
        const char* format;
        bool available;
        // An empty string means the fitted format names no video codec.
        const char* videoCodec; // after fitting
        const char* audioCodec;
    };
    // Example from the rows: without the AMR encoders, 3gp keeps h263 and its audio gives way from
    // libopencore_amrnb to aac, while amr has nothing else to write and stays holding
    // libopencore_amrnb but becomes unavailable.
    const Case cases[] = {
        {"a full engine", {}, "3gp", true, "h263", "libopencore_amrnb"},
        {"Debian's engine", {"libopencore_amrnb", "libvo_amrwbenc"}, "3gp", true, "h263", "aac"},
        {"Debian's engine", {"libopencore_amrnb", "libvo_amrwbenc"}, "3g2", true, "h263", "aac"},
        {"Debian's engine",
         {"libopencore_amrnb", "libvo_amrwbenc"},
         "amr",
         false,
         "",
         "libopencore_amrnb"},
        {"Debian's engine", {"libopencore_amrnb", "libvo_amrwbenc"}, "wav", true, "", "pcm_s16le"},
        // The H.264 profiles are x264's.
        {"no x264", {"libx264"}, "mp4-h264", false, "libx264", "aac"},
        {"no x264", {"libx264"}, "iphone", true, "mpeg4", "aac"},
        {"no x264", {"libx264"}, "mkv", true, "libschroedinger", "libvorbis"},
        {"no Vorbis", {"libvorbis"}, "ogg-optimized", false, "libtheora", "libvorbis"},
        {"no Vorbis", {"libvorbis"}, "ogg", true, "", "flac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.what, c.format).toStdString());
        // A new catalogue per row, so one row's fitting cannot change the formats another row
        // looks at.
        FormatCatalog catalog;
        QSet<QString> encoders = EveryEncoder(catalog);
        for (const QString& name : c.lacking)
            encoders.remove(name);
        FitFormatsToEngine(catalog, encoders);
        // Every format name in the table must exist in the catalogue, since the lookup is
        // dereferenced at once.
        const OutputFormat& format = *catalog.FindByName(c.format);
        EXPECT_EQ(format.unavailableBecause.isEmpty(), c.available)
            << format.unavailableBecause.toStdString();
        EXPECT_EQ(format.VideoCodec.toStdString(), c.videoCodec);
        EXPECT_EQ(format.AudioCodec.toStdString(), c.audioCodec);
        // The reason names each lacking encoder exactly when the format is unavailable; an
        // available format has an empty reason, which names nothing.
        for (const QString& name : c.lacking) {
            EXPECT_EQ(format.unavailableBecause.contains(name), !c.available)
                << format.unavailableBecause.toStdString();
        }
        // What the Options offer of a format the engine can write, it has.
        if (c.available) {
            // For a writable format, neither codec list may still offer an encoder of the row's
            // lacking list.
            for (const AudioCodecInfo* codec : format.audioCodecs)
                EXPECT_FALSE(c.lacking.contains(QLatin1String(codec->name))) << codec->name;
            for (const VideoCodecInfo* codec : format.videoCodecs)
                EXPECT_FALSE(c.lacking.contains(QLatin1String(codec->name))) << codec->name;
        }
    }
}

// The Options edit a copy of the catalogue: it offers what the fitted one
// offers, no codec the engine lacks.
TEST(FormatAvailabilityTest, ACopyOffersWhatTheFittedCatalogueOffers) {
    FormatCatalog fitted;
    QSet<QString> encoders = EveryEncoder(fitted);
    encoders.remove("libopencore_amrnb");
    encoders.remove("libvo_amrwbenc");
    FitFormatsToEngine(fitted, encoders);
    // The copy is never fitted itself, so any codec it lacks and any reason it holds must come
    // through CopyParametersFrom.
    FormatCatalog copy;
    copy.CopyParametersFrom(fitted);
    for (const char* name : {"mov", "amr", "3gp"}) {
        SCOPED_TRACE(name);
        const OutputFormat& format = *copy.FindByName(name);
        EXPECT_EQ(format.audioCodecs, fitted.FindByName(name)->audioCodecs);
        EXPECT_EQ(format.unavailableBecause, fitted.FindByName(name)->unavailableBecause);
    }
    // No AMR encoder can be found in the copy's mov audio list.
    EXPECT_EQ(copy.FindByName("mov")->FindAudioCodec("libopencore_amrnb"), nullptr);
}

// An engine that lists nothing (it could not be started) tells nothing missing.
TEST(FormatAvailabilityTest, NothingIsUnavailableWhenNothingIsKnown) {
    // An empty set stands for an engine that could not be started, so fitting must keep every
    // field of every format.
    FormatCatalog catalog;
    const FormatCatalog untouched;
    FitFormatsToEngine(catalog, {});
    // Formats are paired by index, which relies on two catalogues listing their formats in the
    // same order.
    for (std::size_t i = 0; i < catalog.formats().size(); ++i)
        EXPECT_EQ(*catalog.formats()[i], *untouched.formats()[i])
            << catalog.formats()[i]->name.toStdString();
}

} // namespace
