#include "engine/command_plan.h"

#include "engine/picture_picks.h"

#include <algorithm>

namespace {

// Inserts text before the extension: at the last dot of the file name, or at the
// end when the name has none.
QString InsertBeforeExtension(const QString& path, const QString& text) {
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot < path.lastIndexOf(u'/'))
        return path + text;
    return path.left(dot) + text + path.mid(dot);
}

} // namespace

CropMargins AppliedCrop(const ConvertSettings& settings) {
    if (!settings.CropPictures)
        return {};
    return {settings.CropLeft, settings.CropSameAsLeft ? settings.CropLeft : settings.CropRight,
            settings.CropTop, settings.CropSameAsTop ? settings.CropTop : settings.CropBottom};
}

QString PictureNumbering::Pattern() const {
    return digits > 0 ? "_%0" + QString::number(digits) + u'd' : QStringLiteral("_%d");
}

QString PictureNumbering::Number(int number) const {
    return QStringLiteral("_%1").arg(number, digits, 10, QLatin1Char('0'));
}

PictureNumbering NumberingOf(const SourceMedia& source, const FormatParameters& format,
                             const ConvertSettings& settings) {
    const bool everyFrame = settings.PictureSelection == FrameSelection::EveryFrame;
    if (!everyFrame) {
        const qint64 most = PicturesOf(source, format, settings);
        if (most > 0)
            return {int(QString::number(most).size())};
    }
    // A selection keeps the source's own frames, never the format's rate.
    double rate = everyFrame ? format.VideoFrameRate : -1.0;
    // Uneven frames may come faster than their average anywhere the container
    // does not count them: the width fits the faster rate.
    if (rate <= 0 && source.frameCount <= 0 && source.VariableFrameRate())
        rate = std::max(source.frameRate, source.realFrameRate);
    bool exact = false;
    const qint64 count = source.PictureCount(rate, &exact);
    if (count <= 0)
        return {};
    // A frame may start just before the end of the duration.
    return {int(QString::number(exact ? count : count + 1).size())};
}

QString FirstPicturePath(const SourceMedia& source, const OutputFormat& format,
                         const ConvertSettings& settings, const QString& path) {
    return InsertBeforeExtension(path, NumberingOf(source, format, settings).Number(1));
}

void CommandPlan::SetOutput(const QString& plannedPath,
                            std::optional<PictureNumbering> pictureNumbering) {
    numbering = pictureNumbering;
    if (!numbering) {
        outputPath = outputPattern = plannedPath;
        return;
    }
    // A percent sign of the path itself would be the engine's placeholder.
    QString escapedPath = plannedPath;
    escapedPath.replace(u'%', QStringLiteral("%%"));
    outputPattern = InsertBeforeExtension(escapedPath, numbering->Pattern());
    outputPath = InsertBeforeExtension(plannedPath, numbering->Number(1));
}
