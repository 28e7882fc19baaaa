#include "engine/engine_command_builder.h"

#include "engine/contact_sheet.h"
#include "engine/picture_log.h"
#include "engine/picture_picks.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString Time(qint64 milliseconds) {
    if (milliseconds % 1000 == 0)
        return QString::number(milliseconds / 1000);
    return QString::asprintf("%02lld:%02lld:%02lld.%03lld", milliseconds / 3600000,
                             (milliseconds / 1000 % 3600) / 60, milliseconds / 1000 % 60,
                             milliseconds % 1000);
}

// Whether a run names the streams it reads: the engine left to choose would
// take another sound than the chosen one, or another picture than the one the
// list shows (the stream with the most pixels). Naming one names them all.
bool MapsItsStreams(const SourceMedia& source) {
    return source.AudioStreamCount() > 1 || (source.otherVideoStreams && !source.coverPicture);
}

bool IsFixedSizeList(const VideoCodecInfo& codec) {
    return codec.sizes[0].width == -1 && codec.sizes[0].height == -1;
}

// The tracks a part of a join lacks, which the engine makes as long as the
// file says it lasts. Where the source's own track is written as well, the
// output ends with it (-shortest): a file that ends early would otherwise get
// more made-up track than picture or sound, and put the join's later parts out
// of step.
void AppendMadeUpInputs(CommandLine& line, const SourceMedia& source) {
    for (const QString& graph : source.madeUpInputs) {
        line.Append(" -f lavfi -t " + Time(source.durationMilliseconds) + " -i ")
            .AppendQuoted(graph);
    }
}

// The length the settings cut the range to, as the engine's option; "" when
// they cut none.
QString RangeLengthOption(const ConvertedRange& range) {
    return range.cutMs ? "-t " + Time(*range.cutMs) : QString();
}

// Seconds as the engine reads a time, to the microsecond its clock counts in.
QString Seconds(double seconds) {
    return QString::number(seconds, 'f', 6);
}

// The inputs of a run that seeks to each pick: the source opened once a pick,
// each read from the start of its stretch. The frames keep the source's own
// times, counted from the file's start, so that the picks come in their order
// and a report of each tells where in the source it lies. The engine decodes
// the inputs one after another and keeps each decoder until it ends: one
// thread each holds the fewest pictures and was as fast as more
// (bench/pictures_bench.md).
// A pick of the nearest keyframe goes to the last keyframe up to half their
// distance past its time, which is the one nearest it (the one before it
// where the source does not tell the distance), and its decoder decodes that
// keyframe alone.
void AppendSeekInputs(CommandLine& line, const SourceMedia& source, const PicturePicks& picks,
                      const QString& fileOptions) {
    line.Append(" -copyts -start_at_zero");
    const double rangeStart = double(picks.range.startMs) / 1000.0;
    QString seekOptions = QStringLiteral(" -threads 1");
    double ahead = 0;
    if (picks.nearestKeyframes) {
        if (!source.openGop)
            seekOptions += QStringLiteral(" -skip_frame nokey");
        seekOptions += QStringLiteral(" -noaccurate_seek");
        ahead = source.keyframeSeconds / 2;
    }
    for (const double start : picks.stretchStarts) {
        line.Append(seekOptions + " -ss " + Seconds(rangeStart + start + ahead) + fileOptions +
                    " -i ")
            .AppendQuoted(source.InputPath());
    }
}

// What the engine is told of the file before reading it: its format where its
// extension would mislead, and the decoder that keeps its transparency.
QString FileInputOptions(const SourceMedia& source, bool transparency) {
    QString options;
    if (const QString forced = ForcedInputFormat(source.extension); !forced.isEmpty())
        options += " -f " + forced;
    if (transparency)
        options += " -c:v " + source.alphaDecoder;
    return options;
}

// How a picture sequence's run takes its frames.
struct FrameTaking {
    PicturePicks picks;
    // Each picture's time is reported (for its name or its details): no frame
    // may be dropped or repeated after the report, nor before the range's start.
    bool reportsTimes = false;
    // The frames keep the source's transparency: the format holds it, and the
    // decoder that keeps it reads them.
    bool transparency = false;

    // Frames as they come, from the range's start on: a selection, or a run
    // that tells each picture's time.
    bool AsTheyCome() const { return picks.way != PicturePicks::Way::EveryFrame || reportsTimes; }
    // A selection of one pass stops reading at the range's end: the frames it
    // drops never reach the output's own end, and the engine would read the
    // rest of the source for nothing. It reports how far it has read, as it
    // writes too few frames to tell.
    bool OnePass() const { return picks.way == PicturePicks::Way::OnePass; }
};

