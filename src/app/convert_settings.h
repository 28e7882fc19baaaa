#pragma once

#include <QString>
#include <QStringList>

// Where outputs go (DestOutputFolderOpt).
enum class OutputFolder { NextToSource, Specified };

// What happens to an output whose name is taken (TargetExistsOpt).
enum class IfTargetExists { Rename, Overwrite, Skip };

// How much of the machine runs may take (ConversionPriority).
enum class RunPriority { High, AboveNormal, Normal, BelowNormal, Idle };

// How the picture is turned (RotateFlip).
enum class PictureTurn {
    None,
    Clockwise,
    ClockwiseFlipped, // then upside down
    Counterclockwise,
    CounterclockwiseFlipped,
    FlipHorizontally,
    FlipVertically,
};

// Which frames of a source a picture sequence keeps (PictureSelection).
enum class FrameSelection {
    EveryFrame,
    EveryNthFrame, // PictureEvery frames apart
    EverySeconds,  // one each PictureEvery seconds
    InAll,         // PictureCount, spread evenly
    Keyframes,
    SceneChanges, // where the picture changes by SceneThreshold
};

// How the pictures of a sequence are named (PictureNames).
enum class PictureNaming {
    Numbers, // clip_001.jpg
    Times,   // clip_00-01-23.456.jpg, where each frame stands
};

inline constexpr int kMinConversionThreads = 1;
inline constexpr int kMaxConversionThreads = 32;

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
    RunPriority ConversionPriority = RunPriority::Normal;
    int OptStartPageIndex = 0;
    QString LastAddFileDir;
    QString Folder;
    QString DVDFolder;

    // Options.
    OutputFolder DestOutputFolderOpt = OutputFolder::NextToSource;
    QString DestSpecifiedFolder;
    bool CreateDirs = false;
    bool CreateFolderForEachSource = false;
    bool OutputFiles2MyDocuments = true;
    IfTargetExists TargetExistsOpt = IfTargetExists::Rename;
    bool BrowseOutputFolder = true;
    bool KeepDateCreated = false;
    bool KeepDateModified = false;
    bool KeepID3Tag = true;
    bool FixAudioUnsync = false;
    bool NormalizeFile = true;
    bool EnableExtFilter = false;
    QString FilterExts;
    bool EnableSkipLength = false;
    int SkipLength = 0;
    bool EnableConvertLength = false;
    int ConvertLength = 0;
    bool EnableIgnoreTheLast = false;
    int IgnoreLength = 0;
    int RequestAudioIndex = 1; // 1-based
    bool VideoDeinterlace = false;
    PictureTurn RotateFlip = PictureTurn::None;
    bool CropPictures = false;
    int CropLeft = 0;
    int CropRight = 0;
    int CropTop = 0;
    int CropBottom = 0;
    bool CropSameAsLeft = true;
    bool CropSameAsTop = true;
    // Picture sequences: which frames, and their names.
    FrameSelection PictureSelection = FrameSelection::EveryFrame;
    double PictureEvery = 10.0; // frames apart (a whole number), or seconds
    int PictureCount = 20;
    double SceneThreshold = 0.3; // 0.0 to 1.0: how much of the picture changes
    PictureNaming PictureNames = PictureNaming::Numbers;
    // Picks spread over the video (N in all, every N seconds, the contact
    // sheet) take the keyframe nearest each one's time: one frame decoded a
    // pick, the picture up to half a keyframe distance from its place.
    bool KeyframeSeek = false;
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
