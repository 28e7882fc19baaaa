#pragma once

class SourceListModel;

// Where a conversion job stands. The source list shows it for each row beside
// the Status text; front ends decide by it, never by the text.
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

// The list keeps a row's job state as a plain number (its RowStateRole), as it
// knows nothing of jobs; these give that number its meaning.
JobState RowJobState(const SourceListModel& model, int row);
void SetRowJobState(SourceListModel& model, int row, JobState state);
