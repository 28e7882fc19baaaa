#pragma once

#include "engine/capture_tags.h"

#include <QString>
#include <QStringList>
#include <vector>

// The details a picture taken from a frame of a video carries, so that a photo
// manager files it as a photo: when the frame was taken (the recording's start
// plus the frame's time in it, to the millisecond), where and with what camera
// where the source says so, the source's name and the frame's time in it, and
// its orientation (upright, as every picture is written). EXIF and XMP in JPG,
// WebP and TIFF; eXIf and XMP in PNG.

// Whether pictures of the type (a lower-case file extension) can carry them.
bool PictureHoldsDetails(const QString& extension);

// Writes the details into the picture, a file this program wrote, in place:
// the tags of the source named sourceName, the frame at frameMs of it. False,
// with *reason set when given, when its type holds none or it cannot be
// written.
bool WritePictureDetails(const QString& picture, const CaptureTags& tags, const QString& sourceName,
                         qint64 frameMs, QString* reason = nullptr);

// Writes the details into each of a run's pictures (timesMs holds each one's
// frame time in the source; pictures past its end are left as they are) and
// gives what the job's Status says of them: "" when every one took them.
QString WriteRunPictureDetails(const QStringList& pictures, const std::vector<qint64>& timesMs,
                               const CaptureTags& tags, const QString& sourceName);
