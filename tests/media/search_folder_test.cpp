#include "media/search_folder.h"

#include "support/qstring_printer.h"
#include "support/shell_link.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

ExtensionFilter Only(const QStringList& extensions) {
    return {true, extensions};
}

TEST(SearchFolderTest, TakesTheTreeFolderByFolderInNaturalOrderThroughTheFilter) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    for (const QString name : {"clip10.mp4", "clip2.avi", "Clip3.mp4", "c.mkv", "noext",
                               "sub/d.mp4", "sub/deep/e.avi", "sub/deep/f.txt"}) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(WriteFile(elsewhere.filePath("g.mp4"), {}));
    // A linked folder is searched; a link back up the tree is not searched again.
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath("sub/linked")));
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("sub/loop")));

    const auto relative = [&](const QStringList& paths) {
        QStringList names;
        for (const QString& path : paths)
            names.append(QDir(dir.path()).relativeFilePath(path));
        return names;
    };
    FoundFiles filtered;
    SearchFolder(filtered, dir.path(), Only({"mp4", "avi"}));
    // The folder's own files first, then each subfolder's, deeper ones after.
    EXPECT_EQ(relative(filtered.paths),
              (QStringList{"clip2.avi", "Clip3.mp4", "clip10.mp4", "sub/d.mp4", "sub/deep/e.avi",
                           "sub/linked/g.mp4"}));

    FoundFiles all;
    SearchFolder(all, dir.path(), {});
    EXPECT_EQ(all.paths.size(), 9);
    EXPECT_TRUE(relative(all.paths).contains("noext"));
    EXPECT_TRUE(all.unnamable.isEmpty());

    // A filter of separators alone names no extension: it takes nothing.
    ConvertSettings settings;
    settings.EnableExtFilter = true;
    settings.FilterExts = ",,";
    settings.RebuildExtensionFilter();
    FoundFiles none;
    SearchFolder(none, dir.path(), settings.extensionFilter);
    EXPECT_TRUE(none.paths.isEmpty()) << none.paths.join(' ').toStdString();

    EXPECT_FALSE(PassesExtensionFilter("/x/noext", Only({"mp4"})));
    EXPECT_FALSE(PassesExtensionFilter("/x.mp4/clip", Only({"mp4"}))); // the name's own extension
    EXPECT_TRUE(PassesExtensionFilter("/x/clip.Mp4", Only({"mp4"})));
}

TEST(SearchFolderTest, TheFilterFollowsShortcutsToFilesItTakes) {
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    for (const QString name : {"a.MP4", "b.avi", "c.mkv"})
        ASSERT_TRUE(WriteFile(dir.filePath(name), {}));
    ASSERT_TRUE(WriteFile(elsewhere.filePath("e.avi"), {}));
    ASSERT_TRUE(WriteFile(elsewhere.filePath("f.mkv"), {}));
    ASSERT_TRUE(WriteFile(dir.filePath("d.lnk"), ShellLink{elsewhere.filePath("e.avi")}.Bytes()));
    // A shortcut to a shortcut to e.avi; one to a file the filter refuses; two
    // shortcuts pointing at each other; a damaged one.
    ASSERT_TRUE(WriteFile(dir.filePath("g.LNK"), ShellLink{dir.filePath("d.lnk")}.Bytes()));
    ASSERT_TRUE(WriteFile(dir.filePath("h.lnk"), ShellLink{elsewhere.filePath("f.mkv")}.Bytes()));
    ASSERT_TRUE(WriteFile(dir.filePath("i.lnk"), ShellLink{dir.filePath("j.lnk")}.Bytes()));
    ASSERT_TRUE(WriteFile(dir.filePath("j.lnk"), ShellLink{dir.filePath("i.lnk")}.Bytes()));
    ASSERT_TRUE(
        WriteFile(dir.filePath("k.lnk"), ShellLink{dir.filePath("b.avi")}.Bytes().first(90)));

    FoundFiles filtered;
    SearchFolder(filtered, dir.path(), Only({"mp4", "avi"}));
    QStringList expected{dir.filePath("a.MP4"), dir.filePath("b.avi"), elsewhere.filePath("e.avi"),
                         elsewhere.filePath("e.avi")};
    filtered.paths.sort();
    expected.sort();
    EXPECT_EQ(filtered.paths, expected);

    // With the filter off every file is taken as it is, shortcuts too.
    FoundFiles all;
    SearchFolder(all, dir.path(), {});
    EXPECT_EQ(all.paths.size(), 9);
    EXPECT_TRUE(all.paths.contains(dir.filePath("d.lnk")));

    // A drop: the folder's files first, then the file under the same rule.
    const FoundFiles dropped =
        CollectDroppedPaths({elsewhere.path(), dir.filePath("d.lnk")}, Only({"avi"}));
    EXPECT_EQ(dropped.paths,
              (QStringList{elsewhere.filePath("e.avi"), elsewhere.filePath("e.avi")}));
}

// Names that are not valid UTF-8 cannot be named by the program, yet are never
// dropped without a word: the ones the search would take are told, escaped.
TEST(SearchFolderTest, NamesThatAreNotUtf8AreToldEscaped) {
    QTemporaryDir dir;
    const std::string root = QFile::encodeName(dir.path()).toStdString();
    for (const char* name : {"/caf\xE9.mp4", "/half\xE2\x82.avi", "/notes\xFF.txt", "/ok.mp4"})
        std::ofstream(root + name).put('x');
    std::filesystem::create_directory(root + "/sub\xC0");
    std::ofstream(root + "/sub\xC0/inside.mp4").put('x');
    // Characters beyond ASCII that are valid UTF-8 are names like any other.
    ASSERT_TRUE(WriteFile(dir.filePath(QString::fromUtf8("caf\xC3\xA9.mp4")), {}));

    FoundFiles found;
    SearchFolder(found, dir.path(), Only({"mp4", "avi"}));
    found.paths.sort();
    EXPECT_EQ(found.paths, (QStringList{dir.filePath(QString::fromUtf8("caf\xC3\xA9.mp4")),
                                        dir.filePath("ok.mp4")}));
    found.unnamable.sort();
    EXPECT_EQ(found.unnamable,
              (QStringList{dir.filePath("caf\\xE9.mp4"), dir.filePath("half\\xE2\\x82.avi"),
                           dir.filePath("sub\\xC0")}));
    std::filesystem::remove_all(root); // names the temporary folder cannot list
}

} // namespace
