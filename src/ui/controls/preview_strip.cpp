/*
 * Lays out up to eight picture labels, each with a time label under it, in rows of four above a
 * note. Show stops any earlier search and runs DecodePreview on a QtConcurrent worker with its own
 * copies of the inputs. Each frame the worker hands over comes back through the watcher on the GUI
 * thread, where Place fills the next free label, counted by shown_. On finished the note is
 * settled and Done is emitted. Stop detaches a running search before the strip is reset or
 * destroyed.
 */
#include "ui/controls/preview_strip.h"

#include "convert/run_outcome.h"
#include "media/picture_preview.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPromise>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>

// What the worker hands over: a picture, or why there are no more.
struct FoundPreview {
    PreviewPicture picture;
    QString failure;
};

CPreviewStrip::CPreviewStrip(QWidget* parent) : QWidget(parent) {
    auto* strip = new QVBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < kMostPictures; ++i) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picture%1").arg(i));
        // The labels start at the box of a default source and are sized again for each source
        // shown.
        picture->setFixedSize(BoxOf(SourceMedia()));
        picture->setAlignment(Qt::AlignCenter);
        auto* time = new QLabel(this);
        time->setObjectName(QStringLiteral("time%1").arg(i));
        time->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont small = time->font();
        // The time is four fifths of the label's font, in whichever unit that font was set in, and
        // never below one pixel.
        if (small.pixelSize() > 0)
            small.setPixelSize(std::max(1, small.pixelSize() * 4 / 5));
        else
            small.setPointSizeF(small.pointSizeF() * 0.8);
        time->setFont(small);
        // Each picture takes an even row and its time the row under it; for example, picture 5
        // goes to row 2, column 1, and its time to row 3.
        const int row = i / kPicturesPerRow * 2;
        grid->addWidget(picture, row, i % kPicturesPerRow);
        grid->addWidget(time, row + 1, i % kPicturesPerRow);
        pictures_.push_back(picture);
        times_.push_back(time);
    }
    // The empty column after the last one takes the spare width, keeping the pictures to the left.
    grid->setColumnStretch(kPicturesPerRow, 1);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    strip->addLayout(grid);
    strip->addWidget(note_);
}

CPreviewStrip::~CPreviewStrip() {
    Stop();
}

void CPreviewStrip::Stop() {
    if (!watcher_)
        return;
    // The worker holds copies of all it reads: it ends on its own, soon.
    watcher_->disconnect(this);
    watcher_->cancel();
    // The watcher is deleted later rather than now, and clearing the pointer makes a second Stop
    // do nothing.
    watcher_->deleteLater();
    watcher_ = nullptr;
}

void CPreviewStrip::ShowText(const QString& text) {
    Stop();
    shown_ = 0;
    for (int i = 0; i < kMostPictures; ++i) {
        pictures_[i]->clear();
        times_[i]->clear();
    }
    note_->setText(text);
}

// The room of one picture of the source, in its shape, kept while the pictures
// come so the page does not jump; 16:9 where the shape is unknown.
QSize CPreviewStrip::BoxOf(const SourceMedia& source) {
    // The display aspect comes first, then width over height. For example, a 4:3 source gives 160
    // x 120 and a 9:16 one gives 90 x 160.
    const double aspect = source.displayAspect > 0 ? source.displayAspect
                          : source.width > 0 && source.height > 0
                              ? double(source.width) / source.height
                              : 16.0 / 9.0;
    return aspect >= 1.0 ? QSize(kPictureSide, int(std::lround(kPictureSide / aspect)))
                         : QSize(int(std::lround(kPictureSide * aspect)), kPictureSide);
}

void CPreviewStrip::Show(const SourceMedia& source, const JobRequest& request,
                         const ConvertSettings& settings) {
    ShowText(tr("Finding the pictures..."));
    for (QLabel* picture : pictures_)
        picture->setFixedSize(BoxOf(source));
    // Decoded at the screen's pixels, so a picture is as sharp at 200 %.
    const int side = int(std::lround(kPictureSide * devicePixelRatioF()));
    watcher_ = new QFutureWatcher<FoundPreview>(this);
    connect(watcher_, &QFutureWatcherBase::resultReadyAt, this,
            [this](int index) { Place(watcher_->resultAt(index)); });
    connect(watcher_, &QFutureWatcherBase::finished, this, [this] {
        // The note still reads as Show left it only when no failure has replaced it; in that case
        // it now says whether any picture came.
        if (note_->text() == tr("Finding the pictures..."))
            note_->setText(shown_ == 0 ? tr("The choice keeps no frame of this source.")
                                       : QString());
        emit Done();
    });
    watcher_->setFuture(
        QtConcurrent::run([source, request, settings, side](QPromise<FoundPreview>& promise) {
            QString failure;
            // DecodePreview is given the promise's cancel state to check and a callback that turns
            // each picture into a result; a failure adds one result carrying only its text.
            const bool decoded = DecodePreview(
                source, request, settings, kMostPictures, side,
                [&promise] { return promise.isCanceled(); },
                [&promise](PreviewPicture picture) {
                    promise.addResult(FoundPreview{std::move(picture), {}});
                },
                &failure);
            if (!decoded)
                promise.addResult(FoundPreview{{}, failure});
        }));
}

void CPreviewStrip::Place(const FoundPreview& found) {
    if (!found.failure.isEmpty()) {
        note_->setText(tr("No preview: %1").arg(found.failure));
        return;
    }
    // Results beyond the number of labels are dropped.
    if (shown_ >= kMostPictures)
        return;
    const PreviewPicture& picture = found.picture;
    // The bytes are read as rows of width times three: one byte each of red, green and blue per
    // pixel.
    const QImage image(reinterpret_cast<const uchar*>(picture.rgb.constData()), picture.width,
                       picture.height, picture.width * 3, QImage::Format_RGB888);
    // The image borrows the bytes: the pixmap takes its own copy.
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(image).scaled(
        pictures_[shown_]->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    pictures_[shown_]->setPixmap(pixmap);
    times_[shown_]->setText(PositionText(picture.milliseconds));
    ++shown_;
}
