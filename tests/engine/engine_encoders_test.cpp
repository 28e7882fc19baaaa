#include "engine/engine_encoders.h"
#include "engine/tool_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An engine that answers -version and -encoders as a build of that version
// would, and notes each start in the file "starts" beside it.
void WriteEngine(const QTemporaryDir& dir, const QByteArray& version, const char* encoders) {
    QFile script(dir.filePath("mervane"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write(QByteArray("#!/bin/sh\necho \"$*\" >>\"$(dirname \"$0\")/starts\"\n"
                            "case \"$*\" in\n"
                            "*-version*) echo 'ffmpeg version ") +
                 version + " Copyright (c) 2000-2026' ;;\n*-encoders*) printf 'Encoders:\n" +
                 " V..... = Video\n A..... = Audio\n ------\n" + encoders + "' ;;\nesac\n");
    script.close();
    ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
}

QByteArray Starts(const QTemporaryDir& dir) {
    QFile starts(dir.filePath("starts"));
    return starts.open(QIODevice::ReadOnly) ? starts.readAll() : QByteArray();
}

// The engine is asked once for its version's encoders; the next program to
// start reads them from the cache, and another engine is asked afresh.
TEST(EngineEncodersTest, AskedOncePerEngineVersion) {
    QTemporaryDir dir;
    // Versions of this run alone: the cache outlives the test.
    const QByteArray version = QFileInfo(dir.path()).fileName().toUtf8();
    WriteEngine(
        dir, version + "-a",
        " V....D libx264   libx264 H.264 / AVC\n A..... aac   AAC (Advanced Audio Coding)\n");
    ToolPaths tools = ToolPaths::Locate();
    tools.enginePath = dir.filePath("mervane");
    const QSet<QString> first = EngineEncoders(tools);
    EXPECT_EQ(first, (QSet<QString>{"libx264", "aac"}));
    EXPECT_EQ(Starts(dir), "-version\n-hide_banner -encoders\n");

    EXPECT_EQ(EngineEncoders(tools), first);
    EXPECT_EQ(Starts(dir), "-version\n-hide_banner -encoders\n");

    WriteEngine(dir, version + "-b", " A....D libopencore_amrnb   OpenCORE AMR-NB\n");
    EXPECT_EQ(EngineEncoders(tools), QSet<QString>{"libopencore_amrnb"});
    EXPECT_EQ(Starts(dir).count("-encoders"), 2);

    // Nothing known of an engine that cannot be started.
    tools.enginePath = dir.filePath("no-engine");
    EXPECT_TRUE(EngineEncoders(tools).isEmpty());
}

// Debian's engine lists the encoders every run of the tests relies on.
TEST(EngineEncodersTest, TheInstalledEngineListsItsEncoders) {
    const QSet<QString> encoders = EngineEncoders(ToolPaths::Locate());
    for (const char* name : {"libx264", "aac", "png", "mjpeg", "libmp3lame"})
        EXPECT_TRUE(encoders.contains(name)) << name;
    EXPECT_FALSE(encoders.contains("="));
}

} // namespace
