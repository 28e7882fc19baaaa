/*
 * Runs the engine with "-filters", collects the filter names, and needs both of two of them.
 */
#include "engine/engine_filters.h"

#include "engine/command_line.h"
#include "engine/launch_engine.h"

#include <QSet>

bool EngineCanToneMap(const ToolPaths& tools) {
    CommandLine command;
    command.AppendQuoted(tools.enginePath).Append(" -hide_banner -filters");
    // " .SC zscale            V->V       Apply resizing, ...": flags, then the name.
    QSet<QByteArray> filters;
    LaunchEngine(command, tools.programDir, [&filters](const QByteArray& line) {
        const QList<QByteArray> words = line.simplified().split(' ');
        // Only lines with three or more words whose third word holds "->" count; all other lines
        // are skipped.
        if (words.size() > 2 && words[2].contains("->"))
            filters.insert(words[1]);
    });
    return filters.contains("zscale") && filters.contains("tonemap");
}
