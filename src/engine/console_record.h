#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a run wrote to its console, line by line, for a person to read after
// it ended. Past kLimit bytes its start and its end are kept (where a run says
// what it reads and why it stopped) with one line telling how much was left
// out between them.
class ConsoleRecord {
public:
    static constexpr qsizetype kLimit = 1024 * 1024;

    void AppendLine(QByteArrayView line);
    // The lines kept, each ended by a line feed.
    QByteArray Text() const;

private:
    QByteArray head_;
    QByteArray tail_;
    qint64 leftOut_ = 0; // bytes dropped between the head and the tail
};
