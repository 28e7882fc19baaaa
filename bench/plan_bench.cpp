// What sharing a batch out costs before any engine runs, for 100,000 sources:
// choosing each source's shard, planning every job of a dry batch (its output
// name and its command) with each job's plan line, and a worker finding its
// job in a plan of 100,000 lines. Probing the sources, one engine run or one
// in-process probe each, comes on top (probe_bench measures it per file).
//
// Usage: [PLAN_BENCH_SOURCES=N] plan_bench [Google Benchmark options]
#include "cli/plan_file.h"
#include "convert/batch_shard.h"
#include "convert/conversion_controller.h"
#include "media/source_list_model.h"
#include "support/silent_front_end.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// PLAN_BENCH_SOURCES=N measures N sources instead, to see how the cost grows.
const int kSources = qEnvironmentVariableIntValue("PLAN_BENCH_SOURCES") > 0
                         ? qEnvironmentVariableIntValue("PLAN_BENCH_SOURCES")
                         : 100000;

QString SourcePath(int i) {
    return QStringLiteral("/archive/%1/clip_%2.mp4").arg(i % 97).arg(i);
}

void ChooseShards(benchmark::State& state) {
    QStringList keys;
    for (int i = 0; i < kSources; ++i)
        keys.append(ShardKey(QStringLiteral("archive"), SourcePath(i).mid(1)));
    for (auto _ : state) {
        int taken = 0;
        for (const QString& key : keys)
            taken += BatchShard{1, 4}.Takes(key) ? 1 : 0;
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(ChooseShards)->Unit(benchmark::kMillisecond);

// A dry batch of probed sources to PNG pictures, each job written as a plan line.
void PlanJobs(benchmark::State& state) {
    QTemporaryDir out;
    const FormatCatalog catalog;
    ConvertSettings settings;
    settings.DestOutputFolderOpt = OutputFolder::Specified;
    settings.DestSpecifiedFolder = out.path();
    const ToolPaths tools = ToolPaths::Locate();
    for (auto _ : state) {
        state.PauseTiming();
        SourceListModel model;
        for (int i = 0; i < kSources; ++i) {
            auto item = std::make_unique<SourceItem>();
            item->path = SourcePath(i);
            item->extension = QStringLiteral("mp4");
            item->videoStream = QStringLiteral("0:0");
            item->width = 640;
            item->height = 360;
            item->frameRate = 25.0;
            item->duration = 2000;
            model.AppendRow(std::move(item),
                            SourcePath(i).mid(SourcePath(i).lastIndexOf(u'/') + 1));
        }
        SilentFrontEnd frontEnd;
        ConversionController controller(model, catalog, settings, tools, frontEnd);
        controller.SetDryRun(true);
        QBuffer plan;
        plan.open(QIODevice::WriteOnly);
        QObject::connect(&controller, &ConversionController::JobPlanned,
                         [&](const ConversionJob& job, const CommandLine& command) {
                             PlannedJob line;
                             line.id = job.id;
                             line.source = model.Item(job.row.row())->path;
                             line.format = 755;
                             line.output = job.outputPath;
                             line.arguments = command.arguments();
                             plan.write(line.JsonLine());
                         });
        QEventLoop loop;
        QObject::connect(&controller, &ConversionController::BatchEnded, &loop, &QEventLoop::quit);
        state.ResumeTiming();
        controller.Start(catalog.FindById(755), false, false);
        if (controller.IsBusy())
            loop.exec();
        state.counters["plan_MB"] = double(plan.size()) / 1e6;
    }
}
BENCHMARK(PlanJobs)->Unit(benchmark::kMillisecond)->Iterations(1);

// The last job of a plan of 100,000: the worst a worker reads.
void FindJobInPlan(benchmark::State& state) {
    QTemporaryDir dir;
    QFile plan(dir.filePath("plan.jsonl"));
    plan.open(QIODevice::WriteOnly);
    for (int i = 1; i <= kSources; ++i) {
        PlannedJob job;
        job.id = i;
        job.source = SourcePath(i);
        job.format = 755;
        job.output = QStringLiteral("/out/clip_%1_1.png").arg(i);
        job.arguments = {"/usr/lib/quillmore/mervane",
                         "-i",
                         job.source,
                         "-f",
                         "image2",
                         "-c:v",
                         "png",
                         "-y",
                         QStringLiteral("/out/clip_%1_%d.png").arg(i)};
        plan.write(job.JsonLine());
    }
    plan.close();
    for (auto _ : state) {
        PlannedJob job;
        QString message;
        if (!ReadPlannedJob(plan.fileName(), kSources, &job, &message))
            state.SkipWithError(qPrintable(message));
    }
}
BENCHMARK(FindJobInPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
