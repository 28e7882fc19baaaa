#pragma once

#include "convert/run_outcome.h"
#include "engine/picture_log.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Where a frame stands in its source as a file name can hold it, no colon in
// it: "00-01-23.456" (hours, minutes, seconds and milliseconds; before the
// start counts as the start).
QString TimeName(qint64 milliseconds);

// The names the pictures of a sequence planned under plannedPath ("clip.jpg")
// end with, in order: numbered 1, 2, ... with as many digits as their count
// needs ("clip_01.jpg"), or by the times of their frames ("clip_00-01-23.456.jpg";
// a time told again gets "_2", "_3", ... so that no two pictures share a name).
QStringList PictureNames(const QString& plannedPath, const std::vector<qint64>& timesMs,
                         bool byTime);

// The pictures on disk named by time as a sequence planned under plannedPath
// ("clip.jpg") names them: "clip_00-01-23.456.jpg", "clip_00-01-23.456_2.jpg".
QStringList TimeNamedPicturesOnDisk(const QString& plannedPath);

// The outcome of naming a run's pictures.
struct NamedPictures {
    QStringList names; // each written picture's name now, in order
    // Why a picture keeps the name it was written under; "" when every one took
    // its new name.
    QString message;

    bool AllNamed() const { return message.isEmpty(); }
};

// Gives the pictures a run wrote in its work place (in order; timesMs holds
// each one's time) their final names, as PictureNames makes them for
// plannedPath. No file is ever replaced: a picture whose name is taken keeps
// its written name, and so do those after it. Pictures are never removed.
// What other files hold in the output folder is settled when the pictures are
// moved into place.
NamedPictures NamePictures(const QStringList& written, const std::vector<qint64>& timesMs,
                           const QString& plannedPath, bool byTime);

// The times in the source of the pictures a run told of (reports), in the
// order it wrote them: its clock counts from timesFromMs in the source.
std::vector<qint64> ReportedPictureTimes(qint64 timesFromMs, const PictureLog& reports);

// The verdict on a run that wrote a picture sequence (planned as plannedPath)
// once its pictures have their final names: written holds its pictures as the
// run named them, in order, and then their names now. By the times its run
// reported (timesMs, from ReportedPictureTimes), or numbered as wide as the real
// count. Pictures that cannot all take their names stay as they are, and the
// verdict is incomplete and says why.
RunVerdict NameRunPictures(const RunVerdict& verdict, QStringList& written,
                           const std::vector<qint64>& timesMs, const QString& plannedPath,
                           bool byTime);
