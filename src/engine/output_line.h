#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// What one console line of a converter means to a run.
enum class OutputLineKind {
    Ignored,  // empty, or a progress or status line that carries no position
    Progress, // carries a position
    Text,     // anything else: a candidate for the reason shown on failure
};

// Reads one line of the engine ("frame=" or "size=" with "time=") or of the
// Theora tool (a JSON status line with "position":). For a progress line the
// position reached, in milliseconds, goes to *position.
OutputLineKind ReadOutputLine(QByteArrayView line, qint64* position);

// The percent a position stands for in a source of durationSeconds: -1 when the
// duration is unknown (0), else 0 to 100.
int ProgressPercent(qint64 position, unsigned durationSeconds);

// How much a line tells of why a run failed: 0 nothing; 1 it tells of a failure
// ("Conversion failed!", "Error while processing the decoded data..."); 2 it
// names the cause itself: an invalid value, a missing stream or file, a full
// disk, a denied permission, a name too long ("Picture size 100000x75000 is
// invalid", "Output file #0 does not contain any stream").
int ErrorLineWeight(QStringView line);

// A line as a reason shown to a person: without the engine's leading
// "[component @ 0x55d4...] " tags.
QString ReasonText(QStringView line);

// True for the console's word that the input ends early or is damaged ("File
// ended prematurely", "partial file", "Packet corrupt ..."). The engine still
// exits with status 0 then, having converted what it could read.
bool IsInputDamageLine(QStringView line);

// True for the engine's word that an output was left incomplete, as when the
// disk is full: a picture or packet it could not write
// ("av_interleaved_write_frame(): ..."), or the end of the file ("Error writing
// trailer of ...", "Error closing file ...", after which it still exits with
// status 0).
bool IsOutputWriteFailure(QStringView line);
