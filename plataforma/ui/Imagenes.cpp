#include "plataforma/ui/Imagenes.h"

#include "plataforma/texto/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace plataforma::ui {

namespace {

// ---- JPEG ---------------------------------------------------------------------------------

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to decodeJpegInto, which gives up on the picture.
struct JpegErrors {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

void jpegSilent(j_common_ptr) {}

// Only trivially destructible locals live here, so that the jump skips no destructor;
// the picture is written into *out, which the caller owns.
bool decodeJpegInto(const unsigned char* data, unsigned long size, QImage* out) {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegErrorExit;
    errors.mgr.output_message = jpegSilent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    const bool gray = cinfo.jpeg_color_space == JCS_GRAYSCALE;
    cinfo.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&cinfo);

    const QImage::Format format =
        cmyk ? QImage::Format_RGB32 : gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
    *out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), format);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        JSAMPROW row = out->scanLine(y);
        jpeg_read_scanlines(&cinfo, &row, 1);
        if (cmyk) {
            // Four bytes C, M, Y, K per pixel, stored inverted as most encoders write them.
            auto* pixel = reinterpret_cast<QRgb*>(row);
            for (unsigned x = 0; x < cinfo.output_width; ++x) {
                const unsigned c = row[4 * x], m = row[4 * x + 1], yy = row[4 * x + 2], k = row[4 * x + 3];
                pixel[x] = qRgb(int(c * k / 255), int(m * k / 255), int(yy * k / 255));
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

QImage decodeJpeg(const QByteArray& bytes) {
    QImage image;
    if (!decodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<unsigned long>(bytes.size()), &image))
        return QImage();
    return image;
}

// ---- BMP ----------------------------------------------------------------------------------

// Where a BMP starts: "BM", the file header (14 bytes) and the size of a known
// info header, with the pixel data inside the bytes. -1 when there is none.
qsizetype bmpStart(const QByteArray& bytes) {
    constexpr qsizetype kSearched = 1024;  // a prefix (an object header) is short
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype at = bytes.indexOf("BM"); at >= 0 && at < kSearched; at = bytes.indexOf("BM", at + 1)) {
        if (bytes.size() - at < 14 + 4) return -1;
        const quint32 offBits = qFromLittleEndian<quint32>(data + at + 10);
        const quint32 infoSize = qFromLittleEndian<quint32>(data + at + 14);
        const bool knownInfo = infoSize == 12 || infoSize == 40 || infoSize == 52 || infoSize == 56 ||
                               infoSize == 64 || infoSize == 108 || infoSize == 124;
        if (knownInfo && offBits >= 14 + infoSize && offBits <= quint64(bytes.size() - at)) return at;
    }
    return -1;
}

// ---- Files --------------------------------------------------------------------------------

// The entry of dir named name, without regard to case; empty when there is none.
QString entryNamed(const QDir& dir, const QString& name) {
    if (QFileInfo::exists(dir.filePath(name))) return name;
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    return QString();
}

}  // namespace

QImage decodeImage(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8\xFF")) return decodeJpeg(bytes);
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return QImage::fromData(bytes, "PNG");
    const qsizetype bmp = bmpStart(bytes);
    if (bmp == 0) return QImage::fromData(bytes, "BMP");
    if (bmp > 0) return QImage::fromData(bytes.mid(bmp), "BMP");
    return QImage();
}

QImage loadImageFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QImage();
    return decodeImage(file.readAll());
}

QString findPictureFile(const QString& folder, const QString& name) {
    const QString local = texto::localPath(name);
    if (local.isEmpty()) return QString();
    const bool absolute = local.startsWith(QLatin1Char('/'));
    const QString start = absolute ? QStringLiteral("/") : texto::localPath(folder);

    QStringList parts;
    QDir dir(QStringLiteral("."));
    if (start.startsWith(QLatin1Char('/'))) dir.setPath(QStringLiteral("/"));
    if (!absolute) parts = start.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts += local.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    QString path = dir.path();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == QLatin1String(".")) continue;
        const QString entry = part == QLatin1String("..") ? part : entryNamed(QDir(path), part);
        if (entry.isEmpty()) return QString();
        path = QDir(path).filePath(entry);
    }
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace plataforma::ui
