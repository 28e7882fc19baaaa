/*
 * Every number reader gets the same bytes, the last one as text decoded from UTF-8; results are
 * dropped, so only crashes count.
 */
#include "app/text_numbers.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView text(data, qsizetype(size));
    LeadingInt(text);
    LeadingInt64(text);
    LeadingDouble(text);
    ClockMilliseconds(text);
    LeadingInt(QStringView(QString::fromUtf8(text)));
    return 0;
}
