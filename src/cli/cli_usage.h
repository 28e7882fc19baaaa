#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The words quillmore-cli takes: its commands, the options of convert and the
// options that stand alone. The parser, the help text and the bash completion
// script are all made from these tables, so none of them can know a word the
// others miss.

// An option: its name, what follows it, and its lines in the help text.
struct CliOption {
    const char* name;     // "--format"
    const char* argument; // what follows it ("ID"); empty when nothing does
    const char* help;     // translatable, lines separated by line feeds
    bool repeatable = false;
    bool argumentOptional = false; // the argument may be left out ("--scenes [T]")
    const char* shortName = "";    // "-q"; empty when it has none
};

struct CliCommand {
    const char* name;      // "convert"
    const char* arguments; // what follows its options in the usage ("PATH...")
    const char* help;      // translatable, lines separated by line feeds
    std::span<const CliOption> options;
};

std::span<const CliCommand> CliCommands();
// --help and --version: each answers in the place of a command.
std::span<const CliOption> StandaloneOptions();

// The option of the command with this name or short name; null when it has none.
const CliOption* FindOption(const CliCommand& command, const QString& name);
const CliCommand* FindCommand(const QString& name);

// What --help prints, with the names of the settings' choices.
QString CliHelpText();
// What "COMMAND --help" prints: that command's synopsis and options alone.
QString CommandHelpText(const CliCommand& command);
// Whether the arguments before a "--" ask for help.
bool AsksForHelp(const QStringList& arguments);

// The bash completion script of quillmore-cli: the commands and options of
// the tables, these format names and ids after --format, these setting names
// after --set and the names of a setting's choices after its "=".
QString BashCompletionScript(const QStringList& formats, const QStringList& settingNames);
