/*
 * Finds the video title sets of a DVD folder, probes each into a source list item, and later joins
 * a title's VOB parts into one temporary file so it can be converted. ProbeDvdFolder locates the
 * folder and scans its title sets. It probes the first part of each with the engine, then corrects
 * the duration and aspect from the title set's IFO file. AddProbedDvd appends the probed titles to
 * the list, skipping those already listed and reporting failures. StageDvdTitle later counts a
 * title's parts, checks free space and copies them in order, reporting progress and honouring a
 * cancel.
 */
#include "media/dvd_titles.h"

#include "engine/tool_paths.h"
#include "media/media_probe.h"
#include "media/source_list_model.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <QtEndian>
#include <array>
#include <memory>

namespace {

constexpr int kHighestTitleSet = 99;
constexpr qint64 kSmallestFirstPart = 1048576;
constexpr int kMostParts = 9;
// EnoughFreeSpace requires this much free space beyond the joined file's size.
constexpr qint64 kFreeSpaceReserve = 104857600;
constexpr qint64 kCopyBlock = 4096;

// Where a title set's information file keeps what is read of it.
constexpr qint64 kSectorSize = 2048;
constexpr qint64 kProgramChainTableSector = 0xCC;
constexpr qint64 kVideoAttributes = 0x200;
constexpr qint64 kCellCount = 0x03;
constexpr qint64 kCellTableOffset = 0xE8;
constexpr qint64 kCellEntrySize = 24;
constexpr qint64 kCellTime = 4;
constexpr qint64 kCellFirstSector = 8;
// Real information files are a few hundred KiB; this bounds what a damaged
// one can make the reader visit.
constexpr qint64 kLargestInfoFile = 8 << 20;
// Caps the cells TitleSetMilliseconds reads over all chains, so a damaged table cannot make it
// loop for long.
constexpr int kMostCellsVisited = 1 << 16;

struct Parts {
    int count = 0;
    qint64 bytes = 0;
};

// Counts parts 1, 2, ... while each exists, stopping at the first missing one or after kMostParts.
// The bytes are their total, used both for the free-space check and as the progress total.
Parts CountParts(const QString& dvdFolder, int titleSet) {
    Parts parts;
    qint64 size = 0;
    while (parts.count < kMostParts &&
           platform::GetFileSize(DvdPartPath(dvdFolder, titleSet, parts.count + 1), &size)) {
        ++parts.count;
        parts.bytes += size;
    }
    return parts;
}

// Appends one part to the joined file; a read that fails ends the part.
StageOutcome CopyPart(const QString& partPath, QFile& joined, qint64* copied, qint64 total,
                      QString* message, const StageProgress& progress) {
    QFile part(partPath);
    if (!part.open(QIODevice::ReadOnly)) {
        *message = QCoreApplication::translate("DvdTitles", "Failed to open file %1")
                       .arg(QFileInfo(partPath).fileName());
        return StageOutcome::Failed;
    }
    std::array<char, kCopyBlock> block;
    qint64 bytes = 0;
    while ((bytes = part.read(block.data(), kCopyBlock)) > 0) {
        if (joined.write(block.data(), bytes) != bytes) {
            *message = joined.errorString();
            return StageOutcome::Failed;
        }
        *copied += bytes;
        // copied runs across all parts, so progress covers the whole title instead of restarting
        // with each part; a false return from ReportStageProgress ends the copy as Cancelled.
        if (!ReportStageProgress(static_cast<quint64>(*copied), static_cast<quint64>(total),
                                 progress)) {
            *message = QCoreApplication::translate("DvdTitles", "Cancelled");
            return StageOutcome::Cancelled;
        }
    }
    return StageOutcome::Staged;
}

std::optional<quint32> Read32(QByteArrayView bytes, qint64 at) {
    // Checked against the buffer's end, so a damaged offset yields nullopt instead of a read past
    // the data; values are big-endian.
    if (at < 0 || at + 4 > bytes.size())
        return std::nullopt;
    return qFromBigEndian<quint32>(bytes.data() + at);
}

std::optional<quint16> Read16(QByteArrayView bytes, qint64 at) {
    if (at < 0 || at + 2 > bytes.size())
        return std::nullopt;
    return qFromBigEndian<quint16>(bytes.data() + at);
}

// Two decimal digits, packed one per nibble: 0x59 gives 59; a nibble above 9 gives -1.
int FromBcd(quint8 value) {
    return (value >> 4) <= 9 && (value & 15) <= 9 ? (value >> 4) * 10 + (value & 15) : -1;
}

// A cell's playing time: hours, minutes, seconds and frames in BCD, the top
// two bits of the frames naming their rate (25 or 30 a second). -1 when the
// bytes are no such time.
qint64 PlayingMilliseconds(quint32 time) {
    const int hours = FromBcd(quint8(time >> 24));
    const int minutes = FromBcd(quint8(time >> 16));
    const int seconds = FromBcd(quint8(time >> 8));
    // Only the low six bits of the frames byte are BCD. For example, 0x01023045 gives 1 h 2 min 30
    // s and a frames byte of 0x45, that is 5 frames at rate code 1 (25 a second), so 3750200 ms.
    const int frames = FromBcd(quint8(time & 0x3F));
    const int rateCode = int(time >> 6) & 3;
    // Rate codes 0 and 2 leave the rate at 0: the frames are then not checked against it and add
    // nothing.
    const int rate = rateCode == 1 ? 25 : rateCode == 3 ? 30 : 0;
    if (hours < 0 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || frames < 0 ||
        (rate > 0 && frames >= rate))
        return -1;
    return ((hours * 60LL + minutes) * 60 + seconds) * 1000 + (rate > 0 ? frames * 1000 / rate : 0);
}

// The sum of the cells' playing times, each cell (known by its first sector)
// counted once however many program chains play it; 0 when unknown.
qint64 TitleSetMilliseconds(QByteArrayView ifo) {
    const std::optional<quint32> tableSector = Read32(ifo, kProgramChainTableSector);
    if (!tableSector)
        return 0;
    // The table's sector number is multiplied out to a byte offset within the file.
    const qint64 table = qint64(*tableSector) * kSectorSize;
    const std::optional<quint16> chains = Read16(ifo, table);
    if (!chains)
        return 0;
    QSet<quint32> cellsSeen;
    qint64 total = 0;
    int visited = 0;
    for (int chain = 0; chain < *chains; ++chain) {
        // Each chain has an 8-byte entry after the table's 8-byte header; the entry's last four
        // bytes hold the chain's offset from the table.
        const std::optional<quint32> chainOffset = Read32(ifo, table + 8 + 8 * chain + 4);
        if (!chainOffset)
            return 0;
        const qint64 pgc = table + *chainOffset;
        const std::optional<quint16> cellTable = Read16(ifo, pgc + kCellTableOffset);
        // Any field outside the bytes read makes the whole duration unknown (0), not a partial
        // sum.
        if (!cellTable || pgc + kCellCount >= ifo.size())
            return 0;
        const int cells = quint8(ifo[pgc + kCellCount]);
        for (int cell = 0; cell < cells; ++cell) {
            const qint64 entry = pgc + *cellTable + cell * kCellEntrySize;
            const std::optional<quint32> time = Read32(ifo, entry + kCellTime);
            const std::optional<quint32> firstSector = Read32(ifo, entry + kCellFirstSector);
            if (!time || !firstSector || ++visited > kMostCellsVisited)
                return 0;
            const qint64 milliseconds = PlayingMilliseconds(*time);
            if (milliseconds < 0)
                return 0;
            if (!cellsSeen.contains(*firstSector)) {
                cellsSeen.insert(*firstSector);
                total += milliseconds;
            }
        }
    }
    return total;
}

StageOutcome JoinParts(const SourceItem& item, const Parts& parts, QFile& joined, QString* message,
                       const StageProgress& progress) {
    qint64 copied = 0;
    for (int k = 1; k <= parts.count; ++k) {
        const StageOutcome outcome = CopyPart(DvdPartPath(item.dvdFolder, item.titleSet, k), joined,
                                              &copied, parts.bytes, message, progress);
        if (outcome != StageOutcome::Staged)
            return outcome;
    }
    if (!joined.flush()) {
        *message = joined.errorString();
        return StageOutcome::Failed;
    }
    return StageOutcome::Staged;
}

} // namespace

