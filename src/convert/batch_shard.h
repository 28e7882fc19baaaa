#pragma once

#include <QString>

// One of N shares of a batch, so that N machines (or N workers of a scheduler)
// each convert their own part of the same batch. A source's share depends on
// nothing but its shard key, never on the other sources, their order, the
// folder a worker started in or where the files are mounted: every worker given
// the same arguments and the same files takes each source exactly once between
// them, even when one of them lists a folder in another order or sees a file
// the others miss.
struct BatchShard {
    int index = 1; // 1 to count
    int count = 1;

    // "K/N" with 1 <= K <= N; *message says what is wrong otherwise.
    static bool Parse(const QString& text, BatchShard* shard, QString* message);

    QString Text() const { return QStringLiteral("%1/%2").arg(index).arg(count); }
    // The share (1 to count) of the source with this key: the first 64 bits of
    // the SHA-1 of the key's UTF-8 bytes, big-endian, modulo count, plus one. A
    // digest rather than positions in a listing, so that no worker needs the
    // others' view of the folders.
    static int ShareOf(const QString& key, int count);
    bool Takes(const QString& key) const { return ShareOf(key, count) == index; }
};

// What names a source across machines: the command-line argument that brought
// it, as given and with "." and ".." steps and doubled or trailing slashes
// cleaned away, followed by its path below that argument when a folder search
// found it ("clips/2024/a.mp4" for "clips/" or "./clips"). An absolute argument
// stays absolute, so machines sharing a batch give the same arguments, relative
// ones from the same place in the shared tree.
QString ShardKey(const QString& argument, const QString& found);
