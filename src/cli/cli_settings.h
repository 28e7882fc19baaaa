#pragma once

#include <QString>
#include <QStringList>

struct ConvertSettings;
class FormatCatalog;

// Applies the --set options, NAME=VALUE each, in their order; false with
// *message for the first that is not one or names no setting, or a value it
// cannot take.
bool ApplySetOptions(const QStringList& assignments, ConvertSettings& settings,
                     FormatCatalog& catalog, QString* message);
