#include "audio_file_fuzz.h"

// The codec byte of the header picks either decoder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AddAndStageAudioFile(data, size, QStringLiteral("voc"));
    return 0;
}
