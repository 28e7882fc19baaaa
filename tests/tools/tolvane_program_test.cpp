#include "engine/tool_paths.h"
#include "support/processes.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The built tool itself: its exit codes and what it prints on failure.
TEST(TolvaneProgramTest, ExitsWithTwoOnAnUnknownOptionAndReportsTheEnginesReason) {
    const QString tool = ToolPaths::Locate().theoraToolPath;
    QTemporaryDir dir;

    QProcess unknown;
    unknown.setProcessChannelMode(QProcess::MergedChannels);
    unknown.start(tool, {"--frontend", "--sharpness", "2", "-o", dir.filePath("o.ogg"), "i.avi"});
    ASSERT_TRUE(unknown.waitForFinished(10000));
    EXPECT_EQ(unknown.exitCode(), 2);
    EXPECT_EQ(unknown.readAll(), "tolvane: unknown option: --sharpness\n");

    QProcess missing;
    missing.setProcessChannelMode(QProcess::MergedChannels);
    missing.start(tool, {"--frontend", "-o", dir.filePath("o.ogg"), dir.filePath("none.avi")});
    ASSERT_TRUE(missing.waitForFinished(10000));
    EXPECT_NE(missing.exitCode(), 0);
    const QByteArray output = missing.readAll();
    EXPECT_TRUE(output.endsWith("none.avi: No such file or directory\n")) << output.constData();
}

// The tool's engine ends with the tool, however the tool ends: here killed
// while the engine waits on a source that never comes (a FIFO nobody writes).
TEST(TolvaneProgramTest, ItsEngineEndsWithTheTool) {
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("never.avi")).constData(), 0600), 0);
    QProcess tool;
    tool.start(ToolPaths::Locate().theoraToolPath,
               {"--frontend", "-o", dir.filePath("o.ogg"), dir.filePath("never.avi")});
    ASSERT_TRUE(tool.waitForStarted());
    std::vector<qint64> engines;
    const QDeadlineTimer started(10000);
    while ((engines = ChildrenOf(tool.processId())).empty() && !started.hasExpired())
        QThread::msleep(5);
    ASSERT_EQ(engines.size(), 1u);

    tool.kill();
    ASSERT_TRUE(tool.waitForFinished(10000));
    const QDeadlineTimer ended(10000);
    while (!ProcessEnded(engines.front()) && !ended.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(ProcessEnded(engines.front()));
}

} // namespace
