#pragma once

#include "fuzz_file.h"
#include "media/audio_readers.h"
#include "media/source_item.h"
#include "media/stage_source.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

// A file of a built-in reader as the program meets it: read for its properties
// when it is added, then decoded to a temporary WAV file before its run.
inline void AddAndStageAudioFile(const std::uint8_t* data, std::size_t size,
                                 const QString& extension) {
    SourceItem item;
    item.path = WriteFuzzFile(data, size, QStringLiteral("input.") + extension);
    item.extension = extension;
    if (!ProbeWithAudioReader(item, ReaderKindForExtension(extension)))
        return;
    QString staged;
    QString message;
    if (StageAudioFile(item, &staged, &message, [](int) { return true; }) == StageOutcome::Staged)
        QFile::remove(staged);
}
