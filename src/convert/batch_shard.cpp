/*
 * Reads the --shard option and places each source in a share by a digest of its key, a key being
 * built from the command-line argument and the path a search found under it.
 */
#include "convert/batch_shard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QStringList>

bool BatchShard::Parse(const QString& text, BatchShard* shard, QString* message) {
    const QStringList parts = text.split(u'/');
    bool indexOk = false;
    bool countOk = false;
    // Anything but exactly two parts fails, as "3" or "1/2/3" do, and so do "0/2" and "3/2".
    const int index = parts.size() == 2 ? parts[0].toInt(&indexOk) : 0;
    const int count = parts.size() == 2 ? parts[1].toInt(&countOk) : 0;
    if (!indexOk || !countOk || count < 1 || index < 1 || index > count) {
        *message = QCoreApplication::translate("BatchShard",
                                               "--shard takes K/N with 1 <= K <= N, not \"%1\"")
                       .arg(text);
        return false;
    }
    *shard = {index, count};
    return true;
}

int BatchShard::ShareOf(const QString& key, int count) {
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = value << 8 | static_cast<quint8>(digest[i]);
    // The remainder runs from 0 to count - 1, so with count 1 every key falls in share 1.
    return static_cast<int>(value % static_cast<quint64>(count)) + 1;
}

QString ShardKey(const QString& argument, const QString& found) {
    const QString given = QDir::cleanPath(argument);
    const QString folder = QDir(argument).absolutePath() + u'/';
    // With argument "clips/" resolving to /w/clips/ and found /w/clips/2024/a.mp4, the key is
    // "clips/2024/a.mp4"; a file given by itself keeps the cleaned argument.
    if (found != argument && found.startsWith(folder))
        return given + u'/' + found.mid(folder.size());
    return given;
}
