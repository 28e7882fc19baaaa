#include "engine/console_record.h"

namespace {

constexpr qsizetype kHalf = ConsoleRecord::kLimit / 2;

// Where the tail is cut to keep at most half the limit: after a line's end
// where a line starts in that half, else inside the last line. The tail ends
// with a line's end, which starts nothing: cutting after it would leave the
// tail empty, losing the end and letting the next line into the head.
qsizetype TailCut(const QByteArray& tail) {
    if (tail.size() <= kHalf)
        return 0;
    const qsizetype lineEnd = tail.indexOf('\n', tail.size() - kHalf - 1);
    return lineEnd < tail.size() - 1 ? lineEnd + 1 : tail.size() - kHalf;
}

} // namespace

void ConsoleRecord::AppendLine(QByteArrayView line) {
    QByteArray& to = tail_.isEmpty() && head_.size() + line.size() < kHalf ? head_ : tail_;
    to.append(line).append('\n');
    // Cut once it holds twice its share: each byte is moved once at most.
    if (tail_.size() > 2 * kHalf) {
        const qsizetype cut = TailCut(tail_);
        leftOut_ += cut;
        tail_.remove(0, cut);
    }
}

QByteArray ConsoleRecord::Text() const {
    const qsizetype cut = TailCut(tail_);
    if (leftOut_ + cut == 0)
        return head_ + tail_;
    return head_ + "[... " + QByteArray::number(leftOut_ + cut) + " bytes left out ...]\n" +
           tail_.mid(cut);
}
