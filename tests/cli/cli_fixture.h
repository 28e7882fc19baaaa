#pragma once

// quillmore-cli as a person runs it: a separate process with its own home, the
// real engine and files made at test time.
#include "support/make_clip.h"
#include "support/small_file_system.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips_ = new QTemporaryDir;
        const std::pair<QString, QStringList> clips[] = {
            // The four worked examples' sources.
            {"clip.mp4",
             {"-f", "lavfi", "-i", "color=c=blue:size=1280x720:rate=25", "-t", "10", "-c:v",
              "mpeg4"}},
            {"trip.avi",
             {"-f", "lavfi", "-i", "testsrc=size=640x480:rate=30000/1001", "-f", "lavfi", "-i",
              "sine=sample_rate=44100", "-ac", "2", "-t", "1", "-c:v", "mpeg4", "-c:a", "mp3"}},
            {"song.wav", {"-f", "lavfi", "-i", "sine=sample_rate=48000", "-ac", "2", "-t", "1"}},
            {"small.mp4",
             {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "1", "-c:v", "mpeg4"}},
            // Wide pictures in a container that states no frame count. (With AAC
            // sound beside it, its video would start 46 ms after the file.)
            {"wide.mkv",
             {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=24", "-t", "1", "-c:v", "mpeg4",
              "-aspect", "16:9"}},
        };
        for (const auto& [name, args] : clips) {
            QString error;
            ASSERT_TRUE(MakeClip(clips_->path(), name, args, &error)) << error.toStdString();
        }
    }
    static void TearDownTestSuite() {
        delete clips_;
        clips_ = nullptr;
    }

    static QString Clip(const QString& name) { return clips_->filePath(name); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    static QString Program() { return QCoreApplication::applicationDirPath() + "/quillmore-cli"; }

    // Runs the companion in a home of its own, so it reads only the settings
    // written there, with input on its standard input.
    Result Run(const QStringList& arguments, const SmallFileSystem* writingTo = nullptr,
               const QByteArray& input = {}) {
        QProcess cli;
        if (writingTo)
            writingTo->Prepare(cli);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.remove("XDG_CONFIG_HOME");
        cli.setProcessEnvironment(environment);
        cli.start(Program(), arguments);
        cli.write(input);
        cli.closeWriteChannel();
        EXPECT_TRUE(cli.waitForFinished(120000));
        return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
                QString::fromUtf8(cli.readAllStandardError())};
    }

    QStringList IntoOut() const {
        return {"--set", "DestOutputFolderOpt=399", "--set", "DestSpecifiedFolder=" + Path("out")};
    }

    inline static QTemporaryDir* clips_ = nullptr;
    QTemporaryDir home_;
    QTemporaryDir dir_;
};
