#pragma once

#include "app/codec_tables.h"

#include <QString>
#include <vector>

enum class FormatCategory : int {
    Command = -1, // the chooser's "Customize Output Formats" entry
    Audio = 0,
    Video = 1,
    Device = 2,
    ImageSequence = 3,
    CustomGroup = 4,
    ContactSheet = 5, // one picture of frames spread over the source
};

// One of the engine's "-target" presets (DV, DVD, VCD), with two legal sizes:
// PAL's and NTSC's.
struct FixedTarget {
    const char* kind;     // the preset's name: "-target pal-dv", "-target ntsc-dv"
    const char* sizeName; // the sizes are shown as "DV PAL" and "DV NTSC"
    int width;
    int palHeight;
    int ntscHeight;

    // The legal size a stored height stands for: PAL's at its own height, NTSC's
    // for any other.
    VideoSize SizeFor(int height) const {
        return {width, height == palHeight ? palHeight : ntscHeight};
    }
};

// A named group of format ids, converted in one go. Ids not in the catalogue are
// skipped at conversion time; duplicates are allowed.
struct CustomFormat {
    QString name;
    std::vector<int> formatIds;
};

// The encoding parameters every format keeps for itself. The member names are the
// suffixes of the stored value names. The defaults are those of a blank record.
struct FormatParameters {
    bool VideoEnable = false;
    QString VideoCodec{};  // an engine codec name, or the profiles "h264mp" and "h264bp"
    QString VideoAspect{}; // empty: automatic; "W:H" or a decimal; a leading 'N' means none
    int VideoWidth = 0;    // 0x0 keeps the source size
    int VideoHeight = 0;
    bool VideoKeepAspect = false;
    bool AddPadding = false;
    int VideoBitRate = 0; // bits per second, 0 automatic
    int VideoVBRQuality = -1;
    bool VideoVBREnabled = false;
    double VideoFrameRate = -1.0; // not above 0: same as the source
    bool AudioEnable = true;
    QString AudioCodec{};
    int AudioBitRate = 0; // bits per second, 0 automatic
    int AudioVBRQuality = -1;
    bool AudioVBREnabled = false;
    int AudioCompressionLevel = -1;
    int AudioSampleRate = 0; // 0: same as the source
    int AudioChannels = 0;   // 0: same as the source
    int AudioVolume = 100;   // percent

    // No aspect is written at all: the stored aspect starts with 'N' (either case).
    bool HasNoAspect() const { return VideoAspect.startsWith(u'N', Qt::CaseInsensitive); }
    // An aspect to write as given: not automatic (empty), not none.
    bool HasExplicitAspect() const { return !VideoAspect.isEmpty() && !HasNoAspect(); }

    // The rate modes a run uses with these codecs: the stored choice where the
    // codec offers both; a quality of -1 is none stored, which leaves the bit rate.
    RateMode VideoRateMode(const VideoCodecInfo& codec) const;
    RateMode AudioRateMode(const AudioCodecInfo& codec) const;

    bool operator==(const FormatParameters&) const = default;
};

// One output format: its identity and its current encoding parameters.
struct OutputFormat : FormatParameters {
    int id = -1;
    QString name; // short, stable and unique, for scripts: "png", "mp4-h264"
    FormatCategory category = FormatCategory::Command;
    const CustomFormat* customFormat = nullptr; // the group a chooser entry stands for
    QString extension;
    QString displayName; // empty: the upper-case extension is shown
    QString muxer;       // empty: the engine picks the container by extension
    QString settingsKey; // empty: the extension prefixes the stored values
    int fastStart = 0;   // bit 0: "-movflags faststart"
    // How the format is made, where that is its own.
    const FixedTarget* fixedTarget = nullptr; // DV, DVD and VCD: the engine's preset
    bool usesTheoraTool = false;      // the optimised OGG, OGM and OGV are made by the Theora tool
    const char* videoTag = nullptr;   // the fourcc players look for (DivX), or none
    const char* tagOptions = nullptr; // what makes the muxer write the tags, or nothing
    bool keepsCoverPicture = false;   // an MP3's cover picture goes along as a picture stream
    std::vector<const AudioCodecInfo*> audioCodecs; // empty: the format has no audio
    std::vector<const VideoCodecInfo*> videoCodecs; // empty: the format has no video
    // Why the engine cannot write the format (FitFormatsToEngine); empty when it can.
    QString unavailableBecause;

    bool IsPictureSequence() const { return category == FormatCategory::ImageSequence; }
    bool IsContactSheet() const { return category == FormatCategory::ContactSheet; }
    // Its outputs are pictures: a sequence of them, or a contact sheet.
    bool WritesPictures() const { return IsPictureSequence() || IsContactSheet(); }
    // The extension and muxer of the file a run writes. A contact sheet is a
    // picture of the type its codec makes, written as that picture format's
    // files are; every other format's are its own.
    QString FileExtension() const;
    QString FileMuxer() const;
    bool HasVideoCodecs() const { return !videoCodecs.empty(); }
    bool HasAudioCodecs() const { return !audioCodecs.empty(); }
    // The offered codec of that name, or nullptr: a name the format does not offer
    // would leave its stream out.
    const VideoCodecInfo* FindVideoCodec(const QString& name) const;
    const AudioCodecInfo* FindAudioCodec(const QString& name) const;
    // Prefix of this format's stored value names.
    QString SettingsPrefix() const;
    // The format's name as a person reads it, in the program's language: its
    // display name, or the upper-case extension.
    QString ShownName() const;
    // The entry text of the output format chooser, with its leading blank.
    QString ChooserText() const;
    // The entry text of the format lists of the option dialogs, with its leading blank.
    QString ListText() const;

    bool operator==(const OutputFormat&) const = default;
};
