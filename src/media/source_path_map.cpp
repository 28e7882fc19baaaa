/*
 * Builds the key under which a DVD title is kept in the source map.
 */
#include "media/source_path_map.h"

#include "platform/file_system.h"

QString SourcePathMap::DvdTitleKey(const QString& dvdFolder, int titleSet) {
    return QStringLiteral("DVD:") + platform::PathKey(dvdFolder) + QString::number(titleSet);
}
