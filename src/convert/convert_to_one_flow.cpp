#include "convert/convert_to_one_flow.h"

#include "app/format_catalog.h"
#include "convert/batch_jobs.h"
#include "convert/output_planner.h"
#include "media/source_list_model.h"

#include <QFile>

namespace {

// The catalogue's transport stream: the intermediates' container and codecs.
constexpr int kTransportStreamFormat = 170;

} // namespace

ConvertToOneFlow::ConvertToOneFlow(const QString& targetPath, ConvertSettings& settings,
                                   BatchJobs& jobs, OutputPlanner& planner)
    : join_(targetPath, settings), settings_(settings), jobs_(jobs), planner_(planner) {}

ConvertToOneFlow::~ConvertToOneFlow() {
    join_.RestoreSettings(settings_);
    join_.DeleteTemporaryFiles();
}

void ConvertToOneFlow::Prepare(OutputFormat& target, const SourceListModel& model,
                               const FormatCatalog& catalog) {
    join_.targetFormat = &target;
    for (const ConversionJob& job : jobs_.all())
        join_.parts.push_back({job.id, *model.Item(job.row.row()), QString()});
    if (!settings_.NormalizeFile) {
        join_.phase = ConvertToOneJob::Combining;
        return;
    }
    std::vector<const SourceMedia*> sources;
    for (const ConvertToOneJob::Part& part : join_.parts)
        sources.push_back(&part.source);
    const OutputFormat* transportStream = catalog.FindById(kTransportStreamFormat);
    join_.normalisationFormat = ConvertToOneJob::BuildNormalisationFormat(
        target, sources, transportStream ? *transportStream : OutputFormat());
    join_.SuspendSettings(settings_);
    join_.phase = ConvertToOneJob::Normalising;
}

OutputFormat* ConvertToOneFlow::BatchFormat() const {
    return join_.normalisationFormat ? join_.normalisationFormat.get() : join_.targetFormat;
}

QString ConvertToOneFlow::StartText() const {
    return Normalising() ? tr("Normalizing files...") : tr("Combining files...");
}

bool ConvertToOneFlow::IsJoinedRun(const ConversionJob& job) const {
    return join_.joinedJobId != 0 && job.id == join_.joinedJobId;
}

QString ConvertToOneFlow::Normalised(const ConversionJob& job) {
    if (ConvertToOneJob::Part* part = join_.FindPart(job.id))
        part->intermediate = job.outputPath;
    return tr("Normalizing OK");
}

void ConvertToOneFlow::ShowOnParts(const ConversionJob& joined) {
    for (const ConvertToOneJob::Part& part : join_.parts) {
        if (ConversionJob* job = jobs_.Find(part.jobId)) {
            // What a row of the join shows of its run is the joined run's.
            job->commandText = joined.commandText;
            job->console = joined.console;
            jobs_.Update(*job, joined.state, joined.status);
        }
    }
}

int ConvertToOneFlow::StartCombining(bool replaceConfirmed, QString* message) {
    join_.phase = ConvertToOneJob::Combining;
    join_.RestoreSettings(settings_);
    const bool normalised = join_.normalisationFormat != nullptr;
    if (normalised)
        std::erase_if(join_.parts, [](const auto& part) { return part.intermediate.isEmpty(); });
    for (const ConvertToOneJob::Part& part : join_.parts) {
        if (ConversionJob* job = jobs_.Find(part.jobId))
            jobs_.Update(*job, JobState::Running, tr("Combining..."));
    }
    if (join_.parts.empty()) {
        *message = tr("No files need to be converted.");
        return 0;
    }
    std::vector<int> leftOut;
    const bool written = join_.WriteListFile(normalised, &leftOut);
    for (int jobId : leftOut) {
        ConversionJob& job = *jobs_.Find(jobId);
        if (normalised)
            QFile::remove(job.outputPath);
        job.outputPath.clear();
        jobs_.Update(job, JobState::Skipped,
                     tr("Left out: a line break in its path cannot be joined"));
    }
    if (!written) {
        *message = tr("Failed to create temporary file. Conversion failed.");
        return 0;
    }
    const int policy = replaceConfirmed ? kTargetExistsOverwrite : settings_.TargetExistsOpt;
    OutputClaim claim;
    if (!planner_.ClaimJoinedTarget(join_.targetPath, policy, &claim, message))
        return 0;
    join_.targetPath = claim.path;
    join_.CreateJoinedItem(normalised);
    ConversionJob& joined = jobs_.AddRowless();
    joined.plannedPath = join_.targetPath;
    joined.outputPath = join_.targetPath;
    joined.keptAside = claim.keptAside;
    join_.joinedJobId = joined.id;
    return joined.id;
}

void ConvertToOneFlow::Finish() {
    join_.DeleteTemporaryFiles();
    const ConversionJob* joined = jobs_.Find(join_.joinedJobId);
    const QString joinedOutput = joined ? joined->outputPath : QString();
    for (const ConvertToOneJob::Part& part : join_.parts) {
        if (ConversionJob* job = jobs_.Find(part.jobId))
            job->outputPath = joinedOutput;
    }
}

std::vector<int> ConvertToOneFlow::PartJobIds() const {
    std::vector<int> ids;
    for (const ConvertToOneJob::Part& part : join_.parts)
        ids.push_back(part.jobId);
    return ids;
}
