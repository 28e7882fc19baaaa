// The help of quillmore-cli as a terminal shows it, in English and in German.
#include "app/translations.h"
#include "cli/cli_usage.h"
#include "support/qstring_printer.h"

#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The whole help and each command's, every line within a terminal's 80
// columns.
QStringList HelpTexts() {
    QStringList texts{CliHelpText()};
    for (const CliCommand& command : CliCommands())
        texts.append(CommandHelpText(command));
    return texts;
}

void ExpectFits(const QStringList& texts) {
    for (const QString& text : texts) {
        for (const QString& line : text.split('\n'))
            EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

// The German help names an option's value as its text does, in the synopsis
// as well; both languages fit the terminal. (German is installed last: it
// stays for the rest of the process.)
TEST(CliUsageTest, TheHelpFitsEightyColumnsAndNamesValuesInItsLanguage) {
    const QStringList english = HelpTexts();
    ExpectFits(english);
    EXPECT_TRUE(english.first().contains("[--to-one FILE] [--set NAME=VALUE]..."));

    InstallTranslations(*QCoreApplication::instance(), QLocale(QLocale::German, QLocale::Germany));
    const QStringList german = HelpTexts();
    ExpectFits(german);
    const QString& whole = german.first();
    EXPECT_TRUE(whole.startsWith("Aufruf:\n")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("[--to-one DATEI] [--set NAME=WERT]...")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("run [--plan DATEI] [--job NUMMER]")) << whole.toStdString();
    for (const char* english : {"FILE", "VALUE", "PATH", "ACTION"})
        EXPECT_FALSE(whole.contains(english)) << english;
}

} // namespace
