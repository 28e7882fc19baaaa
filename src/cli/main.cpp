// quillmore-cli: the command-line companion. It reads the settings of the
// desktop program (and never writes them), adds sources as the main window does
// and runs the same conversion controller, with the terminal as its front end.

#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "app/translations.h"
#include "app/version.h"
#include "cli/cli_front_end.h"
#include "cli/cli_settings.h"
#include "cli/cli_usage.h"
#include "cli/json_events.h"
#include "cli/plan_file.h"
#include "convert/batch_shard.h"
#include "convert/conversion_controller.h"
#include "convert/custom_group_entry.h"
#include "engine/engine_encoders.h"
#include "engine/format_availability.h"
#include "engine/tool_paths.h"
#include "media/add_source_batch.h"
#include "media/dvd_titles.h"
#include "media/media_probe.h"
#include "media/search_folder.h"
#include "media/source_list_model.h"
#include "platform/interrupt_notifier.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>

namespace {

// Ended by a signal's request (Ctrl+C, a closed terminal, a kill): 128 + its number.
enum ExitCode { kSucceeded = 0, kFailed = 1, kUsageError = 2, kEndedBySignal = 128 };

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

int UsageError(const QString& message) {
    Err() << "quillmore-cli: " << message << '\n'
          << QCoreApplication::translate("quillmore-cli", "Try \"quillmore-cli --help\".") << '\n';
    return kUsageError;
}

// The settings a run reads, and never writes: the user's stored ones, or those
// of the file --settings names (a preset exported from the window). Null, with
// *message, for a file that cannot be read as settings.
std::unique_ptr<SettingsStore> OpenSettings(const QString& file, QString* message) {
    if (file.isEmpty())
        return std::make_unique<SettingsStore>();
    QFile readable(file);
    if (!QFileInfo(file).isFile() || !readable.open(QIODevice::ReadOnly)) {
        *message = QCoreApplication::translate("quillmore-cli", "cannot read the settings \"%1\"")
                       .arg(Printable(file));
        return nullptr;
    }
    auto store = std::make_unique<SettingsStore>(file);
    if (store->HasError()) {
        *message = QCoreApplication::translate("quillmore-cli",
                                               "\"%1\" is not a settings file of Quillmore")
                       .arg(Printable(file));
        return nullptr;
    }
    return store;
}

// Everything the desktop program would have loaded at its start.
struct Session {
    FormatCatalog catalog;
    ConvertSettings settings;
    std::vector<CustomFormat> customGroups;
    ToolPaths tools = ToolPaths::Locate();
    MediaProbe probe = MediaProbe::Choose(tools);

    explicit Session(SettingsStore& store) {
        QStringList ignored;
        store.LoadSettings(settings, catalog, &ignored);
        for (const QString& note : ignored)
            Err() << "quillmore-cli: " << note << '\n';
        // A script told "succeeded" would not look for its output elsewhere: the
        // window's fallback to the Documents folder is taken only when --set asks.
        settings.OutputFiles2MyDocuments = false;
        store.LoadCustomFormats(customGroups);
        // Every failure that follows would only say the program is damaged.
        if (!QFileInfo(tools.enginePath).isFile()) {
            Err() << "quillmore-cli: "
                  << QCoreApplication::translate("quillmore-cli", "the engine \"%1\" is missing")
                         .arg(Printable(tools.enginePath))
                  << '\n';
            Err().flush();
        }
    }
};

// A format's category in formats --json.
const char* CategoryName(FormatCategory category) {
    switch (category) {
    case FormatCategory::Audio:
        return "audio";
    case FormatCategory::Video:
        return "video";
    case FormatCategory::Device:
        return "device";
    case FormatCategory::ImageSequence:
        return "image-sequence";
    case FormatCategory::ContactSheet:
        return "contact-sheet";
    case FormatCategory::Command:
    case FormatCategory::CustomGroup:
        break;
    }
    return "";
}

int ListFormats(const QStringList& arguments) {
    const bool json = arguments == QStringList{QStringLiteral("--json")};
    if (!arguments.isEmpty() && !json)
        return UsageError(QCoreApplication::translate("quillmore-cli", "unknown option \"%1\"")
                              .arg(arguments.first()));
    FormatCatalog catalog;
    if (json)
        FitFormatsToEngine(catalog, EngineEncoders(ToolPaths::Locate()));
    for (const auto& format : catalog.formats()) {
        if (!json) {
            Out() << format->id << '\t' << static_cast<int>(format->category) << '\t'
                  << format->FileExtension() << '\t' << format->ChooserText() << '\t'
                  << format->name << '\n';
            continue;
        }
        QJsonObject line{{"id", format->id},
                         {"name", format->name},
                         {"category", CategoryName(format->category)},
                         {"extension", format->FileExtension()},
                         {"text", format->ChooserText().trimmed()},
                         {"available", format->unavailableBecause.isEmpty()}};
        if (!format->unavailableBecause.isEmpty())
            line.insert(QStringLiteral("reason"), format->unavailableBecause);
        Out() << QJsonDocument(line).toJson(QJsonDocument::Compact) << '\n';
    }
    return kSucceeded;
}

// Told of each file that could not be loaded, with its reason.
using NotLoadedCallback = std::function<void(const QString& path, const QString& reason)>;

// The share of the batch a run adds: all of it, or one shard's.
struct ShareFilter {
    std::optional<BatchShard> shard;
    int leftOut = 0; // sources that fell in other shards

