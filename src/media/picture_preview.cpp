#include "media/picture_preview.h"

#include "app/format_catalog.h"
#include "engine/engine_command_builder.h"
#include "engine/line_splitter.h"
#include "engine/picture_log.h"
#include "engine/tool_paths.h"
#include "platform/child_process.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
}

namespace {

// The preview's pictures are written as those of a PNG sequence are.
constexpr int kPngSequenceId = 755;

QString Tr(const char* text) {
    return QCoreApplication::translate("PicturePreview", text);
}

// The video stream of a file, decoded frame after frame.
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

    bool Open(const QString& path, QString* reason) {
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
        error = avcodec_open2(codec_, decoder, nullptr);
        if (error < 0)
            return Refuse(error, reason);
        return true;
    }

    // The next frame; false at the stream's end or on an error.
    bool Next() {
        for (;;) {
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
    bool drained_ = false;
};

// A picture the engine wrote (RGB, with or without alpha, or grey) shrunk to
// `longestSide` pixels on its longer side, in its display aspect.
PreviewPicture Shrink(const AVFrame* frame, int longestSide) {
    const auto* desc = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    const bool colour = desc->nb_components >= 3 && (desc->flags & AV_PIX_FMT_FLAG_RGB);
    const double sampleAspect =
        frame->sample_aspect_ratio.num > 0 && frame->sample_aspect_ratio.den > 0
            ? av_q2d(frame->sample_aspect_ratio)
            : 1.0;
    const double shownWidth = frame->width * sampleAspect;
    const double shownHeight = frame->height;

    PreviewPicture picture;
    const double scale = longestSide / std::max(shownWidth, shownHeight);
    picture.width = std::max(1, int(std::lround(shownWidth * scale)));
    picture.height = std::max(1, int(std::lround(shownHeight * scale)));
    picture.rgb.resize(qsizetype(picture.width) * picture.height * 3);
    auto* out = reinterpret_cast<quint8*>(picture.rgb.data());

    const uint8_t* planes[4] = {frame->data[0], frame->data[1], frame->data[2], frame->data[3]};
    const auto read = [&](int component, int x, int y) {
        uint16_t value = 0;
        av_read_image_line2(&value, planes, frame->linesize, desc, x, y, component, 1, 0, 2);
        const int depth = desc->comp[component].depth;
        return quint8(depth > 8 ? value >> (depth - 8) : value << (8 - depth));
    };
    for (int row = 0; row < picture.height; ++row) {
        const int y =
            std::min(frame->height - 1, int((row + 0.5) / picture.height * frame->height));
        for (int column = 0; column < picture.width; ++column) {
            const int x =
                std::min(frame->width - 1, int((column + 0.5) / picture.width * frame->width));
            const quint8 first = read(0, x, y);
            *out++ = first;
            *out++ = colour ? read(1, x, y) : first;
            *out++ = colour ? read(2, x, y) : first;
        }
    }
    return picture;
}

} // namespace

bool DecodePreview(const SourceMedia& source, const JobRequest& request,
                   const ConvertSettings& settings, int most, int longestSide,
                   const std::function<bool()>& stop,
                   const std::function<void(PreviewPicture)>& found, QString* reason) {
    // The engine writes the pictures a PNG sequence of the request would get,
    // taken the request's way, and tells each one's time as it writes it.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        *reason = folder.errorString();
        return false;
    }
    const FormatCatalog catalog;
    JobRequest shown = request;
    shown.naming = PictureNaming::Times;
    if (!shown.numbering)
        shown.numbering = PictureNumbering{};
    const QString planned = folder.filePath(QStringLiteral("preview.png"));
    const CommandPlan plan = BuildEngineCommand(source, *catalog.FindById(kPngSequenceId), settings,
                                                shown, planned, ToolPaths::Locate().enginePath);
    std::unique_ptr<platform::ChildProcess> engine = platform::ChildProcess::Start(
        plan.command().arguments(), QString(), platform::kInheritedPriority, reason);
    if (!engine)
        return false;

    PictureLog reports;
    LineSplitter splitter;
    QByteArray lastLine;
    int given = 0;
    const auto written = [&](int number) {
        return folder.filePath(
            QStringLiteral("preview%1.png").arg(shown.numbering->Number(number)));
    };
    // The pictures are written one after another, each whole before the next
    // is begun: one is whole once the next is there, or the run has ended.
    const auto giveWhole = [&](bool ended) {
        const std::vector<qint64> times = reports.TimesOf(0);
        while (given < std::min(int(times.size()), most) && !stop() &&
               (ended || QFileInfo::exists(written(given + 2)))) {
            FrameReader reader;
            QString unread;
            ++given;
            if (!reader.Open(written(given), &unread) || !reader.Next())
                continue; // a picture the engine could not finish
            PreviewPicture picture = Shrink(reader.frame(), longestSide);
            picture.milliseconds =
                std::max<qint64>(0, plan.pictureTimesFromMs.value_or(0) + times[size_t(given - 1)]);
            found(std::move(picture));
        }
    };
    char buffer[4096];
    bool ended = false;
    while (given < most && !stop()) {
        const qint64 read = engine->ReadOutput(buffer, sizeof buffer);
        ended = read <= 0;
        if (ended) {
            giveWhole(true);
            break;
        }
        splitter.Feed(QByteArrayView(buffer, read), [&](QByteArrayView line) {
            if (!reports.Take(line) && !line.trimmed().isEmpty())
                lastLine = line.trimmed().toByteArray();
        });
        giveWhole(false);
    }
    // A run whose output has ended is ending (given a moment to be told); one no
    // longer needed is ended here.
    constexpr int kEndingMs = 5000;
    const bool failed = ended && engine->WaitForExit(kEndingMs) && !engine->Exit()->Succeeded();
    engine.reset();
    if (given == 0 && failed) {
        *reason = QString::fromLocal8Bit(lastLine);
        return false;
    }
    return true;
}
