#include "media/picture_preview.h"

#include "engine/picture_picks.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("PicturePreview", text);
}

// A frame whose time lies this little before a stretch's start is in it: the
// run's selection rounds the same way.
constexpr double kTimeSlack = 0.000001;

// The video stream of a source, decoded frame after frame.
class FrameReader {
public:
    FrameReader() = default;
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;
    ~FrameReader() {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    bool Open(const QString& path, bool keyframesOnly, QString* reason) {
        // A playlist or a list file could otherwise reach out to the network.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "protocol_whitelist", "file,crypto,data", 0);
        const QByteArray fileName = QFile::encodeName(path);
        int error = avformat_open_input(&format_, fileName.constData(), nullptr, &options);
        av_dict_free(&options);
        if (error >= 0)
            error = avformat_find_stream_info(format_, nullptr);
        if (error < 0)
            return Refuse(error, reason);
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder) {
            *reason = Tr("it holds no video the engine's libraries can decode");
            return false;
        }
        codec_ = avcodec_alloc_context3(decoder);
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!codec_ || !packet_ || !frame_) {
            *reason = Tr("out of memory");
            return false;
        }
        error = avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
        if (error < 0)
            return Refuse(error, reason);
        codec_->thread_count = 2; // the page stays quick; the runs keep the other cores
        if (keyframesOnly)
            codec_->skip_frame = AVDISCARD_NONKEY;
        error = avcodec_open2(codec_, decoder, nullptr);
        if (error < 0)
            return Refuse(error, reason);
        timeBase_ = av_q2d(format_->streams[stream_]->time_base);
        if (format_->start_time != AV_NOPTS_VALUE)
            startSeconds_ = double(format_->start_time) / AV_TIME_BASE;
        return true;
    }

    // To the keyframe at or before `seconds` from the source's start.
    void SeekTo(double seconds) {
        const auto timestamp = int64_t(std::floor((seconds + startSeconds_) / timeBase_));
        av_seek_frame(format_, stream_, timestamp, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec_);
        drained_ = false;
    }

    // The next frame; false at the stream's end, on an error or once stop() says so.
    bool Next(const std::function<bool()>& stop) {
        for (;;) {
            if (stop())
                return false;
            const int received = avcodec_receive_frame(codec_, frame_);
            if (received >= 0)
                return true;
            if (received != AVERROR(EAGAIN) || drained_)
                return false;
            const int read = av_read_frame(format_, packet_);
            if (read < 0) {
                drained_ = true; // the frames the decoder holds back come out next
                avcodec_send_packet(codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == stream_)
                avcodec_send_packet(codec_, packet_);
            av_packet_unref(packet_);
        }
    }

    const AVFrame* frame() const { return frame_; }
    // The frame's time from the source's start.
    double Seconds() const {
        const int64_t stamp = frame_->best_effort_timestamp != AV_NOPTS_VALUE
                                  ? frame_->best_effort_timestamp
                                  : frame_->pts;
        return double(stamp) * timeBase_ - startSeconds_;
    }

private:
    static bool Refuse(int error, QString* reason) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(error, text, sizeof text);
        *reason = QString::fromLocal8Bit(text);
        return false;
    }

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0;
    double startSeconds_ = 0;
    bool drained_ = false;
};

// How much a frame differs from the one before, 0 to 1, as the engine's
// selection measures a scene change: the mean difference of every sample of
// every plane, and how much that differs from the mean difference before.
class SceneMeter {
public:
    SceneMeter() = default;
    SceneMeter(const SceneMeter&) = delete;
    SceneMeter& operator=(const SceneMeter&) = delete;
    ~SceneMeter() { av_frame_free(&previous_); }

