/*
 * Stages a source item as a file on disk that can be loaded. DVD titles go to StageDvdTitle, and
 * CD audio, AIFF and voice files go to StageAudioFile; any other kind fails. StageAudioFile opens
 * a reader matching the item's kind and a temporary 16-bit WAV writer at the reader's sample rate.
 * CopyReaderToWav then moves buffers until the reader returns 0, reporting a percent after each
 * one; a false return from the callback cancels. Unless the outcome is Staged, the temporary file
 * is deleted and *stagedFile stays empty.
 */
#include "media/stage_source.h"

#include "media/audio_readers.h"
#include "media/dvd_titles.h"
#include "media/source_item.h"
#include "media/wav_writer.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <array>

StageOutcome StageSource(const SourceItem& item, QString* stagedFile, QString* message,
                         const StageProgress& progress) {
    switch (item.kind) {
    case KindDvdTitle:
        return StageDvdTitle(item, stagedFile, message, progress);
    case KindCdAudio:
    case KindAiff:
    case KindVoiceFile:
        return StageAudioFile(item, stagedFile, message, progress);
    default:
        stagedFile->clear();
        *message =
            QCoreApplication::translate("StageSource", "This kind of source cannot be loaded");
        return StageOutcome::Failed;
    }
}

bool ReportStageProgress(quint64 done, quint64 total, const StageProgress& progress) {
    // The max keeps the divisor at least 1 when total is under 100 or zero, and the min caps the
    // percent once done passes total. For example, a total of 1,000,000 gives 10,000 bytes per
    // percent, so done 250,000 reports 25.
    const quint64 bytesPerPercent = std::max<quint64>(1, total / 100);
    return progress(static_cast<int>(std::min<quint64>(100, done / bytesPerPercent)));
}

namespace {

// Copies everything the reader delivers into the writer.
StageOutcome CopyReaderToWav(AudioReader& reader, WavWriter& wav, QString* message,
                             const StageProgress& progress) {
    std::array<std::uint8_t, AudioReader::kMinReadBytes> buffer;
    const quint64 total = reader.GetLength();
    while (const std::size_t bytes = reader.Read(buffer.data(), buffer.size())) {
        if (!wav.Write(buffer.data(), bytes)) {
            *message = wav.ErrorString();
            return StageOutcome::Failed;
        }
        if (!ReportStageProgress(reader.GetPosition(), total, progress)) {
            *message = QCoreApplication::translate("StageSource", "Cancelled");
            return StageOutcome::Cancelled;
        }
    }
    return StageOutcome::Staged;
}

} // namespace

StageOutcome StageAudioFile(const SourceItem& item, QString* stagedFile, QString* message,
                            const StageProgress& progress) {
    stagedFile->clear();
    const std::unique_ptr<AudioReader> reader = MakeAudioReader(item.kind);
    if (!reader || !reader->Open(item.path)) {
        *message = QCoreApplication::translate("StageSource", "Failed to open file");
        return StageOutcome::Failed;
    }
    const QString name = platform::TemporaryFileName({}, {}, QStringLiteral(".wav"));
    WavWriter wav;
    if (!wav.Open(name, reader->GetChannels() == 2, 16, reader->GetSampleRate())) {
        *message = QCoreApplication::translate("StageSource", "Failed to create temporary file");
        return StageOutcome::Failed;
    }
    StageOutcome outcome = CopyReaderToWav(*reader, wav, message, progress);
    reader->Close();
    // Close runs after a failure or cancel too. Its error replaces the outcome only when the copy
    // succeeded, so the first message is kept.
    if (!wav.Close() && outcome == StageOutcome::Staged) {
        *message = wav.ErrorString();
        outcome = StageOutcome::Failed;
    }
    if (outcome != StageOutcome::Staged) {
        QFile::remove(name);
        return outcome;
    }
    // Reports 100 even when the loop reported nothing, as for a reader that delivers no data.
    progress(100);
    *stagedFile = name;
    return outcome;
}
