#pragma once

#include <QString>
#include <QtGlobal>

// What is left of a piece of work that has done `done` of `total` (in any one
// measure) in elapsedMs, at the pace so far, in milliseconds. -1 while there is
// nothing worth showing: during its first two seconds, before anything is done,
// when the total is unknown (0 or less), or when the pace would take more than
// a hundred hours. Work done past its total has 0 left.
qint64 EstimateTimeLeft(qint64 done, qint64 total, qint64 elapsedMs);

// "00:00:41 left"; "" for an estimate of -1.
QString TimeLeftText(qint64 leftMs);

// A run's pace, shown after its percent and position: the seconds of the source
// it converts each second and what is left, "2.3x 00:00:41 left". Only the
// speed while the length is unknown (0); "" before two seconds of progress.
QString RunPaceText(qint64 positionMs, qint64 lengthMs, qint64 elapsedMs);

// A running job's Status: its percent (none when -1), its position and its pace,
// "42% [00:01:03.120] 2.3x 00:00:41 left".
QString RunningStatusText(int percent, qint64 positionMs, qint64 lengthMs, qint64 elapsedMs);
