#include "engine/command_plan.h"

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

QString FirstPicturePath(const PictureNumbering& numbering, const QString& path) {
    return NumberedPicturePath(numbering, path, 1);
}

QString NumberedPicturePath(const PictureNumbering& numbering, const QString& path, int number) {
    return InsertBeforeExtension(path, numbering.Number(number));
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
