#pragma once

#include "app/convert_settings.h"
#include "convert/conversion_job.h"
#include "engine/run_end.h"
#include "media/row_job.h"
#include "media/source_item.h"

#include <QString>
#include <QStringList>
#include <vector>

class SourceListModel;

// What follows the end of a run: whether it wrote its output, what its row says
// when it did not, and what is cleaned up or carried over.

// The message at the end of a batch in which jobs failed or ended early: "N of
// M conversions failed." (or "are incomplete." when all of them ended early, or
// "failed or are incomplete." when some of each) and the first of them with
// their rows' Status; empty when none did.
// Each row counts once, the jobs of a join's sources too.
QString FailedJobsMessage(const std::vector<ConversionJob>& jobs, const SourceListModel& model);

// A run's output is there when it holds at least one byte; a run succeeded when
// its program also ended with status 0.
bool OutputWritten(const QString& outputPath);

// The Status text of a failed run: its failure reason, or the missing program
// when the engine is not there.
QString FailureText(const QString& reason, bool engineMissing);

// What a run's end makes of its job.
struct RunVerdict {
    JobState state = JobState::Succeeded; // Succeeded, Incomplete or Failed
    QString output; // the job's output: for a sequence, its first picture still on disk
    QString text;   // Incomplete: the Status text; Failed: the reason, "" when none
};

// Judges a run that wrote to output (a sequence: its first picture) by how it
// ended and what it left. It failed unless its program ended well and its output
// holds a byte; a sequence is judged by its first picture still on disk, so one
// removed while the others were written takes nothing from them. It is
// incomplete when it stopped more than a second short of expectedMs (0: unknown)
// at reachedMs and the console said the input ends early or is damaged. program
// names the converter in a reason ("the engine").
RunVerdict JudgeRun(const RunEnd& end, const QString& output, bool pictureSequence,
                    qint64 reachedMs, qint64 expectedMs, const QString& program);

// How long a run's output of the source's range should last; 0 when the
// source's length is unknown.
qint64 ExpectedOutputMilliseconds(const SourceMedia& source, const ConvertedRange& range);

// A media position: mm:ss.mmm, or hh:mm:ss.mmm from one hour on.
QString PositionText(qint64 milliseconds);
// A run's media position as the Status column shows it: [mm:ss.mmm], or
// [hh:mm:ss.mmm] from one hour on.
QString FormatRunPosition(qint64 milliseconds);

// "Incomplete: converted 00:00:20 of 00:01:00 (the source ends early)".
QString IncompleteText(qint64 convertedMs, qint64 expectedMs);

// The pictures on disk of the sequence whose first picture is named
// firstPicture ("clip_001.jpg"): that one and those numbered on from it
// without a gap, each padded to its width (the engine numbers on past the
// width: "clip_1000.jpg"). Only the first picture when its name holds no
// number.
QStringList SequencePicturesOnDisk(const QString& firstPicture);

// The pictures on disk of a sequence planned under plannedPath whose picks
// were split over runs, in order: each share's run numbered its own on from
// its first pick's place (picture first + 1), as many as it wrote. A share
// whose stretches had no frame leaves a gap, which naming closes.
QStringList SharedPicturesOnDisk(const PictureNumbering& numbering, const QString& plannedPath,
                                 const std::vector<PickShare>& shares);

// The first picture that stands on disk for a sequence planned under
// plannedPath: the one the numbering names, or, as a run may number its
// pictures to the width of their real count once it knows it, the first of
// another width that is there; the numbering's own when none is.
QString FirstPictureOnDisk(const PictureNumbering& numbering, const QString& plannedPath);

// Gives the output the source's dates when the settings keep them.
void CopyOutputDates(const SourceItem& dateSource, const QString& outputPath,
                     const ConvertSettings& settings);
