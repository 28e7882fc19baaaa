#pragma once

#include "app/format_catalog.h"

#include <QSet>
#include <QString>

// Why the engine cannot write the format: a list of codecs it offers (video or
// audio) of which the engine has no encoder. Empty when it can, and when
// nothing is known of the engine (no encoders given).
QString UnavailableReason(const OutputFormat& format, const QSet<QString>& encoders);

// Fits every format to the engine's encoders (EngineEncoders): a chosen codec
// the engine lacks gives way to the first of the format's list it has (3GP's
// AMR to AAC), the codec lists offer only what the engine has, and a format
// it cannot write at all gets its reason in unavailableBecause. The window's
// chooser and the command-line companion both take their formats from here, so
// neither offers what the other refuses.
void FitFormatsToEngine(FormatCatalog& catalog, const QSet<QString>& encoders);
