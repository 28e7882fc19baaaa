/*
 * Builds the display strings for the source list's columns: a channel layout name, a duration, and
 * a picture count at the source's own frame rate. The functions are independent and keep no state.
 */
#include "media/column_texts.h"

#include "engine/source_media.h"

#include <QCoreApplication>
#include <algorithm>

QString ChannelLayoutName(unsigned channels) {
    static const char* const kNames[] = {"Mono", "Stereo", "2.1", "4.0",
                                         "4.1",  "5.1",    "6.1", "7.1"};
    // Counts 1 to 8 map to the table; 0 and anything above 8 fall back to the number itself.
    if (channels >= 1 && channels <= std::size(kNames))
        return QString::fromLatin1(kNames[channels - 1]);
    return QString::number(channels);
}

QString DurationText(qint64 milliseconds) {
    if (milliseconds < 1000)
        return QString::asprintf("00:00.%02lld", std::max<qint64>(milliseconds, 0) / 10);
    const qint64 seconds = milliseconds / 1000;
    const qint64 minutes = seconds / 60 % 60;
    // 3725000 ms is 3725 s, and minutes are 62 % 60 = 2, so the result is "1:02:05"; under an hour
    // the hours are dropped.
    if (seconds >= 3600)
        return QString::asprintf("%lld:%02lld:%02lld", seconds / 3600, minutes, seconds % 60);
    return QString::asprintf("%02lld:%02lld", minutes, seconds % 60);
}

QString PictureCountText(const SourceMedia& media) {
    bool exact = false;
    const qint64 count = media.videoStream.isEmpty() ? 0 : media.PictureCount(0, &exact);
    if (count <= 0)
        return {};
    // Four texts, for a variable or the original rate, each exact or estimated as PictureCount's
    // flag reports.
    if (media.VariableFrameRate())
        return exact ? QCoreApplication::translate(
                           "ColumnTexts", "Variable frame rate: %L1 pictures, one per frame")
                           .arg(count)
                     : QCoreApplication::translate(
                           "ColumnTexts", "Variable frame rate: about %L1 pictures, one per frame")
                           .arg(count);
    return exact ? QCoreApplication::translate("ColumnTexts",
                                               "%L1 pictures at the original frame rate")
                       .arg(count)
                 : QCoreApplication::translate("ColumnTexts",
                                               "About %L1 pictures at the original frame rate")
                       .arg(count);
}
