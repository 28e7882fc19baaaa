#include "media/in_process_probe.h"

#include "app/text_numbers.h"
#include "engine/line_splitter.h"
#include "engine/source_media.h"
#include "media/media_probe.h"
#include "media/media_report_parser.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <numeric>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/eval.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kProbeTimeLimit = std::chrono::seconds(10);

// The libraries log through one process-wide callback; each probe collects the
// text logged on its own thread, so parallel probes never mix their reports.
thread_local QByteArray* tReport = nullptr;
thread_local int tPrintPrefix = 1;

void CollectLog(void* object, int level, const char* format, va_list arguments) {
    if (!tReport) {
        av_log_default_callback(object, level, format, arguments);
        return;
    }
    if (level > av_log_get_level())
        return;
    char line[1024]; // what the engine's own console writer allows a message
    const int length =
        av_log_format_line2(object, level, format, arguments, line, sizeof line, &tPrintPrefix);
    if (length > 0)
        tReport->append(line, std::min<int>(length, sizeof line - 1));
}

// Collects what the libraries log on this thread for as long as it lives.
class ReportCollector {
public:
    explicit ReportCollector(QByteArray& report) {
        static std::once_flag installed;
        std::call_once(installed, [] { av_log_set_callback(CollectLog); });
        previous_ = tReport;
        tReport = &report;
        tPrintPrefix = 1;
    }
    ~ReportCollector() { tReport = previous_; }
    ReportCollector(const ReportCollector&) = delete;
    ReportCollector& operator=(const ReportCollector&) = delete;

private:
    QByteArray* previous_ = nullptr;
};

struct ProbeLimits {
    Clock::time_point deadline;
    const std::atomic<bool>* cancelled;
    bool timedOut = false;
};

// Asked by the libraries between reads: a non-zero answer ends the probe.
int ProbeInterrupted(void* opaque) {
    auto* limits = static_cast<ProbeLimits*>(opaque);
    if (limits->cancelled && limits->cancelled->load(std::memory_order_relaxed))
        return 1;
    limits->timedOut = limits->timedOut || Clock::now() > limits->deadline;
    return limits->timedOut ? 1 : 0;
}

QString ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// "NAME [-ar RATE] [-ac CHANNELS]", as ForcedInputFormat writes it, applied to the
// input as the engine applies "-f NAME -ar RATE -ac CHANNELS".
bool ApplyForcedFormat(const QString& forcedFormat, const AVInputFormat** format,
                       AVDictionary** options, QString* reason) {
    const QStringList words = forcedFormat.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    *format = av_find_input_format(words[0].toLatin1().constData());
    if (!*format) {
        *reason = QCoreApplication::translate("InProcessProbe",
                                              "the engine's libraries cannot read \"%1\" input")
                      .arg(words[0]);
        return false;
    }
    for (qsizetype i = 1; i + 1 < words.size(); i += 2) {
        const QByteArray value = words[i + 1].toLatin1();
        if (words[i] == QLatin1String("-ar")) {
            av_dict_set_int(options, "sample_rate",
                            static_cast<int64_t>(av_strtod(value.constData(), nullptr)), 0);
        } else if (words[i] == QLatin1String("-ac")) {
            // Only a format that takes a layout is told one, as the engine does.
            const AVClass* formatClass = (*format)->priv_class;
            if (formatClass &&
                av_opt_find(&formatClass, "ch_layout", nullptr, 0, AV_OPT_SEARCH_FAKE_OBJ))
                av_dict_set(options, "ch_layout", (value + 'C').constData(), 0);
        }
    }
    return true;
}

// The engine gives an audio stream without a channel layout the usual layout of
// its channel count before it reports the input.
void GuessChannelLayouts(AVFormatContext* context) {
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVCodecParameters* stream = context->streams[i]->codecpar;
        if (stream->codec_type == AVMEDIA_TYPE_AUDIO &&
            stream->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&stream->ch_layout, stream->ch_layout.nb_channels);
    }
}

