#include "cli/plan_file.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

QString g_planPath;

// The name a batch would number on: "_7" before the extension.
QString NumberedOn(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype at = dot > slash ? dot : path.size();
    return path.left(at) + QStringLiteral("_7") + path.mid(at);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const QTemporaryDir dir;
    g_planPath = dir.filePath(QStringLiteral("plan.jsonl"));
    return 0;
}

// A plan's line as run reads it and a whole plan as a worker searches it, then
// the checks run makes of the job against a command and output built for it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PlannedJob job;
    QString message;
    if (PlannedJob::FromJsonLine(bytes, &job, &message)) {
        // A job read is written back as a line that reads as the same job.
        PlannedJob again;
        if (!PlannedJob::FromJsonLine(job.JsonLine(), &again, &message) || again.id != job.id ||
            again.format != job.format || again.dvdTitle != job.dvdTitle ||
            again.arguments.size() != job.arguments.size())
            __builtin_trap();
        // The planned command and output are their own, numbered on or not.
        const qsizetype output = job.arguments.size() - 1;
        QStringList numbered = job.arguments;
        numbered[output] = NumberedOn(numbered[output]);
        if (!IsPlannedCommand(job.arguments, job.arguments, {output}) ||
            !IsPlannedCommand(job.arguments, numbered, {output}) ||
            !IsPlannedOutput(job.output, job.output) ||
            !IsPlannedOutput(job.output, NumberedOn(job.output)))
            __builtin_trap();
        // Anything else held against them only answers.
        IsPlannedCommand(job.arguments, job.settings, {job.settings.size() - 1, 1});
        IsPlannedOutput(job.output, job.source);
    }

    QFile plan(g_planPath);
    if (!plan.open(QIODevice::WriteOnly | QIODevice::Truncate) || plan.write(bytes) != bytes.size())
        __builtin_trap();
    plan.close();
    ReadPlannedJob(g_planPath, 1, &job, &message);
    return 0;
}
