#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One job of a plan: a line that "quillmore-cli plan" writes and "quillmore-cli
// run --plan FILE --job ID" runs, possibly on another machine. Its field names
// are a promise to schedulers, as the JSON lines' are.
struct PlannedJob {
    int id = 0;
    QString source;        // the file, or the DVD folder of a title
    int dvdTitle = 0;      // the title's number in that folder; 0 for a file
    int format = 0;        // an id of the catalogue, never a custom group's
    QString output;        // the planned output (a picture sequence's first picture)
    QStringList arguments; // the command the run would start, the program first
    QStringList settings;  // the NAME=VALUE settings the plan was made with

    QByteArray JsonLine() const;
    // A plan's line; false with *message when it is not one.
    static bool FromJsonLine(const QByteArray& line, PlannedJob* job, QString* message);
};

// The job with this id in the plan file; false with *message when the file
// cannot be read, a line is not a job or no job has the id.
bool ReadPlannedJob(const QString& planPath, int id, PlannedJob* job, QString* message);

// Whether a command built now is the planned one: the same arguments but for
// the program, which another installation keeps elsewhere, and those at
// freshIndexes of now, which each run makes afresh: the output it claims (a name
// taken since the plan was made is numbered on, as in any batch) and the
// temporary file a source the engine cannot read is staged into. Anything else
// differing means the settings, the engine or the source differ from the
// planning machine's.
bool IsPlannedCommand(const QStringList& planned, const QStringList& now,
                      const std::vector<qsizetype>& freshIndexes);
