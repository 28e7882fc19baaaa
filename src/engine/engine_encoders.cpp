/*
 * Finds the engine's encoder names, starting from EngineVersion: an empty version yields an empty
 * set at once. A non-empty version is checked against an INI file in the cache folder. On a match,
 * the stored names come back without starting the engine. Otherwise the engine is run with
 * "-encoders", each output line goes through EncoderOfListingLine, and the sorted names are stored
 * with the version.
 */
#include "engine/engine_encoders.h"

#include "engine/command_line.h"
#include "engine/engine_version.h"
#include "engine/launch_engine.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {

QSet<QString> AskEngineEncoders(const ToolPaths& tools) {
    CommandLine command;
    command.AppendQuoted(tools.enginePath).Append(" -hide_banner -encoders");
    QSet<QString> encoders;
    LaunchEngine(command, tools.programDir, [&encoders](const QByteArray& line) {
        if (const QString name = EncoderOfListingLine(line); !name.isEmpty())
            encoders.insert(name);
    });
    return encoders;
}

} // namespace

QString EncoderOfListingLine(const QByteArray& line) {
    // The legend above the list has "=" where a name would be.
    const QList<QByteArray> words = line.simplified().split(' ');
    // Lines with two or fewer words and lines whose first word is not six characters long yield
    // nothing.
    if (words.size() > 2 && words[0].size() == 6 && words[1] != "=")
        return QString::fromLatin1(words[1]);
    return QString();
}

QSet<QString> EngineEncoders(const ToolPaths& tools) {
    const QString version = EngineVersion(tools);
    if (version.isEmpty())
        return {};
    QSettings cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                        QStringLiteral("/quillmore/encoders.ini"),
                    QSettings::IniFormat);
    // A different version, or none stored, falls through to asking the engine.
    if (cache.value(QStringLiteral("version")).toString() == version) {
        const QStringList names = cache.value(QStringLiteral("encoders")).toStringList();
        return QSet<QString>(names.begin(), names.end());
    }
    const QSet<QString> encoders = AskEngineEncoders(tools);
    // An empty answer is not stored, so the next call asks again.
    if (!encoders.isEmpty()) {
        QStringList names(encoders.begin(), encoders.end());
        names.sort();
        cache.setValue(QStringLiteral("version"), version);
        cache.setValue(QStringLiteral("encoders"), names);
    }
    return encoders;
}