    bool Takes(const QString& argument, const QString& found) {
        if (!shard || shard->Takes(ShardKey(argument, found)))
            return true;
        ++leftOut;
        return false;
    }
};

// Adds the paths through the batch of the main window, folders searched as its
// folder command does and DVD folders as its DVD command does. Returns the number of files that
// could not be loaded; they are named on standard error, each with its reason, then in the failure
// message the window would show. With interrupt given, Ctrl+C stops the adding
// after the current file. With a share given, only its sources are added (a DVD
// folder's titles go together), so no worker probes the others' files.
int AddPaths(SourceListModel& model, const QStringList& arguments, const Session& session,
             const platform::InterruptNotifier* interrupt = nullptr,
             const NotLoadedCallback& notLoaded = {}, ShareFilter* share = nullptr) {
    FoundFiles found;
    int failedDvds = 0;
    QString dvdFolder;
    ShareFilter everything;
    if (!share)
        share = &everything;
    for (const QString& argument : arguments) {
        const bool isDvd = FindDvdFolder(argument, &dvdFolder);
        if (isDvd && !share->Takes(argument, argument))
            continue;
        if (isDvd) {
            QString warning;
            if (!AddDvdFolder(model, argument, session.tools, session.settings.RequestAudioIndex,
                              &warning)) {
                Err() << warning.trimmed() << '\n';
                if (notLoaded)
                    notLoaded(argument, warning.trimmed());
                ++failedDvds;
            }
        } else if (QFileInfo(argument).isDir()) {
            FoundFiles inFolder;
            SearchFolder(inFolder, argument, session.settings.extensionFilter);
            for (const QString& path : inFolder.paths) {
                if (!share->Takes(argument, path))
                    continue;
                found.paths.append(path);
                found.searched.insert(path);
            }
            for (const QString& name : inFolder.unnamable) {
                if (share->Takes(argument, name))
                    found.unnamable.append(name);
            }
        } else if (share->Takes(argument, argument)) {
            found.paths.append(argument);
        }
    }
    AddSourceBatch batch(model, session.probe, session.settings.RequestAudioIndex);
    QEventLoop loop;
    QObject::connect(&batch, &AddSourceBatch::Finished, &loop, &QEventLoop::quit);
    if (interrupt) {
        QObject::connect(interrupt, &platform::InterruptNotifier::Interrupted, &batch,
                         &AddSourceBatch::Cancel);
    }
    batch.Start(found.paths, found.unnamable, found.searched);
    loop.exec();
    for (const AddSourceBatch::SameFile& file : batch.SameFiles())
        Err() << "quillmore-cli: "
              << QCoreApplication::translate("quillmore-cli",
                                             "\"%1\" is listed once: same file as \"%2\"")
                     .arg(Printable(file.path), Printable(file.listedPath))
              << '\n';
    for (const AddSourceBatch::FailedFile& file : batch.FailedFiles()) {
        Err() << "quillmore-cli: "
              << QCoreApplication::translate("quillmore-cli", "cannot load \"%1\": %2")
                     .arg(Printable(file.path), file.reason)
              << '\n';
        if (notLoaded)
            notLoaded(file.path, file.reason);
    }
    if (const QString message = batch.FailureMessage(); !message.isEmpty())
        Err() << message << '\n';
    Err().flush();
    return failedDvds + batch.FailedCount();
}

int Probe(QStringList arguments) {
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--"))
        arguments.removeFirst();
    if (arguments.isEmpty())
        return UsageError(
            QCoreApplication::translate("quillmore-cli", "probe needs at least one path"));
    SettingsStore store;
    Session session(store);
    SourceListModel model;
    const int failed = AddPaths(model, arguments, session);
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < SourceListModel::ColumnCount; ++column)
            texts.append(Printable(model.CellText(row, column)));
        Out() << texts.join(u'\t') << '\n';
    }
    return failed > 0 ? kFailed : kSucceeded;
}

