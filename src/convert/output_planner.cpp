/*
 * Plans each output's folder and name before its run starts, and claims the name by creating and
 * holding the run's work place. Plan picks the base name and the collision policy, then tries
 * PlanInFolder in the configured folder and, once, in the Documents folder. PlanInFolder builds
 * the folder chain, settles leftovers, applies the policy through ResolveCollision and
 * FirstFreeNumberedName, and hands the name to Claim. The sets of names handed out, held names and
 * batch sources are keyed without regard to case, so later plans in the batch step around them.
 * Place and Discard end a claim and let its work place go.
 */
#include "convert/output_planner.h"

#include "convert/picture_names.h"
#include "convert/run_outcome.h"
#include "platform/file_system.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QString TargetIsSourceMessage() {
    return QCoreApplication::translate("OutputPlanner",
                                       "Target file name is same as original file that can't be "
                                       "overwritten. Please output files to a custom folder.");
}

namespace {

// A fresh name for an intermediate file; it is renamed on a collision all the same.
QString RandomBaseName() {
    // Only the file name of a fresh temporary path is kept as the base name; the folder comes from
    // the plan.
    return QFileInfo(platform::TemporaryFileName()).fileName();
}

QString CreateFolderFailure(const QString& folder) {
    return QCoreApplication::translate("OutputPlanner", "Failed to create folder \"%1\"")
        .arg(folder);
}

// "dir/clip" and ".mp4" of "dir/clip.mp4"; a name without an extension has none.
std::pair<QString, QString> StemAndExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot at or before the last slash belongs to a folder: "a.b/clip" has no extension, and
    // "clip" (both indexes -1) is all stem.
    if (dot <= path.lastIndexOf(u'/'))
        return {path, QString()};
    return {path.left(dot), path.mid(dot)};
}

} // namespace

QString TargetExistsAndSkipped() {
    return QCoreApplication::translate("OutputPlanner", "Target exists and skipped");
}

bool OutputPlanner::MakeFolder(const QString& folder) const {
    // A dry run creates nothing and fails only on an empty folder name.
    return dryRun_ ? !folder.isEmpty() : platform::MakeFolderChain(folder, true);
}