    double Score(const AVFrame* frame) {
        double score = 0;
        if (previous_ && previous_->width == frame->width && previous_->height == frame->height &&
            previous_->format == frame->format) {
            const auto* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
            const int depth = desc->comp[0].depth;
            const bool yuv = !(desc->flags & AV_PIX_FMT_FLAG_RGB) && desc->nb_components >= 3;
            const int planes = yuv ? av_pix_fmt_count_planes(AVPixelFormat(frame->format)) : 1;
            double sad = 0;
            double count = 0;
            for (int plane = 0; plane < planes; ++plane) {
                const bool chroma = plane == 1 || plane == 2;
                const int width =
                    chroma ? AV_CEIL_RSHIFT(frame->width, desc->log2_chroma_w) : frame->width;
                const int height =
                    chroma ? AV_CEIL_RSHIFT(frame->height, desc->log2_chroma_h) : frame->height;
                const int samples =
                    av_image_get_linesize(AVPixelFormat(frame->format), width, plane) >>
                    (depth > 8 ? 1 : 0);
                sad += PlaneDifference(previous_, frame, plane, samples, height, depth > 8);
                count += double(samples) * height;
            }
            const double meanDifference = sad / count / double(1 << std::max(depth - 8, 0));
            const double change = std::fabs(meanDifference - previousMean_);
            score = std::clamp(std::min(meanDifference, change) / 100.0, 0.0, 1.0);
            previousMean_ = meanDifference;
        }
        av_frame_free(&previous_);
        previous_ = av_frame_clone(frame);
        return score;
    }

private:
    static double PlaneDifference(const AVFrame* a, const AVFrame* b, int plane, int samples,
                                  int rows, bool wide) {
        quint64 sum = 0;
        for (int y = 0; y < rows; ++y) {
            const uint8_t* lineA = a->data[plane] + qptrdiff(y) * a->linesize[plane];
            const uint8_t* lineB = b->data[plane] + qptrdiff(y) * b->linesize[plane];
            for (int x = 0; x < samples; ++x) {
                const int first = wide ? reinterpret_cast<const uint16_t*>(lineA)[x] : lineA[x];
                const int second = wide ? reinterpret_cast<const uint16_t*>(lineB)[x] : lineB[x];
                sum += quint64(std::abs(first - second));
            }
        }
        return double(sum);
    }

    AVFrame* previous_ = nullptr;
    double previousMean_ = 0;
};

quint8 ToByte(double value) {
    return quint8(std::clamp(std::lround(value), 0L, 255L));
}

// The frame shrunk to `longestSide` pixels on its longer side, turned upright by
// the source's rotation (clockwise degrees) and in its display aspect. A frame
// with a palette shows its indices as greys.
PreviewPicture Shrink(const AVFrame* frame, int rotation, int longestSide) {
    const auto* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const bool rgb = desc->flags & AV_PIX_FMT_FLAG_RGB;
    const bool colour = desc->nb_components >= 3 && !(desc->flags & AV_PIX_FMT_FLAG_PAL);
    const bool fullRange =
        frame->color_range == AVCOL_RANGE_JPEG || QByteArrayView(desc->name).startsWith("yuvj");
    const bool bt709 = frame->colorspace == AVCOL_SPC_BT709;
    const double sampleAspect =
        frame->sample_aspect_ratio.num > 0 && frame->sample_aspect_ratio.den > 0
            ? av_q2d(frame->sample_aspect_ratio)
            : 1.0;
    const bool sideways = rotation == 90 || rotation == 270;
    const double shownWidth = (sideways ? frame->height : frame->width * sampleAspect);
    const double shownHeight = (sideways ? frame->width * sampleAspect : frame->height);

    PreviewPicture picture;
    const double scale = longestSide / std::max(shownWidth, shownHeight);
    picture.width = std::max(1, int(std::lround(shownWidth * scale)));
    picture.height = std::max(1, int(std::lround(shownHeight * scale)));
    picture.rgb.resize(qsizetype(picture.width) * picture.height * 3);
    auto* out = reinterpret_cast<quint8*>(picture.rgb.data());

    const uint8_t* planes[4] = {frame->data[0], frame->data[1], frame->data[2], frame->data[3]};
    const auto read = [&](int component, int x, int y) {
        const bool chroma = !rgb && (component == 1 || component == 2);
        uint16_t value = 0;
        av_read_image_line2(&value, planes, frame->linesize, desc,
                            chroma ? x >> desc->log2_chroma_w : x,
                            chroma ? y >> desc->log2_chroma_h : y, component, 1, 0, 2);
        const int depth = desc->comp[component].depth;
        return depth > 8 ? double(value >> (depth - 8)) : double(value << (8 - depth));
    };
    for (int row = 0; row < picture.height; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            // The upright picture's pixel, and where it lies in the frame as coded.
            const double u = (column + 0.5) / picture.width;
            const double v = (row + 0.5) / picture.height;
            double fx = u;
            double fy = v;
            if (rotation == 90) {
                fx = v;
                fy = 1 - u;
            } else if (rotation == 180) {
                fx = 1 - u;
                fy = 1 - v;
            } else if (rotation == 270) {
                fx = 1 - v;
                fy = u;
            }
            const int x = std::min(frame->width - 1, int(fx * frame->width));
            const int y = std::min(frame->height - 1, int(fy * frame->height));
            double r = read(0, x, y);
            double g = r;
            double b = r;
            if (colour && rgb) {
                g = read(1, x, y);
                b = read(2, x, y);
            } else if (colour) {
                const double luma = fullRange ? r : (r - 16) * 255.0 / 219.0;
                const double scale = fullRange ? 1.0 : 255.0 / 224.0;
                const double cb = (read(1, x, y) - 128) * scale;
                const double cr = (read(2, x, y) - 128) * scale;
                if (bt709) {
                    r = luma + 1.5748 * cr;
                    g = luma - 0.1873 * cb - 0.4681 * cr;
                    b = luma + 1.8556 * cb;
                } else {
                    r = luma + 1.402 * cr;
                    g = luma - 0.344136 * cb - 0.714136 * cr;
                    b = luma + 1.772 * cb;
                }
            }
            *out++ = ToByte(r);
            *out++ = ToByte(g);
            *out++ = ToByte(b);
        }
    }
    return picture;
}

} // namespace