struct ConvertOptions {
    int formatId = -1;  // the stored choice when not given
    QString formatName; // a format given by its name in the place of its id
    QString joinedTarget;
    QStringList settings; // NAME=VALUE
    QString settingsFile; // read in the place of the stored settings
    bool dryRun = false;
    bool json = false;
    bool quiet = false;
    bool verbose = false;
    std::optional<BatchShard> shard;
    QStringList paths;
};

// What an option made of the arguments.
enum class OptionRead { NotThisKind, Taken, Refused };

// A number an option takes, lying in [lowest, highest] (a whole one where
// whole): *message names the option and what it takes when the text is none.
bool OptionNumber(const QString& option, const QString& text, double lowest, double highest,
                  bool whole, QString* message) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok && number >= lowest && number <= highest && (!whole || number == std::floor(number)))
        return true;
    *message =
        QCoreApplication::translate("quillmore-cli", "%1 takes %2 from %3 to %4, not \"%5\"")
            .arg(option, whole ? QCoreApplication::translate("quillmore-cli", "a whole number")
                               : QCoreApplication::translate("quillmore-cli", "a number"))
            .arg(QString::number(lowest, 'g', 12), QString::number(highest, 'g', 12), text);
    return false;
}

// The options that choose which frames a picture sequence keeps, and how they
// are named, as the settings they stand for, appended in their turn: of these
// and --set, the last one given wins. *i moves past the values taken.
OptionRead ReadPictureOption(const QStringList& arguments, qsizetype* i, QStringList* settings,
                             QString* message) {
    const QString& option = arguments[*i];
    const QString next = *i + 1 < arguments.size() ? arguments[*i + 1] : QString();
    const auto selection = [](const char* choice) {
        return QStringLiteral("PictureSelection=") + QLatin1String(choice);
    };
    if (option == QLatin1String("--every-frames") || option == QLatin1String("--every-seconds") ||
        option == QLatin1String("--count")) {
        const bool seconds = option == QLatin1String("--every-seconds");
        const bool count = option == QLatin1String("--count");
        if (!OptionNumber(option, next, seconds ? 0.001 : 1, count ? 10000 : 1000000, !seconds,
                          message))
            return OptionRead::Refused;
        *settings << selection(count     ? "count"
                               : seconds ? "every-seconds"
                                         : "every-frames")
                  << (count ? QStringLiteral("PictureCount=") : QStringLiteral("PictureEvery=")) +
                         next;
        ++*i;
    } else if (option == QLatin1String("--keyframes")) {
        *settings << selection("keyframes");
    } else if (option == QLatin1String("--scenes")) {
        *settings << selection("scenes");
        // The threshold may be left out; a number that follows is one.
        bool isNumber = false;
        next.toDouble(&isNumber);
        if (isNumber) {
            if (!OptionNumber(option, next, 0, 1, false, message))
                return OptionRead::Refused;
            *settings << QStringLiteral("SceneThreshold=") + next;
            ++*i;
        }
    } else if (option == QLatin1String("--time-names")) {
        *settings << QStringLiteral("PictureNames=times");
    } else if (option == QLatin1String("--keyframe-seek")) {
        *settings << QStringLiteral("KeyframeSeek=1");
    } else {
        return OptionRead::NotThisKind;
    }
    return OptionRead::Taken;
}

// --if-exists ACTION: the name of a TargetExistsOpt choice, and no number.
bool ReadIfExists(const QString& action, QStringList* settings, QString* message) {
    const QString setting = QStringLiteral("TargetExistsOpt");
    for (const SettingChoices& choices : SettingsStore::NamedChoices()) {
        if (choices.setting != setting)
            continue;
        if (choices.names.contains(action)) {
            *settings << setting + u'=' + action;
            return true;
        }
        *message = QCoreApplication::translate("quillmore-cli", "--if-exists takes %1, not \"%2\"")
                       .arg(choices.names.join(QStringLiteral(", ")), action);
    }
    return false;
}

