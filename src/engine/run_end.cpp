#include "engine/run_end.h"

#include "engine/output_line.h"

#include <QCoreApplication>

RunEnd RunEnd::StartFailure(const QString& error) {
    RunEnd end;
    end.exit.exitStatus = 127; // as a shell tells a program it cannot run
    end.lastText = error;
    end.errorLine = error;
    end.errorWeight = 2;
    end.console = error.toLocal8Bit() + '\n';
    return end;
}

void RunEnd::NoteText(const QString& line) {
    lastText = line;
    // The first one counts: what follows is the summary of a run already lost.
    if (writeFailure.isEmpty() && IsOutputWriteFailure(line))
        writeFailure = line;
    // The cause comes first; the lines after it tell what failed in turn.
    const int weight = ErrorLineWeight(line);
    if (weight > errorWeight) {
        errorWeight = weight;
        errorLine = ReasonText(line);
    }
    inputDamaged = inputDamaged || IsInputDamageLine(line);
}

QString RunEnd::FailureReason(const QString& program) const {
    if (!writeFailure.isEmpty())
        return writeFailure;
    if (!errorLine.isEmpty())
        return errorLine;
    if (Succeeded())
        return QCoreApplication::translate("RunEnd", "%1 wrote no output").arg(program);
    if (exit.signal != 0)
        return QCoreApplication::translate("RunEnd", "%1 was killed by signal %2")
            .arg(program)
            .arg(exit.signal);
    return QCoreApplication::translate("RunEnd", "exit status %1").arg(exit.exitStatus);
}
