/*
 * Keeps the rows of the source list in a vector, each owning its SourceItem together with its
 * optional key, its column texts, its job and a copy flag. The path map holds a raw pointer to
 * each keyed row's item, so every step that adds, replaces or drops an item updates the map in the
 * same call. Texts are written once when a row is appended; only the audio columns are rewritten
 * later, when the chosen stream changes, and the Status cell is read from the job. Releasing a row
 * that is not a copy deletes its staged file, including in the destructor.
 */
#include "media/source_list_model.h"

#include "media/column_texts.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <utility>

namespace {

// Indexed by the Column enum, so its order must match it; the texts are only marked here and are
// translated each time headerData asks.
const char* const kHeadings[SourceListModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("SourceListModel", "File"),
    QT_TRANSLATE_NOOP("SourceListModel", "Duration"),
    QT_TRANSLATE_NOOP("SourceListModel", "Width"),
    QT_TRANSLATE_NOOP("SourceListModel", "Height"),
    QT_TRANSLATE_NOOP("SourceListModel", "V.Frame"),
    QT_TRANSLATE_NOOP("SourceListModel", "V.BitRate"),
    QT_TRANSLATE_NOOP("SourceListModel", "A.Freq."),
    QT_TRANSLATE_NOOP("SourceListModel", "A.BitRate"),
    QT_TRANSLATE_NOOP("SourceListModel", "A.Ch."),
    QT_TRANSLATE_NOOP("SourceListModel", "Status")};

// A copy row points at its parent's staged file; only the parent's row may
// delete it.
void DeleteStagedFile(const SourceItem& item) {
    // Nothing is removed unless the source needs staging and a staged name is set.
    if (item.needsStaging && !item.stagedFile.isEmpty())
        QFile::remove(item.stagedFile);
}

// Zero or a negative value leaves the cell empty instead of showing "0".
QString PositiveNumber(int value) {
    return value > 0 ? QString::number(value) : QString();
}

QString BitRateText(int kbps) {
    return QCoreApplication::translate("SourceListModel", "%1 kbps").arg(kbps);
}

} // namespace

// Releasing each row here deletes the staged files of rows that are not copies, just as removing
// them one by one would.
SourceListModel::~SourceListModel() {
    for (Row& row : rows_)
        ReleaseSource(row, paths_);
}

// A flat table: any valid parent, which would be a cell, has no rows below it.
int SourceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SourceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Display text comes from CellText, so Status shows the job's text. Only the frame rate and Status
// columns have tooltips, while the job state is given for every column.
QVariant SourceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !IsRow(index.row()))
        return {};
    const Row& row = rows_[index.row()];
    if (role == Qt::DisplayRole)
        return CellText(index.row(), index.column());
    if (role == SortValueRole)
        return SortValue(*row.item, index.column());
    if (role == Qt::ToolTipRole && index.column() == ColumnFrameRate)
        return PictureCountText(*row.item);
    if (role == Qt::ToolTipRole && index.column() == ColumnStatus) {
        const QString tip = StatusToolTip(row.job);
        return tip.isEmpty() ? QVariant() : tip;
    }
    if (role == RowStateRole)
        return static_cast<int>(row.job.state);
    return {};
}

// Widened to 64 bits before scaling, so a large bit rate cannot overflow an int: 128 kbps sorts as
// 128000. Without a valid chosen stream the audio columns sort as 0, and text columns get a null
// value.
QVariant SourceListModel::SortValue(const SourceItem& item, int column) {
    const int chosen = item.chosenAudioStream;
    const bool hasChosen = chosen >= 0 && chosen < item.AudioStreamCount();
    switch (column) {
    case ColumnDuration:
        return qint64{item.duration} * 1000;
    case ColumnWidth:
        return item.width;
    case ColumnHeight:
        return item.height;
    case ColumnFrameRate:
        return std::max(item.frameRate, 0.0);
    case ColumnVideoBitRate:
        return qint64{item.videoBitRate} * 1000;
    case ColumnAudioFrequency:
        return hasChosen ? qint64{item.audioSampleRates[chosen]} : 0;
    case ColumnAudioBitRate:
        return hasChosen ? qint64{item.audioBitRates[chosen]} * 1000 : 0;
    default:
        return {};
    }
}

