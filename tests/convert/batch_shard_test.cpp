// Sharing a batch out among workers: pure calls on names, nothing on disk.
#include "convert/batch_shard.h"

#include "support/qstring_printer.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(BatchShardTest, ParsesKOfNAndRefusesEverythingElse) {
    const struct {
        QString text;
        bool ok;
        int index;
        int count;
    } cases[] = {
        {"1/1", true, 1, 1},  {"3/4", true, 3, 4},    {"4/4", true, 4, 4},   {"0/4", false, 0, 0},
        {"5/4", false, 0, 0}, {"1/0", false, 0, 0},   {"-1/4", false, 0, 0}, {"1/-4", false, 0, 0},
        {"2", false, 0, 0},   {"1/2/3", false, 0, 0}, {"a/4", false, 0, 0},  {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        BatchShard shard;
        QString message;
        EXPECT_EQ(BatchShard::Parse(c.text, &shard, &message), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(shard.index, c.index);
            EXPECT_EQ(shard.count, c.count);
            EXPECT_EQ(shard.Text(), c.text);
        } else {
            EXPECT_EQ(message, "--shard takes K/N with 1 <= K <= N, not \"" + c.text + "\"");
        }
    }
}

// The share is a promise between machines and versions: a seeded or
// platform-dependent hash would send one source to two workers and another to
// none. The expected shares are SHA-1 figures computed apart from this program.
TEST(BatchShardTest, SharesAreTheSameOnEveryMachine) {
    const struct {
        QString key;
        int of2, of3, of4, of7;
    } cases[] = {
        {"clips/a.mp4", 1, 3, 3, 6},
        {"clips/2024/b.mp4", 2, 3, 2, 3},
        {"/data/x.avi", 1, 2, 1, 1},
        {QString::fromUtf8("caf\xc3\xa9.mp4"), 1, 2, 1, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BatchShard::ShareOf(c.key, 1), 1) << c.key.toStdString();
        EXPECT_EQ(BatchShard::ShareOf(c.key, 2), c.of2) << c.key.toStdString();
        EXPECT_EQ(BatchShard::ShareOf(c.key, 3), c.of3) << c.key.toStdString();
        EXPECT_EQ(BatchShard::ShareOf(c.key, 4), c.of4) << c.key.toStdString();
        EXPECT_EQ(BatchShard::ShareOf(c.key, 7), c.of7) << c.key.toStdString();
    }
}

TEST(BatchShardTest, EverySourceFallsInExactlyOneShareAndTheSharesAreEven) {
    QStringList keys;
    for (int i = 0; i < 4000; ++i)
        keys.append(QStringLiteral("archive/%1/clip_%2.mp4").arg(i % 37).arg(i));
    for (const int count : {1, 2, 4, 7}) {
        std::map<int, int> perShare;
        for (const QString& key : keys) {
            int takers = 0;
            for (int index = 1; index <= count; ++index)
                takers += BatchShard{index, count}.Takes(key) ? 1 : 0;
            EXPECT_EQ(takers, 1) << key.toStdString();
            ++perShare[BatchShard::ShareOf(key, count)];
        }
        ASSERT_EQ(perShare.size(), size_t(count));
        // A digest spreads them: no share far from its part of the batch.
        for (const auto& [share, size] : perShare)
            EXPECT_NEAR(size, keys.size() / count, keys.size() / count / 5)
                << share << "/" << count;
    }
}

TEST(BatchShardTest, KeysFollowTheArgumentAsGivenNotTheFolderItStandsIn) {
    const QString here = QDir::currentPath();
    const struct {
        QString argument;
        QString found;
        QString key;
    } cases[] = {
        {"a.mp4", "a.mp4", "a.mp4"},
        {"./a.mp4", "./a.mp4", "a.mp4"},
        {"/data/a.mp4", "/data/a.mp4", "/data/a.mp4"},
        {"clips", here + "/clips/a.mp4", "clips/a.mp4"},
        {"./clips/", here + "/clips/2024/b.mp4", "clips/2024/b.mp4"},
        {"clips//x/..", here + "/clips/b.mp4", "clips/b.mp4"},
        {"/data/clips/", "/data/clips/sub/c.mkv", "/data/clips/sub/c.mkv"},
        {".", here + "/c.mkv", "./c.mkv"},
        // A shortcut's target elsewhere goes with the argument that found it.
        {"/data/clips", "/elsewhere/d.mp4", "/data/clips"},
        // A name starting like the folder is not below it.
        {"/data/clips", "/data/clips2/e.mp4", "/data/clips"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShardKey(c.argument, c.found), c.key)
            << c.argument.toStdString() << " " << c.found.toStdString();
}

} // namespace
