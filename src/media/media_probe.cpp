/*
 * Decides whether a source can be read and fills in its media properties. Probe calls ProbeFor,
 * which checks the path with IsRegularSourceFile, tries a built-in audio reader for kinds that
 * have one, turns away CD tracks no reader took and animated WebP, then reads the engine's report
 * either in process or by running the engine, as Choose decided once. Reasons are translated
 * strings, and Probe tells a non-media file from other failures by comparing the reason with
 * NotMediaReason(), so every refusal of that kind must use that function's exact text.
 */
#include "media/media_probe.h"

#include "engine/command_line.h"
#include "engine/engine_version.h"
#include "engine/launch_engine.h"
#include "media/audio_readers.h"
#include "media/in_process_probe.h"
#include "media/media_report_parser.h"
#include "media/source_item.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString NameNotUtf8Reason() {
    return QCoreApplication::translate("MediaProbe", "its name is not valid UTF-8");
}

QString NotMediaReason() {
    return QCoreApplication::translate("MediaProbe", "it is not a video or audio file");
}

QString InvalidDataReason(const QByteArray& report) {
    // A reader that knew the file only by its extension says so.
    if (report.contains("misdetection possible"))
        return NotMediaReason();
    // Matches console lines such as "[name @ 0x55d0] text", a reader's name and context address
    // followed by what it said; the text is capture 1.
    static const QRegularExpression readerSays(QStringLiteral("^\\[[^\\]]+ @ 0x[0-9a-f]+\\] (.+)$"),
                                               QRegularExpression::MultilineOption);
    // Each match overwrites words, so the reason quotes the last line any reader printed; with no
    // such line the file counts as no media at all.
    QString words;
    for (QRegularExpressionMatchIterator said =
             readerSays.globalMatch(QString::fromLocal8Bit(report));
         said.hasNext();)
        words = said.next().captured(1).trimmed();
    if (words.isEmpty())
        return NotMediaReason();
    return QCoreApplication::translate("MediaProbe", "it is damaged or incomplete (%1)").arg(words);
}

bool IsReadableFolder(const QString& path) {
    const QFileInfo folder(path);
    return folder.isDir() && folder.isReadable() && folder.isExecutable();
}

namespace {

// Whether the file is an animated WebP picture: its extended header sets the
// animation flag. The engine's WebP decoder reads still pictures alone and
// takes an animated one for a picture of no size.
bool IsAnimatedWebp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The extended header puts "RIFF" at bytes 0 to 3, "WEBP" and "VP8X" at 8 to 15 and the flags
    // byte at 20, so 21 bytes cover them all; a shorter file is never taken as animated.
    const QByteArray head = file.read(21);
    constexpr char kAnimationFlag = 0x02;
    return head.size() == 21 && head.startsWith("RIFF") && head.mid(8, 8) == "WEBPVP8X" &&
           (head[20] & kAnimationFlag);
}

} // namespace

bool IsRegularSourceFile(const QString& path, QString* reason) {
    const QFileInfo file(path);
    QString why;
    // A name handed over in bytes that are not UTF-8 reaches this program with
    // replacement characters, and so names no file.
    if (!file.exists() && path.contains(QChar::ReplacementCharacter))
        why = NameNotUtf8Reason();
    else if (!file.exists())
        why = QCoreApplication::translate("MediaProbe", "it does not exist");
    else if (file.isDir() && !IsReadableFolder(path))
        why = QCoreApplication::translate("MediaProbe",
                                          "it is a folder you have no permission to read");
    else if (file.isDir())
        why = QCoreApplication::translate("MediaProbe", "it is a folder");
    else if (!file.isFile())
        why = QCoreApplication::translate(
            "MediaProbe", "it is not a regular file (a pipe, a socket or a device)");
    else if (!file.isReadable())
        why = QCoreApplication::translate("MediaProbe", "you have no permission to read it");
    else if (file.size() == 0)
        why = QCoreApplication::translate("MediaProbe", "it is empty");
    // On success *reason is left as it was.
    if (reason && !why.isEmpty())
        *reason = why;
    return why.isEmpty();
}

