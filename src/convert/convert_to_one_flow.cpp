/*
 * Drives one Convert to One command from the batch's queue to the joined file's verdict, keeping
 * its phase in join_ so the controller can ask which pass is under way. Prepare makes each batch
 * job a part and, with NormalizeFile, builds the intermediates' format and suspends the crop, turn
 * and cut settings. Each successful normalising run records its intermediate through Normalised.
 * StartCombining drops parts that have none, writes the list file, claims the target and adds a
 * rowless joined job. AwaitCheck and StartChecking add one rowless measuring job per joined track,
 * CheckVerdict compares what they measured with the parts' expected lengths, and the destructor
 * puts settings and temporary files back however the command ends.
 */
#include "convert/convert_to_one_flow.h"

#include "app/format_catalog.h"
#include "convert/batch_jobs.h"
#include "convert/output_planner.h"
#include "convert/output_settling.h"
#include "engine/track_length_command.h"
#include "media/source_list_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The catalogue's transport stream: the intermediates' container and codecs.
constexpr int kTransportStreamFormat = 170;
// How far a joined track's length may stray from the sources' together.
constexpr qint64 kLengthTolerance = 500;

// "00:01:02.50": hours, minutes, seconds and hundredths.
QString LengthText(qint64 milliseconds) {
    // Negative lengths show as zero, and the value is truncated to hundredths: 62507 ms gives 6250
    // hundredths, 62 seconds, so 0 hours, 1 minute, 2 seconds and 50, "00:01:02.50".
    const qint64 centiseconds = std::max<qint64>(0, milliseconds) / 10;
    const qint64 seconds = centiseconds / 100;
    return QString::asprintf("%02lld:%02d:%02d.%02d", seconds / 3600, int(seconds / 60 % 60),
                             int(seconds % 60), int(centiseconds % 100));
}

} // namespace

// join_ snapshots the settings it may later suspend; the settings, jobs and planner are held by
// reference and must outlive the flow.
ConvertToOneFlow::ConvertToOneFlow(const QString& targetPath, ConvertSettings& settings,
                                   BatchJobs& jobs, OutputPlanner& planner)
    : join_(targetPath, settings), settings_(settings), jobs_(jobs), planner_(planner) {}

// RestoreSettings does nothing unless the settings were suspended, so this is harmless when no
// normalising happened or StartCombining already restored them.
ConvertToOneFlow::~ConvertToOneFlow() {
    join_.RestoreSettings(settings_);
    join_.DeleteListFile();
    // Each intermediate goes with the work place it was written in.
    for (const ConvertToOneJob::Part& part : join_.parts)
        planner_.Discard(part.workPlace);
}

// One part per batch job, in the order jobs_.all() gives, each with a copy of its row's source and
// no intermediate or work place yet.
void ConvertToOneFlow::Prepare(OutputFormat& target, const SourceListModel& model,
                               const FormatCatalog& catalog) {
    join_.targetFormat = &target;
    for (const ConversionJob& job : jobs_.all())
        join_.parts.push_back({job.id, *model.Item(job.row.row()), QString(), QString()});
    // Without normalising the format stays null, so BatchFormat hands the batch the target itself
    // and StartCombining lists the sources directly.
    if (!settings_.NormalizeFile) {
        join_.phase = ConvertToOneJob::Combining;
        return;
    }
    // If the catalogue has no such entry, an empty format is passed, and the intermediates get its
    // empty codec lists.
    const OutputFormat* transportStream = catalog.FindById(kTransportStreamFormat);
    join_.normalisationFormat = ConvertToOneJob::BuildNormalisationFormat(
        target, Sources(), transportStream ? *transportStream : OutputFormat());
    // Suspended after the format is built, so normalising runs neither crop, turn nor cut;
    // StartCombining restores them for the joined run.
    join_.SuspendSettings(settings_);
    join_.phase = ConvertToOneJob::Normalising;
}

OutputFormat* ConvertToOneFlow::BatchFormat() const {
    return join_.normalisationFormat ? join_.normalisationFormat.get() : join_.targetFormat;
}

QString ConvertToOneFlow::StartText() const {
    return Normalising() ? tr("Normalizing files...") : tr("Combining files...");
}

// The zero check keeps every job from matching before StartCombining has made the joined run.
bool ConvertToOneFlow::IsJoinedRun(const ConversionJob& job) const {
    return join_.joinedJobId != 0 && job.id == join_.joinedJobId;
}

