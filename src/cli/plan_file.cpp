#include "cli/plan_file.h"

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
// of a plan of many thousand jobs reads it whole. Outside the keys of a line
// every quote is escaped, so "id" in quotes is the key. 0 when there is none.
int IdOf(const QByteArray& line) {
    const QByteArray key = "\"id\"";
    const qsizetype at = line.indexOf(key);
    if (at < 0)
        return 0;
    qsizetype i = at + key.size();
    const auto skipBlanks = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    skipBlanks();
    if (i >= line.size() || line[i] != ':')
        return 0;
    ++i;
    skipBlanks();
    int id = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && id < 100000000; ++i)
        id = id * 10 + (line[i] - '0');
    return id;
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
    QJsonParseError error;
    const QJsonObject fields = QJsonDocument::fromJson(line, &error).object();
    bool ok = error.error == QJsonParseError::NoError && fields.value("id").isDouble() &&
              fields.value("source").isString() && fields.value("format").isDouble() &&
              fields.value("output").isString();
    job->id = fields.value("id").toInt();
    job->source = fields.value("source").toString();
    job->dvdTitle = fields.value("dvd_title").toInt();
    job->format = fields.value("format").toInt();
    job->output = fields.value("output").toString();
    job->arguments = Strings(fields.value("arguments"), &ok);
    job->settings = Strings(fields.value("settings"), &ok);
    if (ok && job->id > 0 && !job->source.isEmpty() && !job->arguments.isEmpty())
        return true;
    *message = QStringLiteral("not a job of a plan: %1").arg(QString::fromUtf8(line.trimmed()));
    return false;
}

bool ReadPlannedJob(const QString& planPath, int id, PlannedJob* job, QString* message) {
    QFile plan(planPath);
    if (!plan.open(QIODevice::ReadOnly)) {
        *message =
            QStringLiteral("cannot read the plan \"%1\": %2").arg(planPath, plan.errorString());
        return false;
    }
    for (int number = 1; !plan.atEnd(); ++number) {
        const QByteArray line = plan.readLine();
        if (IdOf(line) != id)
            continue;
        PlannedJob read;
        QString error;
        if (!PlannedJob::FromJsonLine(line, &read, &error)) {
            *message = QStringLiteral("%1:%2: %3").arg(planPath).arg(number).arg(error);
            return false;
        }
        if (read.id == id) {
            *job = read;
            return true;
        }
    }
    *message = QStringLiteral("the plan \"%1\" has no job %2").arg(planPath).arg(id);
    return false;
}

bool IsPlannedCommand(const QStringList& planned, const QStringList& now,
                      const std::vector<qsizetype>& freshIndexes) {
    if (planned.size() != now.size())
        return false;
    for (qsizetype i = 1; i < now.size(); ++i) {
        const bool fresh =
            std::find(freshIndexes.begin(), freshIndexes.end(), i) != freshIndexes.end();
        if (!fresh && planned[i] != now[i])
            return false;
    }
    return true;
}