// The engine and what it reads. Frames taken as they come are read from the
// range's start (the engine seeks there, its clock starting at 0 with the
// range), so that the frames it counts and times are the range's; for
// keyframes alone the decoder skips every other frame.
void AppendInput(CommandLine& line, const SourceMedia& source, const QString& enginePath,
                 const FrameTaking& taking, const ConvertedRange& range) {
    line.AppendQuoted(enginePath);
    const QString fileOptions = FileInputOptions(source, taking.transparency);
    if (taking.picks.way == PicturePicks::Way::Seeks) {
        AppendSeekInputs(line, source, taking.picks, fileOptions);
        line.Append(" -dn -sn ");
        return;
    }
    if (taking.picks.way == PicturePicks::Way::Keyframes && !source.openGop)
        line.Append(" -skip_frame nokey");
    if (taking.AsTheyCome() && range.startMs > 0)
        line.Append(" -ss " + Time(range.startMs));
    if (const QString length = RangeLengthOption(range); taking.OnePass() && !length.isEmpty())
        line.Append(u' ' + length);
    if (source.kind == KindJoinedList) {
        // The list names its files by absolute paths, which the concat reader
        // refuses unless told they are safe.
        line.Append(" -f concat -safe 0");
    } else {
        line.Append(fileOptions);
    }
    line.Append(" -i ").AppendQuoted(source.InputPath());
    AppendMadeUpInputs(line, source);
    line.Append(" -dn -sn ");
}

void AppendContainer(CommandLine& line, const OutputFormat& format) {
    if (!format.FileMuxer().isEmpty())
        line.Append("-f " + format.FileMuxer() + u' ');
    if (format.fastStart & 1)
        line.Append("-movflags faststart ");
}

// The format's picture size as a run uses it. DV, DVD and VCD have two legal
// sizes each; anything else becomes the NTSC one.
VideoSize TargetSize(const OutputFormat& format) {
    if (!format.fixedTarget)
        return {format.VideoWidth, format.VideoHeight};
    return format.fixedTarget->SizeFor(format.VideoHeight);
}

// True for the PAL target, whose 25 frames per second the target itself sets:
// DV cannot carry any other rate at 576 lines.
bool AppendFixedTarget(CommandLine& line, const OutputFormat& format, VideoSize target) {
    const FixedTarget* preset = format.fixedTarget;
    if (!preset)
        return false;
    const bool pal = target.height == preset->palHeight;
    line.Append(QString::asprintf("-target %s-%s ", pal ? "pal" : "ntsc", preset->kind));
    return pal;
}

// mapped: the stream the run writes is chosen already.
void AppendVideoCodec(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                      const VideoCodecInfo& codec, bool mapped) {
    if (!mapped && MapsItsStreams(source) && !source.videoStream.isEmpty())
        line.Append("-map ").AppendValue(source.videoStream).Append(" ");
    const QLatin1StringView name(codec.name);
    line.Append("-c:v ");
    // Both profiles are 4:2:0 only; x264 refuses 4:2:2 and 4:4:4 sources for them.
    if (name == "h264bp")
        line.Append("libx264 -profile:v baseline -pix_fmt yuv420p -preset medium ");
    else if (name == "h264mp")
        line.Append("libx264 -profile:v main -pix_fmt yuv420p -preset medium ");
    else if (name == "libx264")
        line.Append("libx264 -preset medium ");
    else if (name == "libx265")
        line.Append("libx265 -preset fast ");
    else if (name == "prores_ks")
        line.Append("prores_ks -profile:v 3 ");
    else if (name == "gif" && format.IsPictureSequence())
        // Each picture a whole GIF of its own: the encoder would write the
        // file's header into the first picture alone and leave out of the
        // others what has not changed since the picture before.
        line.Append("gif -gifflags 0 -gifimage 1 ");
    else
        line.Append(name + u' ');
    if (format.videoTag)
        line.Append(QStringLiteral("-vtag %1 ").arg(QLatin1StringView(format.videoTag)));
}

// What the picture becomes: its size and aspect, cropped and turned.
struct PictureShape {
    OutputSize size;
    QString cropFilter;
    QString rotationFilter;
    // Pictures of an anamorphic source, widened or narrowed to its shape, are
    // told their pixels are square: "-aspect" would have the engine work their
    // aspect out from a ratio it rounds to terms of 255 (32880:32879 for 1:1).
    QString squarePixelsFilter;
    bool swap = false; // turned by 90 degrees: the sides of the aspect change places
};

