/*
 * Puts Qt's file and folder dialogs behind the FileDialogs interface; SystemFileDialogs hands out
 * one function-local static instance that lives until the program exits.
 */
#include "ui/file_dialogs.h"

#include <QFileDialog>

namespace {

class QtFileDialogs final : public FileDialogs {
public:
    QStringList ChooseFiles(QWidget* owner, const QStringList& filters,
                            const QString& folder) override {
        // Each filter is rewritten for Qt's pattern syntax, then all are joined with ";;", the
        // separator Qt's dialogs expect between filters.
        QStringList patterns;
        for (const QString& filter : filters)
            patterns.append(ForThisSystem(filter));
        return QFileDialog::getOpenFileNames(owner, QString(), folder,
                                             patterns.join(QStringLiteral(";;")));
    }

    QString BrowseForFolder(QWidget* owner, const QString& title, const QString& folder) override {
        return QFileDialog::getExistingDirectory(owner, title, folder);
    }

    QString ChooseFile(QWidget* owner, Use use, const QString& title, const QString& filter,
                       const QString& path) override {
        return use == Use::Read ? QFileDialog::getOpenFileName(owner, title, path, filter)
                                : QFileDialog::getSaveFileName(owner, title, path, filter);
    }

private:
    // Qt reads a filter's patterns from its parentheses, with blanks between
    // them. "*.*" is every file on Windows; here a name need not hold a dot.
    static QString ForThisSystem(QString filter) {
        // Example: "Media (*.avi;*.mp4)" becomes "Media (*.avi *.mp4)", and "All files (*.*)"
        // becomes "All files (*)", because the three characters before the closing parenthesis are
        // replaced by one star.
        filter.replace(u';', u' ');
        if (filter.endsWith(QLatin1String("(*.*)")))
            filter.replace(filter.size() - 4, 3, QStringLiteral("*"));
        return filter;
    }
};

} // namespace

FileDialogs& SystemFileDialogs() {
    static QtFileDialogs dialogs;
    return dialogs;
}
