// Writes the seed inputs of the fuzz targets that are built from this
// repository's own fixtures into the corpus folder given (tests/fuzz/corpus);
// make_corpus.sh adds those the engine writes.
#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "fuzz_disc.h"
#include "support/dwvw_writer.h"
#include "support/shell_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The corpus root from the command line. main sets it before the first Seed call, and Seed writes
// every seed under it.
QDir g_corpus;

// Writes one seed as corpus/target/name and makes the target's folder first. A failed write ends
// the program with status 1, so a short corpus does not pass unnoticed.
void Seed(const char* target, const char* name, const QByteArray& bytes) {
    g_corpus.mkpath(QString::fromLatin1(target));
    if (!WriteFile(g_corpus.filePath(QStringLiteral("%1/%2").arg(target, name)), bytes)) {
        std::fprintf(stderr, "cannot write %s/%s\n", target, name);
        std::exit(1);
    }
}

// Interleaved samples of a sine at 80% of the largest value the bit depth holds, with each channel
// shifted by its index in radians. For example, 16 bits gives a peak of 32767, so samples stay
// within ±26213. The phase steps by 0.05 per sample, not per frame.
std::vector<std::int32_t> Tone(int frames, int channels, int bits) {
    std::vector<std::int32_t> samples;
    const double peak = std::ldexp(1.0, bits - 1) - 1;
    for (int i = 0; i < frames * channels; ++i)
        samples.push_back(std::int32_t(peak * 0.8 * std::sin(i * 0.05 + (i % channels))));
    return samples;
}

// The header is zeros: 511 bytes for layout 12 and 4095 for any other layout. It holds the text at
// offset 6, the layout at 15, the length at 24 and the codec at 26, and the payload follows it.
// main passes codec 3 for the g726 seed and 0 for the acelp ones.
QByteArray VoiceFile(int codec, int layout, const QByteArray& payload) {
    QByteArray bytes(layout == 12 ? 511 : 4095, '\0');
    bytes.replace(6, 9, "_VOC_File");
    bytes[15] = char(layout);
    bytes[24] = 3; // seconds
    bytes[26] = char(codec);
    return bytes + payload;
}

// count frames of size bytes, filled from a pattern that repeats every 256 bytes (11, 48, 85, …).
// It holds one zero in each 256, so no 40- or 7-byte frame is all zeros.
QByteArray Frames(int count, int size) {
    QByteArray bytes;
    for (int i = 0; i < count * size; ++i)
        bytes.append(char((i * 37 + 11) & 0xFF));
    return bytes;
}

// The track files of the disc the target reads, and one of another disc.
void CdaSeeds() {
    // The image is built in a folder that goes away when this function returns; only its .cda
    // files are copied into the corpus.
    QTemporaryDir disc;
    QString error;
    if (!MakeCdImage(disc.path(), FuzzDiscTracks(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::exit(1);
    }
    for (const QString& track : QDir(disc.path()).entryList({QStringLiteral("*.cda")})) {
        QFile file(disc.filePath(track));
        if (!file.open(QIODevice::ReadOnly))
            std::exit(1);
        Seed("cda_track", qPrintable(track), file.readAll());
    }
    // A record of track 12, which this three-track disc lacks, so the case where the image beside
    // it holds no such track is seeded too.
    Seed("cda_track", "Track12.cda", CdaRecord(12, 183000, 22050));
}

void SettingsSeeds() {
    QTemporaryDir configHome;
    // The settings are saved under a temporary config home. The first seed is then what the store
    // itself writes, and the user's own file is not touched.
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    {
        ConvertSettings settings;
        FormatCatalog catalog;
        SettingsStore store;
        store.SaveSettings(kSettingsOptions | kSettingsGeneralState, settings, catalog);
        store.SaveCustomFormats(
            {{QStringLiteral("Pictures"), {710, 755}}, {QStringLiteral("Phone, small"), {1, 3}}});
        QStringList recent;
        store.AddRecentEntry(QString::fromLatin1(kRecentOutputFolders), QStringLiteral("/home/a/b"),
                             &recent);
        recent.clear();
        store.AddRecentEntry(QString::fromLatin1(kRecentFilterExts), QStringLiteral("*.mp4;*.avi"),
                             &recent);
    }
    QFile saved(configHome.filePath(QStringLiteral("Quillmore 3/Quillmore.conf")));
    if (!saved.open(QIODevice::ReadOnly))
        std::exit(1);
    Seed("settings_file", "saved.conf", saved.readAll());
    // Hand-written values of forms the saved file does not show: a quoted number, a stored
    // variant, an exponent, a negative format and an empty recent entry.
    Seed("settings_file", "hand_edited.conf",
         "[CustomOutFormats]\nCOF1FIDs=710,755,\nCOF1Name=Stills\n"
         "[Options]\nConversionThreads=\"4\"\nH264VideoBitRate=@Variant(\\0\\0\\0\\x2)\n"
         "SkipLength=1e9\nOutputFormat=-1\n[OutputFolder]\n0=/x\n1=\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exactly one argument, the corpus folder, is taken; anything else exits with status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    g_corpus.setPath(QString::fromLocal8Bit(argv[1]));

    Seed("shortcut", "local.lnk", ShellLink{QStringLiteral("/media/clip.mp4")}.Bytes());
    Seed("shortcut", "unicode_items.lnk",
         ShellLink{QStringLiteral("/home/ü/film.mkv"), true, QByteArray(24, '\x11'), "part"}
             .Bytes());

    CdaSeeds();

    Seed("aiff_dwvw", "mono16.aifc", DwvwAifcFile(Tone(300, 1, 16), 16, 1, 8000));
    Seed("aiff_dwvw", "stereo12.aifc", DwvwAifcFile(Tone(200, 2, 12), 12, 2, 44100));
    Seed("aiff_dwvw", "mono24.aifc", DwvwAifcFile(Tone(150, 1, 24), 24, 1, 48000));

    // Both codecs, both header layouts, a gap block after a zero frame.
    QByteArray gap(40, '\0');
    qToLittleEndian<qint32>(80, gap.data());
    Seed("voice_file", "g726.voc",
         VoiceFile(3, 12, Frames(6, 40) + QByteArray(40, '\0') + gap + Frames(3, 40)));
    Seed("voice_file", "acelp.voc", VoiceFile(0, 12, Frames(40, 7)));
    Seed("voice_file", "acelp_long_header.voc", VoiceFile(0, 0, Frames(10, 7)));

    SettingsSeeds();
    return 0;
}