QString RotationFilter(PictureTurn turn, bool* swap) {
    *swap = false;
    switch (turn) {
    case PictureTurn::None:
        break;
    case PictureTurn::Clockwise:
        *swap = true;
        return QStringLiteral("transpose=1");
    case PictureTurn::ClockwiseFlipped:
        *swap = true;
        return QStringLiteral("transpose=3");
    case PictureTurn::Counterclockwise:
        *swap = true;
        return QStringLiteral("transpose=2");
    case PictureTurn::CounterclockwiseFlipped:
        *swap = true;
        return QStringLiteral("transpose=0");
    case PictureTurn::FlipHorizontally:
        return QStringLiteral("hflip");
    case PictureTurn::FlipVertically:
        return QStringLiteral("vflip");
    }
    return {};
}

PictureShape ShapePicture(const CommandPlan& plan, const OutputFormat& format,
                          const VideoCodecInfo& codec, PictureTurn turn) {
    FormatParameters sized = format;
    sized.VideoWidth = plan.target.width;
    sized.VideoHeight = plan.target.height;
    const bool padFlag = format.AddPadding || IsFixedSizeList(codec);
    PictureShape shape;
    shape.size = ComputeOutputSize(plan.source, sized, padFlag);

    const CropMargins& crop = plan.crop;
    if (crop.left > 0 || crop.right > 0 || crop.top > 0 || crop.bottom > 0) {
        // Margins are whatever the settings hold: summed wide so that no sum overflows.
        const qint64 cropWidth = qint64(crop.left) + crop.right;
        const qint64 cropHeight = qint64(crop.top) + crop.bottom;
        shape.size.displayWidth = CutToInt(double(shape.size.displayWidth - cropWidth));
        shape.size.displayHeight = CutToInt(double(shape.size.displayHeight - cropHeight));
        shape.cropFilter = QString::asprintf("crop=in_w-%lld:in_h-%lld:%d:%d", cropWidth,
                                             cropHeight, crop.left, crop.top);
    }
    shape.rotationFilter = RotationFilter(turn, &shape.swap);
    const SourcePicture& source = plan.source;
    const bool anamorphic = source.displayAspect > 0 && source.width > 0 && source.height > 0 &&
                            std::abs(source.displayAspect * source.height - source.width) >= 1;
    if (anamorphic && format.IsPictureSequence() && !format.HasExplicitAspect())
        shape.squarePixelsFilter = QStringLiteral("setsar=1");
    return shape;
}

// Picture sequences take their pictures at a rate of their own through a filter.
QString FrameRateFilter(const OutputFormat& format) {
    if (!format.IsPictureSequence() || !(format.VideoFrameRate > 0))
        return {};
    return QString::asprintf("fps=fps=%.3f", format.VideoFrameRate);
}

// Encoders that keep the 10 bits of a high dynamic range source, and with them
// its colour tags: their output shows as the source does.
bool KeepsDeepColour(const VideoCodecInfo& codec) {
    const QLatin1StringView name(codec.name);
    return name == "libx264" || name == "libx265" || name == "prores_ks" || name == "rawvideo";
}

// A PQ or HLG picture looks pale wherever it is shown as an ordinary one: in a
// picture file, or in a video of 8 bits per sample.
bool NeedsToneMapping(const SourceMedia& source, const OutputFormat& format,
                      const VideoCodecInfo& codec) {
    return source.HighDynamicRange() && (format.WritesPictures() || !KeepsDeepColour(codec));
}

// The engine's way from a PQ or HLG picture to an ordinary BT.709 one: into
// linear light (100 cd/m² as white), BT.709 primaries, then a curve that bends
// only the highlights and leaves pure colours pure. Pictures end in 8-bit RGB,
// which their encoders take as it is; videos in 4:2:0 tagged BT.709.
QString ToneMapFilter(const OutputFormat& format) {
    const bool pictures = format.WritesPictures();
    return QStringLiteral("zscale=t=linear:npl=100,format=gbrpf32le,zscale=p=bt709,"
                          "tonemap=tonemap=mobius:desat=0,zscale=t=bt709:m=bt709:r=%1")
        .arg(pictures ? QStringLiteral("full,format=gbrp") : QStringLiteral("tv,format=yuv420p"));
}

// What the video filters of a run are made of beyond the picture's shape.
struct FrameFilters {
    QString select;    // the frames a picture sequence keeps; "" for every frame
    QString frameRate; // a picture sequence's rate of its own
    QString report;    // tells each picture's time; "" when not asked
};

// The frame filters of a picture sequence: the frames its selection of one
// pass keeps, as they come, with the report of how far it read; or else every
// frame at the format's rate; last, the report of each picture that is
// written. A run that seeks tells its progress by that report: the engine's
// progress line counts from whichever pick it first printed, as the source's
// clock is kept.
FrameFilters FrameFiltersOf(const OutputFormat& format, const FrameTaking& taking) {
    const bool reported = taking.reportsTimes || taking.picks.way == PicturePicks::Way::Seeks;
    const QString report = reported ? PictureReportFilter(0) : QString();
    if (taking.picks.way == PicturePicks::Way::EveryFrame)
        return {{}, FrameRateFilter(format), report};
    if (taking.OnePass())
        return {SelectTellingRead(taking.picks.selectFilter), {}, report};
    if (taking.picks.way == PicturePicks::Way::Keyframes)
        return {taking.picks.selectFilter, {}, report};
    return {{}, {}, report}; // the seeks take the frames
}

