#pragma once

#include "app/convert_settings.h"
#include "app/output_format.h"
#include "engine/command_plan.h"
#include "engine/source_media.h"

#include <QString>

// The plan of the Theora tool's command for one job of an optimised OGG format,
// written to outputPath. The tool takes a quality of 1 to 10 only: a stored one
// outside is held to the nearer end.
CommandPlan BuildTheoraCommand(const SourceMedia& source, const OutputFormat& format,
                               const ConvertSettings& settings, const QString& outputPath,
                               const QString& theoraToolPath);
