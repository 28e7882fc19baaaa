#include "engine/line_splitter.h"
#include "media/media_report_parser.h"

#include <cstddef>
#include <cstdint>

// A whole report as the in-process probe hands it over: split into lines, each
// line read into one source.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SourceMedia media;
    MediaReportParser parser(media);
    QByteArray report(reinterpret_cast<const char*>(data), qsizetype(size));
    report.append('\n');
    LineSplitter().Feed(report, [&parser](QByteArrayView line) {
        if (!line.isEmpty())
            parser.ParseLine(line);
    });
    parser.StreamSeen();
    return 0;
}