// The filters in the order the engine applies them; none when the size option
// alone does what is asked.
QStringList VideoFilters(const SourceMedia& source, const CommandPlan& plan,
                         const PictureShape& shape, const ConvertSettings& settings,
                         const QString& toneMapFilter, const FrameFilters& frames) {
    // The engine dropped its -deinterlace option; the filter does the same and
    // goes first, on the picture as it comes.
    const bool deinterlace = settings.VideoDeinterlace && source.kind != KindJoinedList;
    const OutputSize& size = shape.size;
    if (!deinterlace && toneMapFilter.isEmpty() && size.paddingFilter.isEmpty() &&
        shape.cropFilter.isEmpty() && shape.rotationFilter.isEmpty() &&
        shape.squarePixelsFilter.isEmpty() && frames.select.isEmpty() &&
        frames.frameRate.isEmpty() && frames.report.isEmpty())
        return {};
    QStringList filters;
    if (deinterlace)
        filters << QStringLiteral("yadif");
    // The selection sees whole frames in their order (a deinterlacer needs
    // both), and the frames it drops cost no scaling.
    if (!frames.select.isEmpty())
        filters << frames.select;
    if (!toneMapFilter.isEmpty())
        filters << toneMapFilter;
    if (size.scaleWidth > 0 && size.scaleHeight > 0 &&
        (size.scaleWidth != plan.source.width || size.scaleHeight != plan.source.height))
        filters << QString::asprintf("scale=%d:%d", size.scaleWidth, size.scaleHeight);
    for (const QString& filter : {size.paddingFilter, shape.cropFilter, shape.rotationFilter,
                                  shape.squarePixelsFilter, frames.frameRate, frames.report})
        if (!filter.isEmpty())
            filters << filter;
    return filters;
}

// The frames of a run that seeks: from each input the first frame of its
// stretch, none when the stretch has no frame (its end closes the input, so the
// next stretch's frame is never taken twice), and the picks in their order.
QString SeekGraph(const SourceMedia& source, const PicturePicks& picks) {
    // The probe's video stream, by its number in the file.
    const QString stream = source.videoStream.contains(u':') ? source.videoStream.section(u':', 1)
                                                             : QStringLiteral("v:0");
    const double rangeStart = double(picks.range.startMs) / 1000.0;
    QString graph;
    QString joined;
    for (int i = 0; i < int(picks.stretchStarts.size()); ++i) {
        // A keyframe is the first frame its seek decodes, wherever it lies.
        const QString stretchEnd =
            picks.nearestKeyframes ? QString()
                                   : QStringLiteral("trim=end=%1,")
                                         .arg(Seconds(rangeStart + picks.stretchStarts[size_t(i)] +
                                                      picks.StretchLength(i)));
        graph +=
            QStringLiteral("[%1:%2]%3trim=end_frame=1[pick%1];").arg(i).arg(stream, stretchEnd);
        joined += QStringLiteral("[pick%1]").arg(i);
    }
    graph += joined +
             QStringLiteral("interleave=nb_inputs=%1").arg(qsizetype(picks.stretchStarts.size()));
    // Picks near one keyframe all go to it: it is written once.
    if (picks.nearestKeyframes)
        graph += QStringLiteral(",select='isnan(prev_selected_t)+gt(t,prev_selected_t)'");
    return graph;
}

// Where the clock of a run's reports starts on the player's: seeks keep the
// source's clock; one pass starts it with the range, or, from the start of a
// container whose clock starts with the streams a run keeps, with the video.
qint64 RunClockStartMs(const SourceMedia& source, const PicturePicks& picks) {
    if (picks.way == PicturePicks::Way::Seeks)
        return 0;
    if (picks.range.startMs == 0)
        return std::llround(source.VideoAloneClockLag() * 1000);
    return picks.range.startMs;
}

// A run that seeks joins its picks in a graph and sends them through the same
// filters, which end in the one stream it writes: "[pictures]".
void AppendSeekPictureOptions(CommandLine& line, const QString& seekGraph,
                              const QStringList& filters, const OutputSize& size) {
    QString graph = seekGraph;
    if (!filters.isEmpty())
        graph += u',' + filters.join(u',');
    line.Append("-filter_complex ")
        .AppendQuoted(graph + QStringLiteral("[pictures]"))
        .Append(" -map [pictures] ");
    if (filters.isEmpty())
        line.Append(size.sizeOption);
}