// Title set 3, part 2 in "/d/VIDEO_TS/" gives "/d/VIDEO_TS/VTS_03_2.VOB"; the folder must already
// end with a slash, as FindDvdFolder's results do.
QString DvdPartPath(const QString& dvdFolder, int titleSet, int part) {
    // Joined, not formatted: a folder's name may hold "%1".
    return dvdFolder + QStringLiteral("VTS_%1_%2.VOB").arg(titleSet, 2, 10, QChar(u'0')).arg(part);
}

QString DvdTitleSetInfoPath(const QString& dvdFolder, int titleSet) {
    return dvdFolder + QStringLiteral("VTS_%1_0.IFO").arg(titleSet, 2, 10, QChar(u'0'));
}

DvdTitleSetInfo ReadTitleSetInfo(QByteArrayView ifo) {
    DvdTitleSetInfo info;
    // Without the signature, info is returned as constructed.
    if (!ifo.startsWith("DVDVIDEO-VTS"))
        return info;
    info.durationMilliseconds = TitleSetMilliseconds(ifo);
    if (kVideoAttributes < ifo.size()) {
        // Uses bits 2 and 3 of the video attributes byte: 0 means 4:3 and 3 means 16:9, while
        // other codes leave the aspect as it was.
        const int aspectCode = (quint8(ifo[kVideoAttributes]) >> 2) & 3;
        if (aspectCode == 0)
            info.displayAspect = 4.0 / 3.0;
        else if (aspectCode == 3)
            info.displayAspect = 16.0 / 9.0;
    }
    return info;
}

