/*
 * Turns a ConversionController's signals into text for a terminal, a file or a pipe. Follow picks
 * the signals to connect by the Display mode fixed at construction. Job changes, phase texts and
 * batch status all go through ShowLine, which puts the current percent and time left in front of
 * the text. On a live line, ShowLine rewrites one line in place and sets lineOpen_. EndLine closes
 * that line before a message, an echoed command or the end of a batch, so other output starts on a
 * fresh line. Status goes to standard error; dry-run commands go to standard output.
 */
#include "cli/cli_front_end.h"

#include "convert/conversion_controller.h"
#include "convert/time_left.h"
#include "media/source_list_model.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

// Paths and names as a terminal may show them: a control character (an escape
// sequence, a tab or line feed that would break the columns) is written as an
// escape instead.
QString Printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Everything from the space upward passes through, except DEL (0x7f) and the C1 control
        // range 0x80 to 0x9f.
        if (code >= 0x20 && code != 0x7f && (code < 0x80 || code > 0x9f)) {
            shown += c;
            continue;
        }
        switch (code) {
        case u'\t':
            shown += QStringLiteral("\\t");
            break;
        case u'\n':
            shown += QStringLiteral("\\n");
            break;
        case u'\r':
            shown += QStringLiteral("\\r");
            break;
        default:
            // Every code that reaches here is at most 0x9f, so it always gives exactly two hex
            // digits: ESC gives \x1b, 0x07 is padded with '0' to \x07, and 0x9b gives \x9b.
            shown += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

CliFrontEnd::CliFrontEnd(SourceListModel& model, Display display, QObject* parent)
    : QObject(parent), model_(model), display_(display), out_(stdout), err_(stderr) {}

void CliFrontEnd::Follow(const ConversionController& controller) {
    // This is connected before the Display checks, so --verbose echoes commands even with Nothing
    // or CommandsOnly; it reads tellCommands_ now, so SetTellCommands must come before Follow.
    if (tellCommands_) {
        // A planned job's run starts next; its command is the one --dry-run prints.
        connect(&controller, &ConversionController::JobPlanned, this,
                [this](const ConversionJob&, const CommandLine& command) {
                    // The live line is closed first, so the command does not get appended to the
                    // half-written status line.
                    EndLine();
                    err_ << command.shellText() << '\n';
                    err_.flush();
                });
    }
    if (display_ == Display::Nothing)
        return;
    // A dry run writes its commands to standard output and returns before any progress signal is
    // connected.
    if (display_ == Display::CommandsOnly) {
        connect(&controller, &ConversionController::JobPlanned, this,
                [this](const ConversionJob&, const CommandLine& command) {
                    out_ << command.shellText() << '\n';
                    out_.flush();
                });
        return;
    }
    connect(&controller, &ConversionController::JobChanged, this, &CliFrontEnd::OnJobChanged);
    connect(&controller, &ConversionController::OverallProgressChanged, this,
            &CliFrontEnd::OnOverallProgress);
    // Batch and phase texts and the time left show only on the live line; plain lines get job
    // lines alone.
    if (display_ == Display::LiveLine) {
        connect(&controller, &ConversionController::BatchStarted, this,
                [this](const BatchStart& start) { ShowLine(start.statusText); });
        connect(&controller, &ConversionController::PhaseStarted, this,
                [this](const QString& text) {
                    // A new phase clears both figures, so ShowLine prints 0% and no time until the
                    // next overall progress arrives.
                    percent_.clear();
                    timeLeft_.clear();
                    ShowLine(text);
                });
        connect(&controller, &ConversionController::ProgressStatusChanged, this,
                &CliFrontEnd::ShowLine);
        connect(&controller, &ConversionController::TimeLeftChanged, this,
                [this](qint64 leftMs) { timeLeft_ = TimeLeftText(leftMs); });
    }
    connect(&controller, &ConversionController::BatchEnded, this, &CliFrontEnd::EndLine);
}

void CliFrontEnd::ShowMessage(const QString& text, Icon) {
    // The flag is never reset, so MessageShown reports any message during this object's life.
    messageShown_ = true;
    EndLine();
    err_ << "Quillmore: " << text.trimmed() << '\n';
    err_.flush();
    emit MessageWritten(text.trimmed());
}

bool CliFrontEnd::ChooseJoinedTarget(const QString&, QString* path) {
    // With no --to-one path this returns false; otherwise the path is made absolute against the
    // current directory.
    if (joinedTarget_.isEmpty())
        return false;
    *path = QFileInfo(joinedTarget_).absoluteFilePath();
    return true;
}

void CliFrontEnd::OnOverallProgress(qint64 done, qint64 total) {
    // Integer division rounds down: done 37 of total 200 gives 3700 / 200 = 18, so "18%"; min caps
    // an overshoot at 100%.
    const QString text = QStringLiteral("%1%").arg(std::min<qint64>(100, done * 100 / total));
    // The comparison is on the text, so progress within the same whole percent does not redraw the
    // live line.
    const bool changed = text != percent_;
    percent_ = text;
    // The live line follows at once; plain lines show it with the next change.
    if (changed && display_ == Display::LiveLine && !lastText_.isEmpty())
        ShowLine(lastText_);
}

void CliFrontEnd::OnJobChanged(const ConversionJob& job) {
    // Progress changes many times a second; plain output keeps the other changes.
    const bool progress = job.state == JobState::Running && job.position >= 0;
    // A job with no status or no valid row prints nothing, and plain lines also drop running
    // updates that carry a position.
    if (job.status.isEmpty() || !job.row.isValid() || (display_ == Display::PlainLines && progress))
        return;
    const SourceItem* item = model_.Item(job.row.row());
    // When Item gives null, the line starts with an empty name before ": ".
    const QString name = item ? QFileInfo(item->path).fileName() : QString();
    ShowLine(Printable(name) + QStringLiteral(": ") + Printable(job.status));
}

void CliFrontEnd::ShowLine(const QString& text) {
    lastText_ = text;
    // The percent is right-aligned in four columns, so "5%" shows as "  5%", and before any
    // progress it reads "  0%".
    QString figures = QStringLiteral("%1").arg(percent_.isEmpty() ? "0%" : percent_, 4);
    if (!timeLeft_.isEmpty())
        figures += u' ' + timeLeft_;
    const QString line = QStringLiteral("[%1] %2").arg(figures, text);
    if (display_ == Display::LiveLine) {
        // Carriage return and erase: the line is rewritten in place.
        err_ << "\r\x1b[K" << line;
        // lineOpen_ tells EndLine that the cursor is still at the end of this unterminated line.
        lineOpen_ = true;
    } else {
        err_ << line << '\n';
    }
    err_.flush();
}

void CliFrontEnd::EndLine() {
    // Plain lines already end in a line feed, so for them this never writes anything.
    if (lineOpen_) {
        err_ << '\n';
        err_.flush();
        lineOpen_ = false;
    }
}
