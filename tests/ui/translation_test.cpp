// Started in German, every text a person reads on the windows is German: a text
// that stays as it was in English was left out of the translation, or never
// went through it.
#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "app/translations.h"
#include "desktop_doubles.h"
#include "dialog_helpers.h"
#include "support/qstring_printer.h"
#include "ui/about_dlg.h"
#include "ui/busy_dlg.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/sort_list.h"
#include "ui/custom_format_dlg.h"
#include "ui/main_dlg.h"
#include "ui/options/opt_sheet.h"
#include "ui/progress_dlg.h"
#include "ui/shutdown_dlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using Texts = std::map<QString, QString>;

// What every window shows the same in both languages: names, units and words
// German shares with English.
const QSet<QString> kSameInGerman = {
    "Quillmore", "quillmore.org",  "OK", "Status", "Normal", "Auto",
    "A.Freq.",   "Video && Audio", "%",  "Hz",
};

// Words to translate; web and mail addresses are none.
bool HasWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    static const QRegularExpression address(QStringLiteral("^(https?://|mailto:)"));
    return word.match(text).hasMatch() && !address.match(text).hasMatch();
}

// The texts of widget and its children, each keyed by where it stands, so the
// same window built in two languages can be laid side by side.
void CollectTexts(const QWidget* widget, const QString& key, Texts& texts) {
    const auto put = [&](const QString& what, const QString& text) {
        if (!text.isEmpty())
            texts[key + what] = text;
    };
    if (widget->isWindow())
        put(QStringLiteral(":title"), widget->windowTitle());
    put(QStringLiteral(":tip"), widget->toolTip());
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        put(QStringLiteral(":text"), label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        put(QStringLiteral(":text"), button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        put(QStringLiteral(":title"), group->title());
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            put(QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            put(QStringLiteral(":item%1").arg(i), combo->itemText(i));
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            put(QStringLiteral(":heading%1").arg(column),
                view->model()->headerData(column, Qt::Horizontal).toString());
    }
    int index = 0;
    for (const QObject* child : widget->children()) {
        if (const auto* childWidget = qobject_cast<const QWidget*>(child))
            CollectTexts(
                childWidget,
                key + QStringLiteral("/%1#%2").arg(child->metaObject()->className()).arg(index++),
                texts);
    }
}

class TranslationTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // The texts of every window of the program, built anew in the language
    // the translators installed now give.
    Texts WindowTexts() {
        Texts texts;
        const auto take = [&](const QString& name, std::unique_ptr<QWidget> window) {
            CollectTexts(window.get(), name, texts);
        };
        auto mainWindow = std::make_unique<CMainDlg>(shell_);
        auto source = std::make_unique<SourceItem>();
        source->path = QStringLiteral("/clips/a.mp4");
        source->duration = 2000;
        source->width = 320;
        source->videoBitRate = 400;
        mainWindow->model().AppendSourceRow(std::move(source), 1, QStringLiteral("a"));
        take(QStringLiteral("main"), std::move(mainWindow));

        auto sheet = std::make_unique<COptSheet>(settings_, catalog_, store_, shell_);
        for (int page = COptSheet::PageCount - 1; page >= 0; --page)
            sheet->SetActivePage(page);
        take(QStringLiteral("options"), std::move(sheet));
        take(QStringLiteral("about"), std::make_unique<CAboutDlg>(shell_));
        take(QStringLiteral("progress"),
             std::make_unique<CProgressDlg>(CProgressDlg::Setup{}, shell_));
        take(QStringLiteral("custom"),
             std::make_unique<CCustomFormatDlg>(catalog_, std::vector<CustomFormat>{}));
        take(QStringLiteral("shutdown"), std::make_unique<CShutdownDlg>());
        take(QStringLiteral("busy"), std::make_unique<CBusyDlg>());
        return texts;
    }

    RecordingShell shell_;
    ConvertSettings settings_;
    FormatCatalog catalog_;
    SettingsStore store_;
};

TEST_F(TranslationTest, InGermanNoWindowShowsAnEnglishText) {
    const Texts english = WindowTexts();
    InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Austria));
    const Texts german = WindowTexts();

    ASSERT_EQ(english.size(), german.size()) << "the windows hold other controls in German";
    QStringList untranslated;
    for (const auto& [key, text] : english) {
        const auto found = german.find(key);
        if (found != german.end() && found->second == text && HasWords(text) &&
            !kSameInGerman.contains(text))
            untranslated.append(key + QStringLiteral(" = ") + text);
    }
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(u'\n').toStdString();
}

// German words are longer: every label, button, list and number field of the
// Options pages gets the room its German text needs, at the usual size and
// with text twice as large (200 %), and so does every text of the main window:
// its buttons at their own size, the list's headings and numbers whole.
TEST_F(TranslationTest, InGermanEveryTextFitsItsControl) {
    InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany));
    const struct {
        int page;
        int format;
    } views[] = {
        {COptSheet::GeneralPage, 710},
        {COptSheet::VideoAudioPage, 710}, // pictures
        {COptSheet::VideoAudioPage, 40},  // a video with sound
    };
    for (const int scale : {1, 2}) {
        for (const auto& view : views) {
            settings_.SelectedFormat = view.format;
            COptSheet sheet(settings_, catalog_, store_, shell_);
            sheet.setFont(MainSkin::Face(11 * scale));
            sheet.SetActivePage(view.page);
            sheet.show();
            QCoreApplication::sendPostedEvents();
            sheet.resize(sheet.sizeHint());
            EXPECT_EQ(CutOffControls(&sheet), QStringList())
                << "page " << view.page << ", format " << view.format << ", " << scale * 100
                << " %";
        }
    }

    CMainDlg window(shell_);
    auto source = std::make_unique<SourceItem>();
    source->path = QStringLiteral("/clips/a.mp4");
    source->duration = 5400;
    source->width = 1920;
    source->height = 1080;
    source->frameRate = 29.97;
    source->videoBitRate = 12669;
    window.model().AppendSourceRow(std::move(source), 1, QStringLiteral("a"));
    window.show();
    QStringList cut;
    for (const CSkinButton* button : window.findChildren<CSkinButton*>()) {
        QString text = button->text();
        text.remove(u'&');
        // The button's margin of three pixels each side.
        const int needed = QFontMetrics(button->font()).horizontalAdvance(text);
        if (needed > button->width() - 6)
            cut << QStringLiteral("%1: %2 > %3").arg(text).arg(needed).arg(button->width() - 6);
    }
    const CSortList& list = window.list();
    for (int column = SourceListModel::ColumnDuration; column < SourceListModel::ColumnStatus;
         ++column) {
        const int room = list.header()->sectionSize(column) - 8; // the cell's margins
        for (const QString& text : {window.model().headerData(column, Qt::Horizontal).toString(),
                                    window.model().CellText(0, column)}) {
            if (const int needed = list.fontMetrics().horizontalAdvance(text); needed > room)
                cut << QStringLiteral("%1: %2 > %3").arg(text).arg(needed).arg(room);
        }
    }
    EXPECT_EQ(cut, QStringList());
}

} // namespace
