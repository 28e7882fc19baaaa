#include "convert/picture_metadata.h"

#include "convert/run_outcome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <zlib.h>

namespace {

// The namespace of the XMP properties no standard schema has: the frame's
// time in its source.
constexpr char kFrameNamespace[] = "http://ns.quillmore.org/frame/1.0/";
constexpr char kFramePrefix[] = "quillmoreFrame";

void PrepareLibrary() {
    static std::once_flag prepared;
    std::call_once(prepared, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        Exiv2::XmpProperties::registerNs(kFrameNamespace, kFramePrefix);
    });
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// "+02:00": the offset of a time from UTC, as EXIF and XMP write it.
QString OffsetText(const QDateTime& time) {
    const int minutes = time.offsetFromUtc() / 60;
    return QString::asprintf("%c%02d:%02d", minutes < 0 ? '-' : '+', std::abs(minutes) / 60,
                             std::abs(minutes) % 60);
}

// A coordinate's size in degrees as EXIF's three rationals: degrees, minutes
// and seconds to the hundredth.
std::string ExifDegrees(double degrees) {
    const long long hundredths = std::llround(std::abs(degrees) * 360000.0);
    return Utf8(QString::asprintf("%lld/1 %lld/1 %lld/100", hundredths / 360000,
                                  hundredths / 6000 % 60, hundredths % 6000));
}

// "48,51.4620N": a coordinate as XMP writes it, degrees and decimal minutes.
std::string XmpDegrees(double degrees, char positive, char negative) {
    const double size = std::abs(degrees);
    const double whole = std::floor(size);
    return Utf8(QString::asprintf("%d,%.4f%c", int(whole), (size - whole) * 60.0,
                                  degrees < 0 ? negative : positive));
}

void AddPlace(const GeoPlace& place, Exiv2::ExifData& exif, Exiv2::XmpData& xmp) {
    exif["Exif.GPSInfo.GPSVersionID"] = std::string("2 3 0 0");
    exif["Exif.GPSInfo.GPSLatitudeRef"] = std::string(place.latitude < 0 ? "S" : "N");
    exif["Exif.GPSInfo.GPSLatitude"] = ExifDegrees(place.latitude);
    exif["Exif.GPSInfo.GPSLongitudeRef"] = std::string(place.longitude < 0 ? "W" : "E");
    exif["Exif.GPSInfo.GPSLongitude"] = ExifDegrees(place.longitude);
    xmp["Xmp.exif.GPSVersionID"] = std::string("2.3.0.0");
    xmp["Xmp.exif.GPSLatitude"] = XmpDegrees(place.latitude, 'N', 'S');
    xmp["Xmp.exif.GPSLongitude"] = XmpDegrees(place.longitude, 'E', 'W');
    if (place.altitude) {
        const std::string below = *place.altitude < 0 ? "1" : "0";
        const std::string metres =
            Utf8(QString::asprintf("%lld/100", std::llround(std::abs(*place.altitude) * 100)));
        exif["Exif.GPSInfo.GPSAltitudeRef"] = below;
        exif["Exif.GPSInfo.GPSAltitude"] = metres;
        xmp["Xmp.exif.GPSAltitudeRef"] = below;
        xmp["Xmp.exif.GPSAltitude"] = metres;
    }
}

// The fields the EXIF standard asks of every picture that has any, so that
// readers that check take the rest; a JPG has a few more of its own.
void AddRequiredExif(const Exiv2::Image& image, bool jpeg, Exiv2::ExifData& exif) {
    exif["Exif.Photo.ExifVersion"] = std::string("48 50 51 50"); // "0232": time offsets
    exif["Exif.Photo.FlashpixVersion"] = std::string("48 49 48 48");
    exif["Exif.Photo.ColorSpace"] = uint16_t(1); // sRGB
    if (!jpeg)
        return;
    exif["Exif.Photo.ComponentsConfiguration"] = std::string("1 2 3 0");
    exif["Exif.Photo.PixelXDimension"] = uint32_t(image.pixelWidth());
    exif["Exif.Photo.PixelYDimension"] = uint32_t(image.pixelHeight());
    exif["Exif.Image.XResolution"] = Exiv2::URational(72, 1);
    exif["Exif.Image.YResolution"] = Exiv2::URational(72, 1);
    exif["Exif.Image.ResolutionUnit"] = uint16_t(2); // inches
    exif["Exif.Image.YCbCrPositioning"] = uint16_t(1);
}

// Adds the details to what the picture holds already.
void AddDetails(const CaptureTags& tags, const QString& sourceName, qint64 frameMs,
                Exiv2::ExifData& exif, Exiv2::XmpData& xmp) {
    const qint64 frame = std::max<qint64>(0, frameMs);
    const QString frameTime = PositionText(frame);
    const std::string description = Utf8(sourceName + QStringLiteral(", ") + frameTime);
    exif["Exif.Image.Orientation"] = uint16_t(1);
    exif["Exif.Image.ImageDescription"] = description;
    xmp["Xmp.tiff.Orientation"] = std::string("1");
    xmp["Xmp.dc.description"] = description;
    xmp["Xmp.dc.source"] = Utf8(sourceName);
    xmp[std::string("Xmp.") + kFramePrefix + ".FrameTime"] = Utf8(frameTime);
    if (!tags.make.isEmpty()) {
        exif["Exif.Image.Make"] = Utf8(tags.make);
        xmp["Xmp.tiff.Make"] = Utf8(tags.make);
    }
    if (!tags.model.isEmpty()) {
        exif["Exif.Image.Model"] = Utf8(tags.model);
        xmp["Xmp.tiff.Model"] = Utf8(tags.model);
    }
    if (tags.startedAt) {
        const QDateTime taken = tags.startedAt->addMSecs(frame);
        // EXIF has room for four digits of year.
        if (taken.date().year() <= 9999) {
            const QString milliseconds = QString::asprintf("%03d", taken.time().msec());
            exif["Exif.Photo.DateTimeOriginal"] =
                Utf8(taken.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")));
            exif["Exif.Photo.SubSecTimeOriginal"] = Utf8(milliseconds);
            QString xmpTime = taken.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
            if (tags.offsetStated) {
                exif["Exif.Photo.OffsetTimeOriginal"] = Utf8(OffsetText(taken));
                xmpTime += OffsetText(taken);
            }
            xmp["Xmp.exif.DateTimeOriginal"] = Utf8(xmpTime);
        }
    }
    if (tags.place)
        AddPlace(*tags.place, exif, xmp);
}

QByteArray PngChunk(const char (&type)[5], const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk.append(type, 4).append(data);
    const uLong crc =
        crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.constData() + 4),
              uInt(chunk.size() - 4));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(quint32(crc), tail.data());
    return chunk + tail;
}

