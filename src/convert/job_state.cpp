/*
 * Converts between JobState and the plain number the list model stores as a row's state, by a
 * direct cast each way.
 */
#include "convert/job_state.h"

#include "media/source_list_model.h"

JobState RowJobState(const SourceListModel& model, int row) {
    return static_cast<JobState>(model.RowState(row));
}

void SetRowJobState(SourceListModel& model, int row, JobState state) {
    model.SetRowState(row, static_cast<int>(state));
}
