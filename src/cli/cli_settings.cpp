/*
 * Applies --set assignments one by one through SettingsStore::SetValueByName. Each is split at its
 * first '=', so the value itself may hold '='. It stops at the first failure, and the assignments
 * before it stay applied.
 */
#include "cli/cli_settings.h"

#include "app/settings_store.h"

#include <QCoreApplication>

bool ApplySetOptions(const QStringList& assignments, ConvertSettings& settings,
                     FormatCatalog& catalog, QString* message) {
    for (const QString& setting : assignments) {
        const qsizetype equals = setting.indexOf(u'=');
        // A result of -1 means no '=', and 0 an empty name such as "=5"; both are refused.
        if (equals <= 0) {
            *message =
                QCoreApplication::translate("quillmore-cli", "--set takes NAME=VALUE, not \"%1\"")
                    .arg(setting);
            return false;
        }
        if (!SettingsStore::SetValueByName(setting.left(equals), setting.mid(equals + 1), settings,
                                           catalog, message))
            return false;
    }
    return true;
}
