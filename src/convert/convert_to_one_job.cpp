/*
 * Holds the state of one Convert to One command: its parts, the intermediates' format, the concat
 * list file and the joined source item. It saves the crop, turn and cut settings on construction,
 * swaps in defaults while normalising and restores them once. It builds the intermediates'
 * transport-stream format from the target and the sources' largest picture and sound. It writes
 * the list the concat reader reads, one quoted line per part, and builds the joined item, whose
 * length and expected track lengths are sums over its parts.
 */
#include "convert/convert_to_one_job.h"

#include "engine/engine_command_builder.h"
#include "platform/file_system.h"

#include <QFile>
#include <algorithm>

namespace {

int ChosenStream(const SourceMedia& item) {
    // An out-of-range choice falls back to the first stream: -1, or 3 of two streams, gives 0.
    // Callers check that at least one stream exists.
    return item.chosenAudioStream >= 0 && item.chosenAudioStream < item.AudioStreamCount()
               ? item.chosenAudioStream
               : 0;
}

} // namespace

// The snapshot is taken here, not at suspension, so RestoreSettings brings back the values the
// command started with.
ConvertToOneJob::ConvertToOneJob(const QString& target, const ConvertSettings& settings)
    : targetPath(target), savedSettings_{settings.CropPictures, settings.RotateFlip,
                                         settings.EnableSkipLength, settings.EnableConvertLength,
                                         settings.EnableIgnoreTheLast} {}

void ConvertToOneJob::SuspendSettings(ConvertSettings& settings) {
    // A default-constructed SuspendedSettings is applied in place of the person's values.
    Apply(SuspendedSettings{}, settings);
    suspended_ = true;
}

void ConvertToOneJob::RestoreSettings(ConvertSettings& settings) {
    // Restores at most once per suspension, so StartCombining and the destructor can both call it.
    if (!suspended_)
        return;
    Apply(savedSettings_, settings);
    suspended_ = false;
}

void ConvertToOneJob::Apply(const SuspendedSettings& values, ConvertSettings& settings) {
    settings.CropPictures = values.crop;
    settings.RotateFlip = values.turn;
    settings.EnableSkipLength = values.skip;
    settings.EnableConvertLength = values.convertLength;
    settings.EnableIgnoreTheLast = values.ignoreTheLast;
}

ConvertToOneJob::Tracks
ConvertToOneJob::JoinedTracks(const OutputFormat& target,
                              const std::vector<const SourceMedia*>& sources) {
    Tracks tracks;
    // A track joins when any source has it and the target can carry it; a cover picture counts as
    // no video.
    for (const SourceMedia* item : sources) {
        tracks.video = tracks.video || item->HasMovingPicture();
        tracks.audio = tracks.audio || item->AudioStreamCount() > 0;
    }
    tracks.video = tracks.video && ChosenVideoCodec(target) != nullptr;
    tracks.audio = tracks.audio && target.AudioEnable && target.HasAudioCodecs();
    return tracks;
}

std::unique_ptr<OutputFormat>
ConvertToOneJob::BuildNormalisationFormat(const OutputFormat& target,
                                          const std::vector<const SourceMedia*>& sources,
                                          const OutputFormat& transportStream) {
    int maxWidth = 0, maxHeight = 0, maxSampleRate = 0, maxChannels = 0;
    // -1 stays when no source has moving pictures, which the target's own rate replaces if
    // positive.
    double maxFrameRate = -1.0;
    for (const SourceMedia* item : sources) {
        // A cover is no picture of the join: it gets a black one like sound alone.
        if (item->HasMovingPicture()) {
            maxWidth = std::max(maxWidth, item->width);
            maxHeight = std::max(maxHeight, item->height);
            maxFrameRate = std::max(maxFrameRate, item->frameRate);
        }
        if (item->AudioStreamCount() > 0) {
            // Picture and sound maxima are taken independently: 1920x800 and 1440x1080 sources
            // give 1920x1080.
            const int stream = ChosenStream(*item);
            maxSampleRate = std::max(maxSampleRate, int(item->audioSampleRates[stream]));
            maxChannels = std::max(maxChannels, int(item->audioChannels[stream]));
        }
    }

    // Only the id and codec lists come from the catalogue's transport stream; the rest is set
    // here.
    auto format = std::make_unique<OutputFormat>();
    format->id = transportStream.id;
    format->category = FormatCategory::Video;
    format->extension = QStringLiteral("ts");
    format->videoCodecs = transportStream.videoCodecs;
    format->audioCodecs = transportStream.audioCodecs;
    format->VideoVBRQuality = 2;
    format->AudioVBRQuality = -1;
    format->AudioCompressionLevel = -1;
    format->AudioVolume = 100;

    const Tracks tracks = JoinedTracks(target, sources);
    const bool video = tracks.video;
    format->VideoEnable = video;
    if (video) {
        format->VideoCodec = QStringLiteral("mpeg4");
        // The target's size is used only when both sides are positive; otherwise the largest
        // sources' size is padded with the aspect kept.
        if (target.VideoWidth > 0 && target.VideoHeight > 0) {
            format->VideoWidth = target.VideoWidth;
            format->VideoHeight = target.VideoHeight;
            format->VideoKeepAspect = target.VideoKeepAspect;
        } else {
            format->VideoWidth = maxWidth;
            format->VideoHeight = maxHeight;
            format->VideoKeepAspect = true;
        }
        format->AddPadding = true;
        format->VideoVBREnabled = true;
        format->VideoFrameRate = target.VideoFrameRate > 0 ? target.VideoFrameRate : maxFrameRate;
    } else {
        format->VideoFrameRate = -1.0;
    }

    // Sound also needs a source with a positive rate and channel count, or there are no values to
    // encode it with.
    const bool audio = tracks.audio && maxSampleRate > 0 && maxChannels > 0;
    format->AudioEnable = audio;
    if (audio) {
        format->AudioCodec = QStringLiteral("ac3");
        format->AudioSampleRate =
            target.AudioSampleRate > 0 ? target.AudioSampleRate : maxSampleRate;
        format->AudioChannels = target.AudioChannels > 0 ? target.AudioChannels : maxChannels;
        // One and a half times the default rate, e.g. a default of 192 becomes 288.
        format->AudioBitRate =
            DefaultAudioBitRate(format->AudioSampleRate, format->AudioChannels) * 3 / 2;
    }
    return format;
}

