#pragma once

#include "engine/picture_log.h"
#include "platform/child_process.h"

#include <QString>

// How a run of a converter ended: how its program ended and what it said that
// tells of the end.
struct RunEnd {
    // A run that could not start: the reason stands as its error line.
    static RunEnd StartFailure(const QString& error);

    platform::ChildExit exit;
    QString lastText; // the last line that was no progress line; "" when none
    // The line that says most of why the run failed: the first of those naming a
    // cause, else the first error line; "" when none.
    QString errorLine;
    int errorWeight = 0; // its ErrorLineWeight
    // The engine's word that an output was left incomplete; "" when none. The
    // engine still exits with status 0 then.
    QString writeFailure;
    // The console said the input ends early or is damaged.
    bool inputDamaged = false;
    // Everything it wrote to its console (ConsoleRecord's text) but the
    // picture reports.
    QByteArray console;
    // The pictures the run's reporting filters told of (PictureReportFilter).
    PictureLog pictures;

    // Takes in a console line that is no progress line.
    void NoteText(const QString& line);

    bool Succeeded() const { return exit.Succeeded() && writeFailure.isEmpty(); }
    // Why the run failed: the output it could not complete, else its most telling
    // error line, else how program (such as "the engine") ended, else that it
    // wrote no output. Never a summary line such as the engine's statistics.
    QString FailureReason(const QString& program) const;
};