// What the libraries know of a stream beyond their report.
struct StreamTiming {
    qint64 frameCount = 0;   // 0 when the container states none
    double startDelay = 0.0; // seconds after the file's start; 0 when unknown
    double seconds = 0.0;    // how long its frames last; 0 when unknown
    // Of a video stream whose container states no frame count: its frames,
    // sampled, came at uneven times, at sampledRate frames a second on average.
    bool unevenFrameTimes = false;
    double sampledRate = 0.0;
    double keyframeSeconds = 0.0;            // 0 when the container has no index
    bool openGop = false;                    // see SourceMedia::openGop
    AVRational averageRate{0, 0};            // as the container states it; 0/0 when unknown
    bool clockJumps = false;                 // see SourceMedia::clockJumps
    bool clockStartsWithKeptStreams = false; // see SourceMedia::clockStartsWithKeptStreams
};

// The mean distance between the keyframes the container's index holds, read
// without decoding anything; 0 when it holds fewer than two.
double KeyframeSpacing(AVStream* stream) {
    const int entries = avformat_index_get_entries_count(stream);
    int64_t first = 0;
    int64_t last = 0;
    int keyframes = 0;
    for (int i = 0; i < entries; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
        if (!(entry->flags & AVINDEX_KEYFRAME))
            continue;
        if (keyframes++ == 0)
            first = entry->timestamp;
        last = entry->timestamp;
    }
    if (keyframes < 2)
        return 0.0;
    return double(last - first) * av_q2d(stream->time_base) / (keyframes - 1);
}

// How many frames of a video stream are sampled at its start and in its middle,
// and how many packets and bytes of any stream may be read for each sample.
constexpr int kSampledFrames = 120;
constexpr int kSampledPackets = 4 * kSampledFrames;
constexpr int64_t kSampledBytes = 8 << 20;

