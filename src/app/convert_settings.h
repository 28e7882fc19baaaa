#pragma once

#include <QString>
#include <QStringList>

// Output folder modes of DestOutputFolderOpt.
inline constexpr int kOutputNextToSource = 199;
inline constexpr int kOutputToSpecifiedFolder = 399;

// What TargetExistsOpt does when the output file exists.
inline constexpr int kTargetExistsRename = 11;
inline constexpr int kTargetExistsOverwrite = 22;
inline constexpr int kTargetExistsSkip = 33;

// Priority classes of ConversionPriority, as the settings store them.
inline constexpr int kPriorityHigh = 128;
inline constexpr int kPriorityAboveNormal = 32768;
inline constexpr int kPriorityNormal = 32;
inline constexpr int kPriorityBelowNormal = 16384;
inline constexpr int kPriorityIdle = 64;

inline constexpr int kMinConversionThreads = 1;
inline constexpr int kMaxConversionThreads = 32;

// Which frames of a source a picture sequence keeps (PictureSelection).
inline constexpr int kPicturesEveryFrame = 0;
inline constexpr int kPicturesEveryNthFrame = 1; // PictureEvery frames apart
inline constexpr int kPicturesEverySeconds = 2;  // one each PictureEvery seconds
inline constexpr int kPicturesInAll = 3;         // PictureCount, spread evenly
inline constexpr int kPicturesKeyframes = 4;
inline constexpr int kPicturesSceneChanges = 5; // where the picture changes by SceneThreshold

// How the pictures of a sequence are named (PictureNames).
inline constexpr int kPictureNamesNumbers = 0; // clip_001.jpg
inline constexpr int kPictureNamesTimes = 1;   // clip_00-01-23.456.jpg, where each frame stands

// Every option that holds for all formats. The member names are the stored value
// names, except SelectedFormat, stored as "OutputFormat". Times are milliseconds.
// The files that adding folders and drops takes: every file while it is off,
// else those with one of its lower-case extensions (none when it has none).
struct ExtensionFilter {
    bool on = false;
    QStringList extensions;

    bool operator==(const ExtensionFilter&) const = default;
};

struct ConvertSettings {
    // Defaults, with the output going to the documents folder when there is one.
    ConvertSettings();

    // General state.
    int SelectedFormat = 710; // JPG image sequence
    int ConversionThreads = 2;
    int ConversionPriority = kPriorityNormal;
    int OptStartPageIndex = 0;
    QString LastAddFileDir;
    QString Folder;
    QString DVDFolder;

    // Options.
    int DestOutputFolderOpt = kOutputNextToSource;
    QString DestSpecifiedFolder;
    int CreateDirs = 0;
    int CreateFolderForEachSource = 0;
    int OutputFiles2MyDocuments = 1;
    int TargetExistsOpt = kTargetExistsRename;
    int BrowseOutputFolder = 1;
    int KeepDateCreated = 0;
    int KeepDateModified = 0;
    int KeepID3Tag = 1;
    int FixAudioUnsync = 0;
    int NormalizeFile = 1;
    int EnableExtFilter = 0;
    QString FilterExts;
    int EnableSkipLength = 0;
    int SkipLength = 0;
    int EnableConvertLength = 0;
    int ConvertLength = 0;
    int EnableIgnoreTheLast = 0;
    int IgnoreLength = 0;
    int RequestAudioIndex = 1; // 1-based
    int VideoDeinterlace = 0;
    int RotateFlip = 0;
    int CropPictures = 0;
    int CropLeft = 0;
    int CropRight = 0;
    int CropTop = 0;
    int CropBottom = 0;
    int CropSameAsLeft = 1;
    int CropSameAsTop = 1;
    // Picture sequences: which frames, and their names.
    int PictureSelection = kPicturesEveryFrame;
    double PictureEvery = 10.0; // frames apart (a whole number), or seconds
    int PictureCount = 20;
    double SceneThreshold = 0.3; // 0.0 to 1.0: how much of the picture changes
    int PictureNames = kPictureNamesNumbers;
    // The contact sheet: a grid of frames spread over the source, in one picture
    // this many pixels wide.
    int ContactSheetColumns = 4;
    int ContactSheetRows = 4;
    int ContactSheetWidth = 1280;

    // What adding folders and drops accepts. Rebuilt by RebuildExtensionFilter
    // whenever the filter changes.
    ExtensionFilter extensionFilter;

    void RebuildExtensionFilter();

    bool operator==(const ConvertSettings&) const = default;
};

// A stored crop margin made usable: never negative, always even.
int CorrectCropMargin(int margin);
