#include "engine/line_splitter.h"
#include "engine/output_line.h"
#include "engine/run_end.h"

#include <QString>
#include <cstddef>
#include <cstdint>

// A converter's console output arriving in reads of any size, each line taken as
// a run takes it. The first byte sets where the reads are cut, so that the
// splitter's carry sees lines cut anywhere; lines never ended stay in it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t readSize = std::size_t(data[0]) + 1;
    const QByteArrayView output(data + 1, qsizetype(size - 1));
    LineSplitter splitter;
    RunEnd end;
    for (qsizetype at = 0; at < output.size(); at += qsizetype(readSize)) {
        splitter.Feed(output.sliced(at, std::min(qsizetype(readSize), output.size() - at)),
                      [&end](QByteArrayView line) {
                          qint64 position = 0;
                          switch (ReadOutputLine(line, &position)) {
                          case OutputLineKind::Ignored:
                              break;
                          case OutputLineKind::Progress:
                              ProgressPercent(position, 0);
                              ProgressPercent(position, 1);
                              ProgressPercent(position, 4294967295u);
                              break;
                          case OutputLineKind::Text:
                              end.NoteText(QString::fromLocal8Bit(line));
                              break;
                          }
                      });
    }
    end.FailureReason(QStringLiteral("the engine"));
    return 0;
}
