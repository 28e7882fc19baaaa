#pragma once

#include "engine/tool_paths.h"

#include <QString>
#include <atomic>

struct SourceItem;
struct SourceMedia;

// The reason a file is refused when its name is not valid UTF-8: no path of this
// program can name it.
QString NameNotUtf8Reason();

// The reason a file is refused when it holds no video or audio at all: none of
// the engine's readers knows it, or it holds only subtitles or data.
QString NotMediaReason();

// Whether this program may list the folder and look into what it holds.
bool IsReadableFolder(const QString& path);

// Whether the path names something a probe may open: a regular file (or a link
// to one) that is not empty and may be read. A pipe, a socket or a device could
// keep a reader waiting for ever, and a folder holds no media. False, with
// *reason set when given, otherwise.
bool IsRegularSourceFile(const QString& path, QString* reason = nullptr);

// Why a readable file the engine's readers found invalid gave no report, from
// what they said while they tried (report, the console text of "-i"): no media
// file when none of them knew it but by its name, else damaged, in the words
// of the reader that took it for its own.
QString InvalidDataReason(const QByteArray& report);

// Runs the engine on the input ("-i" and nothing to write), after "-f" and
// forcedFormat when that is not empty, and reads its report into the media.
// The report states no frame count and no stream's start: those stay unknown.
// True when the report shows a video or an audio stream; false as well when the
// engine cannot be started or the input is no regular file, with *reason set
// when given.
bool ProbeWithEngine(SourceMedia& media, const QString& input, const QString& forcedFormat,
                     const ToolPaths& tools, QString* reason = nullptr);

// How a source that passes no built-in reader is read: the same libraries the
// engine is built on, inside this program, or a run of the engine itself.
// Both give the same report, so both give the same row.
class MediaProbe {
public:
    enum class Method { InProcess, Engine };
    enum class Outcome {
        Loaded,
        Failed,
        NotMedia,      // no video or audio: NotMediaReason()
        CdAudioFailed, // a ".cda" track file that could not be read
    };

    MediaProbe(const ToolPaths& tools, Method method) : tools_(tools), method_(method) {}

    // Chosen once at start: the in-process probe when the program was built with
    // the engine's libraries and they are the version of the engine in the
    // program folder; otherwise the engine. The engine's version is kept for
    // the next start until its file changes.
    static MediaProbe Choose(const ToolPaths& tools);

    Method method() const { return method_; }
    const ToolPaths& tools() const { return tools_; }

    // Reads the properties of the item (its path and extension set) and gives
    // it its kind. Safe on any thread, with one item per thread; an in-process
    // probe ends early once *cancelled (when given) turns true. On failure
    // *reason, when given, says why.
    Outcome Probe(SourceItem& item, const std::atomic<bool>* cancelled = nullptr,
                  QString* reason = nullptr) const;

private:
    Outcome ProbeFor(SourceItem& item, const std::atomic<bool>* cancelled, QString* reason) const;

    ToolPaths tools_;
    Method method_;
};
