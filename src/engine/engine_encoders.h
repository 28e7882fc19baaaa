#pragma once

#include "engine/tool_paths.h"

#include <QSet>
#include <QString>

// The names of the engine's encoders ("libx264", "aac"), as "-encoders" lists
// them: asked once for each engine version and kept in the cache folder, since
// the list only changes with the engine. Empty when the engine cannot be
// started or lists none: then nothing is known to be missing.
QSet<QString> EngineEncoders(const ToolPaths& tools);

// The encoder a line of "-encoders" names: "libx264" of
// " V....D libx264   libx264 H.264 / AVC ...", six flags and then the name.
// Empty for the legend above the list ("V..... = Video") and any other line.
QString EncoderOfListingLine(const QByteArray& line);
