/*
 * Reads and writes the program's settings and every output format's encoding parameters through a
 * QSettings store, driven by two tables. kSettingsFields maps each general value name to a
 * ConvertSettings member, its write group and its range; kParameterFields maps each per-format
 * suffix to a FormatParameters member. Loading visits each table entry with std::visit and keeps
 * defaults for missing or mistyped values, noting the switches and choices it refuses. It then
 * clamps ranges and restores codecs a format does not offer. SetValueByName applies one value
 * given by name through the same tables, while custom format groups and recent lists live in
 * groups of their own.
 */
#include "app/settings_store.h"

#include "app/setting_ranges.h"
#include "app/text_numbers.h"
#include "platform/folders.h"
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <type_traits>
#include <variant>

namespace {

// Settings, format parameters and the FirstRun flag are all kept under this group; custom groups
// and recent lists are kept apart from it.
const QString kOptionsGroup = QStringLiteral("Options");
const QString kCustomFormatsGroup = QStringLiteral("CustomOutFormats");
const QString kFirstRunValue = QStringLiteral("FirstRun");
const QString kHelpFileName = QStringLiteral("tessaline.html");

// A coded choice: the name --set takes and the number the settings file stores.
struct Choice {
    const char* name;
    int code;
};

// The choices of each coded setting, in the order of its enum's values.
constexpr Choice kPriorityChoices[] = {
    {"high", 128}, {"above-normal", 32768}, {"normal", 32}, {"below-normal", 16384}, {"idle", 64}};
constexpr Choice kOutputFolderChoices[] = {{"source", 199}, {"specified", 399}};
constexpr Choice kTargetExistsChoices[] = {{"rename", 11}, {"overwrite", 22}, {"skip", 33}};
// Turned by 90 degrees clockwise or counterclockwise, and then upside down.
constexpr Choice kTurnChoices[] = {{"none", 0},      {"cw", 1},    {"cw-vflip", 2}, {"ccw", 3},
                                   {"ccw-vflip", 4}, {"hflip", 5}, {"vflip", 6}};
constexpr Choice kSelectionChoices[] = {{"all", 0},   {"every-frames", 1}, {"every-seconds", 2},
                                        {"count", 3}, {"keyframes", 4},    {"scenes", 5}};
constexpr Choice kNamingChoices[] = {{"numbers", 0}, {"times", 1}};

// A setting held as an enum: its value as the index of its choice.
struct ChoiceMember {
    // The choices the setting may take, indexed by the enum's value.
    std::span<const Choice> choices;
    // Plain function pointers read and write the member, so one type serves every enum.
    int (*get)(const ConvertSettings&);
    void (*set)(ConvertSettings&, int);
};

// Builds the accessors from a member pointer, turning the enum into its index and back. The enum's
// values must therefore run 0, 1, 2 in the order of the choices, and reordering an array changes
// what every stored code loads as.
template <auto member> ChoiceMember Coded(std::span<const Choice> choices) {
    using Enum = std::remove_cvref_t<decltype(ConvertSettings{}.*member)>;
    return {choices, [](const ConvertSettings& settings) { return int(settings.*member); },
            [](ConvertSettings& settings, int index) { settings.*member = Enum(index); }};
}

// A table field is one of these kinds; each function below has one overload per kind, and
// std::visit picks it.
template <typename T> using Member = T ConvertSettings::*;
using SettingsMember =
    std::variant<Member<int>, Member<bool>, Member<double>, Member<QString>, ChoiceMember>;

struct SettingsField {
    const char* name;
    SettingsMember member;
    // A bit, kSettingsGeneralState or kSettingsOptions, that SaveSettings tests against its groups
    // argument.
    int group;
    // What the Options sheet can set: a number read or given outside comes to
    // the nearer end.
    double lowest = -std::numeric_limits<double>::infinity();
    // The infinite defaults leave a field unclamped; only int and double fields use the bounds
    // (KeepInRange).
    double highest = std::numeric_limits<double>::infinity();
};

// Every stored settings value, each group in the order it is written.
const SettingsField kSettingsFields[] = {
    {"ConversionPriority", Coded<&ConvertSettings::ConversionPriority>(kPriorityChoices),
     kSettingsGeneralState},
    {"ConversionThreads", &ConvertSettings::ConversionThreads, kSettingsGeneralState,
     kThreadsRange.minimum, kThreadsRange.maximum},
    {"OutputFormat", &ConvertSettings::SelectedFormat, kSettingsGeneralState},
    {"OptStartPageIndex", &ConvertSettings::OptStartPageIndex, kSettingsGeneralState},
    {"LastAddFileDir", &ConvertSettings::LastAddFileDir, kSettingsGeneralState},
    {"Folder", &ConvertSettings::Folder, kSettingsGeneralState},
    {"DVDFolder", &ConvertSettings::DVDFolder, kSettingsGeneralState},
    {"DestOutputFolderOpt", Coded<&ConvertSettings::DestOutputFolderOpt>(kOutputFolderChoices),
     kSettingsOptions},
    {"DestSpecifiedFolder", &ConvertSettings::DestSpecifiedFolder, kSettingsOptions},
    {"CreateDirs", &ConvertSettings::CreateDirs, kSettingsOptions},
    {"CreateFolderForEachSource", &ConvertSettings::CreateFolderForEachSource, kSettingsOptions},
    {"BrowseOutputFolder", &ConvertSettings::BrowseOutputFolder, kSettingsOptions},
    {"OutputFiles2MyDocuments", &ConvertSettings::OutputFiles2MyDocuments, kSettingsOptions},
    {"TargetExistsOpt", Coded<&ConvertSettings::TargetExistsOpt>(kTargetExistsChoices),
     kSettingsOptions},
    {"KeepDateCreated", &ConvertSettings::KeepDateCreated, kSettingsOptions},
    {"KeepDateModified", &ConvertSettings::KeepDateModified, kSettingsOptions},
    {"KeepID3Tag", &ConvertSettings::KeepID3Tag, kSettingsOptions},
    {"FixAudioUnsync", &ConvertSettings::FixAudioUnsync, kSettingsOptions},
    {"NormalizeFile", &ConvertSettings::NormalizeFile, kSettingsOptions},
    {"EnableExtFilter", &ConvertSettings::EnableExtFilter, kSettingsOptions},
    {"FilterExts", &ConvertSettings::FilterExts, kSettingsOptions},
    {"EnableSkipLength", &ConvertSettings::EnableSkipLength, kSettingsOptions},
    {"SkipLength", &ConvertSettings::SkipLength, kSettingsOptions, kLengthRange.minimum,
     kLengthRange.maximum},
    {"EnableConvertLength", &ConvertSettings::EnableConvertLength, kSettingsOptions},
    {"ConvertLength", &ConvertSettings::ConvertLength, kSettingsOptions, kLengthRange.minimum,
     kLengthRange.maximum},
    {"EnableIgnoreTheLast", &ConvertSettings::EnableIgnoreTheLast, kSettingsOptions},
    {"IgnoreLength", &ConvertSettings::IgnoreLength, kSettingsOptions, kLengthRange.minimum,
     kLengthRange.maximum},
    {"RequestAudioIndex", &ConvertSettings::RequestAudioIndex, kSettingsOptions,
     kAudioStreamRange.minimum, kAudioStreamRange.maximum},
    {"VideoDeinterlace", &ConvertSettings::VideoDeinterlace, kSettingsOptions},
    {"RotateFlip", Coded<&ConvertSettings::RotateFlip>(kTurnChoices), kSettingsOptions},
    {"CropPictures", &ConvertSettings::CropPictures, kSettingsOptions},
    {"CropLeft", &ConvertSettings::CropLeft, kSettingsOptions, kCropMarginRange.minimum,
     kCropMarginRange.maximum},
    {"CropRight", &ConvertSettings::CropRight, kSettingsOptions, kCropMarginRange.minimum,
     kCropMarginRange.maximum},
    {"CropTop", &ConvertSettings::CropTop, kSettingsOptions, kCropMarginRange.minimum,
     kCropMarginRange.maximum},
    {"CropBottom", &ConvertSettings::CropBottom, kSettingsOptions, kCropMarginRange.minimum,
     kCropMarginRange.maximum},
    {"CropSameAsLeft", &ConvertSettings::CropSameAsLeft, kSettingsOptions},
    {"CropSameAsTop", &ConvertSettings::CropSameAsTop, kSettingsOptions},
    {"PictureSelection", Coded<&ConvertSettings::PictureSelection>(kSelectionChoices),
     kSettingsOptions},
    {"PictureEvery", &ConvertSettings::PictureEvery, kSettingsOptions, 0.001, 1000000},
    {"PictureCount", &ConvertSettings::PictureCount, kSettingsOptions, kPictureCountRange.minimum,
     kPictureCountRange.maximum},
    {"SceneThreshold", &ConvertSettings::SceneThreshold, kSettingsOptions, 0.0, 1.0},
    {"PictureNames", Coded<&ConvertSettings::PictureNames>(kNamingChoices), kSettingsOptions},
    {"KeyframeSeek", &ConvertSettings::KeyframeSeek, kSettingsOptions},
    {"ContactSheetColumns", &ConvertSettings::ContactSheetColumns, kSettingsOptions,
     kContactSheetGridRange.minimum, kContactSheetGridRange.maximum},
    {"ContactSheetRows", &ConvertSettings::ContactSheetRows, kSettingsOptions,
     kContactSheetGridRange.minimum, kContactSheetGridRange.maximum},
    {"ContactSheetWidth", &ConvertSettings::ContactSheetWidth, kSettingsOptions,
     kContactSheetWidthRange.minimum, kContactSheetWidthRange.maximum},
};

using ParameterMember = std::variant<int FormatParameters::*, bool FormatParameters::*,
                                     QString FormatParameters::*, double FormatParameters::*>;

// One stored parameter, whose value name is the format's settings prefix followed by suffix.
struct ParameterField {
    const char* suffix;
    ParameterMember member;
    bool video; // stored when the format has video codecs; else when it has audio codecs
};

// The order here is the order in which values are read and written, and in which SettingNames
// lists each format's names.
const ParameterField kParameterFields[] = {
    {"VideoEnable", &FormatParameters::VideoEnable, true},
    {"VideoCodec", &FormatParameters::VideoCodec, true},
    {"VideoAspect", &FormatParameters::VideoAspect, true},
    {"VideoWidth", &FormatParameters::VideoWidth, true},
    {"VideoHeight", &FormatParameters::VideoHeight, true},
    {"VideoKeepAspect", &FormatParameters::VideoKeepAspect, true},
    {"AddPadding", &FormatParameters::AddPadding, true},
    {"VideoBitRate", &FormatParameters::VideoBitRate, true},
    {"VideoVBRQuality", &FormatParameters::VideoVBRQuality, true},
    {"VideoVBREnabled", &FormatParameters::VideoVBREnabled, true},
    {"VideoFrameRate", &FormatParameters::VideoFrameRate, true},
    {"AudioEnable", &FormatParameters::AudioEnable, false},
    {"AudioCodec", &FormatParameters::AudioCodec, false},
    {"AudioBitRate", &FormatParameters::AudioBitRate, false},
    {"AudioVBRQuality", &FormatParameters::AudioVBRQuality, false},
    {"AudioVBREnabled", &FormatParameters::AudioVBREnabled, false},
    {"AudioCompressionLevel", &FormatParameters::AudioCompressionLevel, false},
    {"AudioSampleRate", &FormatParameters::AudioSampleRate, false},
    {"AudioChannels", &FormatParameters::AudioChannels, false},
    {"AudioVolume", &FormatParameters::AudioVolume, false},
};

// Example: an audio-only format stores only the Audio fields, and a format with neither kind of
// codec stores none.
bool StoresField(const OutputFormat& format, const ParameterField& field) {
    return field.video ? format.HasVideoCodecs() : format.HasAudioCodecs();
}

// A whole number held to what an int takes: beyond it, a number a range holds
// anyway. False for a text that is no whole number.
bool ParseInt(const QString& text, int* field) {
    // Example: "99999999999" reads as 2147483647 and "-5" as -5, while "1.5" or "abc" fail and
    // leave field untouched.
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (ok)
        *field = int(std::clamp<qlonglong>(number, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()));
    return ok;
}

// Stored values of the wrong kind (a hand-edited file) are ignored like missing
// ones. Switches and choices are read as nothing but what they can be: any other
// number keeps the default, and the reading says false so that the store tells.
bool ReadValue(const QVariant& value, int* field) {
    // Always true: an int that is missing or no number keeps its default without a note, and a
    // number beyond an int is clamped for the range checks that follow.
    if (value.isValid())
        ParseInt(value.toString(), field);
    return true;
}

// Any other type, including the invalid value of a missing name, leaves the field as it was.
bool ReadValue(const QVariant& value, QString* field) {
    if (value.typeId() == QMetaType::QString)
        *field = value.toString();
    else if (value.typeId() == QMetaType::QStringList) // an unquoted text with commas
        *field = value.toStringList().join(u',');
    return true;
}

// A missing or non-text value gives empty text, which the list readers below treat as the end of a
// list.
QString StoredText(const QVariant& value) {
    QString text;
    ReadValue(value, &text);
    return text;
}

// Eight bytes can hold "not a number" or an endless value, which no frame rate is.
bool ReadValue(const QVariant& value, double* field) {
    // Only an eight-byte array, the form StoredForm(double) writes, is read, little-endian on
    // every platform; anything else keeps the default.
    const QByteArray bytes = value.toByteArray();
    if (value.typeId() != QMetaType::QByteArray || bytes.size() != sizeof(double))
        return true;
    const double number = qFromLittleEndian<double>(bytes.constData());
    if (std::isfinite(number))
        *field = number;
    return true;
}

// A switch is stored as 0 or 1.
bool ParseValue(const QString& text, bool* field) {
    // Example: "1" gives true and "0" false, while "2", "yes" or "" fail and leave the field
    // unchanged.
    int number = 0;
    if (!ParseInt(text, &number) || (number != 0 && number != 1))
        return false;
    *field = number == 1;
    return true;
}

bool ReadValue(const QVariant& value, bool* field) {
    // A missing switch keeps its default and raises no note, but a present one must be exactly 0
    // or 1.
    return !value.isValid() || ParseValue(value.toString(), field);
}

// The index of the choice stored as this code, or -1 when no choice has it.
int ChoiceOfCode(std::span<const Choice> choices, int code) {
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [&](const Choice& choice) { return choice.code == code; });
    return found == choices.end() ? -1 : int(found - choices.begin());
}

