// Built when the engine's libraries are missing: no preview.
#include "media/picture_preview.h"

#include <QCoreApplication>

bool DecodePreview(const SourceMedia&, const ConvertSettings&, int, int,
                   const std::function<bool()>&, const std::function<void(PreviewPicture)>&,
                   QString* reason) {
    *reason = QCoreApplication::translate("PicturePreview",
                                          "the program was built without the engine's libraries");
    return false;
}
