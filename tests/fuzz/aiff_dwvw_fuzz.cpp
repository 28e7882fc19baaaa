/*
 * Each input is an .aifc file that is probed and then staged, as when it is added.
 */
#include "audio_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AddAndStageAudioFile(data, size, QStringLiteral("aifc"));
    return 0;
}
