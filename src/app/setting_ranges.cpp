#include "app/setting_ranges.h"

void HoldToRanges(FormatParameters& parameters) {
    parameters.VideoWidth = kPictureSideRange.Clamp(parameters.VideoWidth);
    parameters.VideoHeight = kPictureSideRange.Clamp(parameters.VideoHeight);
    parameters.VideoFrameRate = kFrameRateRange.Clamp(parameters.VideoFrameRate);
    parameters.AudioVolume = kAudioVolumeRange.Clamp(parameters.AudioVolume);
}