// The paths a --files-from list names, one a line or, with -0, each ended by a
// NUL character (names holding line ends); "-" reads standard input. Empty
// names are skipped.
bool ReadFileList(const QString& list, bool nulSeparated, QStringList* paths, QString* message) {
    QFile file(list);
    const bool opened = list == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : file.open(QIODevice::ReadOnly);
    if (!opened) {
        *message = QCoreApplication::translate("quillmore-cli", "cannot read the list \"%1\": %2")
                       .arg(Printable(list), file.errorString());
        return false;
    }
    for (const QByteArray& name : file.readAll().split(nulSeparated ? '\0' : '\n')) {
        if (!name.isEmpty())
            paths->append(QFile::decodeName(name));
    }
    return true;
}

bool ParseConvertOptions(const QStringList& arguments, ConvertOptions* options, QString* message) {
    const CliCommand& convert = *FindCommand(QStringLiteral("convert"));
    QString fileList;
    bool nulSeparated = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--")) {
            options->paths += arguments.mid(i + 1); // names that start with "-" too
            break;
        }
        const CliOption* option = FindOption(convert, arguments[i]);
        // A short name stands for its option.
        const QString argument = option ? QLatin1String(option->name) : arguments[i];
        if (option && *option->argument && !option->argumentOptional && i + 1 >= arguments.size()) {
            *message =
                QCoreApplication::translate("quillmore-cli", "%1 needs a value").arg(argument);
            return false;
        }
        if (argument == QLatin1String("--format")) {
            bool isNumber = false;
            const QString& format = arguments[++i];
            const int id = format.toInt(&isNumber);
            options->formatId = isNumber ? id : -1;
            options->formatName = isNumber ? QString() : format;
            if (format.isEmpty() || (isNumber && options->formatId < 0)) {
                *message = QCoreApplication::translate(
                               "quillmore-cli", "--format takes a format's name or id, not \"%1\"")
                               .arg(format);
                return false;
            }
        } else if (argument == QLatin1String("--to-one")) {
            options->joinedTarget = arguments[++i];
            if (options->joinedTarget.isEmpty()) {
                *message =
                    QCoreApplication::translate("quillmore-cli", "--to-one needs a file name");
                return false;
            }
        } else if (argument == QLatin1String("--set")) {
            options->settings.append(arguments[++i]);
        } else if (argument == QLatin1String("--settings")) {
            options->settingsFile = arguments[++i];
        } else if (argument == QLatin1String("--files-from")) {
            fileList = arguments[++i];
        } else if (argument == QLatin1String("--null")) {
            nulSeparated = true;
        } else if (argument == QLatin1String("--output-dir")) {
            options->settings << QStringLiteral("DestOutputFolderOpt=specified")
                              << QStringLiteral("DestSpecifiedFolder=") + arguments[++i];
        } else if (argument == QLatin1String("--if-exists")) {
            if (!ReadIfExists(arguments[++i], &options->settings, message))
                return false;
        } else if (const OptionRead read =
                       ReadPictureOption(arguments, &i, &options->settings, message);
                   read != OptionRead::NotThisKind) {
            if (read == OptionRead::Refused)
                return false;
        } else if (argument == QLatin1String("--dry-run")) {
            options->dryRun = true;
        } else if (argument == QLatin1String("--json")) {
            options->json = true;
        } else if (argument == QLatin1String("--quiet")) {
            options->quiet = true;
        } else if (argument == QLatin1String("--verbose")) {
            options->verbose = true;
        } else if (argument == QLatin1String("--shard")) {
            BatchShard shard;
            if (!BatchShard::Parse(arguments[++i], &shard, message))
                return false;
            options->shard = shard;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            *message =
                QCoreApplication::translate("quillmore-cli", "unknown option \"%1\"").arg(argument);
            return false;
        } else {
            options->paths.append(argument);
        }
    }
    if (nulSeparated && fileList.isEmpty()) {
        *message = QCoreApplication::translate("quillmore-cli", "-0 needs --files-from");
        return false;
    }
    if (!fileList.isEmpty() && !ReadFileList(fileList, nulSeparated, &options->paths, message))
        return false;
    if (options->paths.isEmpty()) {
        *message = QCoreApplication::translate("quillmore-cli", "convert needs at least one path");
        return false;
    }
    if (options->shard && !options->joinedTarget.isEmpty()) {
        *message = QCoreApplication::translate(
            "quillmore-cli",
            "--shard cannot be used with --to-one: a join needs every source in one run");
        return false;
    }
    return true;
}

