#pragma once

#include "engine/tool_paths.h"

// Whether the engine can turn a picture of a high dynamic range (PQ or HLG) into
// an ordinary one by itself: it needs its "zscale" and "tonemap" filters, and the
// first is there only in builds with the zimg library. False as well when the
// engine cannot be started.
bool EngineCanToneMap(const ToolPaths& tools);
