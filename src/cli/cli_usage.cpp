/*
 * Holds quillmore-cli's tables of commands and options and builds from them the general help, each
 * command's help and a bash completion script. The tables keep untranslated texts marked with
 * QT_TRANSLATE_NOOP. Translated looks each one up in the "quillmore-cli" context only when a text
 * is built, so the help follows the installed translation. Filled, HelpEntry, OptionText and
 * UsageLine lay the texts out within 80 columns. FindCommand and FindOption search the same tables
 * by name. BashCompletionScript fills a script template's placeholders from the tables, from
 * NamedChoices and from the lists its caller passes in.
 */
#include "cli/cli_usage.h"

#include "app/settings_store.h"

#include <QCoreApplication>

namespace {

// The line breaks inside these help texts are not kept, because Filled collapses all whitespace
// and refills each text to its column. An empty argument marks an option that takes no value. The
// completion's list of convert options comes from these long names, so an option added here is
// offered there too.
const CliOption kConvertOptions[] = {
    {"--format", QT_TRANSLATE_NOOP("quillmore-cli", "FORMAT"),
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "the output format by its name or id (see \"formats\"; 21001 for\n"
                       "the first custom group, 21002 for the second, ...); the stored\n"
                       "choice by default")},
    {"--to-one", QT_TRANSLATE_NOOP("quillmore-cli", "FILE"),
     QT_TRANSLATE_NOOP("quillmore-cli", "join every source into FILE, as \"Convert to One\" does")},
    {"--set", QT_TRANSLATE_NOOP("quillmore-cli", "NAME=VALUE"),
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "use VALUE for the setting NAME in this run only: a name of the\n"
                       "options (DestSpecifiedFolder, TargetExistsOpt, RotateFlip,\n"
                       "ConversionThreads, ...) or of a format's parameter\n"
                       "(H264VideoBitRate, ...); may be repeated. An output folder\n"
                       "that cannot be used fails its jobs unless\n"
                       "OutputFiles2MyDocuments=1 sends them to the Documents folder"),
     true},
    {"--settings", QT_TRANSLATE_NOOP("quillmore-cli", "FILE"),
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "read the settings from FILE (exported by the window's \"Export\n"
                       "settings...\") in the place of the stored ones; it is never\n"
                       "written")},
    {"--files-from", QT_TRANSLATE_NOOP("quillmore-cli", "FILE"),
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "convert the paths FILE lists too, one a line; \"-\" reads them\n"
                       "from standard input")},
    {.name = "--null",
     .argument = "",
     .help = QT_TRANSLATE_NOOP("quillmore-cli",
                               "each path of the --files-from list ends with a NUL character\n"
                               "instead (as \"find -print0\" writes them), so names may hold\n"
                               "line ends"),
     .shortName = "-0"},
    {.name = "--output-dir",
     .argument = QT_TRANSLATE_NOOP("quillmore-cli", "DIR"),
     .help = QT_TRANSLATE_NOOP("quillmore-cli",
                               "write the outputs into DIR (DestOutputFolderOpt=specified\n"
                               "with DestSpecifiedFolder=DIR)"),
     .shortName = "-o"},
    {"--if-exists", QT_TRANSLATE_NOOP("quillmore-cli", "ACTION"),
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "when an output's name is taken: skip the job, overwrite the\n"
                       "old file or rename the new one (TargetExistsOpt)")},
    {"--every-frames", "N",
     QT_TRANSLATE_NOOP("quillmore-cli", "a picture sequence keeps every Nth frame (the first, the\n"
                                        "N+1st, ...)")},
    {"--every-seconds", "S",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "a picture sequence keeps one frame every S seconds (decimals\n"
                       "allowed): the first frame of each S seconds")},
    {"--count", "N",
     QT_TRANSLATE_NOOP("quillmore-cli", "a picture sequence keeps N frames spread evenly over the\n"
                                        "source, or over the part of it the settings convert")},
    {"--keyframes", "",
     QT_TRANSLATE_NOOP("quillmore-cli", "a picture sequence keeps the keyframes alone")},
    {"--scenes", "T",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "a picture sequence keeps the first frame and each frame where\n"
                       "the picture changes by more than T (0.0 to 1.0; the stored\n"
                       "threshold, 0.3 at first, when T is left out)"),
     false, true},
    {"--time-names", "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "name each picture of a sequence by where its frame stands in\n"
                       "the source (clip_00-01-23.456.jpg) instead of by a number")},
    {"--keyframe-seek", "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "frames spread over the source (--count, --every-seconds, the\n"
                       "contact sheet) are the keyframes nearest their places: faster,\n"
                       "not exact, up to half a keyframe distance away; names by time\n"
                       "tell each keyframe's own time (KeyframeSeek=1)")},
    {"--shard", "K/N",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "convert only the K-th of N shares of the sources, so that N\n"
                       "machines given the same arguments and files convert each\n"
                       "source once between them; a source's share follows from its\n"
                       "argument as given and its path below it (not with --to-one)")},
    {"--dry-run", "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "plan every job and print the command each run would start,\n"
                       "one per line and quoted for a POSIX shell, without starting\n"
                       "any; then each source that gets no command, with its final\n"
                       "status and path")},
    {"--json", "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "print one JSON object per line for each event of the batch\n"
                       "(job planned, started, progress, ended) and a summary at the\n"
                       "end, in the place of the status lines; the fields are listed\n"
                       "in quillmore-cli(1)")},
    {.name = "--quiet",
     .argument = "",
     .help = QT_TRANSLATE_NOOP("quillmore-cli",
                               "print the results alone: no status lines while it runs"),
     .shortName = "-q"},
    {.name = "--verbose",
     .argument = "",
     .help = QT_TRANSLATE_NOOP("quillmore-cli",
                               "print each engine command on standard error as it starts"),
     .shortName = "-v"},
};

