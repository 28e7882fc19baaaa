#pragma once

#include "media/source_item.h"
#include "media/stage_source.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class SourceListModel;
struct ToolPaths;

// The titles of a DVD-Video folder: one source per title set VTS_nn, probed
// through its first part and joined from all its parts into one temporary VOB
// file before a conversion.

// "VTS_nn_k.VOB" in the DVD folder (which ends in '/').
QString DvdPartPath(const QString& dvdFolder, int titleSet, int part);

// What a DVD title's outputs are named after, as if it were a file of its folder.
QString DvdTitleNamingPath(const SourceItem& item);

// The folder of the VOB files for a folder a person chose: its VIDEO_TS folder,
// or the chosen folder itself, whichever holds VTS_01_1.VOB; it ends in '/'.
// False when neither does.
bool FindDvdFolder(const QString& chosen, QString* dvdFolder);

// The title sets worth adding, in order: from VTS_01 on up to the first missing
// one, without those whose first part is smaller than 1 MiB (menus and stills).
std::vector<int> ScanTitleSets(const QString& dvdFolder);

// What a title set's information file (VTS_nn_0.IFO) tells of its title: how
// long it plays and the display aspect a player shows it in.
struct DvdTitleSetInfo {
    qint64 durationMilliseconds = 0; // 0 when unknown
    double displayAspect = -1.0;     // 4:3 or 16:9; not above 0 when unknown
};

// "VTS_nn_0.IFO" in the DVD folder (which ends in '/').
QString DvdTitleSetInfoPath(const QString& dvdFolder, int titleSet);

// Reads the bytes of a title set's information file: the length is that of
// every cell its program chains play, each counted once (the joined parts hold
// each once). What the bytes do not say stays unknown.
DvdTitleSetInfo ReadTitleSetInfo(QByteArrayView ifo);

// The titles of the DVD at or in a chosen folder, each probed by the engine:
// everything adding them needs of the disc, read without the list, so that it
// can be read on any thread.
struct ProbedDvd {
    QString chosen;
    QString dvdFolder; // "" when no DVD is there
    // "DVD Title 1", 2, ... in order; none where the engine finds no stream.
    std::vector<std::optional<SourceItem>> titles;
};
ProbedDvd ProbeDvdFolder(const QString& chosen, const ToolPaths& tools);

// Appends the rows of the probed titles the list does not hold yet. False,
// with the warning to show in *warning, when no DVD was found (nothing is
// added) or some titles failed (the others are added).
bool AddProbedDvd(SourceListModel& list, const ProbedDvd& dvd, int requestAudioIndex,
                  QString* warning);

// Both in turn: adds every title of the DVD at or in the chosen folder.
bool AddDvdFolder(SourceListModel& list, const QString& chosen, const ToolPaths& tools,
                  int requestAudioIndex, QString* warning);

// A byte count as the free-space message shows it: "999 B", "1.5 KB", "2.10 GB".
QString FormatByteSize(qint64 bytes);

// Whether joining partsSize bytes into a folder on the mount point with
// freeBytes free leaves the 100 MiB reserve; *message says how much is needed
// when it does not.
bool EnoughFreeSpace(qint64 partsSize, qint64 freeBytes, const QString& mountPoint,
                     QString* message);

// Joins the title's parts (VTS_nn_1.VOB to VTS_nn_9.VOB, up to the first
// missing one) into a temporary ".vob" file; StageSource's contract.
StageOutcome StageDvdTitle(const SourceItem& item, QString* stagedFile, QString* message,
                           const StageProgress& progress);
