#pragma once

#include "app/convert_settings.h"
#include "app/output_format.h"
#include "engine/command_plan.h"
#include "engine/job_request.h"
#include "engine/source_media.h"

#include <QString>

// The entry of a -1-terminated list nearest to value (the lower one on a tie);
// value itself when there is no list.
int FindNearest(int value, const int* list);

// Bits per second for an automatic audio bit rate.
int DefaultAudioBitRate(int sampleRate, int channels);

// The codec entries the format's chosen names stand for; nullptr when the part is
// off, unnamed or not offered by the format (and, for audio, when the source has
// no audio stream).
const VideoCodecInfo* ChosenVideoCodec(const OutputFormat& format);
const AudioCodecInfo* ChosenAudioCodec(const SourceMedia& source, const OutputFormat& format);

// The highest channel count from min(channels, 8) down that the mask allows, 2
// when it allows none of them; counts of 0 or below stay as they are.
int AllowedChannelCount(int channels, unsigned channelMask);

// The plan of the engine's command for one job: the source converted into the
// format as its request says, with the settings it does not cover, written to
// outputPath (picture sequences: numbered names made from it). A picture
// sequence and a contact sheet take their frames the picks' way; a plan that
// seeks may be taken in one pass and the other way round, with the same frames.
// engineToneMaps tells whether the engine has the filters that turn a high
// dynamic range picture into an ordinary one (EngineCanToneMap); Debian's
// engine has them.
CommandPlan BuildEngineCommand(const SourceMedia& source, const OutputFormat& format,
                               const ConvertSettings& settings, const JobRequest& request,
                               const QString& outputPath, const QString& enginePath,
                               bool engineToneMaps = true);
