#include "engine/command_line.h"

#include <algorithm>

namespace {

bool IsControl(char16_t code) {
    return code < 0x20 || code == 0x7f || (code >= 0x80 && code <= 0x9f);
}

// Characters no POSIX shell gives a meaning to inside a word. "=" is left out,
// so that no word is ever read as an assignment.
bool IsPlain(QChar c) {
    const char16_t code = c.unicode();
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') ||
           (code >= u'0' && code <= u'9') || QStringView(u"_@%+:,./-").contains(c);
}

// One argument as a shell word. Single quotes keep everything but a single
// quote as it is; a control character (a line feed in a file name) would break
// the line or reach the terminal, so such an argument is written as $'...' with
// each of its bytes escaped, which bash, zsh, ksh and POSIX.1-2024 shells read.
QString ShellWord(const QString& argument) {
    if (!argument.isEmpty() && std::all_of(argument.begin(), argument.end(), IsPlain))
        return argument;
    if (std::none_of(argument.begin(), argument.end(),
                     [](QChar c) { return IsControl(c.unicode()); })) {
        QString quoted = argument;
        quoted.replace(u'\'', QStringLiteral("'\\''"));
        return u'\'' + quoted + u'\'';
    }
    QString word = QStringLiteral("$'");
    for (const QChar c : argument) {
        if (c == u'\\' || c == u'\'') {
            word += u'\\';
            word += c;
        } else if (IsControl(c.unicode())) {
            for (const char byte : QString(c).toUtf8())
                word += QStringLiteral("\\x%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
        } else {
            word += c;
        }
    }
    return word + u'\'';
}

} // namespace

CommandLine& CommandLine::Append(const QString& fixedText) {
    text_ += fixedText;
    for (const QChar c : fixedText) {
        if (c == u' ') {
            if (hasPending_)
                arguments_.append(pending_);
            pending_.clear();
            hasPending_ = false;
        } else {
            pending_ += c;
            hasPending_ = true;
        }
    }
    return *this;
}

CommandLine& CommandLine::AppendQuoted(const QString& value) {
    text_ += u'"' + value + u'"';
    AppendAtom(value);
    return *this;
}

CommandLine& CommandLine::AppendValue(const QString& value) {
    text_ += value;
    AppendAtom(value);
    return *this;
}

void CommandLine::AppendAtom(const QString& value) {
    pending_ += value;
    hasPending_ = true;
}

QStringList CommandLine::arguments() const {
    QStringList all = arguments_;
    if (hasPending_)
        all.append(pending_);
    return all;
}

QString CommandLine::shellText() const {
    QStringList words;
    for (const QString& argument : arguments())
        words.append(ShellWord(argument));
    return words.join(u' ');
}