// A choice given by its name, or by the number it is stored as.
int ChoiceOfText(std::span<const Choice> choices, const QString& text) {
    // Names match exactly, case included. Failing a name, a number is taken as a stored code, so
    // for the output folder "specified" and "399" pick the same choice.
    const auto named = std::find_if(choices.begin(), choices.end(), [&](const Choice& choice) {
        return text == QLatin1String(choice.name);
    });
    if (named != choices.end())
        return int(named - choices.begin());
    int code = 0;
    return ParseInt(text, &code) ? ChoiceOfCode(choices, code) : -1;
}

QStringList ChoiceNames(std::span<const Choice> choices) {
    QStringList names;
    for (const Choice& choice : choices)
        names.append(QLatin1String(choice.name));
    return names;
}

QVariant StoredForm(int value) {
    return value;
}
QVariant StoredForm(bool value) {
    // Switches are written as the numbers 0 and 1, the only values ParseValue(bool) takes back.
    return value ? 1 : 0;
}
QVariant StoredForm(const QString& value) {
    return value;
}
QVariant StoredForm(double value) {
    // Written as eight raw bytes rather than text, the form ReadValue(double) expects when
    // loading.
    QByteArray bytes(sizeof(double), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

bool ParseValue(const QString& text, int* field) {
    return ParseInt(text, field);
}
bool ParseValue(const QString& text, QString* field) {
    *field = text;
    return true;
}
bool ParseValue(const QString& text, double* field) {
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Any non-finite result is refused as well, so a double given by name is always a finite
    // number.
    ok = ok && std::isfinite(number);
    if (ok)
        *field = number;
    return ok;
}

// Reading, storing and giving one settings field, whatever its kind.
bool Load(const QVariant& value, ConvertSettings& settings, auto member) {
    // The overload for plain members, which hands the addressed member to the ReadValue of its
    // type.
    return ReadValue(value, &(settings.*member));
}
// A missing coded value keeps its default. A present one must be a number equal to one of the
// choices' codes, since names are not taken from the file; anything else returns false so the
// caller adds a note.
bool Load(const QVariant& value, ConvertSettings& settings, const ChoiceMember& member) {
    if (!value.isValid())
        return true;
    int code = 0;
    const int choice = ParseInt(value.toString(), &code) ? ChoiceOfCode(member.choices, code) : -1;
    if (choice >= 0)
        member.set(settings, choice);
    return choice >= 0;
}

QVariant Stored(const ConvertSettings& settings, auto member) {
    return StoredForm(settings.*member);
}
QVariant Stored(const ConvertSettings& settings, const ChoiceMember& member) {
    // Writes the code of the current choice, using the enum's value as an index, so that value
    // must lie within the choices.
    return member.choices[size_t(member.get(settings))].code;
}

bool Give(const QString& text, ConvertSettings& settings, auto member) {
    return ParseValue(text, &(settings.*member));
}
// From outside, a coded setting takes a name or a code (ChoiceOfText); a miss leaves the setting
// unchanged.
bool Give(const QString& text, ConvertSettings& settings, const ChoiceMember& member) {
    const int choice = ChoiceOfText(member.choices, text);
    if (choice >= 0)
        member.set(settings, choice);
    return choice >= 0;
}

// Clamping is done in double for both kinds; int bounds are whole numbers, so the cast back loses
// nothing. Example: 25 in a field bounded 1 to 20 becomes 20.
void KeepInRange(const SettingsField& field, ConvertSettings& settings, auto member) {
    auto& value = settings.*member;
    using Value = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, double>)
        value = static_cast<Value>(std::clamp<double>(value, field.lowest, field.highest));
}
// Choices need no clamp, because loading and giving accept only listed choices.
void KeepInRange(const SettingsField&, ConvertSettings&, const ChoiceMember&) {}

// What the store says of a stored value it could not take.
QString IgnoredValueNote(const QString& name, const QVariant& value) {
    return QCoreApplication::translate("SettingsStore",
                                       "The settings file holds %1=%2, which %1 cannot be; "
                                       "its default is used.")
        .arg(name, value.toString());
}

// Corrections every loaded or overridden record gets.
void CorrectLoadedSettings(ConvertSettings& settings) {
    // Runs after a load and after a successful change by name, so both paths leave the record held
    // to the same ranges.
    settings.RebuildExtensionFilter();
    for (const SettingsField& field : kSettingsFields)
        std::visit([&](const auto& member) { KeepInRange(field, settings, member); }, field.member);
    for (int* margin :
         {&settings.CropLeft, &settings.CropRight, &settings.CropTop, &settings.CropBottom})
        *margin = CorrectCropMargin(*margin);
    // A relative output folder means one below the current folder, as typed; the
    // engine runs in the program folder and would read it against that.
    if (!settings.DestSpecifiedFolder.isEmpty())
        settings.DestSpecifiedFolder =
            QDir::current().absoluteFilePath(settings.DestSpecifiedFolder);
}

// The two codec fields get extra handling: their value must be a codec the format offers.
bool IsCodecField(const ParameterField& field) {
    return field.member == ParameterMember(&FormatParameters::VideoCodec) ||
           field.member == ParameterMember(&FormatParameters::AudioCodec);
}

// Whether the format offers a codec of that name for the codec field; any other
// name would leave the stream out of every output.
bool OffersCodec(const OutputFormat& format, const ParameterField& field, const QString& name) {
    return field.member == ParameterMember(&FormatParameters::VideoCodec)
               ? format.FindVideoCodec(name) != nullptr
               : format.FindAudioCodec(name) != nullptr;
}

// The names listed in the message when a given codec is refused, in the format's own order.
QString OfferedCodecNames(const OutputFormat& format, const ParameterField& field) {
    QStringList names;
    if (field.member == ParameterMember(&FormatParameters::VideoCodec)) {
        for (const VideoCodecInfo* codec : format.videoCodecs)
            names << QLatin1String(codec->name);
    } else {
        for (const AudioCodecInfo* codec : format.audioCodecs)
            names << QLatin1String(codec->name);
    }
    return names.join(QStringLiteral(", "));
}

// A stored codec name the format does not offer (a hand-edited file, a typing
// error) keeps the value it had before loading.
void KeepOfferedCodecs(OutputFormat& format, const FormatParameters& before) {
    // Only codec fields the format stores are compared; the others are skipped.
    for (const ParameterField& field : kParameterFields) {
        if (!IsCodecField(field) || !StoresField(format, field))
            continue;
        auto member = std::get<QString FormatParameters::*>(field.member);
        if (!OffersCodec(format, field, format.*member))
            format.*member = before.*member;
    }
}

// Streams that no longer ship under their old names load as the built-in encoder.
void ReplaceRetiredAudioCodec(FormatParameters& parameters) {
    // Affects any format whose stored audio codec is one of these two names.
    if (parameters.AudioCodec == u"libfaac" || parameters.AudioCodec == u"libvo_aacenc")
        parameters.AudioCodec = QStringLiteral("aac");
}

// Groups are numbered from 1 under these pairs of names.
QString GroupNameKey(int k) {
    return QStringLiteral("COF%1Name").arg(k);
}
QString GroupIdsKey(int k) {
    return QStringLiteral("COF%1FIDs").arg(k);
}

} // namespace

