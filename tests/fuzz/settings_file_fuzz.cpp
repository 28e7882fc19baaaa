#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString g_settingsFile;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Both programs read the file with their application object in place; without
    // one, a stored picture value (@Variant) stops Qt itself.
    static const QCoreApplication app(*argc, *argv);
    static const QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    g_settingsFile = configHome.filePath(QStringLiteral("Quillmore 3/Quillmore.conf"));
    QDir().mkpath(configHome.filePath(QStringLiteral("Quillmore 3")));
    return 0;
}

// The settings file as every start reads it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static qint64 run = 0;
    QFile file(g_settingsFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        __builtin_trap();
    // The store keeps what it read of a file until the file's size or time
    // changes: a new time for every input makes it read each one.
    file.setFileTime(QDateTime::fromSecsSinceEpoch(++run), QFileDevice::FileModificationTime);
    file.close();

    // The catalogue is the same for every input: it is built once, and each
    // input starts from its defaults, as a start does.
    static const FormatCatalog defaults;
    static FormatCatalog catalog;
    catalog.CopyParametersFrom(defaults);
    ConvertSettings settings;
    std::vector<CustomFormat> groups;
    QStringList recent;
    SettingsStore store;
    store.LoadSettings(settings, catalog);
    store.LoadCustomFormats(groups);
    store.LoadRecentList(QString::fromLatin1(kRecentOutputFolders), &recent);
    store.LoadRecentList(QString::fromLatin1(kRecentFilterExts), &recent);
    for (const CustomFormat& group : groups)
        catalog.ResolveCustomGroup(group);
    return 0;
}
