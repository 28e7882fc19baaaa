#include "ui/options/opt_sheet.h"

#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "media/source_list_model.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/controls/screen_place.h"
#include "ui/controls/wheel_guard.h"
#include "ui/options/opt_output_page.h"
#include "ui/options/opt_video_page.h"

#include <QKeySequence>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Room left on the screen around the sheet for the window manager's frame.
constexpr int kFrameAllowance = 48;

// The size the sheet first opened at: later openings take it again, whichever
// page and format they open on, so the sheet does not jump from one size to
// another.
QSize firstSize;

} // namespace

COptSheet::COptSheet(ConvertSettings& settings, FormatCatalog& catalog, SettingsStore& store,
                     platform::Shell& shell, const PictureSources& sources, QWidget* parent)
    : QDialog(parent) {
    GuardWheels();
    setWindowTitle(tr("Options"));
    setFont(MainSkin::Face(11));

    tabs_ = new QTabBar(this);
    stack_ = new QStackedWidget(this);
    pages_ = {new COptOutputPage(settings, store, shell, stack_),
              new COptVideoPage(settings, catalog, sources, stack_)};
    const QString titles[] = {tr("General"), tr("Video && Audio")};
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        tabs_->addTab(titles[i]);
        stack_->addWidget(pages_[i]);
    }
    opened_.assign(pages_.size(), false);
    connect(tabs_, &QTabBar::currentChanged, this, &COptSheet::OnTabChosen);

    // The keys a tabbed dialog answers to, for a tab strip of its own.
    for (const auto& [keys, step] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) %
                                   tabs_->count());
        });
    }

    buttons_ = MakeOkCancelButtons(this, &COptSheet::OnOk);

    // A screen too low for the pages scrolls them: the buttons stay in sight.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(stack_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons_);
    layout->setSpacing(0);
}

QSize COptSheet::sizeHint() const {
    // The pages whole: the scroll area that holds them would offer less.
    QSize whole = stack_->sizeHint().grownBy(contentsMargins() + layout()->contentsMargins());
    whole.rheight() += tabs_->sizeHint().height() + buttons_->sizeHint().height();
    whole.setWidth(
        std::max({whole.width(), tabs_->sizeHint().width(), buttons_->sizeHint().width()}));
    return whole;
}

void COptSheet::FitToScreen() {
    const QScreen* shown = screen();
    if (!shown)
        return;
    // What the window manager's frame and panels leave.
    const QSize room = shown->availableSize() - QSize(kFrameAllowance, kFrameAllowance);
    if (!firstSize.isValid()) {
        firstSize = sizeHint();
        if (firstSize.height() > room.height()) // the pages scroll: room for the bar
            firstSize.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    resize(firstSize.boundedTo(room));
    // Centred on its owner it may reach past an edge; its frame is not known
    // yet, so the allowance stands for it.
    const QMargins frame(kFrameAllowance / 2, kFrameAllowance / 2, kFrameAllowance / 2,
                         kFrameAllowance / 2);
    const QRect placed = PlaceOnScreen(geometry().marginsAdded(frame), shown->availableGeometry());
    move(placed.marginsRemoved(frame).topLeft());
}

// A page is opened when it is first shown, so a page never shown keeps the
// values it was given and touches no history.
void COptSheet::showEvent(QShowEvent* event) {
    const bool first = std::find(opened_.begin(), opened_.end(), true) == opened_.end();
    if (first)
        ShowPage(stack_->currentIndex());
    QDialog::showEvent(event);
    if (first)
        FitToScreen();
}

void COptSheet::SetActivePage(int index) {
    if (index < 0 || index >= int(pages_.size()))
        index = 0;
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(index);
    if (isVisible())
        ShowPage(index);
    else
        stack_->setCurrentIndex(index);
}

int COptSheet::ActivePage() const {
    return stack_->currentIndex();
}

void COptSheet::ShowPage(int index) {
    if (!opened_[index]) {
        opened_[index] = true;
        pages_[index]->Open();
    }
    stack_->setCurrentIndex(index);
}

void COptSheet::OnTabChosen(int index) {
    const int current = stack_->currentIndex();
    if (index == current)
        return;
    if (!pages_[current]->Leave()) {
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(current);
        return;
    }
    ShowPage(index);
}

void COptSheet::OnOk() {
    if (!pages_[stack_->currentIndex()]->Leave())
        return;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (opened_[i])
            pages_[i]->Apply();
    }
    accept();
}

bool RunOptionsSheet(QWidget* parent, ConvertSettings& settings, FormatCatalog& catalog,
                     SourceListModel& sources, SettingsStore& store, platform::Shell& shell,
                     int chosenRow) {
    ConvertSettings edited = settings;
    FormatCatalog editedCatalog;
    editedCatalog.CopyParametersFrom(catalog);

    COptSheet sheet(edited, editedCatalog, store, shell, {&sources, chosenRow}, parent);
    sheet.SetActivePage(settings.OptStartPageIndex);
    const bool ok = sheet.exec() == QDialog::Accepted;
    settings.OptStartPageIndex = sheet.ActivePage();
    if (!ok)
        return false;

    const int requestedStream = settings.RequestAudioIndex;
    edited.OptStartPageIndex = settings.OptStartPageIndex;
    settings = edited;
    settings.RebuildExtensionFilter();
    catalog.CopyParametersFrom(editedCatalog);
    if (settings.RequestAudioIndex != requestedStream)
        sources.ApplyRequestedAudioStream(settings.RequestAudioIndex);
    store.SaveSettings(kSettingsOptions, settings, catalog);
    return true;
}
