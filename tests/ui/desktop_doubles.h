#pragma once

#include "platform/shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>

// The desktop's edge: whether it opens something is the test's choice, and
// what was asked of it is kept.
class RecordingShell final : public platform::Shell {
public:
    // It opens, refuses at once, or takes the target and then finds nothing
    // to open it with, as xdg-open does.
    enum class Answer { Opens, Refuses, RefusesLater };
    explicit RecordingShell(bool opens = true) : answer_(opens ? Answer::Opens : Answer::Refuses) {}
    explicit RecordingShell(Answer answer) : answer_(answer) {}
    bool Open(const QString& target) override {
        opened.append(target);
        return Reply(target);
    }
    // A desktop without a file manager on the bus opens the folder instead.
    bool ShowInFileManager(const QString& path) override {
        shown.append(path);
        return Reply(QFileInfo(path).absolutePath());
    }
    QStringList opened;
    QStringList shown;

private:
    bool Reply(const QString& target) {
        const RefusalHandler told = RefusalListener();
        if (answer_ == Answer::RefusesLater && told)
            told(target);
        return answer_ != Answer::Refuses;
    }

    Answer answer_;
};

// Runs action and answers the message boxes it opens with their default
// button; returns their texts, one line each.
inline QStringList MessagesOf(const std::function<void()>& action) {
    QStringList shown;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.append(box->text());
            box->done(QMessageBox::Ok);
        }
    });
    answer.start();
    action();
    return shown;
}