QString DvdTitleNamingPath(const SourceItem& item) {
    // Built from titleNumber, not titleSet, so it follows the numbering the list shows, as in
    // "DVD_Title_2.vob" in the DVD folder.
    return item.dvdFolder + QStringLiteral("DVD_Title_%1.vob").arg(item.titleNumber);
}

bool FindDvdFolder(const QString& chosen, QString* dvdFolder) {
    QString folder = QDir(chosen).absolutePath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The VIDEO_TS folder below the chosen one is tried first, so choosing either a disc's root or
    // its VIDEO_TS folder works. A folder counts only when its VTS_01_1.VOB is a file.
    for (const QString& candidate : {folder + QStringLiteral("VIDEO_TS/"), folder}) {
        if (QFileInfo(DvdPartPath(candidate, 1, 1)).isFile()) {
            *dvdFolder = candidate;
            return true;
        }
    }
    return false;
}

std::vector<int> ScanTitleSets(const QString& dvdFolder) {
    std::vector<int> titleSets;
    qint64 size = 0;
    // Stops at the first title set whose first part is missing; a set that is present but smaller
    // than kSmallestFirstPart is skipped, and the scan goes on.
    for (int titleSet = 1; titleSet <= kHighestTitleSet; ++titleSet) {
        if (!platform::GetFileSize(DvdPartPath(dvdFolder, titleSet, 1), &size))
            break;
        if (size >= kSmallestFirstPart)
            titleSets.push_back(titleSet);
    }
    return titleSets;
}

ProbedDvd ProbeDvdFolder(const QString& chosen, const ToolPaths& tools) {
    ProbedDvd dvd;
    dvd.chosen = chosen;
    if (!FindDvdFolder(chosen, &dvd.dvdFolder))
        return dvd;
    for (int titleSet : ScanTitleSets(dvd.dvdFolder)) {
        SourceItem item;
        item.kind = KindDvdTitle;
        item.titleSet = titleSet;
        // Numbered by position among all the sets found, failed ones included, so the numbers
        // match those AddProbedDvd counts.
        item.titleNumber = static_cast<int>(dvd.titles.size()) + 1;
        item.dvdFolder = dvd.dvdFolder;
        item.needsStaging = true;
        if (!ProbeWithEngine(item, DvdPartPath(dvd.dvdFolder, titleSet, 1), {}, tools)) {
            // An empty entry keeps the failed title's place, so AddProbedDvd's warning can report
            // its number.
            dvd.titles.emplace_back();
            continue;
        }
        // The probe sees the first part only: its length is not the title's. A
        // player shows the title in the aspect the disc states for it.
        QFile infoFile(DvdTitleSetInfoPath(dvd.dvdFolder, titleSet));
        const DvdTitleSetInfo info = infoFile.open(QIODevice::ReadOnly)
                                         ? ReadTitleSetInfo(infoFile.read(kLargestInfoFile))
                                         : DvdTitleSetInfo();
        item.durationMilliseconds = info.durationMilliseconds;
        // Seconds are truncated: 3750200 ms gives 3750.
        item.duration = static_cast<unsigned>(info.durationMilliseconds / 1000);
        if (info.displayAspect > 0)
            item.displayAspect = info.displayAspect;
        item.path = QCoreApplication::translate("DvdTitles", "DVD Title %1").arg(item.titleNumber);
        dvd.titles.emplace_back(std::move(item));
    }
    return dvd;
}