// These names are what the completion offers after "formats".
const CliOption kFormatsOptions[] = {
    {"--json", "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "print one JSON object per format instead: id, name, category,\n"
                       "extension, text, available and, when the engine cannot write\n"
                       "it, the reason")},
};

// In the completion, a file is completed after --plan and --settings, nothing after --job, and
// these names in any other place.
const CliOption kRunOptions[] = {
    {"--plan", QT_TRANSLATE_NOOP("quillmore-cli", "FILE"),
     QT_TRANSLATE_NOOP("quillmore-cli", "the plan \"plan\" wrote")},
    {"--job", QT_TRANSLATE_NOOP("quillmore-cli", "ID"),
     QT_TRANSLATE_NOOP("quillmore-cli", "the id of the job to run")},
    {"--settings", QT_TRANSLATE_NOOP("quillmore-cli", "FILE"),
     QT_TRANSLATE_NOOP("quillmore-cli", "the settings file the plan was made with, if any")},
    {"--json", "", QT_TRANSLATE_NOOP("quillmore-cli", "print the JSON lines of convert --json")},
};

// Commands in the order that both the help and the first-word completion list them; {} stands for
// a command with no options table. BashCompletionScript looks up "convert" and "run" here and uses
// the results directly, so both entries must stay.
const CliCommand kCommands[] = {
    {"formats", "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "One line per output format, in the chooser's order: id, category number,\n"
                       "extension, the chooser's text and the name --format takes, separated by\n"
                       "tabs."),
     kFormatsOptions},
    {"probe",
     QT_TRANSLATE_NOOP("quillmore-cli", "PATH..."),
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "Adds the paths as the main window does (folders are searched, with the\n"
                       "extension filter when it is on; a DVD folder, or the folder holding its\n"
                       "VIDEO_TS folder, gives one source per title) and prints one line per\n"
                       "source with its ten column texts, separated by tabs. Files that cannot be\n"
                       "loaded are named on standard error."),
     {}},
    {"convert", QT_TRANSLATE_NOOP("quillmore-cli", "[--] PATH..."),
     QT_TRANSLATE_NOOP(
         "quillmore-cli",
         "Adds the paths, then converts every source as \"Convert\" does, with the\n"
         "settings of Quillmore. While it runs it shows each job's status and the\n"
         "overall percent on standard error; at the end it prints each source's final\n"
         "status and path, and the full path of every file it wrote (each picture of a\n"
         "sequence, in order), separated by tabs, on standard output.\n"
         "Ctrl+C (SIGINT), SIGTERM and SIGHUP cancel as the progress window's\n"
         "Cancel does. \"--\" ends the options."),
     kConvertOptions},
    {"plan",
     QT_TRANSLATE_NOOP("quillmore-cli", "[OPTION]... [--] PATH..."),
     QT_TRANSLATE_NOOP(
         "quillmore-cli",
         "Adds the paths as convert does and prints one JSON line per job of the batch,\n"
         "for schedulers that run one job at a time: its id, source, format, planned\n"
         "output, argument vector and the --set values. Nothing is claimed or started;\n"
         "sources that get no job are named on standard error. Takes the options of\n"
         "convert but --to-one, --dry-run and --json."),
     {}},
    {"run", "",
     QT_TRANSLATE_NOOP(
         "quillmore-cli",
         "Runs one job of a plan as convert runs it, with the same settings, checks and\n"
         "exit codes, on this machine or another that has the source at the same path.\n"
         "Refused when it would write into another folder or name than the plan's\n"
         "output, or start another command: only the program's place may differ, and\n"
         "the output's name by a number when the name was taken since (claimed afresh)."),
     kRunOptions},
    {"completion",
     "",
     QT_TRANSLATE_NOOP("quillmore-cli",
                       "Prints the bash completion script of quillmore-cli; the package\n"
                       "installs it where bash finds it."),
     {}},
};

