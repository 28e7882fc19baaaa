#pragma once

#include "app/convert_settings.h"
#include "app/output_format.h"

#include <QString>
#include <algorithm>
#include <limits>

// What the Options sheet lets a person set, for the numbers it shows. The sheet
// builds its fields from these ranges, and every value loaded from the settings
// file or given by name (--set) is held to them, so a hand-edited file gives no
// command the sheet could not.
struct IntRange {
    int minimum;
    int maximum;
    constexpr int Clamp(int value) const { return std::clamp(value, minimum, maximum); }
};

// A format's picture width and height, in pixels; 0 keeps the source's.
inline constexpr IntRange kPictureSideRange{0, 32766};
// Each margin cropped off the picture, in pixels.
inline constexpr IntRange kCropMarginRange{0, 32766};
// A format's sound volume, in percent.
inline constexpr IntRange kAudioVolumeRange{10, 3000};
// Where a run starts, how much it converts, how much of the end it leaves, in
// milliseconds: the sheet's fields may hold more than that, which it holds at
// the largest number stored.
inline constexpr IntRange kLengthRange{0, std::numeric_limits<int>::max()};
// The audio stream asked for, counted from 1, as far as the field takes typing.
inline constexpr IntRange kAudioStreamRange{1, 999999};
// How many pictures "N in all" takes from a source.
inline constexpr IntRange kPictureCountRange{1, 10000};
// A contact sheet's columns and rows, and its width in pixels.
inline constexpr IntRange kContactSheetGridRange{1, 20};
inline constexpr IntRange kContactSheetWidthRange{160, 7680};
// Runs at a time.
inline constexpr IntRange kThreadsRange{kMinConversionThreads, kMaxConversionThreads};
// A format's bit rates and sample rate: 0 is automatic, or the source's.
inline constexpr IntRange kRateRange{0, std::numeric_limits<int>::max()};
// A format's sound channels: 0 keeps the source's; no codec offered takes more than 8.
inline constexpr IntRange kAudioChannelsRange{0, 8};
// The widest and the tallest aspect the engine writes: it reads an aspect as a
// ratio of two whole numbers up to 255 each.
inline constexpr double kMaxAspect = 255.0;

// A frame rate a person chooses, in frames per second; one not above 0 keeps the
// source's rate.
struct FrameRateRange {
    double minimum;
    double maximum;
    constexpr double Clamp(double rate) const {
        return rate > 0 ? std::clamp(rate, minimum, maximum) : rate;
    }
};
inline constexpr FrameRateRange kFrameRateRange{0.01, 1000.0};

// Holds every number of a format's parameters to its range. (The settings'
// numbers are held by the settings store's table of fields, with these ranges.)
void HoldToRanges(FormatParameters& parameters);

// Whether every value of the format's parameters means what its setting says,
// as a run would use it: an aspect is automatic (empty), none (a leading 'N'),
// whole numbers "N:M" or a decimal, within what the engine writes; a quality
// lies within the range of the codec that uses it; sizes, rates, channels and
// the volume within their ranges. False at the first that does not, with a
// message that names the stored setting ("JPGVideoAspect") and the value.
bool CheckParameterValues(const OutputFormat& format, QString* message);
