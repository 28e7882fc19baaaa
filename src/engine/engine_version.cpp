/*
 * Finds the engine's version, asking the engine only when its file changes. The canonical path,
 * size and modification time form an identity string, which is compared with the one stored in an
 * INI file in the cache folder. On a match the stored version is returned. Otherwise the engine is
 * run with "-version", and the version and identity are stored only when an answer came back.
 * EngineEncoders keys its own cache on this result.
 */
#include "engine/engine_version.h"

#include "engine/command_line.h"
#include "engine/launch_engine.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The first line of "-version" gives it after "version".
QString AskEngineVersion(const ToolPaths& tools) {
    CommandLine command;
    command.AppendQuoted(tools.enginePath).Append(" -version");
    QByteArray firstLine;
    LaunchEngine(command, tools.programDir, [&firstLine](const QByteArray& line) {
        // Only the first output line is kept.
        if (firstLine.isEmpty())
            firstLine = line;
    });
    const QList<QByteArray> words = firstLine.split(' ');
    const qsizetype version = words.indexOf("version");
    // Example: "x version 5.1.6 more" finds "version" at index 1 and returns "5.1.6"; a line
    // without "version", or ending with it, gives empty.
    return version >= 0 && version + 1 < words.size() ? QString::fromLatin1(words[version + 1])
                                                      : QString();
}

} // namespace

QString EngineVersion(const ToolPaths& tools) {
    const QFileInfo engine(QFileInfo(tools.enginePath).canonicalFilePath());
    // A missing path or a folder gives empty without starting the engine.
    if (!engine.isFile())
        return QString();
    const QString identity = QStringLiteral("%1\t%2\t%3")
                                 .arg(engine.filePath(), QString::number(engine.size()),
                                      QString::number(engine.lastModified().toMSecsSinceEpoch()));
    QSettings cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                        QStringLiteral("/quillmore/engine.ini"),
                    QSettings::IniFormat);
    if (cache.value(QStringLiteral("identity")).toString() == identity)
        return cache.value(QStringLiteral("version")).toString();
    const QString version = AskEngineVersion(tools);
    if (!version.isEmpty()) {
        cache.setValue(QStringLiteral("identity"), identity);
        cache.setValue(QStringLiteral("version"), version);
    }
    return version;
}