// Options taken without a command: the general help gives each its own usage line and an entry
// after the commands, and the completion offers them among the commands at the first word.
const CliOption kStandaloneOptions[] = {
    {.name = "--help",
     .argument = "",
     .help = QT_TRANSLATE_NOOP("quillmore-cli", "print this help; after a command, its own"),
     .shortName = "-h"},
    {"--version", "", QT_TRANSLATE_NOOP("quillmore-cli", "print the version of Quillmore")},
};

// The signal codes are 128 plus the signal's number: SIGINT 2 gives 130, SIGTERM 15 gives 143, and
// SIGHUP 1 gives 129.
const char kExitCodes[] = QT_TRANSLATE_NOOP(
    "quillmore-cli",
    "Exit codes: 0 every job succeeded, or was skipped because its complete output is\n"
    "there already (a rerun of finished work); 1 a job failed, was skipped for another\n"
    "reason or was refused, a source ended early (its job is incomplete; what it\n"
    "converted is kept), or a source could not be loaded; 2 usage error; 130, 143, 129\n"
    "cancelled by SIGINT, SIGTERM, SIGHUP.");

// The help fits a terminal of this many columns, in every language.
constexpr qsizetype kHelpWidth = 80;

QString Translated(const char* text) {
    // Without an installed translation, QCoreApplication::translate returns the English text
    // unchanged.
    return QCoreApplication::translate("quillmore-cli", text);
}

// The text's words filled into lines of at most width characters (a longer
// word stands alone), the lines after the first indented to column.
QString Filled(const QString& text, qsizetype width, int column) {
    // Worked with width 10, column 2 and "a picture sequence": "a" plus " picture" makes 9, which
    // fits; " sequence" would make 18, so a line break and two blanks come first. The indent is
    // not counted in lineLength, because callers pass as width what remains after the column.
    QString filled;
    qsizetype lineLength = 0;
    // simplified turns the tables' line breaks and runs of blanks into single spaces, so every
    // text is refilled from scratch.
    for (const QString& word : text.simplified().split(u' ', Qt::SkipEmptyParts)) {
        // The lineLength > 0 test keeps an over-long first word from producing an empty line
        // before it; such a word runs past the width on a line of its own.
        if (lineLength > 0 && lineLength + 1 + word.size() > width) {
            filled += u'\n' + QString(column, u' ');
            lineLength = 0;
        }
        if (lineLength > 0) {
            filled += u' ';
            ++lineLength;
        }
        filled += word;
        lineLength += word.size();
    }
    return filled;
}

// A name, padded to the column of the help, then its help filled beside it;
// a name too long for the column has its help start on the next line.
QString HelpEntry(const QString& indent, const QString& name, int column, const char* help) {
    QString entry = indent + name;
    // Worked with column 22: "  --format FORMAT" is 17 characters and is padded to 22, with the
    // help beside it in the 58 columns left. The English "  -o, --output-dir DIR" is exactly 22,
    // which is not less, so its help starts on the next line under column 22.
    entry =
        entry.size() < column ? entry.leftJustified(column) : entry + u'\n' + QString(column, u' ');
    return entry + Filled(Translated(help), kHelpWidth - column, column) + u'\n';
}

// "-o, --output-dir DIR" in the help; in the usage line the short name alone
// where there is one ("-o DIR").
QString OptionText(const CliOption& option, bool inUsage = false) {
    QString text = QLatin1String(option.name);
    // shortName and argument are tested as C strings, so an empty one adds nothing to the text.
    if (*option.shortName)
        text = inUsage ? QLatin1String(option.shortName)
                       : QLatin1String(option.shortName) + QStringLiteral(", ") + text;
    if (*option.argument) {
        // Only the argument placeholder is translated; option names stay as typed on the command
        // line.
        const QString argument = Translated(option.argument);
        // An argument that may be left out is bracketed, so the help shows, for example, "--scenes
        // [T]".
        text += u' ' + (option.argumentOptional ? u'[' + argument + u']' : argument);
    }
    return text;
}