// Uses the program's own organisation and application entry in the platform's settings.
SettingsStore::SettingsStore()
    : store_(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")) {}

// Opens the given file in the platform's native format instead of the program's usual entry.
SettingsStore::SettingsStore(const QString& fileName) : store_(fileName, QSettings::NativeFormat) {}

void SettingsStore::LoadSettings(ConvertSettings& settings, FormatCatalog& catalog,
                                 QStringList* notes) {
    // Notes are gathered first and copied out at the end only if the caller passed somewhere to
    // put them.
    QStringList ignored;
    store_.beginGroup(kOptionsGroup);
    for (const SettingsField& field : kSettingsFields) {
        const QString name = QLatin1String(field.name);
        const QVariant value = store_.value(name);
        // Only a switch or a choice can read false here, and its default stays in place.
        if (!std::visit([&](const auto& member) { return Load(value, settings, member); },
                        field.member))
            ignored.append(IgnoredValueNote(name, value));
    }
    // Corrections run once, after every field is read, so the clamps see the final values.
    CorrectLoadedSettings(settings);

    for (const auto& format : catalog.formats()) {
        const QString prefix = format->SettingsPrefix();
        // A copy taken before reading, so that a refused codec name can go back to the value it
        // had.
        const FormatParameters before = *format;
        for (const ParameterField& field : kParameterFields) {
            // Fields for a stream the format lacks are neither read nor written.
            if (!StoresField(*format, field))
                continue;
            const QString name = prefix + QLatin1String(field.suffix);
            const QVariant value = store_.value(name);
            // Among the parameter kinds only a switch can read false, which adds a note.
            if (!std::visit([&](auto member) { return ReadValue(value, &((*format).*member)); },
                            field.member))
                ignored.append(IgnoredValueNote(name, value));
        }
        // The order matters. The retired name is replaced before the offered-codec check, which
        // would otherwise restore the previous codec, and the ranges are held last.
        ReplaceRetiredAudioCodec(*format);
        KeepOfferedCodecs(*format, before);
        HoldToRanges(*format);
    }
    store_.endGroup();
    if (notes)
        *notes = ignored;
}

void SettingsStore::SaveSettings(int groups, const ConvertSettings& settings,
                                 const FormatCatalog& catalog) {
    // Nothing is written or synced unless at least one of the two known groups is asked for.
    if (!(groups & (kSettingsGeneralState | kSettingsOptions)))
        return;
    store_.beginGroup(kOptionsGroup);
    for (const SettingsField& field : kSettingsFields) {
        // Only fields of a requested group are written; the others keep what the file held.
        if (!(groups & field.group))
            continue;
        std::visit(
            [&](const auto& member) {
                store_.setValue(QLatin1String(field.name), Stored(settings, member));
            },
            field.member);
    }
    // Format parameters belong to the Options group and are written only with it.
    if (groups & kSettingsOptions) {
        for (const auto& format : catalog.formats()) {
            const QString prefix = format->SettingsPrefix();
            for (const ParameterField& field : kParameterFields) {
                if (!StoresField(*format, field))
                    continue;
                std::visit(
                    [&](auto member) {
                        store_.setValue(prefix + QLatin1String(field.suffix),
                                        StoredForm((*format).*member));
                    },
                    field.member);
            }
        }
    }
    store_.endGroup();
    // sync writes the changes out now rather than when the store is destroyed.
    store_.sync();
}

// Splits a comma list into ids, taking from each piece the number LeadingInt reads at its start.
// Trace for "3,7,": it reads at 0 and at 2, then the comma at 3 is the last character, so the
// result is {3, 7}.
std::vector<int> ParseFormatIds(const QString& text) {
    std::vector<int> ids;
    qsizetype start = 0;
    while (true) {
        ids.push_back(LeadingInt(QStringView(text).sliced(start)));
        const qsizetype comma = text.indexOf(u',', start);
        // A comma at the very end, or no further comma, ends the list; even empty text gives one
        // entry.
        if (comma < 0 || comma + 1 >= text.size())
            break;
        start = comma + 1;
    }
    return ids;
}

void SettingsStore::LoadCustomFormats(std::vector<CustomFormat>& groups) {
    // The vector is replaced, not appended to.
    groups.clear();
    store_.beginGroup(kCustomFormatsGroup);
    for (int k = 1;; ++k) {
        const QString name = StoredText(store_.value(GroupNameKey(k)));
        // The first missing or empty name ends the list, so a gap in the numbering hides every
        // group after it.
        if (name.isEmpty())
            break;
        const QString ids = StoredText(store_.value(GroupIdsKey(k)));
        // A group with no ids is dropped, but the numbering continues past it.
        if (!ids.isEmpty())
            groups.push_back({name, ParseFormatIds(ids)});
    }
    store_.endGroup();
}

void SettingsStore::SaveCustomFormats(const std::vector<CustomFormat>& groups) {
    // The old group is removed first. Loading reads on until a name is missing, so groups numbered
    // past the new count would otherwise come back.
    store_.remove(kCustomFormatsGroup);
    store_.beginGroup(kCustomFormatsGroup);
    int k = 1;
    for (const CustomFormat& group : groups) {
        QString ids;
        for (const int id : group.formatIds)
            ids += QString::number(id) + u',';
        store_.setValue(GroupNameKey(k), group.name);
        store_.setValue(GroupIdsKey(k), ids);
        ++k;
    }
    store_.endGroup();
    store_.sync();
}

bool SettingsStore::SaveAll(const ConvertSettings& settings, const FormatCatalog& catalog,
                            const std::vector<CustomFormat>& groups) {
    // Writes both settings groups, then the custom groups; the result says only whether the store
    // reports an error afterwards.
    SaveSettings(kSettingsGeneralState | kSettingsOptions, settings, catalog);
    SaveCustomFormats(groups);
    return !HasError();
}

void SettingsStore::CheckFirstRun(platform::Shell& shell) {
    store_.beginGroup(kOptionsGroup);
    // A missing flag counts as a first run.
    int firstRun = 1;
    ReadValue(store_.value(kFirstRunValue), &firstRun);
    // The flag is cleared before the help is opened, so the help opens at most once even if
    // opening it fails.
    if (firstRun != 0)
        store_.setValue(kFirstRunValue, 0);
    store_.endGroup();
    store_.sync();

    QString programDir;
    // Help is opened only when the program folder is found, with kHelpFileName appended directly
    // to that folder text.
    if (firstRun != 0 && platform::GetModuleDir(&programDir))
        shell.Open(programDir + kHelpFileName);
}

bool SettingsStore::LoadRecentList(const QString& name, QStringList* entries) {
    // Entries are cleared even when no list is stored; false tells the caller the group is
    // missing.
    entries->clear();
    if (!store_.childGroups().contains(name))
        return false;
    store_.beginGroup(name);
    // At most kMaxRecentEntries are read, stopping early at the first empty or missing number.
    for (int i = 0; i < kMaxRecentEntries; ++i) {
        const QString entry = StoredText(store_.value(QString::number(i)));
        if (entry.isEmpty())
            break;
        entries->append(entry);
    }
    store_.endGroup();
    return true;
}

void SettingsStore::AddRecentEntry(const QString& name, const QString& text, QStringList* entries) {
    if (text.isEmpty())
        return;
    const qsizetype found = entries->indexOf(text);
    // Already first: nothing changes and nothing is written.
    if (found == 0)
        return;
    // A repeat moves to the front instead of appearing twice.
    if (found > 0)
        entries->removeAt(found);
    entries->prepend(text);

    // The stored list is rewritten whole. Numbers run from 0 with no gaps, since empty entries are
    // skipped, which matches how LoadRecentList stops at the first gap.
    store_.remove(name);
    store_.beginGroup(name);
    int i = 0;
    for (const QString& entry : std::as_const(*entries)) {
        if (!entry.isEmpty())
            store_.setValue(QString::number(i++), entry);
    }
    store_.endGroup();
    store_.sync();
}

bool SettingsStore::SetValueByName(const QString& name, const QString& value,
                                   ConvertSettings& settings, FormatCatalog& catalog,
                                   QString* message) {
    // known turns true once the name matches a settings field or a format parameter, and parsed
    // keeps the result of the last match.
    bool known = false;
    bool parsed = true;
    bool isSwitch = false;
    QStringList choices;
    for (const SettingsField& field : kSettingsFields) {
        if (name != QLatin1String(field.name))
            continue;
        known = true;
        isSwitch = std::holds_alternative<Member<bool>>(field.member);
        // Choice names are kept only so they can be listed if the value is refused.
        if (const auto* coded = std::get_if<ChoiceMember>(&field.member))
            choices = ChoiceNames(coded->choices);
        parsed = std::visit([&](const auto& member) { return Give(value, settings, member); },
                            field.member);
    }
    // Corrections follow only a successful general setting, so a given value is clamped too:
    // ContactSheetRows=50 ends up as 20.
    if (known && parsed)
        CorrectLoadedSettings(settings);

    for (const auto& format : catalog.formats()) {
        const QString prefix = format->SettingsPrefix();
        for (const ParameterField& field : kParameterFields) {
            // A parameter's name is the prefix plus the suffix, and every format that yields that
            // name takes the value.
            if (!StoresField(*format, field) || name != prefix + QLatin1String(field.suffix))
                continue;
            known = true;
            // A codec the format does not offer is refused before anything is stored, so that
            // format's codec stays as it was.
            if (IsCodecField(field) && !OffersCodec(*format, field, value)) {
                *message = QCoreApplication::translate(
                               "SettingsStore", "\"%1\" is not a codec of %2; it takes one of: %3.")
                               .arg(value, name, OfferedCodecNames(*format, field));
                return false;
            }
            isSwitch = std::holds_alternative<bool FormatParameters::*>(field.member);
            parsed = std::visit(
                [&](auto member) { return ParseValue(value, &((*format).*member)); }, field.member);
            // Clamps rather than refuses: a VideoWidth of 40000 is accepted and held at 32766.
            HoldToRanges(*format);
        }
    }

    // The message is chosen from the most specific case down: an unknown name, a refused choice
    // with its names, a switch, then any other value. Nothing is written on success.
    if (!known)
        *message =
            QCoreApplication::translate("SettingsStore", "Unknown setting \"%1\".").arg(name);
    else if (!parsed && !choices.isEmpty())
        *message = QCoreApplication::translate("SettingsStore",
                                               "\"%1\" is not a choice of %2; it takes one of: %3.")
                       .arg(value, name, choices.join(QStringLiteral(", ")));
    else if (!parsed && isSwitch)
        *message = QCoreApplication::translate("SettingsStore",
                                               "\"%1\" is not a valid value for %2; it takes 0 "
                                               "(off) or 1 (on).")
                       .arg(value, name);
    else if (!parsed)
        *message =
            QCoreApplication::translate("SettingsStore", "\"%1\" is not a valid value for %2.")
                .arg(value, name);
    return known && parsed;
}

QStringList SettingsStore::SettingNames(const FormatCatalog& catalog) {
    QStringList names;
    for (const SettingsField& field : kSettingsFields)
        names.append(QLatin1String(field.name));
    for (const auto& format : catalog.formats()) {
        for (const ParameterField& field : kParameterFields) {
            if (StoresField(*format, field))
                names.append(format->SettingsPrefix() + QLatin1String(field.suffix));
        }
    }
    // A name that several formats yield through the same prefix is listed once.
    names.removeDuplicates();
    return names;
}

// Only coded settings are listed, each with its names in the order of its choices.
std::vector<SettingChoices> SettingsStore::NamedChoices() {
    std::vector<SettingChoices> settings;
    for (const SettingsField& field : kSettingsFields) {
        if (const auto* coded = std::get_if<ChoiceMember>(&field.member))
            settings.push_back({QLatin1String(field.name), ChoiceNames(coded->choices)});
    }
    return settings;
}