// A PNG takes its EXIF as an eXIf chunk and its XMP as an iTXt one, both after
// its header chunk; the library writes its EXIF into a text chunk no photo
// manager but its own reads, so the chunks are written here.
bool WritePngDetails(const QString& picture, const Exiv2::ExifData& exif, const Exiv2::XmpData& xmp,
                     QString* reason) {
    QFile in(picture);
    if (!in.open(QIODevice::ReadOnly)) {
        *reason = in.errorString();
        return false;
    }
    const QByteArray png = in.readAll();
    in.close();
    constexpr qsizetype kHeaderEnd = 8 + 8 + 13 + 4; // signature, then IHDR
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.size() < kHeaderEnd ||
        png.mid(12, 4) != "IHDR") {
        *reason = QCoreApplication::translate("PictureMetadata", "not a PNG picture");
        return false;
    }
    Exiv2::Blob tiff;
    Exiv2::ExifParser::encode(tiff, Exiv2::bigEndian, exif);
    std::string packet;
    Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat);
    const QByteArray details =
        PngChunk("eXIf",
                 QByteArray(reinterpret_cast<const char*>(tiff.data()), qsizetype(tiff.size()))) +
        PngChunk("iTXt",
                 QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + QByteArray::fromStdString(packet));
    QSaveFile out(picture);
    if (!out.open(QIODevice::WriteOnly) || out.write(png.first(kHeaderEnd)) < 0 ||
        out.write(details) < 0 || out.write(png.sliced(kHeaderEnd)) < 0 || !out.commit()) {
        *reason = out.errorString();
        return false;
    }
    return true;
}

} // namespace

bool PictureHoldsDetails(const QString& extension) {
    return extension == QLatin1String("jpg") || extension == QLatin1String("png") ||
           extension == QLatin1String("webp") || extension == QLatin1String("tiff");
}

bool WritePictureDetails(const QString& picture, const CaptureTags& tags, const QString& sourceName,
                         qint64 frameMs, QString* reason) {
    QString why;
    const QString extension = QFileInfo(picture).suffix().toLower();
    if (!PictureHoldsDetails(extension)) {
        why = QCoreApplication::translate("PictureMetadata", "%1 pictures cannot hold them")
                  .arg(extension.toUpper());
    } else {
        PrepareLibrary();
        try {
            Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(Utf8(picture));
            image->readMetadata();
            AddRequiredExif(*image, extension == QLatin1String("jpg"), image->exifData());
            AddDetails(tags, sourceName, frameMs, image->exifData(), image->xmpData());
            if (extension == QLatin1String("png"))
                WritePngDetails(picture, image->exifData(), image->xmpData(), &why);
            else
                image->writeMetadata();
        } catch (const Exiv2::AnyError& error) {
            why = QString::fromStdString(error.what());
        } catch (const std::exception& error) {
            why = QString::fromLocal8Bit(error.what());
        }
    }
    if (reason && !why.isEmpty())
        *reason = why;
    return why.isEmpty();
}

QString WriteRunPictureDetails(const QStringList& pictures, const std::vector<qint64>& timesMs,
                               const CaptureTags& tags, const QString& sourceName) {
    QString reason;
    // A type that holds none is told once, not for every picture.
    if (!pictures.isEmpty() && !PictureHoldsDetails(QFileInfo(pictures[0]).suffix().toLower())) {
        WritePictureDetails(pictures[0], tags, sourceName, 0, &reason);
        return QCoreApplication::translate("PictureMetadata", "no date or place written: %1")
            .arg(reason);
    }
    const qsizetype timed = std::min(pictures.size(), qsizetype(timesMs.size()));
    QString firstReason;
    qsizetype failed = 0;
    for (qsizetype i = 0; i < timed; ++i) {
        if (!WritePictureDetails(pictures[i], tags, sourceName, timesMs[size_t(i)], &reason) &&
            ++failed == 1)
            firstReason = reason;
    }
    if (failed == 0)
        return {};
    return QCoreApplication::translate("PictureMetadata",
                                       "date and place not written into %1 of %2 pictures: %3")
        .arg(failed)
        .arg(timed)
        .arg(firstReason);
}