// A command's synopsis, its options wrapped below each other within the
// help's 80 columns.
QString UsageLine(const CliCommand& command) {
    QString text = QStringLiteral("  quillmore-cli ") + QLatin1String(command.name);
    // The indent is one longer than "  quillmore-cli NAME". A wrapped line gets one blank less,
    // and then the blank that goes before every word, so continued options line up under the
    // first.
    const QString indent(text.size() + 1, u' ');
    QStringList words;
    for (const CliOption& option : command.options)
        words.append(
            QStringLiteral("[%1]%2").arg(OptionText(option, true), option.repeatable ? "..." : ""));
    // The command's positional arguments, such as "[--] PATH...", are added as one final word.
    if (*command.arguments)
        words.append(Translated(command.arguments));
    qsizetype lineStart = 0;
    for (const QString& word : words) {
        // The difference is the current line's length: a word that would take that line past 80
        // columns starts a new line.
        if (text.size() - lineStart + 1 + word.size() > kHelpWidth) {
            text += u'\n';
            lineStart = text.size();
            text += indent.chopped(1);
        }
        text += u' ' + word;
    }
    return text + u'\n';
}

// Only long names are listed, so the completion's word lists offer "--output-dir" but not "-o".
QStringList Names(std::span<const CliOption> options) {
    QStringList names;
    for (const CliOption& option : options)
        names.append(QLatin1String(option.name));
    return names;
}

// The settings --set takes by the names of their choices, one line each.
QString ChoicesText() {
    QString text =
        Translated(QT_TRANSLATE_NOOP(
            "quillmore-cli", "--set takes these settings' choices by name as well as by number:")) +
        u'\n';
    // Each setting is padded to 21 columns plus a blank, so its names start at column 22, as the
    // options' help does. A setting of 19 characters or more is not cut, and its names move
    // further right.
    constexpr int kSettingColumn = 22;
    for (const SettingChoices& choices : SettingsStore::NamedChoices())
        text += (QStringLiteral("  ") + choices.setting).leftJustified(kSettingColumn - 1) + u' ' +
                choices.names.join(QStringLiteral(", ")) + u'\n';
    return text;
}

// "_filedir" and "_init_completion" are bash-completion's, which loads this.
const char kCompletionScript[] =
    R"(# bash completion for quillmore-cli, as "quillmore-cli completion" writes it
_quillmore_cli()
{
    local cur prev words cword
    _init_completion -n = || return

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "@COMMANDS@" -- "$cur"))
        return
    fi
    local i
    for ((i = 2; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            _filedir
            return
        fi
    done
    case ${words[1]} in
        run)
            case $prev in
                --plan | --settings)
                    _filedir
                    return
                    ;;
                --job)
                    return
                    ;;
            esac
            COMPREPLY=($(compgen -W "@RUN_OPTIONS@" -- "$cur"))
            ;;
        convert | plan)
            case $prev in
                --format)
                    COMPREPLY=($(compgen -W "@FORMATS@" -- "$cur"))
                    return
                    ;;
                -o | --output-dir)
                    _filedir -d
                    return
                    ;;
                --settings | --files-from)
                    _filedir
                    return
                    ;;
                --if-exists)
                    COMPREPLY=($(compgen -W "@IF_EXISTS@" -- "$cur"))
                    return
                    ;;
                --set)
                    if [[ $cur != *=* ]]; then
                        compopt -o nospace
                        COMPREPLY=($(compgen -S = -W "@SETTINGS@" -- "$cur"))
                        return
                    fi
                    # Bash puts what is offered in the place of the text after "=".
                    local choices=""
                    case ${cur%%=*} in
@CHOICES@
                    esac
                    COMPREPLY=($(compgen -W "$choices" -- "${cur#*=}"))
                    return
                    ;;
            esac
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "@CONVERT_OPTIONS@ --" -- "$cur"))
                return
            fi
            _filedir
            ;;
        probe)
            _filedir
            ;;
        formats)
            COMPREPLY=($(compgen -W "@FORMATS_OPTIONS@" -- "$cur"))
            ;;
    esac
}
complete -F _quillmore_cli quillmore-cli
)";

} // namespace

std::span<const CliCommand> CliCommands() {
    // Both spans view static tables, so they stay valid for the rest of the program's run.
    return kCommands;
}

std::span<const CliOption> StandaloneOptions() {
    return kStandaloneOptions;
}