// Rows can be selected but not edited, and an out-of-range index gets no flags.
Qt::ItemFlags SourceListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || !IsRow(index.row()))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool SourceListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                               const QModelIndex& destinationParent, int destinationChild) {
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0 ||
        sourceRow + count > rowCount() || destinationChild < 0 || destinationChild > rowCount())
        return false;
    // Onto itself: nothing moves, and Qt refuses to announce it.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false;
    // Announced before anything moves, so views can carry their selections along; the map's
    // pointers stay valid because only the Row values move.
    if (!beginMoveRows(sourceParent, sourceRow, sourceRow + count - 1, destinationParent,
                       destinationChild))
        return false;
    const auto first = rows_.begin() + sourceRow;
    const auto last = first + count;
    // destinationChild counts positions before the move. With A B C D, moving row 3 to 1 rotates
    // [1,4) into A D B C; moving row 0 to 3 rotates [0,3) into B C A D.
    if (destinationChild < sourceRow)
        std::rotate(rows_.begin() + destinationChild, first, last);
    else
        std::rotate(first, last, rows_.begin() + destinationChild);
    endMoveRows();
    return true;
}

QVariant SourceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= ColumnCount)
        return {};
    return QCoreApplication::translate("SourceListModel", kHeadings[section]);
}

void SourceListModel::InsertRow(int position, std::unique_ptr<SourceItem> item,
                                const QString& fileText, const QString& key) {
    Row row{std::move(item), key, {}};
    row.texts[ColumnFile] = fileText;
    InsertRowWithTexts(position, std::move(row));
}

// With no key the row never enters the map, and its copy flag stops any release from deleting the
// shared staged file.
void SourceListModel::InsertCopyRow(int position, std::unique_ptr<SourceItem> item,
                                    const QString& fileText) {
    Row row{std::move(item), QString(), {}};
    row.texts[ColumnFile] = fileText;
    row.copy = true;
    InsertRowWithTexts(position, std::move(row));
}

int SourceListModel::AppendRow(std::unique_ptr<SourceItem> item, const QString& fileText,
                               const QString& key) {
    const int position = rowCount();
    InsertRow(position, std::move(item), fileText, key);
    return position;
}

// The asserts run in debug builds only, so callers must keep the position in range and the key
// unused. The map stores the item's raw pointer, which stays valid while the unique_ptr is moved
// into the vector.
void SourceListModel::InsertRowWithTexts(int position, Row row) {
    Q_ASSERT(row.item);
    Q_ASSERT(position >= 0 && position <= rowCount());
    Q_ASSERT(row.key.isEmpty() || !paths_.Contains(row.key));
    beginInsertRows(QModelIndex(), position, position);
    if (!row.key.isEmpty())
        paths_.Insert(row.key, row.item.get());
    rows_.insert(rows_.begin() + position, std::move(row));
    endInsertRows();
}

// Static and given the map explicitly, so the destructor, RemoveRow and RemoveAllRows share one
// release path.
void SourceListModel::ReleaseSource(Row& row, SourcePathMap& paths) {
    if (!row.key.isEmpty())
        paths.Remove(row.key);
    if (!row.copy)
        DeleteStagedFile(*row.item);
}

void SourceListModel::RemoveRow(int row) {
    if (!IsRow(row))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Released before erasing, while the item the map points at still exists.
    ReleaseSource(rows_[row], paths_);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

// Clearing the flag and the name makes the next conversion stage the source again; a copy row only
// forgets the name.
void SourceListModel::ReleaseStagedFile(int row) {
    if (!IsRow(row))
        return;
    SourceItem& item = *rows_[row].item;
    if (!rows_[row].copy)
        DeleteStagedFile(item);
    item.staged = false;
    item.stagedFile.clear();
}

void SourceListModel::RemoveAllRows() {
    // A reset instead of per-row removals; the map is cleared after the rows so nothing is left
    // pointing at destroyed items.
    beginResetModel();
    for (Row& row : rows_)
        ReleaseSource(row, paths_);
    rows_.clear();
    paths_.Clear();
    endResetModel();
}

SourceItem* SourceListModel::Item(int row) const {
    return IsRow(row) ? rows_[row].item.get() : nullptr;
}

// The map is re-pointed before the move assignment destroys the old item. A null item is ignored,
// and the texts are not rewritten.
void SourceListModel::SetItem(int row, std::unique_ptr<SourceItem> item) {
    if (!IsRow(row) || !item)
        return;
    if (!rows_[row].key.isEmpty())
        paths_.Insert(rows_[row].key, item.get());
    rows_[row].item = std::move(item);
}

QString SourceListModel::CellText(int row, int column) const {
    if (!IsRow(row) || column < 0 || column >= ColumnCount)
        return {};
    return column == ColumnStatus ? rows_[row].job.status : rows_[row].texts[column];
}

const RowJob& SourceListModel::Job(int row) const {
    // A static empty job lets a reference be returned even for a row that does not exist.
    static const RowJob kNone;
    return IsRow(row) ? rows_[row].job : kNone;
}

void SourceListModel::SetJob(int row, RowJob job) {
    // An unchanged job emits nothing. Otherwise the whole row is reported, because the state role
    // is given in every column.
    if (!IsRow(row) || rows_[row].job == job)
        return;
    rows_[row].job = std::move(job);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1),
                     {Qt::DisplayRole, Qt::ToolTipRole, RowStateRole});
}

