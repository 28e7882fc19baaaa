#include "cli/plan_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

QStringList Strings(const QJsonValue& value, bool* ok) {
    QStringList strings;
    for (const QJsonValue& each : value.toArray()) {
        *ok = *ok && each.isString();
        strings.append(each.toString());
    }
    *ok = *ok && value.isArray();
    return strings;
}

// The value of the line's "id" key, read without parsing the line: a worker
// of a plan of many thousand jobs reads it whole. Inside a line's strings every
// quote is escaped, so "id" in quotes followed by a colon is the key (a string
// "id" among the arguments is followed by a comma or a bracket). 0 when none.
int IdOf(const QByteArray& line) {
    const QByteArray key = "\"id\"";
    for (qsizetype at = line.indexOf(key); at >= 0; at = line.indexOf(key, at + 1)) {
        qsizetype i = at + key.size();
        const auto skipBlanks = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
        };
        skipBlanks();
        if (i >= line.size() || line[i] != ':')
            continue;
        ++i;
        skipBlanks();
        int id = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && id < 100000000; ++i)
            id = id * 10 + (line[i] - '0');
        return id;
    }
    return 0;
}

// Whether the line, without its line feed, is longer than a job's may be.
bool OverLimit(const QByteArray& line) {
    return line.size() - (line.endsWith('\n') ? 1 : 0) > PlannedJob::kLineLimit;
}

QString LineTooLong() {
    return QCoreApplication::translate("quillmore-cli",
                                       "the line is longer than %1 bytes: no job is")
        .arg(PlannedJob::kLineLimit);
}

} // namespace

QByteArray PlannedJob::JsonLine() const {
    QJsonObject line{{"id", id},
                     {"source", source},
                     {"format", format},
                     {"output", output},
                     {"arguments", QJsonArray::fromStringList(arguments)},
                     {"settings", QJsonArray::fromStringList(settings)}};
    if (dvdTitle > 0)
        line.insert(QStringLiteral("dvd_title"), dvdTitle);
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

bool PlannedJob::FromJsonLine(const QByteArray& line, PlannedJob* job, QString* message) {
    if (OverLimit(line)) {
        *message = LineTooLong();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError) {
        *message =
            QCoreApplication::translate("quillmore-cli", "not valid JSON: %1 at character %2")
                .arg(error.errorString())
                .arg(error.offset + 1);
        return false;
    }
    const QJsonObject fields = document.object();
    // Each field the line lacks or holds as the wrong kind of value, by name.
    QStringList wrong;
    const auto expect = [&](const char* name, bool (QJsonValue::*is)() const) {
        const QJsonValue value = fields.value(QLatin1String(name));
        if (!(value.*is)())
            wrong.append(QLatin1String(name));
        return value;
    };
    bool strings = true;
    job->id = expect("id", &QJsonValue::isDouble).toInt();
    job->source = expect("source", &QJsonValue::isString).toString();
    job->format = expect("format", &QJsonValue::isDouble).toInt();
    job->output = expect("output", &QJsonValue::isString).toString();
    job->arguments = Strings(expect("arguments", &QJsonValue::isArray), &strings);
    if (!strings)
        wrong.append(QStringLiteral("arguments"));
    strings = true;
    job->settings = Strings(expect("settings", &QJsonValue::isArray), &strings);
    if (!strings)
        wrong.append(QStringLiteral("settings"));
    const QJsonValue dvdTitle = fields.value(QLatin1String("dvd_title"));
    if (!dvdTitle.isUndefined() && !dvdTitle.isDouble())
        wrong.append(QStringLiteral("dvd_title"));
    job->dvdTitle = dvdTitle.toInt();
    if (job->id <= 0)
        wrong.append(QStringLiteral("id"));
    if (job->source.isEmpty())
        wrong.append(QStringLiteral("source"));
    if (job->arguments.isEmpty())
        wrong.append(QStringLiteral("arguments"));
    wrong.removeDuplicates();
    if (wrong.isEmpty())
        return true;
    *message = QCoreApplication::translate(
                   "quillmore-cli", "not a job of a plan: these fields are missing or wrong: %1")
                   .arg(wrong.join(QStringLiteral(", ")));
    return false;
}

bool ReadPlannedJob(const QString& planPath, int id, PlannedJob* job, QString* message) {
    QFile plan(planPath);
    if (!plan.open(QIODevice::ReadOnly)) {
        *message = QCoreApplication::translate("quillmore-cli", "cannot read the plan \"%1\": %2")
                       .arg(planPath, plan.errorString());
        return false;
    }
    for (int number = 1; !plan.atEnd(); ++number) {
        // One byte over the limit at most, and its line feed (Qt keeps one byte
        // of maxSize for a terminating zero).
        const QByteArray line = plan.readLine(PlannedJob::kLineLimit + 3);
        const auto refuse = [&](const QString& why) {
            *message = QStringLiteral("%1:%2: %3").arg(planPath, QString::number(number), why);
            return false;
        };
        // What is left of it would be read as lines of its own.
        if (OverLimit(line))
            return refuse(LineTooLong());
        // Another job's line is not parsed: a worker of a plan of many thousand
        // jobs reads it whole. A line whose id cannot be seen may be this job's.
        const int lineId = IdOf(line);
        if ((lineId != 0 && lineId != id) || line.trimmed().isEmpty())
            continue;
        PlannedJob read;
        QString error;
        if (!PlannedJob::FromJsonLine(line, &read, &error))
            return refuse(error);
        if (read.id == id) {
            *job = read;
            return true;
        }
    }
    *message = QCoreApplication::translate("quillmore-cli", "the plan \"%1\" has no job %2")
                   .arg(planPath, QString::number(id));
    return false;
}

namespace {

// The folder part of a path, with its last slash; empty for a bare name.
QStringView FolderOf(const QString& path) {
    return QStringView(path).left(path.lastIndexOf(u'/') + 1);
}

// Whether now is planned, or planned with "_" and a number put in at one place:
// how a batch numbers on a name that is taken.
bool SameNameButNumberedOn(QStringView planned, QStringView now) {
    if (planned == now)
        return true;
    const qsizetype extra = now.size() - planned.size();
    if (extra < 2)
        return false;
    for (qsizetype at = 0; at <= planned.size(); ++at) {
        if (at > 0 && planned[at - 1] != now[at - 1])
            return false; // they differ before every later place
        const QStringView inserted = now.mid(at, extra);
        if (inserted[0] != u'_' || planned.mid(at) != now.mid(at + extra))
            continue;
        if (std::all_of(inserted.begin() + 1, inserted.end(),
                        [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return true;
    }
    return false;
}

} // namespace

bool IsPlannedCommand(const QStringList& planned, const QStringList& now,
                      const FreshArguments& fresh) {
    if (planned.size() != now.size())
        return false;
    for (qsizetype i = 1; i < now.size(); ++i) {
        if (i == fresh.staged)
            continue;
        if (i == fresh.output) {
            const QString& plannedName = planned[i];
            const QString& nowName = now[i];
            if (!SameNameButNumberedOn(QStringView(plannedName).mid(FolderOf(plannedName).size()),
                                       QStringView(nowName).mid(FolderOf(nowName).size())))
                return false;
        } else if (planned[i] != now[i]) {
            return false;
        }
    }
    return true;
}

bool IsPlannedOutput(const QString& planned, const QString& now) {
    const QStringView folder = FolderOf(planned);
    return folder == FolderOf(now) && SameNameButNumberedOn(QStringView(planned).mid(folder.size()),
                                                            QStringView(now).mid(folder.size()));
}