void ConvertToOneFlow::PreparePart(SourceMedia& source, JobRequest& request) const {
    // Only valid while normalising: the format is dereferenced without a check.
    const OutputFormat& format = *join_.normalisationFormat;
    // A source whose length is not positive gets no made-up track and no fitted sound length.
    if (source.durationMilliseconds <= 0)
        return;
    // Sound is cut or stretched to where the picture ends, so each intermediate's tracks line up
    // and the next part starts in step.
    if (format.AudioEnable && source.HasMovingPicture())
        request.soundLengthMs = source.PictureEndMilliseconds();
    // Read after an input is appended, so the first made-up input yields "1:0" and a second "2:0".
    const auto nextStream = [&source] {
        return QStringLiteral("%1:0").arg(source.madeUpInputs.size());
    };
    // Sound alone or a cover picture: the picture is replaced by black of the intermediates' size,
    // and a format rate of 0 falls back to 25, giving for 1280x720
    // "color=c=black:s=1280x720:r=25".
    if (format.VideoEnable && !source.HasMovingPicture()) {
        source.coverPicture = false;
        source.width = format.VideoWidth;
        source.height = format.VideoHeight;
        source.frameRate = format.VideoFrameRate > 0 ? format.VideoFrameRate : 25.0;
        source.madeUpInputs << QStringLiteral("color=c=black:s=%1x%2:r=%3")
                                   .arg(source.width)
                                   .arg(source.height)
                                   .arg(source.frameRate);
        source.videoStream = nextStream();
    }
    // The audio arrays become one-entry vectors so chosenAudioStream 0 indexes the made-up stereo
    // silence; with a black picture also made up, its stream is "2:0".
    if (format.AudioEnable && source.AudioStreamCount() == 0) {
        source.madeUpInputs
            << QStringLiteral("anullsrc=r=%1:cl=stereo").arg(format.AudioSampleRate);
        source.audioStreamIds = {nextStream()};
        source.audioSampleRates = {unsigned(format.AudioSampleRate)};
        source.audioChannels = {2};
        source.audioBitRates = {0};
        source.chosenAudioStream = 0;
    }
}

QString ConvertToOneFlow::Normalised(const ConversionJob& job) {
    // A part already removed from the join records nothing; the status text is returned
    // regardless.
    if (ConvertToOneJob::Part* part = join_.FindPart(job.id)) {
        part->intermediate = job.outputPath;
        part->workPlace = job.workPlace;
    }
    return tr("Normalizing OK");
}

void ConvertToOneFlow::ShowOnParts(const ConversionJob& joined) {
    // Incomplete counts as written because CheckVerdict keeps such a file; any other end clears
    // the rows' outputs. Rows left out of the join are no longer parts and keep their Skipped
    // state.
    const bool written =
        joined.state == JobState::Succeeded || joined.state == JobState::Incomplete;
    for (const ConvertToOneJob::Part& part : join_.parts) {
        if (ConversionJob* job = jobs_.Find(part.jobId)) {
            job->outputPath = written ? joined.outputPath : QString();
            job->outputFiles = written ? joined.outputFiles : QStringList();
            // What a row of the join shows of its run is the joined run's.
            job->commandText = joined.commandText;
            job->console = joined.console;
            jobs_.Update(*job, joined.state, joined.status);
        }
    }
}

int ConvertToOneFlow::StartCombining(bool replaceConfirmed, QString* message) {
    // Settings are restored before anything else, so the joined run crops, turns and cuts as the
    // person asked.
    join_.phase = ConvertToOneJob::Combining;
    join_.RestoreSettings(settings_);
    const bool normalised = join_.normalisationFormat != nullptr;
    // Parts whose normalising run failed or never finished have no intermediate and drop out of
    // the join.
    if (normalised)
        std::erase_if(join_.parts, [](const auto& part) { return part.intermediate.isEmpty(); });
    for (const ConvertToOneJob::Part& part : join_.parts) {
        if (ConversionJob* job = jobs_.Find(part.jobId))
            jobs_.Update(*job, JobState::Running, tr("Combining..."));
    }
    // Returning 0 means no joined run was made; *message says why.
    if (join_.parts.empty()) {
        *message = tr("No files need to be converted.");
        return 0;
    }
    std::vector<int> leftOut;
    const bool written = join_.WriteListFile(normalised, &leftOut);
    // WriteListFile has already removed these from the parts, so the destructor would not discard
    // their work places; that is done here.
    for (int jobId : leftOut) {
        ConversionJob& job = *jobs_.Find(jobId);
        if (normalised)
            planner_.Discard(job.workPlace);
        job.outputPath.clear();
        job.endCause = JobEndCause::LeftOutOfJoin;
        jobs_.Update(job, JobState::Skipped,
                     tr("Left out: a line break in its path cannot be joined"));
    }
    if (!written) {
        *message = tr("Failed to create temporary file. Conversion failed.");
        return 0;
    }
    // A save dialog's confirmed replacement forces Overwrite; otherwise the file-exists setting
    // decides.
    targetPolicy_ = replaceConfirmed ? IfTargetExists::Overwrite : settings_.TargetExistsOpt;
    OutputClaim claim;
    if (!planner_.ClaimJoinedTarget(join_.targetPath, targetPolicy_, &claim, message))
        return 0;
    // The claim may hand back a different path, which the joined item and job must use.
    join_.targetPath = claim.path;
    // Made only now, as the item copies the final target path into its output path.
    join_.CreateJoinedItem(normalised);
    ConversionJob& joined = jobs_.AddRowless();
    joined.plannedPath = join_.targetPath;
    joined.workPlace = claim.workPlace;
    joined.leftovers = claim.leftovers;
    joined.outputPath = WorkingPath(joined);
    // From here IsJoinedRun recognises the job and JoinedOutput reads its work-place path.
    join_.joinedJobId = joined.id;
    return joined.id;
}