void AppendPictureOptions(CommandLine& line, const QStringList& filters, const OutputSize& size) {
    if (filters.isEmpty())
        line.Append(size.sizeOption);
    else
        line.Append("-vf ").AppendQuoted(filters.join(u',')).Append(" ");
}

void AppendAspect(CommandLine& line, const OutputFormat& format, const PictureShape& shape) {
    const OutputSize& size = shape.size;
    if (!shape.squarePixelsFilter.isEmpty())
        return;
    if (format.HasExplicitAspect() && !format.AddPadding) {
        line.Append("-aspect ").AppendValue(format.VideoAspect).Append(" ");
    } else if (size.displayWidth > 0 && size.displayHeight > 0) {
        line.Append(
            shape.swap
                ? QString::asprintf("-aspect %d:%d ", size.displayHeight, size.displayWidth)
                : QString::asprintf("-aspect %d:%d ", size.displayWidth, size.displayHeight));
    }
}

void AppendVideoRate(CommandLine& line, const OutputFormat& format, const VideoCodecInfo& codec,
                     const OutputSize& size) {
    const QLatin1StringView name(codec.name);
    const bool x26x =
        name == "h264bp" || name == "h264mp" || name == "libx264" || name == "libx265";
    const bool vpx = name.startsWith(QLatin1StringView("libvpx"));
    const RateMode mode = format.VideoRateMode(codec);
    if (mode == RateMode::Quality) {
        const int q = format.VideoVBRQuality;
        if (x26x)
            line.Append(QString::asprintf("-crf %d ", q));
        else if (vpx) // the encoder's own quality level must lie in the range too
            line.Append(QString::asprintf("-qmin %d -qmax %d -crf %d ", q, q, q));
        else
            line.Append(QString::asprintf("-q:v %d ", q));
    } else if (mode == RateMode::BitRate) {
        if (format.VideoBitRate > 0) {
            line.Append(QString::asprintf("-b:v %d ", format.VideoBitRate));
        } else if (size.scaleWidth > 0 && size.scaleHeight > 0) {
            // About 2.4 bits per pixel of width, less for wide pictures; the
            // modern codecs need half of it.
            int kilobits = static_cast<double>(size.scaleWidth) / size.scaleHeight >= 1.8
                               ? CutToInt(2.0 * size.scaleWidth)
                               : CutToInt(2.4 * size.scaleWidth);
            if (x26x || vpx)
                kilobits /= 2;
            line.Append(QString::asprintf("-b:v %dk ", kilobits));
        }
    }
}

// A picture sequence has one picture per frame: at the source's own rate every
// frame is taken as it comes. Any constant rate forced on them drops or repeats
// some (a rate that is off by a little, a frame every so often; a frame before
// the clock's zero, always), and one counted from the file's start fills the
// time before a late video with copies of its first frame. A rate chosen in the
// options is the frame rate filter's, which starts at the first frame.
bool PassesFramesThrough(const SourceMedia& source, const OutputFormat& format) {
    if (!format.IsPictureSequence())
        return false;
    return source.LateVideoStart() || !(format.VideoFrameRate > 0);
}

// The source's rate as the container states it where known: the report's
// hundredths are a little off for most film and television rates.
QString SourceRate(const SourceMedia& source) {
    if (!source.ExactFrameRateKnown())
        return QString::asprintf("%.3f", source.frameRate);
    if (source.frameRateDenominator == 1)
        return QString::number(source.frameRateNumerator);
    return QStringLiteral("%1/%2").arg(source.frameRateNumerator).arg(source.frameRateDenominator);
}

// The frame timing of the output: the rate asked for, else the source's; frames
// taken as they come are kept so, never repeating one to fill a gap.
void AppendFrameTiming(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                       bool palTarget, bool asTheyCome) {
    if (asTheyCome) {
        line.Append("-fps_mode passthrough ");
    } else if (palTarget) {
        // The target's rate stands.
    } else if (PassesFramesThrough(source, format)) {
        line.Append("-fps_mode passthrough ");
    } else if (format.VideoFrameRate > 0) {
        if (!format.IsPictureSequence()) // else its filter does it
            line.Append(QString::asprintf("-r %.3f ", format.VideoFrameRate));
    } else if (source.ExactFrameRateKnown() || source.frameRate > 0) {
        line.Append("-r " + SourceRate(source) + u' ');
    } else {
        line.Append("-r 30 ");
    }
}

// The picture formats that hold transparency.
bool HoldsTransparency(const OutputFormat& format, const VideoCodecInfo* codec) {
    if (!format.IsPictureSequence() || !codec)
        return false;
    const QLatin1StringView name(codec->name);
    return name == "png" || name == "tiff" || name == "libwebp" || name == "targa";
}