bool ProbeWithEngine(SourceMedia& media, const QString& input, const QString& forcedFormat,
                     const ToolPaths& tools, QString* reason) {
    // The failed check has already set *reason.
    if (!IsRegularSourceFile(input, reason))
        return false;
    if (!QFileInfo(tools.enginePath).isFile()) {
        if (reason)
            *reason = QCoreApplication::translate("MediaProbe", "the engine is missing");
        return false;
    }
    CommandLine probe;
    probe.AppendQuoted(tools.enginePath).Append(" ");
    // "-f" must come before "-i" because it applies to the input that follows it.
    if (!forcedFormat.isEmpty())
        probe.Append("-f ").Append(forcedFormat);
    probe.Append(" -i ").AppendQuoted(input);

    MediaReportParser parser(media);
    QByteArray report;
    QString error;
    // Every console line goes both to the parser and into report, which the reason branches below
    // search once the run is over.
    const bool started = LaunchEngine(
        probe, tools.programDir,
        [&parser, &report](const QByteArray& line) {
            parser.ParseLine(line);
            report.append(line).append('\n');
        },
        &error);
    // A stream seen is enough, whatever the engine's exit status.
    if (started && parser.StreamSeen())
        return true;
    if (reason) {
        if (!started)
            *reason = error;
        else if (report.contains("Invalid data found when processing input"))
            *reason = InvalidDataReason(report);
        else if (report.contains("Input #"))
            *reason = NotMediaReason(); // opened, with no video or audio in it
        else
            *reason = QCoreApplication::translate(
                "MediaProbe", "the engine finds no video or audio stream in it");
    }
    return false;
}

MediaProbe MediaProbe::Choose(const ToolPaths& tools) {
    const QString libraries = InProcessProbeVersion();
    // Both sides are compared as text; the emptiness test keeps a build without the libraries off
    // the in-process probe even when the engine's version also reads empty.
    const bool same = !libraries.isEmpty() && libraries == EngineVersion(tools);
    return MediaProbe(tools, same ? Method::InProcess : Method::Engine);
}

MediaProbe::Outcome MediaProbe::Probe(SourceItem& item, const std::atomic<bool>* cancelled,
                                      QString* reason) const {
    QString why;
    const Outcome outcome = ProbeFor(item, cancelled, &why);
    if (reason)
        *reason = why;
    // Only a Failed outcome whose reason is exactly NotMediaReason() becomes NotMedia; the reason
    // is passed on either way.
    return outcome == Outcome::Failed && why == NotMediaReason() ? Outcome::NotMedia : outcome;
}

MediaProbe::Outcome MediaProbe::ProbeFor(SourceItem& item, const std::atomic<bool>* cancelled,
                                         QString* reason) const {
    const SourceKind readerKind = ReaderKindForExtension(item.extension);
    // A ".cda" file that fails the path check still reports CdAudioFailed, so callers keep CD
    // tracks apart from other failures.
    if (!IsRegularSourceFile(item.path, reason))
        return readerKind == KindCdAudio ? Outcome::CdAudioFailed : Outcome::Failed;
    // The one place where a kind meets its built-in reader. A file the reader
    // refuses is the engine's to read, save a CD track, which holds no sound of
    // its own: only its drive or image has the track.
    if (readerKind != KindFile && ProbeWithAudioReader(item, readerKind))
        return Outcome::Loaded;
    if (readerKind == KindCdAudio) {
        if (reason)
            *reason = QCoreApplication::translate(
                "MediaProbe", "no CD drive or image in its folder holds this track");
        return Outcome::CdAudioFailed;
    }
    if (IsAnimatedWebp(item.path)) {
        if (reason)
            *reason = QCoreApplication::translate(
                "MediaProbe", "it is an animated WebP picture, which the engine cannot decode; a "
                              "GIF or a video of it can be converted");
        return Outcome::Failed;
    }
    // The kind is set before the probe runs, so it stays KindFile even when the probe fails.
    item.kind = KindFile;
    const QString forced = ForcedInputFormat(item.extension);
    // Both probes take the same forced format, so a given extension opens the same way under
    // either method.
    const bool loaded = method_ == Method::InProcess
                            ? ProbeInProcess(item, item.path, forced, cancelled, reason)
                            : ProbeWithEngine(item, item.path, forced, tools_, reason);
    return loaded ? Outcome::Loaded : Outcome::Failed;
}