// A single quote closes the quoted path, adds an escaped quote and reopens it: it's becomes
// 'it'\''s'.
QString ConcatListLine(const QString& path) {
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return QStringLiteral("file '%1'\n").arg(quoted);
}

QString ConvertToOneJob::ListedPath(const Part& part, bool normalised) {
    return normalised ? part.intermediate : part.source.InputPath();
}

bool ConvertToOneJob::WriteListFile(bool normalised, std::vector<int>* leftOut) {
    const auto unlistable = [&](const Part& part) {
        // The concat reader ends a line at a carriage return as at a line feed.
        const QString path = ListedPath(part, normalised);
        if (!path.contains(u'\n') && !path.contains(u'\r'))
            return false;
        leftOut->push_back(part.jobId);
        return true;
    };
    // Parts with a line break are removed from the join before writing and their job ids passed
    // back for the caller to skip.
    std::erase_if(parts, unlistable);

    const QString name = platform::TemporaryFileName({}, {}, QStringLiteral(".txt"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 written = 0;
    for (const Part& part : parts) {
        const QString path = ListedPath(part, normalised);
        if (!path.isEmpty())
            written += std::max<qint64>(0, file.write(ConcatListLine(path).toUtf8()));
    }
    file.close();
    // Nothing listed or any write error removes the file and leaves listFilePath as it was.
    if (written == 0 || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    listFilePath = name;
    return true;
}

void ConvertToOneJob::CreateJoinedItem(bool normalised) {
    auto joined = std::make_unique<SourceItem>();
    if (!normalised && !parts.empty()) {
        // The engine reads the first file's properties for the whole join.
        static_cast<SourceMedia&>(*joined) = parts.front().source;
        joined->needsStaging = false;
        joined->staged = false;
        joined->stagedFile.clear();
        joined->extension.clear();
    } else if (normalised) {
        // The intermediates all share the normalisation format, so the joined item takes its
        // picture and one sound stream from it.
        joined->width = normalisationFormat->VideoWidth;
        joined->height = normalisationFormat->VideoHeight;
        joined->frameRate = normalisationFormat->VideoFrameRate;
        joined->displayAspect = -1.0;
        joined->audioSampleRates = {unsigned(normalisationFormat->AudioSampleRate)};
        joined->audioChannels = {unsigned(normalisationFormat->AudioChannels)};
        joined->audioBitRates = {0};
        joined->chosenAudioStream = 0;
    }
    joined->kind = KindJoinedList;
    joined->path = listFilePath;
    joined->outputPath = targetPath;
    joined->videoBitRate = 0;
    // Its length is its parts' together, and so are its frames unless
    // normalising changed their rate (a picture sequence numbers by them); one
    // unknown makes the whole one unknown.
    const auto sum = [this](const auto& count) {
        qint64 total = 0;
        for (const Part& part : parts) {
            const qint64 value = count(part.source);
            if (value <= 0)
                return qint64(0);
            total += value;
        }
        return total;
    };
    joined->durationMilliseconds =
        sum([this](const SourceMedia& part) { return LengthInJoin(part); });
    // Whole seconds, truncated: 134800 ms gives 134.
    joined->duration = unsigned(joined->durationMilliseconds / 1000);
    joined->frameCount =
        normalised ? 0 : sum([](const SourceMedia& part) { return part.frameCount; });
    joinedItem = std::move(joined);
}

qint64 ConvertToOneJob::LengthInJoin(const SourceMedia& part) const {
    // Normalising fits a part's sound to its picture.
    if (normalisationFormat && part.HasMovingPicture())
        return part.PictureEndMilliseconds();
    return part.LengthMilliseconds();
}

qint64 ConvertToOneJob::ExpectedTrackMilliseconds(bool video, const ConvertedRange& range) const {
    if (parts.empty())
        return 0;
    qint64 end = 0;
    // Every part but the last adds its whole length, while the last adds where its picture ends
    // for a video check, because a picture can end before its sound.
    for (size_t i = 0; i + 1 < parts.size(); ++i)
        end += LengthInJoin(parts[i].source);
    const SourceMedia& last = parts.back().source;
    end += video && last.HasMovingPicture() ? last.PictureEndMilliseconds() : LengthInJoin(last);
    // Parts of 60000 and 45000 and a last picture ending at 29800 give 134800; a range starting at
    // 10000 leaves 124800, clamped to the range's length.
    return std::clamp<qint64>(end - range.startMs, 0, range.lengthMs);
}

void ConvertToOneJob::DeleteListFile() {
    if (!listFilePath.isEmpty()) {
        QFile::remove(listFilePath);
        listFilePath.clear();
    }
}

// The pointer points into parts and holds only until that vector next changes.
ConvertToOneJob::Part* ConvertToOneJob::FindPart(int jobId) {
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [jobId](const Part& part) { return part.jobId == jobId; });
    return found == parts.end() ? nullptr : &*found;
}
