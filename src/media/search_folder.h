#pragma once

#include "app/convert_settings.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// Whether a file found in a folder search or a drop is taken: every file while
// the filter is off, else those whose extension (after the last dot of the
// name, lower-cased) is in its list. A name without an extension is not taken.
bool PassesExtensionFilter(const QString& path, const ExtensionFilter& extensionFilter);

// The file rule of folder searches and drops: what the file found adds, or
// nothing. With the filter off every file is taken as it is (a shortcut too);
// with it on, a file that passes it, or else the target of a ".lnk" shortcut
// when that target passes (a shortcut to a shortcut is followed a few times).
std::optional<QString> ApplyFileRule(const QString& path, const ExtensionFilter& extensionFilter);

// What a search for sources finds.
struct FoundFiles {
    // The files to add, and the folders of the tree that cannot be read: adding
    // one reports it among the files that failed to load, with its reason.
    QStringList paths;
    // Files and folders whose names are not valid UTF-8, which no path of this
    // program can name, shown with those bytes escaped ("/clips/caf\xE9.mp4").
    // A file is here only when the extension filter would take it.
    QStringList unnamable;
    // The paths a folder search found, as against files named one by one.
    QSet<QString> searched;
};

// Appends the files of the folder's tree that the file rule takes: the folder's
// own files first, then each subfolder's tree in turn, each folder's names in
// natural order ("clip2" before "clip10"), a folder that cannot be read in
// the place of its files. Linked folders are entered, each real folder once,
// so a link back up the tree cannot loop.
void SearchFolder(FoundFiles& found, const QString& folder, const ExtensionFilter& extensionFilter);

// What a drop of these files and folders adds, in their order: a folder's
// search, or a file under the file rule.
FoundFiles CollectDroppedPaths(const QStringList& dropped, const ExtensionFilter& extensionFilter);