const CliCommand* FindCommand(const QString& name) {
    // The match is exact and case-sensitive; an unknown name gives nullptr.
    for (const CliCommand& command : kCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

const CliOption* FindOption(const CliCommand& command, const QString& name) {
    for (const CliOption& option : command.options) {
        // A short name is checked only when the option has one, so "-o" and "--output-dir" find
        // the same entry.
        if (name == QLatin1String(option.name) ||
            (*option.shortName && name == QLatin1String(option.shortName)))
            return &option;
    }
    return nullptr;
}

bool AsksForHelp(const QStringList& arguments) {
    // -h or --help anywhere before "--" counts, even after a path: "convert a.mp4 -h" asks for
    // help.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            return false; // a path named "-h" after it is a path
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

namespace {

// Command names are padded to 12 columns and the options, indented by two, to 22, which leaves 68
// and 58 columns for their help within 80.
constexpr int kCommandColumn = 12;
constexpr int kOptionColumn = 22;

// A command's help line and those of its options.
QString CommandEntries(const CliCommand& command) {
    // A command's help starts at column 12, and each of its options follows on its own entry,
    // indented by two.
    QString text = HelpEntry(QString(), QLatin1String(command.name), kCommandColumn, command.help);
    for (const CliOption& option : command.options)
        text += HelpEntry(QStringLiteral("  "), OptionText(option), kOptionColumn, option.help);
    return text;
}

QString UsageHeading() {
    return Translated(QT_TRANSLATE_NOOP("quillmore-cli", "Usage:")) + u'\n';
}

} // namespace

QString CliHelpText() {
    // The order is: the usage lines of each command and each standalone option, then each
    // command's entries, then the standalone options' entries, the named choices, and last the
    // exit codes filled to the full 80 columns with no indent.
    QString text = UsageHeading();
    for (const CliCommand& command : kCommands)
        text += UsageLine(command);
    for (const CliOption& option : kStandaloneOptions)
        text += QStringLiteral("  quillmore-cli ") + QLatin1String(option.name) + u'\n';
    text += u'\n';
    for (const CliCommand& command : kCommands)
        text += CommandEntries(command);
    text += u'\n';
    for (const CliOption& option : kStandaloneOptions)
        text += HelpEntry(QStringLiteral("  "), OptionText(option), kOptionColumn, option.help);
    return text + u'\n' + ChoicesText() + u'\n' + Filled(Translated(kExitCodes), kHelpWidth, 0) +
           u'\n';
}

QString CommandHelpText(const CliCommand& command) {
    QString text = UsageHeading() + UsageLine(command) + u'\n' + CommandEntries(command);
    // Where --set is taken, the names it takes.
    if (FindOption(command, QStringLiteral("--set")))
        text += u'\n' + ChoicesText();
    return text;
}

QString BashCompletionScript(const QStringList& formats, const QStringList& settingNames) {
    // formats fills the --format list and settingNames the --set names; both come from the caller.
    // Every other list comes from these tables and from NamedChoices.
    const CliCommand& convert = *FindCommand(QStringLiteral("convert"));
    QStringList commands;
    for (const CliCommand& command : kCommands)
        commands.append(QLatin1String(command.name));
    commands += Names(kStandaloneOptions);
    QStringList choiceCases;
    QStringList ifExists;
    for (const SettingChoices& choices : SettingsStore::NamedChoices()) {
        // Each setting with named choices becomes one branch of the script's "case ${cur%%=*}",
        // which picks the values offered after "NAME=". The leading blanks indent the branch
        // inside that case.
        choiceCases.append(QStringLiteral("                        %1) choices=\"%2\" ;;")
                               .arg(choices.setting, choices.names.join(u' ')));
        // --if-exists is completed with TargetExistsOpt's choice names; when NamedChoices holds no
        // such setting, that list stays empty.
        if (choices.setting == QLatin1String("TargetExistsOpt"))
            ifExists = choices.names;
    }
    // Each list is joined with blanks into a compgen word list, so a format or setting name that
    // held a blank would be offered as two words.
    return QString::fromLatin1(kCompletionScript)
        .replace(QStringLiteral("@COMMANDS@"), commands.join(u' '))
        .replace(QStringLiteral("@CONVERT_OPTIONS@"), Names(convert.options).join(u' '))
        .replace(QStringLiteral("@RUN_OPTIONS@"),
                 Names(FindCommand(QStringLiteral("run"))->options).join(u' '))
        .replace(QStringLiteral("@FORMATS_OPTIONS@"), Names(kFormatsOptions).join(u' '))
        .replace(QStringLiteral("@FORMATS@"), formats.join(u' '))
        .replace(QStringLiteral("@IF_EXISTS@"), ifExists.join(u' '))
        .replace(QStringLiteral("@SETTINGS@"), settingNames.join(u' '))
        .replace(QStringLiteral("@CHOICES@"), choiceCases.join(u'\n'));
}
