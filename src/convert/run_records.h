#pragma once

#include "convert/conversion_job.h"

#include <vector>

// The job of each row's last run, of this batch or an earlier one, with the
// command it started and what it wrote to its console: what Show Log shows.
class RunRecords {
public:
    // Keeps the jobs of a batch that started a command, in place of their rows'
    // earlier ones; the records of rows no longer listed go.
    void Keep(const std::vector<ConversionJob>& jobs);
    // Null when the row has had no run since it was added.
    const ConversionJob* Of(int row) const;

private:
    std::vector<ConversionJob> records_; // one per row, of the rows still listed
};
