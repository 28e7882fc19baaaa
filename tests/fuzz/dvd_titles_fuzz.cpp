#include "media/dvd_titles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

constexpr qint64 kTitleSize = 1048576; // the smallest first part that makes a title

void WriteFile(const QString& path, QByteArrayView bytes, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file.resize(size)) // sparse: large parts cost nothing
        __builtin_trap();
}

} // namespace

// A DVD folder laid out by the input: the first byte says whether the VOB files
// sit in VIDEO_TS or in the folder chosen and how many title sets there are, one
// byte each then says how many parts the set has and whether its first part is
// large enough to be a title; the rest is the IFO files' content. The whole
// input is read as an IFO file's content too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    QByteArrayView input(data, qsizetype(size));
    // The whole input read as a title set's information file.
    const DvdTitleSetInfo info = ReadTitleSetInfo(input);
    if (info.durationMilliseconds < 0 ||
        (info.displayAspect > 0 && info.displayAspect != 4.0 / 3.0 &&
         info.displayAspect != 16.0 / 9.0))
        __builtin_trap();
    const bool inVideoTs = input[0] & 0x80;
    const int titleSets = std::min<int>(input[0] & 0x7F, 12);
    input = input.sliced(1);
    const QTemporaryDir chosen;
    const QString folder = inVideoTs ? chosen.filePath(QStringLiteral("VIDEO_TS")) : chosen.path();
    QDir().mkpath(folder);
    const QString dvdFolder = folder + u'/';
    for (int set = 1; set <= titleSets && !input.isEmpty(); ++set) {
        const int layout = input[0];
        input = input.sliced(1);
        const qint64 firstSize = layout & 0x10 ? kTitleSize : kTitleSize - 1;
        WriteFile(QStringLiteral("%1VTS_%2_0.IFO").arg(dvdFolder).arg(set, 2, 10, QChar(u'0')),
                  input, input.size());
        for (int part = 1; part <= (layout & 0x0F); ++part)
            WriteFile(DvdPartPath(dvdFolder, set, part), {}, part == 1 ? firstSize : 2048);
    }
    WriteFile(dvdFolder + QStringLiteral("VIDEO_TS.IFO"), input, input.size());

    QString found;
    if (FindDvdFolder(chosen.path(), &found)) {
        int previous = 0;
        for (int set : ScanTitleSets(found)) {
            QFile first(DvdPartPath(found, set, 1));
            // Titles come in order, each a first part large enough.
            if (set <= previous || first.size() < kTitleSize)
                __builtin_trap();
            previous = set;
        }
    }
    return 0;
}
