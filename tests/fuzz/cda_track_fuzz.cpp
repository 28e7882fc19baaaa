#include "media/cd_audio_reader.h"

#include <cstddef>
#include <cstdint>

// The reader hands the parser the file's first 44 bytes; longer inputs show that
// nothing past them is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CdaTrackFile::Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
