#include "app/setting_ranges.h"

void HoldToRanges(ConvertSettings& settings) {
    settings.ConversionThreads = kThreadsRange.Clamp(settings.ConversionThreads);
    for (int* length : {&settings.SkipLength, &settings.ConvertLength, &settings.IgnoreLength})
        *length = kLengthRange.Clamp(*length);
    settings.RequestAudioIndex = kAudioStreamRange.Clamp(settings.RequestAudioIndex);
    for (int* margin :
         {&settings.CropLeft, &settings.CropRight, &settings.CropTop, &settings.CropBottom})
        *margin = CorrectCropMargin(kCropMarginRange.Clamp(*margin));
}

void HoldToRanges(FormatParameters& parameters) {
    parameters.VideoWidth = kPictureSideRange.Clamp(parameters.VideoWidth);
    parameters.VideoHeight = kPictureSideRange.Clamp(parameters.VideoHeight);
    parameters.VideoFrameRate = kFrameRateRange.Clamp(parameters.VideoFrameRate);
    parameters.AudioVolume = kAudioVolumeRange.Clamp(parameters.AudioVolume);
}
