#pragma once

#include "app/codec_tables.h"
#include "app/convert_settings.h"
#include "app/output_format.h"
#include "engine/command_line.h"
#include "engine/picture_size.h"
#include "engine/source_media.h"

#include <QString>
#include <optional>
#include <vector>

// The margins a command crops the picture by.
struct CropMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool operator==(const CropMargins&) const = default;
};

// The margins of the settings as a run applies them: right and bottom follow
// left and top where the settings pair them; none while cropping is off.
CropMargins AppliedCrop(const ConvertSettings& settings);

// How the pictures of a sequence are numbered in their names.
struct PictureNumbering {
    int digits = 0; // numbers are padded with zeros to this width; 0: not padded

    // The engine's placeholder: "_%03d", or "_%d".
    QString Pattern() const;
    // The name part of one picture: "_001", or "_1".
    QString Number(int number) const;
};

// The first picture of a picture sequence planned under path ("clip.jpg" gives
// "clip_001.jpg"): the name the sequence takes on disk.
QString FirstPicturePath(const PictureNumbering& numbering, const QString& path);
// The picture of that number ("clip_012.jpg").
QString NumberedPicturePath(const PictureNumbering& numbering, const QString& path, int number);

// A job's command, built from inputs it leaves as they are, and every value the
// run and the list take from it.
struct CommandPlan {
    // One command a run: a job whose picks are split (PicturePicks::shares)
    // runs one for each share, side by side.
    std::vector<CommandLine> commands{CommandLine()};
    // What the job names as its output: the planned path, or the first picture
    // of a picture sequence.
    QString outputPath;
    // The output as the program is given it: the planned path, or the numbered
    // pattern of a picture sequence.
    QString outputPattern;
    std::optional<PictureNumbering> numbering; // picture sequences only
    // A sequence named by time or whose pictures carry their details: its run
    // reports the time of each picture it writes (PictureReportFilter(0)),
    // counted from this point of the source in milliseconds.
    std::optional<qint64> pictureTimesFromMs;
    // A sequence's pictures take their names after the run: by their reported
    // times, or numbered to fit how many a selection really gave.
    bool renamesPictures = false;
    // Where each command's part of the range starts on the clock of its
    // positions, from which they count: a sequence that seeks to each pick
    // tells the source's times of its pictures, each share from its first
    // pick's stretch on; the others' clocks start with the range.
    std::vector<qint64> runStartsOnClockMs{0};

    // The values the command was built from where they differ from its inputs.
    SourcePicture source;   // even sizes
    VideoSize target{0, 0}; // the format's size as used: DV, DVD and VCD take a legal one
    CropMargins crop;
    PictureTurn turn = PictureTurn::None;
    // A high dynamic range source goes into an output that shows it as an
    // ordinary picture, its colours unconverted: the engine cannot tone-map.
    bool coloursNotConverted = false;

    // The job's command; the first share's where its picks are split.
    const CommandLine& command() const { return commands.front(); }

    // Names the output for the planned path: the path itself, or with a
    // numbering, the first picture and the numbered pattern.
    void SetOutput(const QString& plannedPath, std::optional<PictureNumbering> pictureNumbering);
};