std::vector<int> ConvertToOneFlow::PartJobIds() const {
    std::vector<int> ids;
    for (const ConvertToOneJob::Part& part : join_.parts)
        ids.push_back(part.jobId);
    return ids;
}

// The pointers point into join_.parts and hold only until that vector next changes.
std::vector<const SourceMedia*> ConvertToOneFlow::Sources() const {
    std::vector<const SourceMedia*> sources;
    for (const ConvertToOneJob::Part& part : join_.parts)
        sources.push_back(&part.source);
    return sources;
}

bool ConvertToOneFlow::AwaitCheck(const JobRequest& joinedRequest) {
    // The settings that cut apply to the join, as they did to its run.
    checkedRange_ = joinedRequest.range;
    const ConvertToOneJob::Tracks tracks =
        ConvertToOneJob::JoinedTracks(*join_.targetFormat, Sources());
    checkPending_ = ExpectedOutputMilliseconds(*join_.joinedItem, checkedRange_) > 0 &&
                    (tracks.video || tracks.audio);
    return checkPending_;
}

std::vector<int> ConvertToOneFlow::StartChecking() {
    // Up to two measuring jobs, video before audio; each starts at -1, so a run that never reports
    // counts as a missing track.
    join_.phase = ConvertToOneJob::Checking;
    checkPending_ = false;
    const ConvertToOneJob::Tracks tracks =
        ConvertToOneJob::JoinedTracks(*join_.targetFormat, Sources());
    std::vector<int> ids;
    for (const bool video : {true, false}) {
        if (!(video ? tracks.video : tracks.audio))
            continue;
        const int id = jobs_.AddRowless().id;
        checks_.push_back({id, video, -1});
        ids.push_back(id);
    }
    return ids;
}

bool ConvertToOneFlow::IsCheckRun(const ConversionJob& job) const {
    return std::any_of(checks_.begin(), checks_.end(),
                       [&job](const TrackCheck& check) { return check.jobId == job.id; });
}

CommandLine ConvertToOneFlow::CheckCommand(const ConversionJob& job,
                                           const QString& enginePath) const {
    const auto check = std::find_if(checks_.begin(), checks_.end(),
                                    [&job](const TrackCheck& c) { return c.jobId == job.id; });
    // A job not found among the checks measures the sound track.
    return TrackLengthCommand(enginePath, JoinedOutput(), check != checks_.end() && check->video);
}

void ConvertToOneFlow::TrackMeasured(const ConversionJob& job, const RunEnd& end) {
    for (TrackCheck& check : checks_) {
        if (check.jobId == job.id)
            check.measured = end.Succeeded() ? std::max<qint64>(0, job.position) : -1;
    }
}

QString ConvertToOneFlow::JoinedOutput() const {
    const ConversionJob* joined = jobs_.Find(join_.joinedJobId);
    // Before the joined job exists, the target path stands in.
    return joined ? joined->outputPath : join_.targetPath;
}

RunVerdict ConvertToOneFlow::CheckVerdict() const {
    // The first track in doubt decides, video first: expecting 120000 and measuring 119400 differs
    // by 600, over 500, so the file is Incomplete with "the joined video lasts 00:01:59.40, its
    // sources 00:02:00.00". With no checks made, it succeeds.
    for (const TrackCheck& check : checks_) {
        QString doubt;
        const qint64 expected = join_.ExpectedTrackMilliseconds(check.video, checkedRange_);
        if (check.measured < 0)
            doubt = check.video ? tr("the joined file has no video")
                                : tr("the joined file has no sound");
        else if (std::abs(check.measured - expected) > kLengthTolerance)
            doubt = (check.video ? tr("the joined video lasts %1, its sources %2")
                                 : tr("the joined sound lasts %1, its sources %2"))
                        .arg(LengthText(check.measured), LengthText(expected));
        if (!doubt.isEmpty())
            return {JobState::Incomplete, JoinedOutput(), tr("Incomplete: %1").arg(doubt)};
    }
    return {JobState::Succeeded, JoinedOutput(), {}};
}