// Colours coded as the JPEG and WebP readers decode them, or untagged, which
// the engine takes for the same.
bool IsBt601Matrix(const QString& matrix) {
    return matrix.isEmpty() || matrix == u"bt470bg" || matrix == u"smpte170m";
}

bool WritesBt601Yuv(const VideoCodecInfo& codec) {
    const QLatin1StringView name(codec.name);
    return name == "mjpeg" || name == "libwebp";
}

void AppendVideoPart(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                     const ConvertSettings& settings, const CommandPlan& plan,
                     const VideoCodecInfo& codec, bool toneMap, const FrameTaking& taking) {
    const bool seeks = taking.picks.way == PicturePicks::Way::Seeks;
    AppendVideoCodec(line, source, format, codec, seeks);
    const bool palTarget = AppendFixedTarget(line, format, plan.target);
    const PictureShape shape = ShapePicture(plan, format, codec, plan.turn);
    QStringList filters =
        VideoFilters(source, plan, shape, settings, toneMap ? ToneMapFilter(format) : QString(),
                     FrameFiltersOf(format, taking));
    // JPEG and WebP pictures are YUV that every reader takes for BT.601. A
    // frame tagged with other colours (an HD source's BT.709) goes through RGB,
    // which the engine reaches by the frame's own tags and leaves by BT.601;
    // so does one whose transparency is kept.
    if (format.IsPictureSequence() && !toneMap && WritesBt601Yuv(codec) &&
        (taking.transparency || !IsBt601Matrix(source.colorMatrix)))
        filters << (taking.transparency ? QStringLiteral("format=rgba")
                                        : QStringLiteral("format=rgb24"));
    // TIFF is written as RGB (its container options say so); with the source's
    // transparency, as RGBA. The engine takes the last of the two.
    if (taking.transparency && QLatin1StringView(codec.name) == "tiff")
        line.Append("-pix_fmt rgba ");
    if (seeks)
        AppendSeekPictureOptions(line, SeekGraph(source, taking.picks), filters, shape.size);
    else
        AppendPictureOptions(line, filters, shape.size);
    AppendAspect(line, format, shape);
    AppendVideoRate(line, format, codec, shape.size);
    AppendFrameTiming(line, source, format, palTarget, taking.AsTheyCome());
}

// A contact sheet: the picked frames, each upright and cropped as the settings
// want, laid out as one picture. Only the frames' time stamps place them: none
// is repeated or dropped to keep a rate.
void AppendSheetPart(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                     const ConvertSettings& settings, const CommandPlan& plan,
                     const VideoCodecInfo& codec, const QString& toneMapFilter,
                     const FrameTaking& taking) {
    const PicturePicks& picks = taking.picks;
    const bool seeks = picks.way == PicturePicks::Way::Seeks;
    AppendVideoCodec(line, source, format, codec, seeks);
    const PictureShape shape = ShapePicture(plan, format, codec, plan.turn);
    QStringList filters;
    if (settings.VideoDeinterlace)
        filters << QStringLiteral("yadif");
    for (const QString& filter :
         {taking.OnePass() ? SelectTellingRead(picks.selectFilter) : QString(), toneMapFilter,
          shape.cropFilter, shape.rotationFilter})
        if (!filter.isEmpty())
            filters << filter;
    filters << SheetFilters(source, LayoutOf(settings), RunClockStartMs(source, picks));
    if (seeks)
        AppendSeekPictureOptions(line, SeekGraph(source, picks), filters, shape.size);
    else
        AppendPictureOptions(line, filters, shape.size);
    AppendVideoRate(line, format, codec, OutputSize());
    // One picture under the planned name as it stands, whatever it holds.
    line.Append("-fps_mode passthrough -frames:v 1 -update 1 ");
}

void AppendAudioCodec(CommandLine& line, const OutputFormat& format, const AudioCodecInfo& codec) {
    const QLatin1StringView name(codec.name);
    line.Append("-c:a ");
    line.Append(name == "aac" ? QStringLiteral("aac -strict -2 -cutoff 21000 ") : name + u' ');
    if (format.tagOptions)
        line.Append(QLatin1StringView(format.tagOptions) + u' ');
}

void AppendAudioRate(CommandLine& line, const OutputFormat& format, const AudioCodecInfo& codec,
                     int sampleRate, int channels) {
    switch (format.AudioRateMode(codec)) {
    case RateMode::Quality:
        line.Append(QString::asprintf("-q:a %d ", format.AudioVBRQuality));
        break;
    case RateMode::CompressionLevel:
        line.Append(QString::asprintf("-compression_level %d ",
                                      FindNearest(format.AudioCompressionLevel, codec.bitRates)));
        break;
    case RateMode::BitRate: {
        int bitRate = format.AudioBitRate != 0 ? format.AudioBitRate
                                               : DefaultAudioBitRate(sampleRate, channels);
        bitRate = FindNearest(bitRate, codec.bitRates);
        if (QLatin1StringView(codec.name) == "g726")
            bitRate *= sampleRate;
        line.Append(QString::asprintf("-b:a %d ", bitRate));
        break;
    }
    case RateMode::None:
        break;
    }
}

