// A plan's lines as schedulers pass them around: written, found again by id in
// a file of many, and a command built elsewhere held against the planned one.
#include "cli/plan_file.h"

#include "support/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

PlannedJob Job(int id) {
    PlannedJob job;
    job.id = id;
    job.source = QStringLiteral("/videos/\"quoted\" \"id\":%1, clip.mp4").arg(id + 1);
    job.format = 755;
    job.output = QStringLiteral("/frames/clip_1.png");
    job.arguments = {"/opt/q/mervane", "-i", job.source, "-y", "/frames/clip_%d.png"};
    job.settings = {"DestOutputFolderOpt=399"};
    return job;
}

TEST(PlanFileTest, JobsAreFoundByIdWhateverElseTheLinesHold) {
    QTemporaryDir dir;
    QFile plan(dir.filePath("plan.jsonl"));
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    for (int id : {1, 2, 10, 12})
        plan.write(Job(id).JsonLine());
    PlannedJob dvd = Job(3);
    dvd.dvdTitle = 2;
    plan.write(dvd.JsonLine());
    // A line a JSON tool rewrote with blanks, and an empty one.
    plan.write(
        "\n{ \"id\" : 7, \"source\": \"/v/a.mp4\", \"format\": 110, \"output\": \"/o/a.mp4\", "
        "\"arguments\": [\"m\", \"-i\", \"/v/a.mp4\"], \"settings\": [] }\n");
    plan.close();

    const struct {
        int id;
        bool found;
        QString source;
        int dvdTitle;
    } cases[] = {
        {1, true, Job(1).source, 0},
        {2, true, Job(2).source, 0},
        {10, true, Job(10).source, 0},
        {12, true, Job(12).source, 0},
        {3, true, Job(3).source, 2},
        {7, true, "/v/a.mp4", 0},
        // Ids named inside a source's text, or beginning another id, are not jobs.
        {11, false, "", 0},
        {13, false, "", 0},
        {4, false, "", 0},
    };
    for (const auto& c : cases) {
        PlannedJob job;
        QString message;
        EXPECT_EQ(ReadPlannedJob(plan.fileName(), c.id, &job, &message), c.found) << c.id;
        if (!c.found) {
            EXPECT_EQ(
                message,
                QStringLiteral("the plan \"%1\" has no job %2").arg(plan.fileName()).arg(c.id));
            continue;
        }
        EXPECT_EQ(job.id, c.id);
        EXPECT_EQ(job.source, c.source);
        EXPECT_EQ(job.dvdTitle, c.dvdTitle);
    }
    PlannedJob back;
    QString message;
    ASSERT_TRUE(ReadPlannedJob(plan.fileName(), 12, &back, &message));
    EXPECT_EQ(back.JsonLine(), Job(12).JsonLine());
}

TEST(PlanFileTest, LinesThatAreNoJobsAreRefusedWithTheirPlace) {
    const QByteArray lines[] = {
        "{\"id\":1}",
        "{\"id\":1,\"source\":\"a\",\"format\":1,\"output\":\"o\",\"arguments\":[],"
        "\"settings\":[]}",
        "{\"id\":1,\"source\":\"a\",\"format\":1,\"output\":\"o\",\"arguments\":[\"m\",2],"
        "\"settings\":[]}",
        "{\"id\":1,\"source\":\"a\",\"format\":\"755\",\"output\":\"o\",\"arguments\":[\"m\"],"
        "\"settings\":[]}",
        "{\"id\":1, truncated",
    };
    QTemporaryDir dir;
    for (const QByteArray& line : lines) {
        QFile plan(dir.filePath("plan.jsonl"));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write(Job(2).JsonLine() + line + "\n");
        plan.close();
        PlannedJob job;
        QString message;
        EXPECT_FALSE(ReadPlannedJob(plan.fileName(), 1, &job, &message)) << line.constData();
        EXPECT_TRUE(message.startsWith(plan.fileName() + ":2: not a job of a plan: "))
            << message.toStdString();
    }
}

TEST(PlanFileTest, OnlyTheProgramAndWhatEachRunMakesAfreshMayDiffer) {
    const QStringList planned = {"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c.mp4"};
    const struct {
        QStringList now;
        std::vector<qsizetype> fresh;
        bool same;
    } cases[] = {
        {planned, {6}, true},
        {{"/b/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c_1.mp4"}, {6}, true},
        {{"/a/mervane", "-i", "/tmp/staged.wav", "-crf", "26", "-y", "/o/c.mp4"}, {6, 2}, true},
        {{"/a/mervane", "-i", "/tmp/staged.wav", "-crf", "26", "-y", "/o/c.mp4"}, {6}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "20", "-y", "/o/c.mp4"}, {6}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c_1.mp4"}, {-1}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-an", "-y", "/o/c.mp4"}, {7}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlannedCommand(planned, c.now, c.fresh), c.same)
            << c.now.join(' ').toStdString();
}

} // namespace
