// Moving a run's 10,000 pictures from its work place to their final names
// (PlaceOutput): into an empty folder; over the job's earlier sequence of as
// many (Overwrite: they are moved into the work place's "old" folder first);
// and beside them when a file that is not the job's holds one of the names,
// which renames every picture twice. The time and CPU columns are
// PlaceOutput's alone; the counter remove_ms is removing the work place
// afterwards, with what was set aside in it. The files are made afresh for
// each iteration, untimed.
//
// Usage: work_place_bench [Google Benchmark options]
#include "convert/picture_names.h"
#include "convert/work_place.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kPictures = 10000;
constexpr int kPictureBytes = 4096; // about a 160x120 JPG

enum class Folder { Empty, EarlierSequence, ForeignFile };

bool WriteFiles(const QStringList& paths, const QByteArray& content) {
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
    }
    return true;
}

void PlacePictures(benchmark::State& state, Folder folder) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    const QString planned = out + "/clip.jpg";
    const QString workPlace = WorkPlaceOf(planned);
    QStringList written;
    QStringList earlier;
    for (const QString& name : PictureNames(planned, std::vector<qint64>(kPictures), false)) {
        written.append(WorkPathOf(workPlace, name));
        earlier.append(FinalPathOf(name, out));
    }
    const QStringList replaceable = folder == Folder::EarlierSequence ? earlier : QStringList();
    QStringList beforehand = replaceable; // what the output folder holds before the run
    if (folder == Folder::ForeignFile)
        beforehand.append(earlier[kPictures / 2]);
    const QByteArray picture(kPictureBytes, 'x');
    double removeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(out).removeRecursively();
        if (!QDir().mkpath(workPlace) || !WriteFiles(written, picture) ||
            !WriteFiles(beforehand, picture)) {
            state.SkipWithError("the pictures could not be written");
            return;
        }
        state.ResumeTiming();
        const Placement placement = PlaceOutput(workPlace, written, planned, replaceable, false,
                                                [](const QString&) { return false; });
        state.PauseTiming();
        // Beside the foreign file under other names, else under the planned ones.
        if (placement.placed.size() != kPictures ||
            (placement.placed == earlier) == (folder == Folder::ForeignFile)) {
            state.SkipWithError(placement.message.isEmpty() ? "placed under other names"
                                                            : qPrintable(placement.message));
            return;
        }
        QElapsedTimer timer;
        timer.start();
        RemoveWorkPlace(workPlace);
        removeMs += double(timer.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["remove_ms"] = benchmark::Counter(removeMs, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kPictures);
}

BENCHMARK_CAPTURE(PlacePictures, into_empty_folder, Folder::Empty)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlacePictures, over_earlier_sequence, Folder::EarlierSequence)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlacePictures, beside_foreign_file, Folder::ForeignFile)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