// The chooser entry of a format id: a catalogue format, or a custom group.
OutputFormat* ChooserEntry(int id, Session& session, OutputFormat* groupEntry) {
    if (OutputFormat* format = session.catalog.FindById(id))
        return format;
    const int group = id - kFirstCustomGroupId;
    if (group < 0 || group >= static_cast<int>(session.customGroups.size()))
        return nullptr;
    *groupEntry = CustomGroupEntry(session.customGroups[group], group);
    return groupEntry;
}

// Each row's final status and path, then the full path of each file it wrote
// (every picture of a sequence, in order). After a dry run only the rows that
// got no command are told, with the status a run would have ended them with.
void ReportRows(QTextStream& out, const SourceListModel& model, bool dryRun) {
    for (int row = 0; row < model.rowCount(); ++row) {
        const JobState state = model.Job(row).state;
        if (dryRun && (state == JobState::None || state == JobState::Succeeded))
            continue;
        out << Printable(model.CellText(row, SourceListModel::ColumnStatus)) << '\t'
            << Printable(model.Item(row)->path);
        const QString& output = model.Item(row)->outputPath;
        const bool written = state == JobState::Succeeded || state == JobState::Incomplete;
        if (written && !dryRun && !output.isEmpty()) {
            const QStringList& files = model.Job(row).outputFiles;
            for (const QString& file : files.isEmpty() ? QStringList{output} : files)
                out << '\t' << Printable(file);
        }
        out << '\n';
    }
}

// Records in *rows the rows whose job Skip left because its whole output is
// there already: a rerun's finished work.
void FollowOutputsThere(const ConversionController& controller, std::set<int>* rows) {
    QObject::connect(
        &controller, &ConversionController::JobChanged, [rows](const ConversionJob& job) {
            if (job.state == JobState::Skipped && job.outputExists && job.row.isValid())
                rows->insert(job.row.row());
        });
}

// Success needs every job to have succeeded, or to have been skipped with its
// whole output there already (outputThere), so that a scheduler's rerun of
// finished work succeeds, and one at least to count so; a row without a job (a
// custom group's own) counts for nothing.
int ExitCode(const SourceListModel& model, const std::set<int>& outputThere, bool nothingElseFailed,
             int interruptedBy) {
    if (interruptedBy != 0)
        return kEndedBySignal + interruptedBy;
    bool anyDone = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const JobState state = model.Job(row).state;
        if (state == JobState::Succeeded ||
            (state == JobState::Skipped && outputThere.count(row) > 0))
            anyDone = true;
        else if (state != JobState::None)
            return kFailed;
    }
    return nothingElseFailed && anyDone ? kSucceeded : kFailed;
}

// The session's settings with the options' --set values, and the chooser
// entry the options choose; false with *message for a usage error.
bool PrepareBatch(const ConvertOptions& options, Session& session, OutputFormat* groupEntry,
                  OutputFormat** format, QString* message) {
    if (!ApplySetOptions(options.settings, session.settings, session.catalog, message))
        return false;
    session.settings.RebuildExtensionFilter();
    FitFormatsToEngine(session.catalog, EngineEncoders(session.tools));
    if (!options.formatName.isEmpty()) {
        *format = session.catalog.FindByName(options.formatName);
        if (!*format)
            *message =
                QCoreApplication::translate(
                    "quillmore-cli", "no output format has the name \"%1\" (see \"formats\")")
                    .arg(options.formatName);
        return *format != nullptr;
    }
    const int formatId = options.formatId >= 0 ? options.formatId : session.settings.SelectedFormat;
    *format = ChooserEntry(formatId, session, groupEntry);
    if (!*format)
        *message = QCoreApplication::translate("quillmore-cli", "no output format has the id %1")
                       .arg(formatId);
    return *format != nullptr;
}

// A shard whose share of a batch is empty has done its work: true, after
// saying so, when that is the case.
bool NothingInShare(const SourceListModel& model, int failedToLoad, const ShareFilter& share) {
    if (failedToLoad > 0 || model.rowCount() > 0 || share.leftOut == 0)
        return false;
    Err() << "quillmore-cli: "
          << QCoreApplication::translate("quillmore-cli",
                                         "none of the %1 sources falls in shard %2")
                 .arg(share.leftOut)
                 .arg(share.shard->Text())
          << '\n';
    Err().flush();
    return true;
}