// A job that wrote many pictures names its first and last one beside its
// status, which tells only how many there are.
QString SourceListModel::StatusToolTip(const RowJob& job) {
    // With zero or one file there is no tooltip; data() turns the empty text into no value. Three
    // pictures give "status\nFrom a.png to c.png".
    if (job.outputFiles.size() < 2)
        return QString();
    const auto name = [](const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); };
    return tr("%1\nFrom %2 to %3")
        .arg(job.status, name(job.outputFiles.first()), name(job.outputFiles.last()));
}

int SourceListModel::AppendSourceRow(std::unique_ptr<SourceItem> item, int requestAudioIndex,
                                     const QString& key) {
    const int streams = item->AudioStreamCount();
    item->chosenAudioStream = RequestedAudioStream(*item, requestAudioIndex);

    Texts texts;
    // The name after the last '/', e.g. "clip.mkv (3 audios)" when the source has three audio
    // streams.
    texts[ColumnFile] = item->path.mid(item->path.lastIndexOf('/') + 1);
    if (streams > 1)
        texts[ColumnFile] +=
            QCoreApplication::translate("SourceListModel", " (%1 audios)").arg(streams);
    if (item->LengthMilliseconds() > 0)
        texts[ColumnDuration] = DurationText(item->LengthMilliseconds());
    texts[ColumnWidth] = PositiveNumber(item->width);
    texts[ColumnHeight] = PositiveNumber(item->height);
    if (item->frameRate > 0)
        texts[ColumnFrameRate] = QLocale().toString(item->frameRate, 'f', 2);
    if (item->videoBitRate > 0)
        texts[ColumnVideoBitRate] = BitRateText(item->videoBitRate);
    WriteAudioTexts(*item, texts);

    const int position = rowCount();
    InsertRowWithTexts(position, Row{std::move(item), key, std::move(texts)});
    return position;
}

void SourceListModel::RefreshAudioColumns(int row) {
    const SourceItem* item = Item(row);
    if (!item)
        return;
    WriteAudioTexts(*item, rows_[row].texts);
    emit dataChanged(index(row, ColumnAudioFrequency), index(row, ColumnAudioChannels),
                     {Qt::DisplayRole});
}

// The setting counts from 1, and values below 2 mean the first stream. With 4 streams, 3 picks
// index 2; with 2 streams, 3 is out of range and falls back to 0.
int SourceListModel::RequestedAudioStream(const SourceItem& item, int requestAudioIndex) {
    return requestAudioIndex < 2 || requestAudioIndex > item.AudioStreamCount()
               ? 0
               : requestAudioIndex - 1;
}

void SourceListModel::ApplyRequestedAudioStream(int requestAudioIndex) {
    // Only rows whose stream changes are rewritten, each with its own dataChanged.
    for (int row = 0; row < rowCount(); ++row) {
        SourceItem& item = *rows_[row].item;
        const int stream = RequestedAudioStream(item, requestAudioIndex);
        if (stream == item.chosenAudioStream)
            continue;
        item.chosenAudioStream = stream;
        RefreshAudioColumns(row);
    }
}

void SourceListModel::WriteAudioTexts(const SourceItem& item, Texts& texts) {
    // Cleared first, so a row whose chosen stream is out of range shows no leftover text from an
    // earlier stream.
    texts[ColumnAudioFrequency].clear();
    texts[ColumnAudioBitRate].clear();
    texts[ColumnAudioChannels].clear();
    const int streams = item.AudioStreamCount();
    const int chosen = item.chosenAudioStream;
    if (chosen < 0 || chosen >= streams)
        return;
    if (item.audioSampleRates[chosen] != 0)
        texts[ColumnAudioFrequency] = QCoreApplication::translate("SourceListModel", "%1 Hz")
                                          .arg(item.audioSampleRates[chosen]);
    // The stream count is appended even when the rate is unknown, giving "48000 Hz*2", or just
    // "*2" with no rate.
    if (streams > 1)
        texts[ColumnAudioFrequency] += QStringLiteral("*%1").arg(streams);
    if (item.audioBitRates[chosen] != 0)
        texts[ColumnAudioBitRate] = BitRateText(item.audioBitRates[chosen]);
    if (item.audioChannels[chosen] != 0)
        texts[ColumnAudioChannels] = ChannelLayoutName(item.audioChannels[chosen]);
}
