#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// The folder the inputs of readers that take a path are written into; it lives
// as long as the fuzzer does.
inline QString FuzzFolder() {
    static const QTemporaryDir folder;
    return folder.path();
}

// For readers that take a path: the input written to a file of its own name in
// the fuzz folder.
inline QString WriteFuzzFile(const std::uint8_t* data, std::size_t size, const QString& name) {
    const QString path = FuzzFolder() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap(); // a fuzzer that cannot write its input tests nothing
    return path;
}
