// The Theora tool: writes Ogg Theora/Vorbis files through the engine that lies
// beside it, taking the command-line options of the classic Ogg Theora encoder.

#include "engine/line_splitter.h"
#include "engine/output_line.h"
#include "engine/run_end.h"
#include "engine/tool_paths.h"
#include "platform/child_process.h"
#include "theora_tool_options.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

void PrintLine(const QByteArray& text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TheoraToolOptions options;
    QString error;
    if (!ParseTheoraToolOptions(app.arguments().mid(1), &options, &error)) {
        PrintLine("tolvane: " + error.toLocal8Bit());
        return 2;
    }

    const QStringList command =
        TheoraEngineCommand(options, ToolPaths::Locate().enginePath).arguments();
    // Started as every converter is: ended with this tool, however it ends.
    std::unique_ptr<platform::ChildProcess> engine = platform::ChildProcess::Start(
        command, QDir::currentPath(), platform::kInheritedPriority, &error);
    if (!engine) {
        PrintLine("tolvane: " + error.toLocal8Bit());
        return 1;
    }

    // Positions are reported in the source's time, as the start was skipped.
    const double start = std::max(options.start, 0.0);
    double duration = 0.0;
    RunEnd end;
    LineSplitter splitter;
    const auto onLine = [&](QByteArrayView line) {
        qint64 position = 0;
        switch (ReadOutputLine(line, &position)) {
        case OutputLineKind::Progress:
            if (options.frontend)
                PrintLine(FrontendStatusLine(start + position / 1000.0, duration));
            break;
        case OutputLineKind::Text:
            if (duration == 0.0)
                ReadReportDuration(line, &duration);
            end.NoteText(QString::fromLocal8Bit(line));
            break;
        case OutputLineKind::Ignored:
            break;
        }
    };
    std::vector<char> buffer(LineSplitter::kReadSize);
    for (qint64 count; (count = engine->ReadOutput(buffer.data(), qint64(buffer.size()))) > 0;)
        splitter.Feed(QByteArrayView(buffer.data(), count), onLine);
    splitter.Feed("\n", onLine); // the engine's last words may lack a line end
    engine->WaitForExit(-1);
    if (const std::optional<platform::ChildExit> exit = engine->Exit())
        end.exit = *exit;

    if (!end.Succeeded()) {
        PrintLine(end.FailureReason(QStringLiteral("the engine")).toLocal8Bit());
        return 1;
    }
    if (options.frontend)
        PrintLine("{\"result\": \"ok\"}");
    return 0;
}