// Current engines have neither -vol nor -async; their filters do the same.
// A sound fitted to a length is padded here with endless silence; the run's
// length then cuts it.
void AppendAudioFilters(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                        const ConvertSettings& settings, bool fitted) {
    QStringList filters;
    if (format.AudioVolume != 100)
        filters << QString::asprintf("volume=%.2f", format.AudioVolume / 100.0);
    if (settings.FixAudioUnsync && source.kind != KindJoinedList)
        filters << QStringLiteral("aresample=async=1");
    if (fitted)
        filters << QStringLiteral("apad");
    if (!filters.isEmpty())
        line.Append("-af ").AppendQuoted(filters.join(u',')).Append(" ");
}

void AppendAudioPart(CommandLine& line, const SourceMedia& source, const OutputFormat& format,
                     const ConvertSettings& settings, const AudioCodecInfo& codec, bool fitted) {
    const int count = source.AudioStreamCount();
    const int stream = source.chosenAudioStream >= 0 && source.chosenAudioStream < count
                           ? source.chosenAudioStream
                           : 0;
    if (MapsItsStreams(source) && stream < source.audioStreamIds.size())
        line.Append("-map ").AppendValue(source.audioStreamIds[stream]).Append(" ");

    const int streamChannels =
        stream < int(source.audioChannels.size()) ? int(source.audioChannels[stream]) : 0;
    const int channels = AllowedChannelCount(
        format.AudioChannels != 0 ? format.AudioChannels : streamChannels, codec.channelMask);
    AppendAudioCodec(line, format, codec);

    int sampleRate = format.AudioSampleRate;
    if (sampleRate == 0)
        sampleRate = int(source.audioSampleRates[stream]);
    if (sampleRate == 0)
        sampleRate = 44100;
    sampleRate = FindNearest(sampleRate, codec.sampleRates);
    line.Append(QString::asprintf("-ar %d -ac %d ", sampleRate, channels));
    if (QLatin1StringView(codec.name) == "dca")
        line.Append("-strict -2 ");
    AppendAudioRate(line, format, codec, sampleRate, channels);
    AppendAudioFilters(line, source, format, settings, fitted);
}

// The range's cut where the input does not make it already.
void AppendTrimming(CommandLine& line, const ConvertedRange& range, const FrameTaking& taking) {
    if (range.startMs > 0 && !taking.AsTheyCome())
        line.Append("-ss " + Time(range.startMs) + u' ');
    if (const QString length = RangeLengthOption(range); !length.isEmpty() && !taking.OnePass())
        line.Append(length + u' ');
}

} // namespace

int FindNearest(int value, const int* list) {
    if (!list || list[0] == -1)
        return value;
    int i = 0;
    for (; list[i] != -1; ++i) {
        if (list[i] == value)
            return value;
        if (list[i] > value) {
            if (i == 0)
                return list[0];
            return qint64(list[i]) - value < qint64(value) - list[i - 1] ? list[i] : list[i - 1];
        }
    }
    return list[i - 1];
}

int DefaultAudioBitRate(int sampleRate, int channels) {
    static const struct {
        int limit;
        int mono;
        int other;
    } kRows[] = {{12000, 24000, 48000},  {16000, 32000, 56000},
                 {24000, 48000, 64000},  {32000, 64000, 96000},
                 {44100, 96000, 128000}, {std::numeric_limits<int>::max(), 128000, 192000}};
    int value = 0;
    for (const auto& row : kRows) {
        if (sampleRate <= row.limit) {
            value = channels == 1 ? row.mono : row.other;
            break;
        }
    }
    if (channels > 2)
        value = value / 2 * channels;
    return value;
}

const VideoCodecInfo* ChosenVideoCodec(const OutputFormat& format) {
    if (!format.VideoEnable || format.VideoCodec.isEmpty())
        return nullptr;
    return format.FindVideoCodec(format.VideoCodec);
}

const AudioCodecInfo* ChosenAudioCodec(const SourceMedia& source, const OutputFormat& format) {
    if (!format.AudioEnable || format.AudioCodec.isEmpty() || source.AudioStreamCount() < 1)
        return nullptr;
    return format.FindAudioCodec(format.AudioCodec);
}

int AllowedChannelCount(int channels, unsigned channelMask) {
    if (channels <= 0)
        return channels;
    for (int n = std::min(channels, 8); n >= 1; --n)
        if (channelMask & (1u << (n - 1)))
            return n;
    return 2;
}

