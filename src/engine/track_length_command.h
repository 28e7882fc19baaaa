#pragma once

#include "engine/command_line.h"

#include <QString>

// The run that measures how long one track of a written file lasts: the engine
// decodes the file's first video (or audio) stream into nothing, and the last
// position it reports is where the track ends. A file without such a stream
// makes the run fail.
CommandLine TrackLengthCommand(const QString& enginePath, const QString& file, bool video);