bool AddProbedDvd(SourceListModel& list, const ProbedDvd& dvd, int requestAudioIndex,
                  QString* warning) {
    if (dvd.dvdFolder.isEmpty()) {
        *warning = QCoreApplication::translate("DvdTitles",
                                               "Quillmore doesn't find any DVD video files at %1.")
                       .arg(dvd.chosen);
        return false;
    }
    QString failed;
    // Counts every entry, failed or not, matching the titleNumber given during probing.
    int titleNumber = 0;
    for (const std::optional<SourceItem>& title : dvd.titles) {
        ++titleNumber;
        if (!title) {
            failed +=
                QCoreApplication::translate("DvdTitles", "DVD Title %1").arg(titleNumber) + u'\n';
            continue;
        }
        const QString key = SourcePathMap::DvdTitleKey(dvd.dvdFolder, title->titleSet);
        // A title already in the list under its folder and title set key is skipped quietly; it
        // neither fails nor warns.
        if (!list.paths().Contains(key))
            list.AppendSourceRow(std::make_unique<SourceItem>(*title), requestAudioIndex, key);
    }
    // Returns true when every title was probed, even if some were already listed and nothing was
    // added.
    if (failed.isEmpty())
        return true;
    *warning =
        QCoreApplication::translate("DvdTitles", "Failed to load the following DVD Titles.\n\n") +
        failed;
    return false;
}

bool AddDvdFolder(SourceListModel& list, const QString& chosen, const ToolPaths& tools,
                  int requestAudioIndex, QString* warning) {
    return AddProbedDvd(list, ProbeDvdFolder(chosen, tools), requestAudioIndex, warning);
}

QString FormatByteSize(qint64 bytes) {
    const double n = static_cast<double>(bytes);
    // Each unit takes over once the count in the smaller one reaches 1000: 1000 bytes gives "1.0
    // KB", and 1500000 bytes gives "1.43 MB".
    if (bytes < 1000)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < 1024000)
        return QString::asprintf("%.1f KB", n / 1024);
    if (bytes < 1048576000)
        return QString::asprintf("%.2f MB", n / (1 << 20));
    if (bytes < 1073741824000)
        return QString::asprintf("%.2f GB", n / (1 << 30));
    return QString::asprintf("%.2f TB", n / (qint64{1} << 40));
}

bool EnoughFreeSpace(qint64 partsSize, qint64 freeBytes, const QString& mountPoint,
                     QString* message) {
    // needed is the size of the parts plus kFreeSpaceReserve, and the message shows that sum, not
    // just the size of the parts.
    const qint64 needed = partsSize + kFreeSpaceReserve;
    if (needed <= freeBytes)
        return true;
    *message =
        QCoreApplication::translate("DvdTitles", "%1 free space is required for converting. "
                                                 "There isn't enough free space on drive %2.")
            .arg(FormatByteSize(needed), mountPoint);
    return false;
}

StageOutcome StageDvdTitle(const SourceItem& item, QString* stagedFile, QString* message,
                           const StageProgress& progress) {
    stagedFile->clear();
    const Parts parts = CountParts(item.dvdFolder, item.titleSet);
    // No parts, or parts that are all empty, leave nothing to join.
    if (parts.count == 0 || parts.bytes == 0) {
        *message = QCoreApplication::translate("DvdTitles", "Failed to load from DVD");
        return StageOutcome::Failed;
    }
    const QString name = platform::TemporaryFileName({}, {}, QStringLiteral(".vob"));
    // Nothing is written when the joined file cannot fit; an unknown free space
    // lets the copy try.
    const QStorageInfo storage(QFileInfo(name).absolutePath());
    if (storage.isValid() && storage.isReady() &&
        !EnoughFreeSpace(parts.bytes, storage.bytesAvailable(), storage.rootPath(), message))
        return StageOutcome::Failed;

    QFile joined(name);
    // NewOnly refuses an existing file, so a name taken in the meantime fails instead of being
    // overwritten.
    if (!joined.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *message = QCoreApplication::translate("DvdTitles", "Failed to create temporary file");
        return StageOutcome::Failed;
    }
    const StageOutcome outcome = JoinParts(item, parts, joined, message, progress);
    // A failed or cancelled join removes the partial file, and stagedFile stays empty as cleared
    // above.
    joined.close();
    if (outcome != StageOutcome::Staged) {
        joined.remove();
        return outcome;
    }
    // Progress reaches 100 only on success, and only then does the caller get the file name.
    progress(100);
    *stagedFile = name;
    return outcome;
}
