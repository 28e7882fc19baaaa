#pragma once

#include <QLocale>

class QCoreApplication;

// Puts Quillmore's own texts and Qt's texts of the standard dialogs (buttons of
// message boxes, the file dialog) into the language of `locale`, when a
// translation into it exists; otherwise the texts stay English. The
// translators become children of `app`.
void InstallTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());