bool OutputPlanner::Plan(const QString& namingSource, const QString& extension, bool convertToOne,
                         const FileOnDisk& fileOnDisk, OutputClaim* claim, QString* message) {
    // With no slash, lastIndexOf gives -1, so mid(0) keeps the whole name.
    const QString fileName = namingSource.mid(namingSource.lastIndexOf(u'/') + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    Choices choices;
    if (convertToOne) {
        // Intermediates ignore the person's policy and folder options: they are always renamed on
        // a collision and use neither a per-source folder nor a tree.
        choices = {RandomBaseName(), IfTargetExists::Rename, false, false, fileOnDisk};
    } else {
        // Only the last extension is dropped: "clip.part.mp4" gives "clip.part". The source tree
        // is recreated only when folders are created and the folder is Specified.
        choices = {dot < 0 ? fileName : fileName.left(dot), settings_.TargetExistsOpt,
                   settings_.CreateFolderForEachSource,
                   settings_.CreateDirs && settings_.DestOutputFolderOpt == OutputFolder::Specified,
                   fileOnDisk};
        // Such names are given after the run: an earlier sequence holds them now.
        choices.timeNames = fileOnDisk && settings_.PictureNames == PictureNaming::Times;
    }
    *claim = OutputClaim();

    OutputFolder mode = settings_.DestOutputFolderOpt;
    QString folder = settings_.DestSpecifiedFolder;
    QString fallbackBecause; // set once the Documents folder is tried
    // The loop makes at most two passes. Once fallbackBecause is set, the next FailedMayFallBack
    // returns false.
    for (;;) {
        switch (PlanInFolder(namingSource, extension, choices, mode, folder, claim, message)) {
        case Attempt::Planned:
            claim->documentsBecause = fallbackBecause;
            return true;
        case Attempt::Failed:
            return false;
        case Attempt::FailedMayFallBack:
            break;
        }
        QString documents;
        if (!fallbackBecause.isEmpty() || !settings_.OutputFiles2MyDocuments ||
            !platform::GetDocumentsFolder(&documents)) {
            return false;
        }
        // The first folder's failure is kept so the claim can report why the output went to
        // Documents.
        fallbackBecause = *message;
        mode = OutputFolder::Specified;
        folder = documents;
    }
}

// "stem_N.ext" with the lowest N the policy may take: Overwrite keeps only this
// batch's own outputs and sources, any other file left on disk is replaced;
// every other policy keeps files on disk too. Numbers found taken before are not
// tried again, so many outputs of one name are numbered in linear time.
QString OutputPlanner::FirstFreeNumberedName(const QString& stem, const QString& dotExtension,
                                             const Choices& choices) {
    // Counters are kept per policy because Overwrite and the other policies count different names
    // as taken.
    const std::pair key(int(choices.policy), NameKey(stem + dotExtension));
    // The search resumes where the last one for this name stopped. After clip_1 and clip_2 are
    // handed out, it starts at 2, which IsPlanned rejects, and returns clip_3.
    int n = nextNumbers_.value(key, 1);
    for (;; ++n) {
        // Joined, not formatted: a name may hold "%1".
        const QString path = stem + u'_' + QString::number(n) + dotExtension;
        const bool taken = choices.policy == IfTargetExists::Overwrite
                               ? IsPlanned(path) || IsBatchSource(path)
                               : TakenOnDisk(choices, path) || IsPlanned(path);
        if (!taken) {
            nextNumbers_.insert(key, n);
            return path;
        }
    }
}

OutputPlanner::Attempt OutputPlanner::PlanInFolder(const QString& namingSource,
                                                   const QString& extension, const Choices& choices,
                                                   OutputFolder mode, const QString& folder,
                                                   OutputClaim* claim, QString* message) {
    QString dir;
    if (mode != OutputFolder::Specified) {
        // Any mode other than Specified writes beside the source, in namingSource's folder
        // including its trailing slash.
        dir = namingSource.left(namingSource.lastIndexOf(u'/') + 1);
    } else {
        if (!MakeFolder(folder)) {
            *message = CreateFolderFailure(folder);
            claim->refusal = JobEndCause::OutputUnusable;
            return Attempt::FailedMayFallBack;
        }
        dir = folder.endsWith(u'/') ? folder : folder + u'/';
        if (choices.tree) {
            // The source's own folder path, recreated below the chosen folder.
            QString sourceFolder = namingSource.left(namingSource.lastIndexOf(u'/') + 1);
            // Doubled slashes collapse and a leading slash is dropped, so "/data//in/clip.mp4"
            // under "out/" gives "out/data/in/".
            while (sourceFolder.contains(QStringLiteral("//")))
                sourceFolder.replace(QStringLiteral("//"), QStringLiteral("/"));
            dir += sourceFolder.startsWith(u'/') ? sourceFolder.mid(1) : sourceFolder;
            if (!MakeFolder(dir)) {
                *message = CreateFolderFailure(dir);
                claim->refusal = JobEndCause::OutputUnusable;
                return Attempt::FailedMayFallBack;
            }
        }
    }
    if (choices.perSourceFolder) {
        // The per-source folder is named after the base name, so "clip.mp4" ends up as
        // "dir/clip/clip.ext".
        dir += choices.baseName + u'/';
        // A failure shows as the file that cannot be created below.
        MakeFolder(dir);
    }

    const QString stem = dir + choices.baseName;
    const QString dotExtension = u'.' + extension;
    QString path = stem + dotExtension;
    // This runs before the collision check, once per folder in each batch. chopped(1) strips the
    // trailing slash that dir carries.
    if (!dryRun_)
        claim->leftovers = SettleLeftovers(dir.chopped(1));
    if (!ResolveCollision(namingSource, stem, dotExtension, choices, &path, claim, message))
        return Attempt::Failed;
    return Claim(stem, dotExtension, choices, path, claim, message);
}

QString OutputPlanner::SettleLeftovers(const QString& folder) {
    const QString key = platform::PathKey(folder);
    if (settledFolders_.contains(key))
        return {};
    settledFolders_.insert(key);
    return RecoverWorkPlaces(folder);
}

bool OutputPlanner::ResolveCollision(const QString& namingSource, const QString& stem,
                                     const QString& dotExtension, const Choices& choices,
                                     QString* path, OutputClaim* claim, QString* message) {
    // A name free both on disk and in the batch is used as it is.
    if (!TakenOnDisk(choices, *path) && !IsPlanned(*path))
        return true;
    switch (choices.policy) {
    case IfTargetExists::Skip:
        *message = TargetExistsAndSkipped();
        claim->outputExists = true;
        claim->refusal = JobEndCause::OutputTaken;
        return false;
    case IfTargetExists::Overwrite:
        // Overwriting the job's own source is refused before any numbering is tried.
        if (platform::IsSameFile(*path, namingSource)) {
            *message = TargetIsSourceMessage();
            claim->refusal = JobEndCause::TargetIsSource;
            return false;
        }
        // A folder is never an earlier output.
        if (IsPlanned(*path) || IsBatchSource(*path) || QFileInfo(choices.OnDisk(*path)).isDir())
            *path = FirstFreeNumberedName(stem, dotExtension, choices);
        // Otherwise the file on disk keeps the name, and the output will replace it.
        return true;
    // Every policy other than Skip and Overwrite numbers past the taken name.
    default:
        *path = FirstFreeNumberedName(stem, dotExtension, choices);
        return true;
    }
}

bool OutputPlanner::ClaimJoinedTarget(const QString& path, IfTargetExists policy,
                                      OutputClaim* claim, QString* message) {
    const auto [stem, dotExtension] = StemAndExtension(path);
    // The joined target is a single plain file, with no per-source folder, no tree and no picture
    // sequence.
    const Choices choices{QString(), policy, false, false, {}};
    QString chosen = path;
    *claim = OutputClaim();
    if (!dryRun_)
        claim->leftovers = SettleLeftovers(QFileInfo(path).absolutePath());
    // The name may be numbered by the policy before Claim reserves it; only a Planned result
    // counts as success.
    return ResolveCollision(QString(), stem, dotExtension, choices, &chosen, claim, message) &&
           Claim(stem, dotExtension, choices, chosen, claim, message) == Attempt::Planned;
}

Placement OutputPlanner::Place(const QString& workPlace, const QStringList& written,
                               const QString& plannedPath, const QStringList& replaceable,
                               bool beside) {
    // IsPlanned is passed to PlaceOutput so that placing does not land on a name this batch handed
    // out.
    const Placement placement =
        PlaceOutput(workPlace, written, plannedPath, replaceable, beside,
                    [this](const QString& name) { return IsPlanned(name); });
    // Every placed name counts as handed out, so later plans number past it.
    for (const QString& name : placement.placed)
        plannedOutputs_.insert(NameKey(name));
    Discard(workPlace);
    return placement;
}

void OutputPlanner::Discard(const QString& workPlace) {
    const auto held = holds_.find(workPlace);
    if (held == holds_.end())
        return; // none of this planner's
    // Removed while still held: no other process takes it for a killed run's.
    RemoveWorkPlace(workPlace);
    holds_.erase(held);
}

OutputPlanner::Attempt OutputPlanner::Claim(const QString& stem, const QString& dotExtension,
                                            const Choices& choices, QString path,
                                            OutputClaim* claim, QString* message) {
    constexpr qsizetype kLongestFileName = 255; // bytes, on every file system in use
    for (;;) {
        const QString onDisk = choices.OnDisk(path);
        // The limit applies to the encoded bytes of the last path element, so multi-byte
        // characters each count for more than one.
        if (QFile::encodeName(QFileInfo(onDisk).fileName()).size() > kLongestFileName) {
            // No other folder takes a name the file system refuses.
            *message = QCoreApplication::translate(
                           "OutputPlanner", "Failed to create file: the output name is longer "
                                            "than the file system allows (%1 bytes)")
                           .arg(QFile::encodeName(QFileInfo(onDisk).fileName()).size());
            claim->refusal = JobEndCause::OutputUnusable;
            return Attempt::Failed;
        }
        const QString workPlace = WorkPlaceOf(path);
        platform::FolderHold hold;
        // A dry run treats every claim as made; otherwise, creating the held work place is what
        // reserves the name.
        const platform::ClaimResult result =
            dryRun_ ? platform::ClaimResult::Claimed : platform::MakeHeldFolder(workPlace, &hold);
        if (result == platform::ClaimResult::Claimed) {
            claim->path = path;
            if (!dryRun_) {
                claim->workPlace = workPlace;
                holds_[workPlace] = std::move(hold);
            }
            plannedOutputs_.insert(NameKey(path));
            return Attempt::Planned;
        }
        // Taken means another process got the work place first. Under Skip that refuses the job
        // instead of numbering on.
        if (result == platform::ClaimResult::Taken && choices.policy == IfTargetExists::Skip) {
            *message = TargetExistsAndSkipped();
            claim->refusal = JobEndCause::OutputTaken;
            return Attempt::Failed;
        }
        // Any other result is a failure to create the work place, which Plan may retry in the
        // Documents folder.
        if (result != platform::ClaimResult::Taken) {
            *message = QCoreApplication::translate("OutputPlanner", "Failed to create file \"%1\"")
                           .arg(onDisk);
            claim->refusal = JobEndCause::OutputUnusable;
            return Attempt::FailedMayFallBack;
        }
        // Another process took the name since it was looked at: number on.
        path = FirstFreeNumberedName(stem, dotExtension, choices);
    }
}

QStringList OutputPlanner::EarlierPictures(const Choices& choices, const QString& path) {
    QStringList pictures = SequencePicturesOnDisk(choices.OnDisk(path));
    // Time-named pictures are looked up by the planned path itself rather than by the sequence's
    // first picture.
    if (choices.timeNames)
        pictures += TimeNamedPicturesOnDisk(path);
    return pictures;
}

bool OutputPlanner::TakenOnDisk(const Choices& choices, const QString& path) {
    return platform::NameTaken(choices.OnDisk(path)) || platform::NameTaken(WorkPlaceOf(path)) ||
           (choices.PictureSequence() && !EarlierPictures(choices, path).isEmpty());
}
