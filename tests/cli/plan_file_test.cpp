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
    // An argument that is the key's own text comes before the key in a line.
    job.arguments = {"/opt/q/mervane", "id", "-i", job.source, "-y", "/frames/clip_%d.png"};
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

// Writes lines as a plan file and reads job 1 from it.
struct PlanRead {
    bool found = false;
    QString message;
};

PlanRead ReadJobOne(const QTemporaryDir& dir, const QByteArray& lines) {
    QFile plan(dir.filePath("plan.jsonl"));
    if (!plan.open(QIODevice::WriteOnly) || plan.write(lines) != lines.size())
        return {false, "cannot write the plan"};
    plan.close();
    PlanRead read;
    PlannedJob job;
    read.found = ReadPlannedJob(plan.fileName(), 1, &job, &read.message);
    return read;
}

TEST(PlanFileTest, LinesThatAreNoJobsAreRefusedWithTheirNumberAndWhy) {
    // A real line cut short: its keys come in order, "id" after "arguments".
    const QByteArray whole = Job(1).JsonLine();
    const struct {
        QByteArray line;
        QString why;
    } cases[] = {
        {whole.left(40), "not valid JSON: "},
        {whole.left(whole.indexOf("\"source\"") + 12), "not valid JSON: "},
        {"{\"id\":1, truncated", "not valid JSON: "},
        {"{\"id\":1}", "not a job of a plan: these fields are missing or wrong: source, format, "
                       "output, arguments, settings"},
        {"{\"id\":1,\"source\":\"a\",\"format\":1,\"output\":\"o\",\"arguments\":[],"
         "\"settings\":[]}",
         "not a job of a plan: these fields are missing or wrong: arguments"},
        {"{\"id\":1,\"source\":\"a\",\"format\":1,\"output\":\"o\",\"arguments\":[\"m\",2],"
         "\"settings\":[]}",
         "not a job of a plan: these fields are missing or wrong: arguments"},
        {"{\"id\":1,\"source\":\"a\",\"format\":\"755\",\"output\":\"o\",\"arguments\":[\"m\"],"
         "\"settings\":[],\"dvd_title\":\"2\"}",
         "not a job of a plan: these fields are missing or wrong: format, dvd_title"},
        // Whose it is cannot be told: it may be the job sought.
        {"{\"source\":\"a\",\"format\":1,\"output\":\"o\",\"arguments\":[\"m\"],\"settings\":[]}",
         "not a job of a plan: these fields are missing or wrong: id"},
        {"[1, 2]", "not a job of a plan: these fields are missing or wrong: id, source, "},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const PlanRead read = ReadJobOne(dir, Job(2).JsonLine() + "\n" + c.line + "\n");
        EXPECT_FALSE(read.found) << c.line.constData();
        EXPECT_TRUE(read.message.startsWith(dir.filePath("plan.jsonl") + ":3: " + c.why))
            << read.message.toStdString();
    }
    // Another job's damaged line is none of this job's business.
    const QByteArray other = Job(2).JsonLine();
    EXPECT_TRUE(ReadJobOne(dir, other.left(other.indexOf("\"output\"")) + "\n" + whole).found);
}

TEST(PlanFileTest, ALineOverTheLimitIsRefusedUnreadAndUnshown) {
    QTemporaryDir dir;
    // Well-formed, and the job sought: only its length is wrong.
    PlannedJob job = Job(1);
    job.arguments.append(QString(PlannedJob::kLineLimit, u'x'));
    const QByteArray line = job.JsonLine();
    const PlanRead read = ReadJobOne(dir, Job(2).JsonLine() + line);
    EXPECT_FALSE(read.found);
    EXPECT_EQ(read.message,
              dir.filePath("plan.jsonl") + ":2: the line is longer than 1048576 bytes: no job is");
    QString message;
    EXPECT_FALSE(PlannedJob::FromJsonLine(line, &job, &message));
    EXPECT_FALSE(message.contains("xxx"));
    // Just under the limit, it is a job.
    job.arguments.last().chop(line.size() - PlannedJob::kLineLimit - 1);
    EXPECT_EQ(job.JsonLine().size(), PlannedJob::kLineLimit + 1); // with its line feed
    EXPECT_TRUE(ReadJobOne(dir, job.JsonLine()).found) << job.JsonLine().size();
}

TEST(PlanFileTest, OnlyTheProgramAndWhatEachRunMakesAfreshMayDiffer) {
    const QStringList planned = {"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c.mp4"};
    const struct {
        QStringList now;
        FreshArguments fresh;
        bool same;
    } cases[] = {
        {planned, {6}, true},
        {{"/b/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c_1.mp4"}, {6}, true},
        // A run may write into a work place of its own; the folder is checked
        // on the output it claims.
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/.work/c.mp4"}, {6}, true},
        {{"/a/mervane", "-i", "/tmp/staged.wav", "-crf", "26", "-y", "/o/c.mp4"}, {6, 2}, true},
        {{"/a/mervane", "-i", "/tmp/staged.wav", "-crf", "26", "-y", "/o/c.mp4"}, {6}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "20", "-y", "/o/c.mp4"}, {6}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c_1.mp4"}, {}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/d.mp4"}, {6}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-y", "/o/c.mkv"}, {6}, false},
        {{"/a/mervane", "-i", "/v/clip.mp4", "-crf", "26", "-an", "-y", "/o/c.mp4"}, {7}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlannedCommand(planned, c.now, c.fresh), c.same)
            << c.now.join(' ').toStdString();
}

TEST(PlanFileTest, TheOutputIsThePlannedOneOrItsNameNumberedOn) {
    const struct {
        QString planned;
        QString now;
        bool same;
    } cases[] = {
        {"/o/c.mp4", "/o/c.mp4", true},           {"/o/c.mp4", "/o/c_2.mp4", true},
        {"/o/c_001.jpg", "/o/c_1_001.jpg", true}, {"/o/c_12.jpg", "/o/c_12_3.jpg", true},
        {"/o/noext", "/o/noext_10", true},        {"/o/c.mp4", "/elsewhere/c.mp4", false},
        {"/o/c.mp4", "/o/sub/c.mp4", false},      {"/o/c.mp4", "/o/c_.mp4", false},
        {"/o/c.mp4", "/o/c_x.mp4", false},        {"/o/c.mp4", "/o/d.mp4", false},
        {"/o/c.mp4", "/o/c2.mp4", false},         {"/o/c_1.mp4", "/o/c.mp4", false},
        {"/o/c.mp4", "/o/c.mp4/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlannedOutput(c.planned, c.now), c.same)
            << c.planned.toStdString() << " " << c.now.toStdString();
}

} // namespace