bool DecodePreview(const SourceMedia& source, const JobRequest& request,
                   const ConvertSettings& settings, int most, int longestSide,
                   const std::function<bool()>& stop,
                   const std::function<void(PreviewPicture)>& found, QString* reason) {
    const FrameSelection mode = settings.PictureSelection;
    FrameReader reader;
    if (!reader.Open(source.InputPath(), mode == FrameSelection::Keyframes && !source.openGop,
                     reason))
        return false;
    const ConvertedRange& range = request.range;
    const double start = double(range.startMs) / 1000.0;
    const double end = range.lengthMs > 0 ? start + double(range.lengthMs) / 1000.0
                                          : std::numeric_limits<double>::infinity();
    int given = 0;
    const auto give = [&](double seconds) {
        PreviewPicture picture = Shrink(reader.frame(), source.rotation, longestSide);
        picture.milliseconds = std::llround(std::max(seconds, 0.0) * 1000.0);
        found(std::move(picture));
        ++given;
    };

    // A pick a stretch: each found by a seek to its stretch, as a sparse run does.
    const PickStretches& stretches = request.picks.stretches;
    if (stretches.length > 0) {
        for (qint64 i = 0; given < most && (stretches.count == 0 || i < stretches.count); ++i) {
            const double from = start + stretches.offset + double(i) * stretches.length;
            const double to = std::min(from + stretches.length, end);
            if (from >= end)
                break;
            reader.SeekTo(from);
            while (reader.Next(stop)) {
                const double seconds = reader.Seconds();
                if (seconds < from - kTimeSlack * stretches.length)
                    continue;
                if (seconds < to)
                    give(seconds);
                break;
            }
            if (stop())
                return true;
        }
        return true;
    }

    const qint64 every = std::max<qint64>(1, std::llround(settings.PictureEvery));
    SceneMeter scenes;
    reader.SeekTo(start);
    for (qint64 n = 0; given < most && reader.Next(stop);) {
        const double seconds = reader.Seconds();
        if (seconds < start - kTimeSlack)
            continue; // decoded on the way from the keyframe before the range
        if (seconds >= end)
            break;
        bool keep = true;
        if (mode == FrameSelection::EveryNthFrame)
            keep = n % every == 0;
        else if (mode == FrameSelection::InAll) // a source of unknown length: its first frames
            keep = n < settings.PictureCount;
        else if (mode ==
                 FrameSelection::Keyframes) // where the decoder gives every frame all the same
            keep = reader.frame()->key_frame;
        else if (mode == FrameSelection::SceneChanges)
            keep = scenes.Score(reader.frame()) > settings.SceneThreshold || n == 0;
        if (keep)
            give(seconds);
        ++n;
    }
    return true;
}