// Runs a dry batch of the rows on a controller of its own, and hands each
// planned job and its command to planned.
void DryRun(SourceListModel& model, Session& session, OutputFormat* format,
            const std::function<void(const ConversionJob&, const CommandLine&)>& planned,
            std::set<int>* outputThere = nullptr) {
    CliFrontEnd quiet(model, CliFrontEnd::Display::Nothing);
    ConversionController controller(model, session.catalog, session.settings, session.tools, quiet);
    controller.SetDryRun(true);
    if (outputThere)
        FollowOutputsThere(controller, outputThere);
    QObject::connect(&controller, &ConversionController::JobPlanned, planned);
    QEventLoop loop;
    QObject::connect(&controller, &ConversionController::BatchEnded, &loop, &QEventLoop::quit);
    controller.Start(format, false, false);
    if (controller.IsBusy())
        loop.exec();
}

// Whether the one row's job would write where the plan says with the planned
// command; a job that gets no command passes, so that its run tells why.
bool StartsThePlannedCommand(SourceListModel& model, Session& session, OutputFormat* format,
                             const PlannedJob& planned, QString* message) {
    bool sameCommand = true;
    QString elsewhere; // the output claimed here when it is not the plan's
    int jobs = 0;
    DryRun(model, session, format, [&](const ConversionJob& job, const CommandLine& command) {
        const QStringList now = command.arguments();
        FreshArguments fresh{now.indexOf(job.outputPattern)};
        if (const SourceItem* item = model.Item(job.row.row()); item && item->needsStaging)
            fresh.staged = now.indexOf(item->InputPath());
        sameCommand = sameCommand && IsPlannedCommand(planned.arguments, now, fresh);
        if (!IsPlannedOutput(planned.output, job.outputPath))
            elsewhere = job.outputPath;
        ++jobs;
    });
    if (jobs > 1) {
        // A source a plan names is one file; a folder now standing there holds many.
        *message = QCoreApplication::translate("quillmore-cli",
                                               "job %1 of the plan names %2 sources here, not one")
                       .arg(planned.id)
                       .arg(jobs);
        return false;
    }
    if (!elsewhere.isEmpty()) {
        *message = QCoreApplication::translate(
                       "quillmore-cli",
                       "job %1 of the plan would write \"%2\" here, not \"%3\" as planned: the "
                       "settings differ from those it was planned with; plan again where it runs")
                       .arg(planned.id)
                       .arg(Printable(elsewhere), Printable(planned.output));
        return false;
    }
    if (!sameCommand) {
        *message =
            QCoreApplication::translate(
                "quillmore-cli", "job %1 of the plan would start another command here than the "
                                 "plan's: the settings, the engine or the source differ from "
                                 "those it was planned with; plan again where it runs")
                .arg(planned.id);
    }
    return sameCommand;
}

// The Documents fallback, when --set asked for it, puts an output where the
// script did not say: each job it wrote so is told, never left to the status text.
void TellWrittenToDocuments(const ConversionJob& job) {
    if (job.documentsBecause.isEmpty() ||
        (job.state != JobState::Succeeded && job.state != JobState::Incomplete))
        return;
    const QFileInfo output(job.outputPath);
    Err() << "quillmore-cli: "
          << QCoreApplication::translate("quillmore-cli",
                                         "wrote \"%1\" into the Documents folder \"%2\": %3")
                 .arg(Printable(output.fileName()), Printable(output.absolutePath()),
                      Printable(job.documentsBecause))
          << '\n';
    Err().flush();
}

// A plan's job names its DVD title: the folder's other titles go.
void KeepDvdTitle(SourceListModel& model, int title) {
    for (int row = model.rowCount(); title > 0 && row-- > 0;) {
        if (model.Item(row)->titleNumber != title)
            model.RemoveRow(row);
    }
}

