#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "cli/cli_settings.h"
#include "convert/batch_shard.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

// The words of a command line that become settings: the first line as the text
// of --shard (and the second as a source's shard key), every line as a --set
// NAME=VALUE on the settings of a start.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(u'\n');
    BatchShard shard;
    QString message;
    if (BatchShard::Parse(lines[0], &shard, &message)) {
        BatchShard again;
        const int share = BatchShard::ShareOf(lines.value(1), shard.count);
        if (shard.index < 1 || shard.index > shard.count || share < 1 || share > shard.count ||
            !BatchShard::Parse(shard.Text(), &again, &message) || again.index != shard.index ||
            again.count != shard.count)
            __builtin_trap();
    }

    // Built once: a catalogue per input would be most of the time spent. The
    // values set stay in it, as they would for the rest of a run.
    static FormatCatalog catalog;
    ConvertSettings settings;
    // One at a time, so that a refused line leaves the others tried.
    for (const QString& line : lines)
        ApplySetOptions({line}, settings, catalog, &message);
    settings.RebuildExtensionFilter();
    return 0;
}
