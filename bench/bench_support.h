#pragma once

// What the benches that time whole programs share.
#include "platform/child_process.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

// Runs a program to its end, reading its console as any run must; its output
// when asked for. False when it cannot start or ends badly.
inline bool RunProgram(const QStringList& arguments, const QString& workingDir,
                       QByteArray* output = nullptr) {
    QString error;
    const auto child =
        platform::ChildProcess::Start(arguments, workingDir, platform::kInheritedPriority, &error);
    if (!child) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    char buffer[65536];
    for (qint64 read; (read = child->ReadOutput(buffer, sizeof buffer)) > 0;) {
        if (output)
            output->append(buffer, read);
    }
    return child->WaitForExit(-1);
}

// Other work on the machine only ever adds time: the best of a few rounds shows
// a program's own cost, their median follows the machine's load.
inline double Best(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
