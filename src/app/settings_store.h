#pragma once

#include "app/convert_settings.h"
#include "app/format_catalog.h"

#include <QSettings>
#include <QStringList>
#include <vector>

namespace platform {
class Shell;
}

// Groups of SaveSettings, combined as a bit set.
enum SettingsGroup : int {
    kSettingsOptions = 0x08,      // the options and every format's parameters
    kSettingsGeneralState = 0x10, // selected format, threads, priority, dialog folders
};

// Names of the recently-used lists.
inline constexpr const char* kRecentOutputFolders = "OutputFolder";
inline constexpr const char* kRecentFilterExts = "FilterExts";
inline constexpr int kMaxRecentEntries = 30;

// A setting whose coded choices also go by name, and those names in the order
// of its choices.
struct SettingChoices {
    QString setting;
    QStringList names;
};

// The per-user store of everything that survives a restart. Failures are silent:
// what cannot be read keeps its current value, what cannot be written is lost.
class SettingsStore {
public:
    SettingsStore();
    // The settings of a file in the store's own format (a preset exported from
    // the window) in the place of the user's: read from it, written to it.
    explicit SettingsStore(const QString& fileName);

    // The file could not be read or parsed, or not be written at the last save.
    bool HasError() const { return store_.status() != QSettings::NoError; }

    // Stored values a setting cannot take (a switch of 2, a choice with no such
    // number, as a hand-edited file may hold) keep their defaults; *notes, when
    // given, gets one sentence for each.
    void LoadSettings(ConvertSettings& settings, FormatCatalog& catalog,
                      QStringList* notes = nullptr);
    void SaveSettings(int groups, const ConvertSettings& settings, const FormatCatalog& catalog);

    // Replaces the list with the stored groups.
    void LoadCustomFormats(std::vector<CustomFormat>& groups);
    void SaveCustomFormats(const std::vector<CustomFormat>& groups);

    // Every setting and the custom groups, as a preset holds them; false when
    // they could not be written.
    bool SaveAll(const ConvertSettings& settings, const FormatCatalog& catalog,
                 const std::vector<CustomFormat>& groups);

    // On the first start for this user: marks it done and opens the help page.
    void CheckFirstRun(platform::Shell& shell);

    // The list named kRecentOutputFolders or kRecentFilterExts, most recent first.
    // False when nothing is stored under that name.
    bool LoadRecentList(const QString& name, QStringList* entries);
    // Puts text at the top of the list (moving it when present) and stores the list.
    // An empty text changes nothing.
    void AddRecentEntry(const QString& name, const QString& text, QStringList* entries);

    // Sets one value by its stored name, from text, without storing it: a settings
    // field ("TargetExistsOpt", "OutputFormat") or a format parameter
    // ("H264VideoBitRate"; every format with that prefix). A coded choice takes
    // its name or its number. False, with a message, for an unknown name or a
    // value of the wrong kind.
    static bool SetValueByName(const QString& name, const QString& value, ConvertSettings& settings,
                               FormatCatalog& catalog, QString* message);
    // Every name SetValueByName takes, each once.
    static QStringList SettingNames(const FormatCatalog& catalog);
    // The settings whose value SetValueByName also takes as a choice's name
    // ("TargetExistsOpt=overwrite"); the stored file keeps the numbers.
    static std::vector<SettingChoices> NamedChoices();

private:
    QSettings store_;
};

// Reads the ids of a stored group: the number at the start, then one after each
// comma, until the text ends or ends in a comma. Text without digits reads as 0.
std::vector<int> ParseFormatIds(const QString& text);
