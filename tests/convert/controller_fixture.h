#pragma once

// The conversion controller driven as the window drives it, with the real engine
// on tiny clips made at test time, and a front end that remembers what it was
// asked: what a person sees in the Status column and on disk afterwards.
#include "convert/conversion_controller.h"
#include "convert/conversion_front_end.h"
#include "convert/desktop_services.h"
#include "engine/tool_paths.h"
#include "media/add_source_file.h"
#include "media/media_probe.h"
#include "media/source_list_model.h"
#include "support/make_clip.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Stands in for the windows: remembers what the controller asked of them.
class RecordingFrontEnd final : public ConversionFrontEnd, public DesktopServices {
public:
    void ShowMessage(const QString& text, Icon icon) override { messages.append({text, icon}); }
    std::vector<int> SelectedRows() override { return selected; }
    bool ChooseJoinedTarget(const QString&, QString* path) override {
        *path = joinedTarget;
        return !joinedTarget.isEmpty();
    }

    void SelectRow(int row) override { selected.push_back(row); }
    void ScrollRowIntoView(int) override {}
    void SetMainWindowEnabled(bool enabled) override { mainWindowEnabled = enabled; }
    void OpenBusyDialog(const QString& text) override {
        busyTexts.append(text);
        if (onBusy)
            onBusy();
    }
    void SetBusyProgress(int percent) override { busyPercents.append(percent); }
    void CloseBusyDialog() override { ++busyClosed; }
    bool ShutDownChecked() override { return shutDownChecked; }
    void ShowInFileManager(const QString& path) override { shownInFileManager = path; }
    void RunShutdownCountdown() override {
        if (onCountdown)
            onCountdown();
    }

    struct Message {
        QString text;
        Icon icon;
    };
    QList<Message> messages;
    std::vector<int> selected;
    QString joinedTarget;
    bool mainWindowEnabled = true;
    QStringList busyTexts;
    QList<int> busyPercents;
    int busyClosed = 0;
    std::function<void()> onBusy;
    QString shownInFileManager;
    bool shutDownChecked = false;
    std::function<void()> onCountdown;
};

// One second of picture and sound, made once for the whole test program.
QString SharedClip();

class ConversionControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(SharedClip().isEmpty());
        UseTools(tools_);
        settings_.DestOutputFolderOpt = OutputFolder::NextToSource;
        settings_.BrowseOutputFolder = true;
        QObject::connect(
            &model_, &QAbstractItemModel::dataChanged,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                if (!roles.contains(Qt::DisplayRole))
                    return; // a job state
                for (int row = from.row(); row <= to.row(); ++row)
                    statusLog_.append({row, Status(row)});
            });
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Status(int row) const { return model_.CellText(row, SourceListModel::ColumnStatus); }
    // The status of a run that wrote count pictures into the test's folder.
    QString WrittenStatus(qsizetype count) const {
        return QString("%1 pictures in %2").arg(count).arg(dir_.path());
    }

    // Copies the shared clip under this name and adds it as the main window does.
    void AddClip(const QString& name) {
        ASSERT_TRUE(QFile::copy(SharedClip(), Path(name)));
        ASSERT_GE(AddSourceFile(model_, Path(name), probe_, 1), 0);
    }
    // Adds a clip made for the test from the engine's arguments.
    void AddMade(const QString& name, const QStringList& engineArgs) {
        QString error;
        ASSERT_TRUE(MakeClip(dir_.path(), name, engineArgs, &error)) << error.toStdString();
        ASSERT_GE(AddSourceFile(model_, Path(name), probe_, 1), 0);
    }
    // A source that looks like the clip to the list but holds no media at all.
    void AddCorrupt(const QString& name) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
        file.close();
        auto item = std::make_unique<SourceItem>(*model_.Item(0));
        item->path = Path(name);
        model_.AppendRow(std::move(item), name);
    }

    // Starts a command and waits for its batch to end.
    void Run(OutputFormat* format, bool convertToOne = false,
             const std::function<void()>& afterStart = {}) {
        controller_->Start(format, false, convertToOne);
        if (afterStart)
            afterStart();
        WaitForTheEnd();
    }

    void WaitForTheEnd() {
        if (controller_->IsBusy()) {
            QEventLoop loop;
            QObject::connect(controller_.get(), &ConversionController::BatchEnded, &loop,
                             &QEventLoop::quit);
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        ASSERT_FALSE(controller_->IsBusy()) << "the batch did not end";
    }

    void UseTools(const ToolPaths& tools) {
        controller_ = std::make_unique<ConversionController>(model_, catalog_, settings_, tools,
                                                             frontEnd_, &frontEnd_);
        Follow();
    }

    // What a progress window would show.
    void Follow() {
        ConversionController* controller = controller_.get();
        QObject::connect(controller, &ConversionController::BatchStarted,
                         [this](const BatchStart& start) {
                             ++started_;
                             progressStatus_ = start.statusText;
                         });
        QObject::connect(controller, &ConversionController::JobPlanned,
                         [this](const ConversionJob&, const CommandLine& command) {
                             planned_.append(command.text());
                         });
        QObject::connect(controller, &ConversionController::PhaseStarted,
                         [this](const QString& text) { progressStatus_ = text; });
        QObject::connect(controller, &ConversionController::OverallProgressChanged,
                         [this](qint64 done, qint64 total) {
                             progress_ = {done, total};
                         });
        QObject::connect(controller, &ConversionController::BatchEnded,
                         [this](const BatchSummary& summary) {
                             ++ended_;
                             summary_ = summary;
                         });
    }

    // The output of the row's job in the last batch; "" when it has none.
    QString OutputOf(int row) const {
        for (const ConversionJob& job : summary_.jobs) {
            if (job.row.isValid() && job.row.row() == row)
                return job.outputPath;
        }
        return {};
    }
    JobState StateOf(int row) const { return model_.Job(row).state; }

    // The duration of a file as the probe reads it.
    unsigned ProbedDuration(const QString& name) {
        SourceListModel probed;
        EXPECT_GE(AddSourceFile(probed, Path(name), probe_, 1), 0) << name.toStdString();
        return probed.rowCount() > 0 ? probed.Item(0)->duration : 0;
    }

    // A converter standing in for the engine or the Theora tool: it writes part
    // of its output (the engine's last argument, the tool's -o) and exits 1.
    QString FailingConverter() const {
        const QString path = Path("stand-in.sh");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "out=''; prev=''\n"
                     "for a; do [ \"$prev\" = -o ] && out=$a; prev=$a; last=$a; done\n"
                     "printf partial > \"${out:-$last}\"\n"
                     "echo '  encoder : stand-in'\n"
                     "exit 1\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QStringList FilesMatching(const QString& pattern) const {
        return QDir(dir_.path()).entryList({pattern}, QDir::Files, QDir::Name);
    }

    QTemporaryDir dir_;
    ToolPaths tools_ = ToolPaths::Locate();
    MediaProbe probe_ = MediaProbe::Choose(tools_);
    FormatCatalog catalog_;
    ConvertSettings settings_;
    SourceListModel model_;
    RecordingFrontEnd frontEnd_;
    std::unique_ptr<ConversionController> controller_;
    QList<std::pair<int, QString>> statusLog_;
    int started_ = 0;
    QStringList planned_; // the commands of the jobs, as they were planned
    int ended_ = 0;
    QString progressStatus_;
    std::pair<qint64, qint64> progress_;
    BatchSummary summary_;
};
