#pragma once

#include "engine/tool_paths.h"

#include <QString>

// The engine's version ("5.1.6-0+deb12u1"), asked once for each engine file:
// kept in the cache folder under the file's identity (the path its link
// resolves to, its size and modification time), since starting the engine costs
// more than a quick probe. A new or replaced engine is asked again. Empty when
// the engine cannot be started.
QString EngineVersion(const ToolPaths& tools);
