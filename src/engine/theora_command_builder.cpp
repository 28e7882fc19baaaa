/*
 * Builds the Theora tool's single command line. It writes the front-end flags, trimming in whole
 * seconds, and video options for size, crop, deinterlacing, aspect, quality and rate. Audio
 * options are chosen against the codec's allowed values, followed by metadata and the output and
 * input paths. BuildTheoraCommand sets the plan's source picture, target and crop before calling
 * AppendVideo, which reads them back from the plan.
 */
#include "engine/theora_command_builder.h"

#include "engine/engine_command_builder.h"

#include <algorithm>

namespace {

// The tool trims in whole seconds: a start and an end position.
void AppendTrimming(CommandLine& line, const SourceMedia& source, const ConvertSettings& settings) {
    qint64 remaining = source.duration;
    qint64 start = 0;
    bool startWritten = false;
    if (settings.EnableSkipLength && settings.SkipLength > 0) {
        // Milliseconds are truncated to whole seconds: 2500 gives "-s 2".
        start = settings.SkipLength / 1000;
        line.Append(QString::asprintf("-s %lld ", start));
        // A skip at or past the end leaves 0 seconds.
        remaining = start >= remaining ? 0 : remaining - start;
        startWritten = true;
    }
    if (settings.EnableConvertLength && settings.ConvertLength > 0) {
        // The end is absolute: a 2 s skip with a 10500 ms length gives "-e 12".
        line.Append(QString::asprintf("-e %lld ", start + settings.ConvertLength / 1000));
    } else if (settings.EnableIgnoreTheLast && settings.IgnoreLength / 1000 > 0) {
        const qint64 ignored = settings.IgnoreLength / 1000;
        // With a 60 s source, a 5 s skip and 10 s ignored, remaining goes 55 to 45, giving "-e
        // 50".
        if (ignored < remaining) {
            remaining -= ignored;
        } else {
            remaining = 0;
            // When everything is ignored and no skip was written, the line gets "-s 1 -e 1".
            if (!startWritten) {
                line.Append("-s 1 ");
                start = 1;
            }
        }
        line.Append(QString::asprintf("-e %lld ", start + remaining));
    }
}

void AppendVideo(CommandLine& line, const OutputFormat& format, const ConvertSettings& settings,
                 const CommandPlan& plan) {
    // padFlag is false, so a kept aspect shrinks a side rather than padding. The tool gets the
    // scale sizes through -x and -y.
    const OutputSize size = ComputeOutputSize(plan.source, format, false);
    if (size.hasSize)
        line.Append(QString::asprintf("-x %d -y %d ", size.scaleWidth, size.scaleHeight));

    const struct {
        const char* option;
        int margin;
    } kMargins[] = {{"--cropleft", plan.crop.left},
                    {"--cropright", plan.crop.right},
                    {"--croptop", plan.crop.top},
                    {"--cropbottom", plan.crop.bottom}};
    for (const auto& crop : kMargins)
        if (crop.margin > 0)
            line.Append(QString::asprintf("%s %d ", crop.option, crop.margin));
    if (settings.VideoDeinterlace)
        line.Append("--deinterlace ");
    // "N..." stands for no aspect; the tool would refuse it as a ratio.
    if (format.HasExplicitAspect())
        line.Append("--aspect ").AppendValue(format.VideoAspect).Append(" ");

    // The quality is held to 1 to 10, so 0 becomes 1 and 12 becomes 10.
    line.Append(QString::asprintf("-v %d ", std::clamp(format.VideoVBRQuality, 1, 10)));
    if (format.VideoFrameRate > 0)
        line.Append(QString::asprintf("-F %.3f ", format.VideoFrameRate));
}

// The tool picks an audio stream by its number in the file. The index among the
// audio streams plus one is that number only when one video stream comes first;
// an audio-only file or one with the audio first would get a neighbour, or none.
// The probe's identifier ("0:2") names the stream itself.
int AudioStreamNumber(const SourceMedia& source) {
    const int chosen = source.chosenAudioStream;
    if (chosen >= 0 && chosen < source.audioStreamIds.size()) {
        const QString& id = source.audioStreamIds[chosen];
        bool ok = false;
        // "0:2" yields 2. An id without a colon gives indexOf -1, so the whole id is parsed. A
        // failed parse falls back to the index plus one.
        const int number = id.mid(id.indexOf(u':') + 1).toInt(&ok);
        if (ok)
            return number;
    }
    return chosen + 1;
}

void AppendAudio(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                 const ConvertSettings& settings, const AudioCodecInfo& codec) {
    // The stream is named only when there is more than one to choose from.
    if (source.AudioStreamCount() > 1)
        line.Append(QString::asprintf("--audiostream %d ", AudioStreamNumber(source)));
    if (format.AudioSampleRate != 0)
        line.Append(
            QString::asprintf("-H %d ", FindNearest(format.AudioSampleRate, codec.sampleRates)));
    if (format.AudioChannels > 0)
        line.Append(QString::asprintf(
            "-c %d ", AllowedChannelCount(format.AudioChannels, codec.channelMask)));
    const RateMode mode = format.AudioRateMode(codec);
    if (mode == RateMode::Quality)
        line.Append(QString::asprintf("-a %d ", format.AudioVBRQuality));
    else if (mode == RateMode::BitRate && format.AudioBitRate > 0)
        line.Append(
            QString::asprintf("-A %d ", FindNearest(format.AudioBitRate, codec.bitRates) / 1000));
    if (settings.FixAudioUnsync)
        line.Append("--nosync ");
}

} // namespace

CommandPlan BuildTheoraCommand(const SourceMedia& source, const OutputFormat& format,
                               const ConvertSettings& settings, const QString& outputPath,
                               const QString& theoraToolPath) {
    CommandPlan plan;
    // AppendVideo reads plan.source and plan.crop, so they must be set before it runs.
    plan.source = PlannedSourcePicture(source);
    plan.target = {format.VideoWidth, format.VideoHeight};
    plan.crop = AppliedCrop(settings);
    plan.SetOutput(outputPath, std::nullopt);

    CommandLine& line = plan.commands.front();
    line.AppendQuoted(theoraToolPath).Append(" --frontend --nosubtitles ");
    AppendTrimming(line, source, settings);

    if (format.VideoEnable) {
        AppendVideo(line, format, settings, plan);
        // The tool has no way to tone-map; Theora holds 8 bits per sample.
        plan.coloursNotConverted = source.HighDynamicRange();
    } else
        line.Append("--novideo ");

    // With no audio codec chosen, the tool is told to drop audio.
    if (const AudioCodecInfo* audio = ChosenAudioCodec(source, format))
        AppendAudio(line, source, format, settings, *audio);
    else
        line.Append("--noaudio ");

    if (!settings.KeepID3Tag)
        line.Append("--nometadata ");
    // The output comes first and the input path last.
    line.Append("-o ")
        .AppendQuoted(plan.outputPattern)
        .Append(" ")
        .AppendQuoted(source.InputPath());
    return plan;
}
