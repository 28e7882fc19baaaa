/*
 * Each input is written as a .lnk file and resolved to its target; only a crash counts.
 */
#include "fuzz_file.h"
#include "media/resolve_shortcut.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QString target;
    ResolveShortcut(WriteFuzzFile(data, size, QStringLiteral("input.lnk")), &target);
    return 0;
}
