#include "app/format_catalog.h"
#include "engine/engine_encoders.h"
#include "engine/format_availability.h"

#include <QByteArray>
#include <QSet>
#include <cstddef>
#include <cstdint>

// The engine's "-encoders" list, each line read as the program reads it, then
// the formats fitted to what it names: each keeps codecs it offers, and a
// second fitting changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray listing(reinterpret_cast<const char*>(data), qsizetype(size));
    QSet<QString> encoders;
    for (const QByteArray& line : listing.split('\n')) {
        if (const QString name = EncoderOfListingLine(line); !name.isEmpty())
            encoders.insert(name);
    }
    // Built once, and brought back to the defaults for each input: a catalogue
    // per input would be most of the time spent.
    static const FormatCatalog defaults;
    static FormatCatalog catalog;
    catalog.CopyParametersFrom(defaults);
    FitFormatsToEngine(catalog, encoders);
    static FormatCatalog again;
    again.CopyParametersFrom(catalog);
    FitFormatsToEngine(again, encoders);
    for (std::size_t i = 0; i < catalog.formats().size(); ++i) {
        const OutputFormat& format = *catalog.formats()[i];
        if ((!format.VideoCodec.isEmpty() && format.HasVideoCodecs() &&
             !format.FindVideoCodec(format.VideoCodec)) ||
            (!format.AudioCodec.isEmpty() && format.HasAudioCodecs() &&
             !format.FindAudioCodec(format.AudioCodec)) ||
            !(static_cast<const FormatParameters&>(format) == *again.formats()[i]) ||
            format.unavailableBecause != again.formats()[i]->unavailableBecause)
            __builtin_trap();
    }
    return 0;
}
