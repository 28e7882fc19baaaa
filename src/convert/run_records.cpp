/*
 * Holds, for each row, the job of its last run that started a command. Keep replaces a row's
 * earlier record with the batch's; Of finds the record by row number.
 */
#include "convert/run_records.h"

#include <algorithm>

namespace {

bool StartedACommand(const ConversionJob& job) {
    return job.row.isValid() && !job.commandText.isEmpty();
}

} // namespace

void RunRecords::Keep(const std::vector<ConversionJob>& jobs) {
    // A record goes when its row is no longer valid, or when this batch's job for the same row
    // started a command. A job that started nothing leaves the earlier record in place.
    std::erase_if(records_, [&jobs](const ConversionJob& kept) {
        return !kept.row.isValid() ||
               std::any_of(jobs.begin(), jobs.end(), [&kept](const ConversionJob& job) {
                   return job.row == kept.row && StartedACommand(job);
               });
    });
    std::copy_if(jobs.begin(), jobs.end(), std::back_inserter(records_), StartedACommand);
}

// The pointer points into records_ and holds only until the next Keep.
const ConversionJob* RunRecords::Of(int row) const {
    const auto found = std::find_if(records_.begin(), records_.end(), [row](const auto& job) {
        return job.row.isValid() && job.row.row() == row;
    });
    return found == records_.end() ? nullptr : &*found;
}
