#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Loads the first file of `name` whose language `locale` asks for (its
// languages in the order of preference) from `folder`.
void InstallTranslator(QCoreApplication& app, const QLocale& locale, const QString& name,
                       const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations(QCoreApplication& app, const QLocale& locale) {
    InstallTranslator(app, locale, QStringLiteral("qtbase"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    InstallTranslator(app, locale, QStringLiteral("quillmore"), QStringLiteral(":/i18n"));
}
