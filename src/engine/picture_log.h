#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

// The filter a command puts last in the chain of each output whose pictures it
// needs told, output 0, 1, ... in turn: the engine then prints each picture
// that output writes, with its time stamp.
QString PictureReportFilter(int output);

// A selection filter of one pass with a branch beside it that reports a frame
// every quarter second of what the run has read (the read report) and ends in
// a null sink. A selection that keeps few frames writes nothing for long
// stretches; the report still tells how far the run has got.
QString SelectTellingRead(const QString& select);

// The pictures a run's outputs wrote, each with its time as the engine
// reported it in the run, in the order it did, and how far the run read.
class PictureLog {
public:
    struct Picture {
        int output;
        qint64 milliseconds; // on the output's clock (from its start; may be negative)

        bool operator==(const Picture&) const = default;
    };

    // Takes a console line of a reporting filter; false for any other line.
    // *picture is set when the line tells of a picture written; a line of the
    // read report may move readMilliseconds() on.
    bool Take(QByteArrayView line, const Picture** picture = nullptr);

    // The furthest the run read its source, on its clock, as the read report
    // (SelectTellingRead) told it; -1 before it told any.
    qint64 readMilliseconds() const { return read_; }

    const std::vector<Picture>& pictures() const { return pictures_; }
    // Adds what another run told after what this one did, as runs that take
    // the shares of one job's picks in their order tell it together.
    void Append(const PictureLog& later);
    // The times of what one output wrote, in order.
    std::vector<qint64> TimesOf(int output) const;

    bool operator==(const PictureLog&) const = default;

private:
    // Per output and for the read report, its clock's units: numerator and
    // denominator of a second.
    QHash<int, std::pair<qint64, qint64>> timeBases_;
    std::vector<Picture> pictures_;
    qint64 read_ = -1;
};
