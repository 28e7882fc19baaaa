#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One job of a plan: a line that "quillmore-cli plan" writes and "quillmore-cli
// run --plan FILE --job ID" runs, possibly on another machine. Its field names
// are a promise to schedulers, as the JSON lines' are.
struct PlannedJob {
    // No job's line comes near this; a longer one is refused unread, so that a
    // damaged or hostile plan cannot make a worker hold it whole.
    static constexpr qsizetype kLineLimit = 1 << 20;

    int id = 0;
    QString source;        // the file, or the DVD folder of a title
    int dvdTitle = 0;      // the title's number in that folder; 0 for a file
    int format = 0;        // an id of the catalogue, never a custom group's
    QString output;        // the planned output (a picture sequence's first picture)
    QStringList arguments; // the command the run would start, the program first
    QStringList settings;  // the NAME=VALUE settings the plan was made with

    QByteArray JsonLine() const;
    // A plan's line; false with *message saying why it is not one (never the
    // line itself, which may be anything).
    static bool FromJsonLine(const QByteArray& line, PlannedJob* job, QString* message);
};

// The job with this id in the plan file; false with *message when the file
// cannot be read, a line that may be the job's is not a job (named by its
// number) or no job has the id.
bool ReadPlannedJob(const QString& planPath, int id, PlannedJob* job, QString* message);

// What of a command built now each run makes afresh, by index into it; -1 for none.
struct FreshArguments {
    qsizetype output = -1; // the output it claims
    qsizetype staged = -1; // the temporary file a source the engine cannot read is staged into
};

// Whether a command built now is the planned one: the same arguments but for
// the program, which another installation keeps elsewhere, the staged file and
// the folder of the output argument (a run may write into a work place of its
// own); the output argument's name may only be numbered on, as IsPlannedOutput
// allows. Anything else differing means the settings, the engine or the source
// differ from the planning machine's.
bool IsPlannedCommand(const QStringList& planned, const QStringList& now,
                      const FreshArguments& fresh);

// Whether the output claimed now is the planned one: the same folder and name,
// or the name numbered on ("clip_2.mp4" for "clip.mp4", "clip_1_001.jpg" for
// "clip_001.jpg"), because it was taken since the plan was made, as in any batch.
bool IsPlannedOutput(const QString& planned, const QString& now);