// convert, and run for a plan's job (planned): the job's command is checked
// against the plan's before anything is claimed or started.
int Convert(const ConvertOptions& options, const PlannedJob* planned = nullptr) {
    QString message;
    const std::unique_ptr<SettingsStore> store = OpenSettings(options.settingsFile, &message);
    if (!store)
        return UsageError(message);
    Session session(*store);
    OutputFormat groupEntry;
    OutputFormat* format = nullptr;
    if (!PrepareBatch(options, session, &groupEntry, &format, &message))
        return UsageError(message);

    SourceListModel model;
    CliFrontEnd frontEnd(model, options.json     ? CliFrontEnd::Display::Nothing
                                : options.dryRun ? CliFrontEnd::Display::CommandsOnly
                                : options.quiet  ? CliFrontEnd::Display::Nothing
                                : platform::StandardErrorIsTerminal()
                                    ? CliFrontEnd::Display::LiveLine
                                    : CliFrontEnd::Display::PlainLines);
    frontEnd.SetJoinedTarget(options.joinedTarget);
    frontEnd.SetTellCommands(options.verbose && !options.dryRun);
    ConversionController controller(model, session.catalog, session.settings, session.tools,
                                    frontEnd);
    controller.SetDryRun(options.dryRun);
    frontEnd.Follow(controller);
    std::set<int> outputThere;
    FollowOutputsThere(controller, &outputThere);
    if (!options.dryRun)
        QObject::connect(&controller, &ConversionController::JobChanged, &TellWrittenToDocuments);
    std::optional<JsonEventWriter> json;
    NotLoadedCallback notLoaded;
    if (options.json) {
        json.emplace(model);
        json->Follow(controller, *format, !options.joinedTarget.isEmpty(), options.dryRun);
        QObject::connect(&frontEnd, &CliFrontEnd::MessageWritten, &*json,
                         &JsonEventWriter::Message);
        notLoaded = [&json](const QString& path, const QString& reason) {
            json->NotLoaded(path, reason);
        };
    }

    int interruptedBy = 0; // the signal that asked to end, 0 when none
    platform::InterruptNotifier interrupt;
    QObject::connect(&interrupt, &platform::InterruptNotifier::Interrupted, [&](int signalNumber) {
        if (interruptedBy == 0)
            interruptedBy = signalNumber;
        controller.Cancel();
    });

    ShareFilter share{options.shard};
    const int failedToLoad = AddPaths(model, options.paths, session, &interrupt, notLoaded, &share);
    if (interruptedBy == 0 && NothingInShare(model, failedToLoad, share)) {
        if (json)
            json->Summary(0, kSucceeded);
        return kSucceeded;
    }
    if (planned && interruptedBy == 0) {
        KeepDvdTitle(model, planned->dvdTitle);
        if (!StartsThePlannedCommand(model, session, format, *planned, &message)) {
            frontEnd.ShowMessage(message, ConversionFrontEnd::Icon::Warning);
            if (json)
                json->Summary(failedToLoad, kFailed);
            return kFailed;
        }
    }
    if (interruptedBy == 0) {
        QEventLoop loop;
        QObject::connect(&controller, &ConversionController::BatchEnded, &loop, &QEventLoop::quit);
        controller.Start(format, false, !options.joinedTarget.isEmpty());
        if (controller.IsBusy())
            loop.exec();
        if (!json)
            ReportRows(Out(), model, options.dryRun);
    }
    const int exitCode =
        ExitCode(model, outputThere, failedToLoad == 0 && !frontEnd.MessageShown(), interruptedBy);
    if (json)
        json->Summary(failedToLoad, exitCode);
    return exitCode;
}

int Convert(const QStringList& arguments) {
    ConvertOptions options;
    QString message;
    if (!ParseConvertOptions(arguments, &options, &message))
        return UsageError(message);
    return Convert(options);
}

