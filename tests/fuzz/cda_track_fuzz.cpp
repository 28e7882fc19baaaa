#include "audio_file_fuzz.h"
#include "fuzz_disc.h"

#include <cstdio>
#include <cstdlib>

// A track file as the program meets it on a disc, added and then staged: the
// image beside it stands for the disc in the drive, so that a record naming
// one of its tracks where it lies is read from it to its end.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QString error;
    if (!MakeCdImage(FuzzFolder(), FuzzDiscTracks(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AddAndStageAudioFile(data, size, QStringLiteral("cda"));
    return 0;
}