namespace {

// One run's command: the job's, or one share's of the picks it takes.
// startNumber is its first picture's number where it is not the first.
CommandLine BuildRunCommand(const SourceMedia& source, const OutputFormat& format,
                            const ConvertSettings& settings, const JobRequest& request,
                            const FrameTaking& taking, CommandPlan& plan, const QString& enginePath,
                            bool engineToneMaps, int startNumber) {
    CommandLine line;
    AppendInput(line, source, enginePath, taking, request.range);
    AppendContainer(line, format);
    if (const VideoCodecInfo* video = ChosenVideoCodec(format)) {
        const bool toneMap = NeedsToneMapping(source, format, *video);
        plan.coloursNotConverted = toneMap && !engineToneMaps;
        if (format.IsContactSheet())
            AppendSheetPart(line, source, format, settings, plan, *video,
                            toneMap && engineToneMaps ? ToneMapFilter(format) : QString(), taking);
        else
            AppendVideoPart(line, source, format, settings, plan, *video, toneMap && engineToneMaps,
                            taking);
    } else if (settings.KeepID3Tag && format.keepsCoverPicture)
        line.Append("-c:v mjpeg -q:v 2 ");
    else
        line.Append("-vn ");

    if (const AudioCodecInfo* audio = ChosenAudioCodec(source, format))
        AppendAudioPart(line, source, format, settings, *audio, request.soundLengthMs > 0);
    else
        line.Append("-an ");

    // The seeks' stretches lie within the range already.
    if (taking.picks.way != PicturePicks::Way::Seeks)
        AppendTrimming(line, request.range, taking);
    if (request.soundLengthMs > 0)
        line.Append("-t " + Time(request.soundLengthMs) + u' ');
    if (!source.madeUpInputs.isEmpty())
        line.Append("-shortest ");
    if (!settings.KeepID3Tag)
        line.Append("-map_metadata -1 ");
    if (startNumber > 1)
        line.Append(QStringLiteral("-start_number %1 ").arg(startNumber));
    line.Append("-y ").AppendQuoted(plan.outputPattern);
    return line;
}

} // namespace

CommandPlan BuildEngineCommand(const SourceMedia& source, const OutputFormat& format,
                               const ConvertSettings& settings, const JobRequest& request,
                               const QString& outputPath, const QString& enginePath,
                               bool engineToneMaps) {
    CommandPlan plan;
    plan.source = PlannedSourcePicture(source);
    plan.target = TargetSize(format);
    plan.crop = request.crop;
    plan.turn = request.turn;
    plan.SetOutput(outputPath, request.numbering);

    FrameTaking taking;
    const PicturePicks& picks = request.picks;
    taking.picks = picks;
    taking.reportsTimes = request.ReportsPictureTimes();
    taking.transparency =
        !source.alphaDecoder.isEmpty() && HoldsTransparency(format, ChosenVideoCodec(format));
    if (taking.reportsTimes)
        plan.pictureTimesFromMs = RunClockStartMs(source, picks);
    // Pictures named by time, and those of a selection, take their names after
    // the run: by their times, or numbered to fit how many the selection really
    // gave. So do those of a source of unknown length, numbered from "_1"
    // without padding: renumbered to the width of their count, their names
    // sort. Every frame of a known length keeps its planned numbers, its times
    // told or not.
    plan.renamesPictures =
        request.numbering && (picks.way != PicturePicks::Way::EveryFrame || request.NamesByTime() ||
                              request.numbering->digits == 0);
    plan.commands.clear();
    plan.runStartsOnClockMs.clear();
    const bool seeks = picks.way == PicturePicks::Way::Seeks;
    if (!seeks || picks.shares.size() < 2) {
        plan.commands.push_back(BuildRunCommand(source, format, settings, request, taking, plan,
                                                enginePath, engineToneMaps, 1));
        plan.runStartsOnClockMs.push_back(seeks && format.IsPictureSequence() ? picks.range.startMs
                                                                              : 0);
        return plan;
    }
    // Each share's run seeks to its own picks and numbers its pictures on
    // from its first one's place in the sequence. Its part of the range
    // follows the previous share's last pick: once all are done, the parts
    // add up to where one run would have got.
    for (const PickShare& share : picks.shares) {
        FrameTaking shared = taking;
        const auto first = picks.stretchStarts.begin() + share.first;
        shared.picks.stretchStarts.assign(first, first + share.count);
        plan.commands.push_back(BuildRunCommand(source, format, settings, request, shared, plan,
                                                enginePath, engineToneMaps, share.first + 1));
        plan.runStartsOnClockMs.push_back(
            share.first == 0 ? picks.range.startMs
                             : picks.range.startMs + qint64(std::llround(*(first - 1) * 1000.0)));
    }
    return plan;
}
