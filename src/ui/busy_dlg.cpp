/*
 * Lays out the progress box. The elided text sits in column 0 with the right-aligned percent
 * beside it, the textless bar spans both columns, and Cancel is centred below. A click on Cancel
 * emits CancelRequested, and that signal sets cancelled_. Each showing clears the flag again, so a
 * reused box starts uncancelled.
 */
#include "ui/busy_dlg.h"

#include "ui/controls/elided_label.h"
#include "ui/controls/numbered.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

CBusyDlg::CBusyDlg(QWidget* parent) : WorkWindow(parent) {
    Numbered(this, IDD);
    text_ = Numbered(new CElidedLabel(this), IDC_TEXT);
    percent_ = Numbered(new QLabel(this), IDC_PERCENT);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar_ = Numbered(new QProgressBar(this), IDC_PROGRESS);
    bar_->setTextVisible(false);
    auto* cancel = Numbered(new QPushButton(tr("Cancel"), this), IDC_CANCEL);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CBusyDlg::CancelRequested);
    // Bound to the signal rather than the button, so any emitter of CancelRequested marks the box
    // cancelled.
    connect(this, &CBusyDlg::CancelRequested, this, [this] { cancelled_ = true; });

    auto* grid = new QGridLayout(this);
    grid->addWidget(text_, 0, 0);
    grid->addWidget(percent_, 0, 1);
    grid->addWidget(bar_, 1, 0, 1, 2);
    grid->addWidget(cancel, 2, 0, 1, 2, Qt::AlignCenter);
    grid->setColumnStretch(0, 1);
    // The box stays wide enough for about 100 average characters.
    setMinimumWidth(fontMetrics().averageCharWidth() * 100);
}

void CBusyDlg::SetText(const QString& text) {
    text_->SetFullText(text);
}

void CBusyDlg::SetPercent(const QString& text) {
    percent_->setText(text);
}

void CBusyDlg::SetRange(int maximum) {
    bar_->setRange(0, maximum);
}

void CBusyDlg::SetPosition(int position) {
    bar_->setValue(position);
}

QString CBusyDlg::Text() const {
    return text_->FullText();
}

void CBusyDlg::showEvent(QShowEvent* event) {
    cancelled_ = false;
    WorkWindow::showEvent(event);
}
