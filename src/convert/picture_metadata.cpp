#include "convert/picture_metadata.h"

#include "convert/run_outcome.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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
// readers that check take the rest; a JPG has a few more of its own (its size
// when known: width and height above 0).
void AddRequiredExif(Exiv2::ExifData& exif, bool jpeg, int width, int height) {
    exif["Exif.Photo.ExifVersion"] = std::string("48 50 51 50"); // "0232": time offsets
    exif["Exif.Photo.FlashpixVersion"] = std::string("48 49 48 48");
    exif["Exif.Photo.ColorSpace"] = uint16_t(1); // sRGB
    if (!jpeg)
        return;
    exif["Exif.Photo.ComponentsConfiguration"] = std::string("1 2 3 0");
    if (width > 0 && height > 0) {
        exif["Exif.Photo.PixelXDimension"] = uint32_t(width);
        exif["Exif.Photo.PixelYDimension"] = uint32_t(height);
    }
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

QByteArray ExifBlob(const Exiv2::ExifData& exif) {
    Exiv2::Blob tiff;
    Exiv2::ExifParser::encode(tiff, Exiv2::bigEndian, exif);
    return QByteArray(reinterpret_cast<const char*>(tiff.data()), qsizetype(tiff.size()));
}

QByteArray XmpPacket(const Exiv2::XmpData& xmp) {
    std::string packet;
    Exiv2::XmpParser::encode(packet, xmp, Exiv2::XmpParser::useCompactFormat);
    return QByteArray::fromStdString(packet);
}

QByteArray BigEndian32(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray PngChunk(const char (&type)[5], const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    const uLong crc = crc32(crc32(0L, nullptr, 0),
                            reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()));
    return BigEndian32(quint32(data.size())) + typed + BigEndian32(quint32(crc));
}

// A JPG segment: its marker, then its length, which counts itself.
QByteArray JpegSegment(char marker, const QByteArray& data) {
    QByteArray segment("\xff");
    segment.append(marker);
    segment.append(char((data.size() + 2) >> 8)).append(char((data.size() + 2) & 0xff));
    return segment + data;
}

// A picture as its run wrote it, and where its details go in.
struct Splice {
    QByteArray bytes;
    qsizetype at = 0;
    int width = 0; // 0 when not read
    int height = 0;
};

// A JPG takes its EXIF and XMP as APP1 segments after the start of image and
// a JFIF segment, if any. Its size is read from its frame header.
bool ReadJpeg(Splice& jpeg) {
    const QByteArray& bytes = jpeg.bytes;
    const auto byte = [&bytes](qsizetype i) { return uchar(bytes[i]); };
    if (bytes.size() < 4 || byte(0) != 0xff || byte(1) != 0xd8)
        return false;
    jpeg.at = 2;
    for (qsizetype i = 2; i + 9 < bytes.size() && byte(i) == 0xff;) {
        const uchar marker = byte(i + 1);
        const qsizetype length = byte(i + 2) << 8 | byte(i + 3);
        if (marker == 0xe0 && i == 2 && bytes.mid(i + 4, 5) == QByteArrayView("JFIF\0", 5))
            jpeg.at = i + 2 + length;
        // A frame header (SOF0 to SOF15 but DHT, JPG and DAC) gives the size.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            jpeg.height = byte(i + 5) << 8 | byte(i + 6);
            jpeg.width = byte(i + 7) << 8 | byte(i + 8);
            return true;
        }
        if (marker == 0xda) // the image data begin
            return true;
        i += 2 + length;
    }
    return true;
}

// A PNG takes its EXIF as an eXIf chunk and its XMP as an iTXt one, both after
// its header chunk.
bool ReadPng(Splice& png) {
    png.at = 8 + 8 + 13 + 4; // signature, then IHDR
    return png.bytes.startsWith("\x89PNG\r\n\x1a\n") && png.bytes.size() >= png.at &&
           png.bytes.mid(12, 4) == "IHDR";
}

// Writes the details into a JPG or a PNG as this program wrote it: in its
// run's work place, which a crash leaves behind as a leftover, never as a
// picture, so it is written over in place. exiv2 0.27 would write a PNG's
// EXIF into a text chunk no other photo manager reads, and copies each
// picture twice to write it; here each is read once and written once.
bool SpliceDetails(const QString& picture, bool jpeg, const CaptureTags& tags,
                   const QString& sourceName, qint64 frameMs, QString* reason) {
    QFile file(picture);
    if (!file.open(QIODevice::ReadWrite)) {
        *reason = file.errorString();
        return false;
    }
    Splice splice{file.readAll()};
    if (!(jpeg ? ReadJpeg(splice) : ReadPng(splice))) {
        *reason = jpeg ? QCoreApplication::translate("PictureMetadata", "not a JPG picture")
                       : QCoreApplication::translate("PictureMetadata", "not a PNG picture");
        return false;
    }
    Exiv2::ExifData exif;
    Exiv2::XmpData xmp;
    AddRequiredExif(exif, jpeg, splice.width, splice.height);
    AddDetails(tags, sourceName, frameMs, exif, xmp);
    const QByteArray details =
        jpeg ? JpegSegment('\xe1', "Exif" + QByteArray(2, '\0') + ExifBlob(exif)) +
                   JpegSegment('\xe1',
                               QByteArray("http://ns.adobe.com/xap/1.0/", 29) + XmpPacket(xmp))
             : PngChunk("eXIf", ExifBlob(exif)) +
                   PngChunk("iTXt", QByteArray("XML:com.adobe.xmp\0\0\0\0\0", 22) + XmpPacket(xmp));
    if (!file.seek(splice.at) || file.write(details) < 0 ||
        file.write(splice.bytes.sliced(splice.at)) < 0 || !file.flush()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

// WebP and TIFF keep their details where exiv2 puts them.
void WriteWithLibrary(const QString& picture, const CaptureTags& tags, const QString& sourceName,
                      qint64 frameMs) {
    // exiv2 0.27 hands out a std::auto_ptr, deprecated: it is never named here.
    const auto image = Exiv2::ImageFactory::open(Utf8(picture));
    image->readMetadata();
    AddRequiredExif(image->exifData(), false, 0, 0);
    AddDetails(tags, sourceName, frameMs, image->exifData(), image->xmpData());
    image->writeMetadata();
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
            const bool jpeg = extension == QLatin1String("jpg");
            if (jpeg || extension == QLatin1String("png"))
                SpliceDetails(picture, jpeg, tags, sourceName, frameMs, &why);
            else
                WriteWithLibrary(picture, tags, sourceName, frameMs);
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