// The times of up to kSampledFrames video packets read from where the input
// stands, in the stream's time base: their presentation times, else, where a
// container leaves some of those out (MPEG program streams), their decoding
// times; none when neither is there for every packet.
std::vector<int64_t> NextFrameTimes(AVFormatContext* context, int video) {
    std::vector<int64_t> shown;
    std::vector<int64_t> decoded;
    bool everyShown = true;
    bool everyDecoded = true;
    AVPacket* packet = av_packet_alloc();
    int64_t bytes = 0;
    for (int read = 0; packet && read < kSampledPackets && bytes < kSampledBytes &&
                       int(shown.size()) < kSampledFrames;
         ++read) {
        if (av_read_frame(context, packet) < 0)
            break;
        bytes += packet->size;
        if (packet->stream_index == video) {
            everyShown = everyShown && packet->pts != AV_NOPTS_VALUE;
            everyDecoded = everyDecoded && packet->dts != AV_NOPTS_VALUE;
            shown.push_back(packet->pts);
            decoded.push_back(packet->dts);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (everyShown)
        return shown;
    return everyDecoded ? decoded : std::vector<int64_t>();
}

// The engine closes a gap in a stream's clock of more than this many seconds
// as it reads a container whose clock may jump (MPEG-TS, MPEG-PS): a player
// shows the frames on either side of it one after the other.
constexpr double kClockJumpSeconds = 10.0;

// Where a container's clock may jump, the times at kByteSamples evenly spaced
// bytes of the file show it, unless the jump is small beside the time between
// two samples; the frames are counted only when one does.
constexpr int kByteSamples = 32;
// How long counting the frames may take before the rest of the file is
// reckoned from the bytes read.
constexpr auto kFrameCountingTime = std::chrono::seconds(4);

// The time of the first video packet read from byte `at` on, in seconds: its
// decoding time, else its presentation time; NaN when none comes within reach.
double VideoSecondsFromByte(AVFormatContext* context, int video, int64_t at) {
    double seconds = std::nan("");
    if (av_seek_frame(context, -1, at, AVSEEK_FLAG_BYTE) < 0)
        return seconds;
    AVPacket* packet = av_packet_alloc();
    int64_t bytes = 0;
    for (int read = 0; packet && read < kSampledPackets && bytes < kSampledBytes; ++read) {
        if (av_read_frame(context, packet) < 0)
            break;
        bytes += packet->size;
        const int64_t time = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        const bool found = packet->stream_index == video && time != AV_NOPTS_VALUE;
        if (found)
            seconds = double(time) * av_q2d(context->streams[video]->time_base);
        av_packet_unref(packet);
        if (found)
            break;
    }
    av_packet_free(&packet);
    return seconds;
}

// Whether the times at evenly spaced bytes go back, or leap ahead by more than
// a jump's length beyond what the bytes between them usually hold.
bool ClockSeemsToJump(AVFormatContext* context, int video, int64_t size) {
    std::vector<double> times;
    for (int i = 0; i < kByteSamples; ++i) {
        const double seconds = VideoSecondsFromByte(context, video, size / kByteSamples * i);
        if (!std::isnan(seconds))
            times.push_back(seconds);
    }
    if (times.size() < 3)
        return false;
    std::vector<double> steps;
    for (size_t i = 1; i < times.size(); ++i)
        steps.push_back(times[i] - times[i - 1]);
    std::vector<double> sorted = steps;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double usual = std::max(sorted[sorted.size() / 2], 0.0);
    return std::any_of(steps.begin(), steps.end(), [usual](double step) {
        return step < -kClockJumpSeconds || step > 3 * usual + kClockJumpSeconds;
    });
}

// A recording whose clock jumps (two captures joined end to end, a broadcast
// whose clock restarts) states a length that spans the gaps. Its frames tell
// how long it really plays: the stretches between the jumps, each with its
// last frame's time. A file too large to read in time is reckoned from the
// part read; only a complete count gives the frames.
void MeasureAcrossClockJumps(AVFormatContext* context, int video, StreamTiming& timing) {
    const int64_t size = avio_size(context->pb);
    if (size <= 0 || !ClockSeemsToJump(context, video, size) ||
        av_seek_frame(context, -1, 0, AVSEEK_FLAG_BYTE) < 0)
        return;
    const AVStream* stream = context->streams[video];
    const AVRational rate =
        stream->r_frame_rate.num > 0 ? stream->r_frame_rate : stream->avg_frame_rate;
    const double frameSeconds = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.0;
    const auto deadline = Clock::now() + kFrameCountingTime;
    double played = 0.0;
    double stretchStart = std::nan("");
    double last = std::nan("");
    int64_t frames = 0;
    int64_t readTo = 0;
    bool complete = false;
    AVPacket* packet = av_packet_alloc();
    while (packet) {
        if (Clock::now() > deadline)
            break;
        if (av_read_frame(context, packet) < 0) {
            complete = true;
            break;
        }
        readTo = std::max(readTo, packet->pos);
        const int64_t time = packet->dts != AV_NOPTS_VALUE ? packet->dts : packet->pts;
        if (packet->stream_index == video && time != AV_NOPTS_VALUE) {
            const double seconds = double(time) * av_q2d(stream->time_base);
            const double step = seconds - last;
            if (std::isnan(stretchStart) || step < 0 || step > kClockJumpSeconds) {
                if (!std::isnan(stretchStart))
                    played += last - stretchStart + frameSeconds;
                stretchStart = seconds;
            }
            last = seconds;
            ++frames;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (std::isnan(stretchStart))
        return;
    played += last - stretchStart + frameSeconds;
    if (!complete && readTo > 0)
        played *= double(size) / double(readTo);
    timing.clockJumps = true;
    timing.seconds = played;
    timing.frameCount = complete ? frames : 0;
}

// A container that counts no frames (Matroska, WebM, MPEG-TS) leaves the rate
// to a guess from its first frames, and a screen recording's frames often come
// only when the screen changes. The frames at the start, in the middle and
// near the end tell: uneven when a gap between two is half as long again as
// the usual one (and more than a tick of the time base, which rounds them),
// when the usual gap of one sample is half as long again as another's (a
// recording that slows down once the screen settles), or when the usual gaps
// and the rate the container states are that far apart (a recorder that states
// 60 frames a second and writes one only when the screen changes).
void SampleFrameTimes(AVFormatContext* context, int video, StreamTiming& timing) {
    const AVStream* stream = context->streams[video];
    if (stream->nb_frames > 0 || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
        return;
    std::vector<std::vector<int64_t>> samples{NextFrameTimes(context, video)};
    // A recording may go idle anywhere, its end too; where its clock jumps,
    // times in the middle find no frames of their own.
    const int64_t start = context->start_time != AV_NOPTS_VALUE ? context->start_time : 0;
    for (const int64_t tenths : {5, 9}) {
        if (timing.clockJumps || context->duration <= 0 ||
            av_seek_frame(context, -1, start + context->duration / 10 * tenths,
                          AVSEEK_FLAG_BACKWARD) < 0)
            break;
        std::vector<int64_t> times = NextFrameTimes(context, video);
        // In a short file a sample may hold the frames of the one before again.
        std::vector<int64_t>& before = samples.back();
        if (!times.empty() && !before.empty() &&
            *std::min_element(times.begin(), times.end()) <=
                *std::max_element(before.begin(), before.end()))
            before.insert(before.end(), times.begin(), times.end());
        else
            samples.push_back(std::move(times));
    }
    int64_t gaps = 0;
    int64_t span = 0;
    std::vector<int64_t> usualGaps;
    for (std::vector<int64_t>& times : samples) {
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        std::vector<int64_t> steps;
        for (size_t i = 1; i < times.size(); ++i) {
            const int64_t step = times[i] - times[i - 1];
            // A jump of the clock is no time between two frames.
            if (!timing.clockJumps || step * av_q2d(stream->time_base) <= kClockJumpSeconds)
                steps.push_back(step);
        }
        if (steps.size() < 2)
            continue;
        std::vector<int64_t> sorted = steps;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const int64_t usual = sorted[sorted.size() / 2];
        const int64_t longest = *std::max_element(steps.begin(), steps.end());
        timing.unevenFrameTimes = timing.unevenFrameTimes || longest > usual * 3 / 2 + 1;
        usualGaps.push_back(usual);
        gaps += int64_t(steps.size());
        span += std::accumulate(steps.begin(), steps.end(), int64_t(0));
    }
    const AVRational stated =
        stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (stated.num > 0 && stated.den > 0)
        usualGaps.push_back(av_rescale_q(1, av_inv_q(stated), stream->time_base));
    if (!usualGaps.empty()) {
        const auto [shortest, longest] = std::minmax_element(usualGaps.begin(), usualGaps.end());
        timing.unevenFrameTimes = timing.unevenFrameTimes || *longest > *shortest * 3 / 2 + 1;
    }
    if (span > 0)
        timing.sampledRate = double(gaps) / (double(span) * av_q2d(stream->time_base));
}

// Whether an H.264 packet holds an IDR slice (NAL unit type 5). Its NAL units
// are length-prefixed where the stream has an avcC record, else they follow
// start codes.
bool HoldsIdrSlice(const AVPacket& packet, const AVCodecParameters& codec) {
    const uint8_t* data = packet.data;
    const int size = packet.size;
    constexpr int kIdrSlice = 5;
    if (codec.extradata_size >= 7 && codec.extradata[0] == 1) {
        const int lengthSize = (codec.extradata[4] & 3) + 1;
        for (int at = 0; at + lengthSize < size;) {
            int64_t length = 0;
            for (int i = 0; i < lengthSize; ++i)
                length = length << 8 | data[at + i];
            at += lengthSize;
            if (length <= 0 || length > size - at)
                return false;
            if ((data[at] & 0x1f) == kIdrSlice)
                return true;
            at += int(length);
        }
        return false;
    }
    for (int at = 0; at + 3 < size; ++at) {
        if (data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1 &&
            (data[at + 3] & 0x1f) == kIdrSlice)
            return true;
    }
    return false;
}

// Whether the second keyframe of an H.264 stream is no IDR frame: found from
// the container's index where it has one, else by reading on from the start.
bool OpensItsGops(AVFormatContext* context, int video) {
    AVStream* stream = context->streams[video];
    if (stream->codecpar->codec_id != AV_CODEC_ID_H264)
        return false;
    // Where the second keyframe stands, when the index tells.
    int64_t second = AV_NOPTS_VALUE;
    int keyframes = 0;
    const int entries = avformat_index_get_entries_count(stream);
    for (int i = 0; i < entries && second == AV_NOPTS_VALUE; ++i) {
        const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
        if ((entry->flags & AVINDEX_KEYFRAME) && ++keyframes == 2)
            second = entry->timestamp;
    }
    if (av_seek_frame(context, video, second != AV_NOPTS_VALUE ? second : 0, AVSEEK_FLAG_BACKWARD) <
        0)
        return false;
    keyframes = 0;
    AVPacket* packet = av_packet_alloc();
    bool open = false;
    int64_t bytes = 0;
    for (int read = 0; packet && read < kSampledPackets && bytes < kSampledBytes; ++read) {
        if (av_read_frame(context, packet) < 0)
            break;
        bytes += packet->size;
        const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        const bool key = packet->stream_index == video && (packet->flags & AV_PKT_FLAG_KEY);
        // The seek may land on the keyframe before.
        if (key && (second != AV_NOPTS_VALUE ? time >= second : ++keyframes == 2)) {
            open = !HoldsIdrSlice(*packet, *stream->codecpar);
            av_packet_unref(packet);
            break;
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return open;
}

// How long a stream lasts as its container states it: its own duration, or
// the DURATION tag Matroska writes of each stream ("00:00:02.000000000"); 0
// when it states neither.
double StreamSeconds(const AVStream* stream) {
    if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        return double(stream->duration) * av_q2d(stream->time_base);
    const AVDictionaryEntry* tag = av_dict_get(stream->metadata, "DURATION", nullptr, 0);
    const QList<QByteArray> parts = tag ? QByteArray(tag->value).split(':') : QList<QByteArray>();
    if (parts.size() != 3)
        return 0.0;
    const double seconds =
        LeadingInt(parts[0]) * 3600.0 + LeadingInt(parts[1]) * 60.0 + LeadingDouble(parts[2]);
    return seconds > 0 ? seconds : 0.0;
}

std::vector<StreamTiming> TimingsOf(AVFormatContext* context) {
    // Some containers, Matroska among them, read their index only when a seek
    // needs it; a seek to the start has them read it.
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        if (context->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            avformat_index_get_entries_count(context->streams[i]) < 2) {
            av_seek_frame(context, -1, 0, AVSEEK_FLAG_BACKWARD);
            break;
        }
    }
    std::vector<StreamTiming> timings(context->nb_streams);
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        AVStream* stream = context->streams[i];
        timings[i].frameCount = std::max<int64_t>(stream->nb_frames, 0);
        timings[i].keyframeSeconds = KeyframeSpacing(stream);
        timings[i].averageRate = stream->avg_frame_rate;
        timings[i].seconds = StreamSeconds(stream);
        timings[i].clockStartsWithKeptStreams = context->iformat->flags & AVFMT_TS_DISCONT;
        if (stream->start_time != AV_NOPTS_VALUE && context->start_time != AV_NOPTS_VALUE) {
            const double delay = stream->start_time * av_q2d(stream->time_base) -
                                 double(context->start_time) / AV_TIME_BASE;
            timings[i].startDelay = std::max(delay, 0.0);
        }
    }
    return timings;
}

// Opens the input as the engine opens one and has the libraries write their
// report into *report, and the streams' timings into *timings. False, with
// *reason set, when nothing can be reported.
bool WriteReport(const QString& input, const QString& forcedFormat,
                 const std::atomic<bool>* cancelled, QByteArray* report,
                 std::vector<StreamTiming>* timings, QString* reason) {
    const AVInputFormat* format = nullptr;
    AVDictionary* options = nullptr;
    if (!ApplyForcedFormat(forcedFormat, &format, &options, reason))
        return false;
    av_dict_set(&options, "scan_all_pmts", "1", 0);
    // A playlist or a list file could otherwise reach out to the network.
    av_dict_set(&options, "protocol_whitelist", "file,crypto,data", 0);

    ReportCollector collector(*report);
    ProbeLimits limits{Clock::now() + kProbeTimeLimit, cancelled};
    AVFormatContext* context = avformat_alloc_context();
    if (!context) {
        av_dict_free(&options);
        *reason = QCoreApplication::translate("InProcessProbe", "out of memory");
        return false;
    }
    context->interrupt_callback = {ProbeInterrupted, &limits};
    const QByteArray fileName = QFile::encodeName(input);
    int error = avformat_open_input(&context, fileName.constData(), format, &options);
    av_dict_free(&options);
    bool reported = false;
    if (error >= 0) {
        error = avformat_find_stream_info(context, nullptr);
        // Like the engine, report what was found unless nothing was.
        reported = (error >= 0 || context->nb_streams > 0) && !limits.timedOut;
        if (reported) {
            GuessChannelLayouts(context);
            av_dump_format(context, 0, fileName.constData(), 0);
            *timings = TimingsOf(context);
            // What reading frames logs is not part of the report.
            QByteArray unreported;
            const ReportCollector quiet(unreported);
            const int video = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
            if (video >= 0) {
                if (context->iformat->flags & AVFMT_TS_DISCONT) {
                    MeasureAcrossClockJumps(context, video, (*timings)[video]);
                    av_seek_frame(context, -1, 0, AVSEEK_FLAG_BYTE); // read on from the start
                }
                SampleFrameTimes(context, video, (*timings)[video]);
                (*timings)[video].openGop = OpensItsGops(context, video);
            }
        }
        avformat_close_input(&context);
    }
    if (limits.timedOut) {
        *reason =
            QCoreApplication::translate("InProcessProbe", "reading it took longer than %1 seconds")
                .arg(std::chrono::seconds(kProbeTimeLimit).count());
    } else if (!reported) {
        *reason = error == AVERROR_INVALIDDATA ? InvalidDataReason(*report) : ErrorText(error);
    }
    return reported;
}

} // namespace

QString InProcessProbeVersion() {
    return QString::fromLatin1(av_version_info());
}

bool ProbeInProcess(SourceMedia& media, const QString& input, const QString& forcedFormat,
                    const std::atomic<bool>* cancelled, QString* reason) {
    QString why;
    QByteArray report;
    std::vector<StreamTiming> timings;
    bool seen = false;
    if (IsRegularSourceFile(input, &why) &&
        WriteReport(input, forcedFormat, cancelled, &report, &timings, &why)) {
        report.append('\n'); // the report's last line is complete
        MediaReportParser parser(media);
        LineSplitter().Feed(report, [&parser](QByteArrayView line) {
            if (!line.isEmpty())
                parser.ParseLine(line);
        });
        seen = parser.StreamSeen();
        // The report names the video stream "0:N": N is its index.
        const qsizetype colon = media.videoStream.indexOf(u':');
        const int video = colon < 0 ? -1 : media.videoStream.mid(colon + 1).toInt();
        if (video >= 0 && video < int(timings.size())) {
            const StreamTiming& timing = timings[video];
            media.frameCount = timing.frameCount;
            media.videoStartDelay = timing.startDelay;
            media.videoSeconds = timing.seconds;
            media.keyframeSeconds = timing.keyframeSeconds;
            media.openGop = timing.openGop;
            media.clockStartsWithKeptStreams = timing.clockStartsWithKeptStreams;
            if (timing.clockJumps) {
                // The length a player shows, without the gaps.
                media.clockJumps = true;
                media.durationMilliseconds = std::llround(timing.seconds * 1000);
                media.duration = unsigned(media.durationMilliseconds / 1000);
            }
            const bool stated = !timing.unevenFrameTimes && timing.averageRate.num > 0 &&
                                timing.averageRate.den > 0;
            media.frameRateNumerator = stated ? timing.averageRate.num : 0;
            media.frameRateDenominator = stated ? timing.averageRate.den : 0;
            if (timing.unevenFrameTimes) {
                media.unevenFrameTimes = true;
                // To the hundredth, as the report gives rates.
                media.frameRate = std::round(timing.sampledRate * 100) / 100;
            }
        }
        if (!seen)
            why = NotMediaReason(); // opened, with no video or audio in it
    }
    if (!seen && reason)
        *reason = why;
    return seen;
}
