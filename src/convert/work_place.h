#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A job's run never writes under a final name. It writes into a work place of
// its own, a hidden folder in its output folder that only its user may enter
// and that its process holds while it lives; only what a run finished is moved
// to the final names, and only onto names that are free or that hold the job's
// own earlier output. A killed run leaves its work place, and the next run
// into that folder settles it (RecoverWorkPlaces).
//
// The moves are made so that a kill at any point can be settled: the earlier
// output is first moved into the work place's "old" folder, then the mark
// "placing" says the new output is whole, then its files go to their names.

// The work place of the output planned as plannedPath ("dir/clip.mp4"):
// "dir/.clip.mp4.qmwork", shortened where the name would be too long.
QString WorkPlaceOf(const QString& plannedPath);

// Where a run whose output is planned as plannedPath writes it in its work
// place: the same file name.
QString WorkPathOf(const QString& workPlace, const QString& plannedPath);

// The final name of a file written in a work place for the output folder.
QString FinalPathOf(const QString& workPath, const QString& folder);

// The files a run wrote in its work place: first, then the others in the
// order of their names, a shorter number before a longer one.
QStringList FilesOfRun(const QString& workPlace, const QString& first);

// What moving a run's output into place did.
struct Placement {
    QStringList placed; // the final names of the files, in order; empty when none was placed
    // The name the output needed that a file not the job's to replace holds;
    // "" when none did.
    QString heldName;
    QString message; // why nothing was placed
};

// Moves the files a run wrote in its work place (written, in order; each
// named as its final name will be, after the planned stem) into the folder of
// plannedPath. The files of replaceable, the job's own earlier output, are
// replaced: every one of them goes, also those the new output does not name
// again. Any other file keeps its name: when one holds a name the output
// needs, or beside is asked, the whole output takes the first numbered stem
// beside the planned one whose names are all free and not handedOut. Nothing
// is replaced when the output cannot be placed whole.
Placement PlaceOutput(const QString& workPlace, const QStringList& written,
                      const QString& plannedPath, const QStringList& replaceable, bool beside,
                      const std::function<bool(const QString&)>& handedOut);

// Settles the work places in folder that no process holds any more: a run
// killed while moving its whole output into place is finished, any other's
// output removed and the earlier output it had moved aside put back, as are
// the files earlier versions hid beside their outputs. What was done, for the
// person to read ("" when nothing was found).
QString RecoverWorkPlaces(const QString& folder);

// Removes a work place and everything in it, never following a link out of it.
void RemoveWorkPlace(const QString& workPlace);
