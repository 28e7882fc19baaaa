// Started in German, every text a person reads on the windows is German: a text
// that stays as it was in English was left out of the translation, or never
// went through it.
#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "app/translations.h"
#include "desktop_doubles.h"
#include "ui/about_dlg.h"
#include "ui/busy_dlg.h"
#include "ui/custom_format_dlg.h"
#include "ui/main_dlg.h"
#include "ui/options/opt_sheet.h"
#include "ui/progress_dlg.h"
#include "ui/shutdown_dlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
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
    "Quillmore", "quillmore.org",  "OK", "Status", "Normal",    "Auto",
    "A.Freq.",   "Video && Audio", "%",  "Hz",     "&Threads:", "Threads:",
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

} // namespace
