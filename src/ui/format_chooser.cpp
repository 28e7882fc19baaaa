/*
 * Fills a colour combo box with the output choices and keeps the stored choice in step with it.
 * Index 0 is a command entry that asks for the custom group editor, the custom groups follow from
 * index 1 in list order, then every catalog format. The combo holds raw pointers: commandEntry_ is
 * a member, the formats stay with the catalog, and the group entries are owned by groupEntries_.
 * Activating an entry stores its id in the settings, while the command entry only emits
 * CustomizeRequested so the owner can rebuild or reselect.
 */
#include "ui/format_chooser.h"

#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "convert/custom_group_entry.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/main_skin.h"

namespace {

// Entry colours, given as the red, green and blue of the chooser's palette.
const QColor kEntryBackground(255, 255, 255);
const QColor kCommandColor(0xCC, 0x00, 0xCC);
const QColor kGroupColor(0x88, 0x00, 0x88);
constexpr int kDroppedWidth = 270;

} // namespace

FormatChooser::FormatChooser(CColorCombo& combo, FormatCatalog& catalog,
                             const std::vector<CustomFormat>& groups, ConvertSettings& settings,
                             QObject* parent)
    : QObject(parent), combo_(combo), catalog_(catalog), groups_(groups), settings_(settings) {
    // Only the id is set, because OnActivated tells the command entry apart by its id alone.
    commandEntry_.id = kCommandEntryId;
    connect(&combo_, &QComboBox::activated, this, &FormatChooser::OnActivated);
}

FormatChooser::~FormatChooser() = default;

void FormatChooser::Fill() {
    combo_.clear();
    const int command =
        combo_.AddEntry(tr("Customize Output Formats"), kCommandColor, kEntryBackground);
    combo_.SetFormat(command, &commandEntry_);
    InsertGroupEntries();

    for (const auto& format : catalog_.formats()) {
        const int entry = combo_.AddEntry(
            format->ChooserText(), MainSkin::CategoryColor(format->category), kEntryBackground);
        combo_.SetFormat(entry, format.get());
        if (!format->unavailableBecause.isEmpty())
            combo_.SetUnavailable(entry, format->unavailableBecause);
    }
    combo_.SetDroppedWidth(kDroppedWidth);
    SelectStoredFormat();
}

void FormatChooser::InsertGroupEntries() {
    groupEntries_.clear();
    for (int position = 0; position < static_cast<int>(groups_.size()); ++position) {
        auto entry = std::make_unique<OutputFormat>(CustomGroupEntry(groups_[position], position));
        // Inserting at 1 + position puts the groups straight after the command entry and before
        // any formats already there, which RebuildGroupEntries relies on when the formats stay in
        // place.
        const int index = combo_.InsertEntry(1 + position, tr(" to %1").arg(entry->displayName),
                                             kGroupColor, kEntryBackground);
        combo_.SetFormat(index, entry.get());
        groupEntries_.push_back(std::move(entry));
    }
}

void FormatChooser::RebuildGroupEntries() {
    // Walks backwards so each deletion leaves the indexes still to visit unchanged; the combo's
    // pointers to group entries are gone before InsertGroupEntries frees the entries they point
    // to.
    for (int index = combo_.count() - 1; index >= 0; --index) {
        const OutputFormat* entry = combo_.Format(index);
        if (entry && entry->category == FormatCategory::CustomGroup)
            combo_.DeleteEntry(index);
    }
    InsertGroupEntries();
    SelectStoredFormat();
}

int FormatChooser::FindEntry(int id) const {
    for (int index = 0; index < combo_.count(); ++index) {
        const OutputFormat* entry = combo_.Format(index);
        if (entry && entry->id == id)
            return index;
    }
    return -1;
}

void FormatChooser::SelectStoredFormat() {
    const int index = FindEntry(settings_.SelectedFormat);
    // Index 0 is the command entry, so a stored id that is missing or names it falls back to index
    // 1, the first group or format, and OnActivated then stores that entry's id.
    if (index > 0) {
        combo_.setCurrentIndex(index);
        return;
    }
    combo_.setCurrentIndex(1);
    OnActivated(combo_.currentIndex());
}

OutputFormat* FormatChooser::Selected() const {
    return combo_.Format(combo_.currentIndex());
}

void FormatChooser::OnActivated(int index) {
    const OutputFormat* entry = combo_.Format(index);
    if (index < 0 || !entry) {
        settings_.SelectedFormat = kNoChoiceFormatId;
        return;
    }
    if (entry->id != kCommandEntryId) {
        settings_.SelectedFormat = entry->id;
        return;
    }
    emit CustomizeRequested();
}
