/*
 * Builds the engine command that decodes a file's first video or audio stream to a null output.
 */
#include "engine/track_length_command.h"

CommandLine TrackLengthCommand(const QString& enginePath, const QString& file, bool video) {
    CommandLine line;
    line.AppendQuoted(enginePath).Append(" -i ").AppendQuoted(file);
    line.Append(video ? " -map 0:v:0" : " -map 0:a:0").Append(" -f null -");
    return line;
}
