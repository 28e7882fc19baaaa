#pragma once

#include <QString>
#include <QStringList>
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

// The outcome of naming a run's pictures.
struct NamedPictures {
    enum class Result { Named, Skipped, Failed };
    Result result = Result::Named;
    QStringList names; // each written picture's name now, in order
    QString message;   // Skipped, Failed: why, for the row
};

// Gives the pictures a run wrote (in order; timesMs holds each one's time)
// their final names, as PictureNames makes them for plannedPath. A name another
// file already holds is settled as policy (a TargetExistsOpt value) says:
// Overwrite replaces that file, Skip removes the run's pictures and skips the
// job, and Rename numbers the sequence's name on ("clip_1_01.jpg") until every
// name of it is free. No other file is ever replaced, also not one that takes
// a name while this names its pictures: a picture then keeps its written name
// and the naming fails.
NamedPictures NamePictures(const QStringList& written, const std::vector<qint64>& timesMs,
                           const QString& plannedPath, bool byTime, int policy);
