/*
 * Decides, before anything runs, whether a batch command goes ahead and which jobs it has. The
 * command check and a group's resolution share one value check, which refuses a format the engine
 * cannot write or a parameter that means nothing, and the first refusal found is the one returned.
 * Jobs are then planned from the considered rows with consecutive ids, while the last two checks
 * judge a single job's source and a join's target.
 */
#include "convert/batch_planner.h"

#include "app/setting_ranges.h"
#include "media/source_list_model.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// The message is translated here under the BatchPlanner context, and callers mark their strings
// with QT_TRANSLATE_NOOP so they are extracted without being translated at the call.
CommandCheck Refused(const char* message, ConversionFrontEnd::Icon icon) {
    return {false, QCoreApplication::translate("BatchPlanner", message), icon};
}

// A format the engine cannot write, or a value a command would carry against its
// meaning, is refused before any command is built.
CommandCheck CheckValues(const OutputFormat& format) {
    // The engine's reason is shown as it stands, before any parameter value is looked at.
    if (!format.unavailableBecause.isEmpty())
        return {false, format.unavailableBecause, ConversionFrontEnd::Icon::Warning};
    QString message;
    // A default CommandCheck goes ahead.
    if (CheckParameterValues(format, &message))
        return {};
    return {false, message, ConversionFrontEnd::Icon::Warning};
}

} // namespace

CommandCheck CheckCommand(const BatchCommand& command, int rowCount, int selectedCount) {
    using Icon = ConversionFrontEnd::Icon;
    // The selection count matters only for a selected-only command; otherwise only the whole
    // list's count does.
    if (command.selectedOnly && selectedCount == 0)
        return Refused(QT_TRANSLATE_NOOP("BatchPlanner", "You should select a file at least."),
                       Icon::Information);
    if (!command.selectedOnly && rowCount == 0)
        return Refused(QT_TRANSLATE_NOOP("BatchPlanner", "There aren't files in list."),
                       Icon::Information);
    const OutputFormat* selected = command.selected;
    // No entry, or a command entry, gives an empty message, which ends the command silently.
    if (!selected || selected->category == FormatCategory::Command)
        return {false, QString(), Icon::Information};
    // A group's formats are checked as it resolves them.
    if (const CommandCheck values = CheckValues(*selected); !values.goesAhead)
        return values;
    // The value checks hold for every command, while the refusals that follow apply only to joins,
    // and the first one that matches gives the message.
    if (!command.convertToOne)
        return {};
    if (selected->category == FormatCategory::CustomGroup)
        return Refused(QT_TRANSLATE_NOOP("BatchPlanner",
                                         "Customized Output Format is not supported "
                                         "for \"Convert to One\"."),
                       Icon::Warning);
    if (selected->IsPictureSequence())
        return Refused(QT_TRANSLATE_NOOP("BatchPlanner",
                                         "Image Sequence Format is not supported for "
                                         "\"Convert to One\".\n\n"),
                       Icon::Warning);
    if (selected->IsContactSheet())
        return Refused(QT_TRANSLATE_NOOP("BatchPlanner",
                                         "A contact sheet is made of each source on its own: "
                                         "it is not supported for \"Convert to One\"."),
                       Icon::Warning);
    if (selected->usesTheoraTool) {
        return Refused(QT_TRANSLATE_NOOP("BatchPlanner",
                                         "OGG/OGM/OGV (optimized) is not supported for \"Convert "
                                         "to One\".\n\nYou may convert all files to another "
                                         "format, and then convert the outputted file to the "
                                         "OGG/OGM/OGV (optimized)."),
                       Icon::Information);
    }
    return {};
}

QString BatchFormatName(const OutputFormat& selected) {
    // A group entry without its custom format falls back to the shown name, like any other entry.
    if (selected.category == FormatCategory::CustomGroup && selected.customFormat)
        return selected.customFormat->name;
    return selected.ShownName();
}

CommandCheck ResolveGroupFormats(const OutputFormat& groupEntry, const FormatCatalog& catalog,
                                 std::vector<OutputFormat*>* formats) {
    *formats = groupEntry.customFormat ? catalog.ResolveCustomGroup(*groupEntry.customFormat)
                                       : std::vector<OutputFormat*>();
    // Each resolved format is checked in the group's order and the first refusal is returned; an
    // empty group skips the loop and gets the message below.
    for (const OutputFormat* format : *formats) {
        if (const CommandCheck values = CheckValues(*format); !values.goesAhead)
            return values;
    }
    if (!formats->empty())
        return {};
    return {false,
            QCoreApplication::translate("BatchPlanner",
                                        "There're not any output formats associated with custom "
                                        "format \"%1\". Please choose one or more output formats "
                                        "for the format before converting.")
                .arg(BatchFormatName(groupEntry)),
            ConversionFrontEnd::Icon::Warning};
}

std::vector<ConversionJob> PlanJobs(const SourceListModel& model,
                                    const std::vector<ConsideredRow>& rows, bool customGroup,
                                    int firstId) {
    std::vector<ConversionJob> jobs;
    for (const ConsideredRow& considered : rows) {
        const SourceItem* item = model.Item(considered.row);
        // Skipped rows take no id, so ids stay consecutive: with firstId 10 and rows A, B, C where
        // A still awaits staging, B gets 10 and C gets 11.
        if (!item || (item->needsStaging && !item->staged))
            continue;
        // In a custom group's batch only the rows with their own format, its copy rows, become
        // jobs.
        if (customGroup && !considered.ownFormat)
            continue;
        ConversionJob job;
        job.id = firstId + static_cast<int>(jobs.size());
        // A persistent index lets the job keep its row when rows above it are added or removed.
        job.row = QPersistentModelIndex(model.index(considered.row, 0));
        job.format = considered.ownFormat;
        jobs.push_back(job);
    }
    return jobs;
}

bool LacksVideoFor(const SourceMedia& source, const OutputFormat& format) {
    const bool picturesOnly = format.category == FormatCategory::ImageSequence ||
                              (format.HasVideoCodecs() && !format.HasAudioCodecs());
    // Both tests must fail, so a source with a known width counts as having a picture even without
    // a named video stream.
    return picturesOnly && source.videoStream.isEmpty() && source.width <= 0;
}

bool JoinsOntoASource(const QString& target, const SourceListModel& model,
                      const std::vector<ConversionJob>& jobs) {
    // The target is compared with the item's path and with InputPath() as well, so a match on
    // either counts; any_of stops at the first job that matches.
    return std::any_of(jobs.begin(), jobs.end(), [&](const ConversionJob& job) {
        const SourceItem* item = model.Item(job.row.row());
        return item && (platform::IsSameFile(target, item->path) ||
                        platform::IsSameFile(target, item->InputPath()));
    });
}