// One JSON line per job of the batch, as a dry run plans them; the sources that
// get no job are told on standard error, with the status a run would end them with.
int Plan(const QStringList& arguments) {
    ConvertOptions options;
    QString message;
    if (!ParseConvertOptions(arguments, &options, &message))
        return UsageError(message);
    for (const auto& [given, option] :
         {std::pair(!options.joinedTarget.isEmpty(), "--to-one"),
          std::pair(options.dryRun, "--dry-run"), std::pair(options.json, "--json"),
          std::pair(options.quiet, "--quiet"), std::pair(options.verbose, "--verbose")}) {
        if (given)
            return UsageError(
                QCoreApplication::translate("quillmore-cli", "plan does not take %1").arg(option));
    }
    const std::unique_ptr<SettingsStore> store = OpenSettings(options.settingsFile, &message);
    if (!store)
        return UsageError(message);
    Session session(*store);
    OutputFormat groupEntry;
    OutputFormat* format = nullptr;
    if (!PrepareBatch(options, session, &groupEntry, &format, &message))
        return UsageError(message);

    SourceListModel model;
    ShareFilter share{options.shard};
    const int failedToLoad = AddPaths(model, options.paths, session, nullptr, {}, &share);
    if (NothingInShare(model, failedToLoad, share))
        return kSucceeded;
    QFile plan;
    plan.open(stdout, QIODevice::WriteOnly);
    std::set<int> outputThere;
    DryRun(
        model, session, format,
        [&](const ConversionJob& job, const CommandLine& command) {
            const SourceItem& item = *model.Item(job.row.row());
            PlannedJob line;
            line.id = job.id;
            line.source = item.kind == KindDvdTitle ? QFileInfo(item.dvdFolder).absoluteFilePath()
                                                    : item.path;
            line.dvdTitle = item.kind == KindDvdTitle ? item.titleNumber : 0;
            line.format = job.format ? job.format->id : format->id;
            line.output = job.outputPath;
            line.arguments = command.arguments();
            line.settings = options.settings;
            plan.write(line.JsonLine());
        },
        &outputThere);
    plan.flush();
    ReportRows(Err(), model, true);
    return ExitCode(model, outputThere, failedToLoad == 0, 0);
}

int Run(const QStringList& arguments) {
    const CliCommand& run = *FindCommand(QStringLiteral("run"));
    QString planPath;
    int jobId = 0;
    ConvertOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const CliOption* option = FindOption(run, arguments[i]);
        if (!option)
            return UsageError(QCoreApplication::translate("quillmore-cli", "unknown option \"%1\"")
                                  .arg(arguments[i]));
        if (*option->argument && i + 1 >= arguments.size())
            return UsageError(
                QCoreApplication::translate("quillmore-cli", "%1 needs a value").arg(arguments[i]));
        if (arguments[i] == QLatin1String("--plan")) {
            planPath = arguments[++i];
        } else if (arguments[i] == QLatin1String("--settings")) {
            options.settingsFile = arguments[++i];
        } else if (arguments[i] == QLatin1String("--job")) {
            bool isNumber = false;
            jobId = arguments[++i].toInt(&isNumber);
            if (!isNumber || jobId <= 0)
                return UsageError(QCoreApplication::translate("quillmore-cli",
                                                              "--job takes a job's id, not \"%1\"")
                                      .arg(arguments[i]));
        } else {
            options.json = true;
        }
    }
    if (planPath.isEmpty() || jobId == 0)
        return UsageError(
            QCoreApplication::translate("quillmore-cli", "run needs --plan FILE and --job ID"));
    PlannedJob planned;
    QString message;
    if (!ReadPlannedJob(planPath, jobId, &planned, &message))
        return UsageError(message);
    options.formatId = planned.format;
    options.settings = planned.settings;
    options.paths = {planned.source};
    return Convert(options, &planned);
}

int PrintCompletion() {
    const FormatCatalog catalog;
    QStringList formats;
    for (const auto& format : catalog.formats())
        formats << format->name << QString::number(format->id);
    Out() << BashCompletionScript(formats, SettingsStore::SettingNames(catalog));
    return kSucceeded;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    InstallTranslations(app);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return UsageError(QCoreApplication::translate("quillmore-cli", "no command given"));
    const QString command = arguments.takeFirst();
    const CliCommand* known = FindCommand(command);
    if (known && AsksForHelp(arguments)) {
        Out() << CommandHelpText(*known);
        return kSucceeded;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        AsksForHelp(arguments)) {
        Out() << CliHelpText();
        return kSucceeded;
    }
    if (command == QLatin1String("--version")) {
        Out() << "quillmore-cli " << QUILLMORE_VERSION << '\n';
        return kSucceeded;
    }
    if (known && !*known->arguments && known->options.empty() && !arguments.isEmpty())
        return UsageError(
            QCoreApplication::translate("quillmore-cli", "%1 takes no arguments").arg(command));
    if (command == QLatin1String("formats"))
        return ListFormats(arguments);
    if (command == QLatin1String("completion"))
        return PrintCompletion();
    if (command == QLatin1String("probe"))
        return Probe(arguments);
    if (command == QLatin1String("convert"))
        return Convert(arguments);
    if (command == QLatin1String("plan"))
        return Plan(arguments);
    if (command == QLatin1String("run"))
        return Run(arguments);
    return UsageError(
        QCoreApplication::translate("quillmore-cli", "unknown command \"%1\"").arg(command));
}
