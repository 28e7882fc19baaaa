#pragma once

#include <QString>
#include <QStringList>

// Where a conversion job stands. The source list keeps it with the job's row
// and shows what it derives from it; front ends decide by it, never by the text.
enum class JobState {
    None = 0,   // the row has no job (yet, or in this batch)
    Waiting,    // queued
    Staging,    // its source is being made readable
    Running,    // being started or converting
    Succeeded,  // its output is written (in a dry run: its command is planned)
    Incomplete, // its source ends early: what it holds is converted and kept
    Failed,     // its source could not be staged, or its run wrote no output
    Skipped,    // its output could not be planned, so it never ran
    Cancelled,  // stopped, or never started, by Cancel
};

// What the source list shows of a row's job: its state, the status its Status
// column shows, and the files it wrote, which that column's tooltip names.
struct RowJob {
    JobState state = JobState::None;
    QString status;
    QStringList outputFiles;

    bool operator==(const RowJob&) const = default;
};
