/*
 * Tests the picture helpers against real encoded bytes. decodeImage must read JPEG, BMP and PNG by
 * their content, including a BMP that sits behind a leading header containing a stray "BM". It
 * must keep the size and colours and return a null image for anything it cannot decode.
 * loadImageFile must read a file by its content whatever its extension. findPictureFile must
 * resolve a folder plus a name regardless of case or separator style. Helpers build an 8 x 6
 * two-colour sample and encode it either with Qt's writers or directly with libjpeg, and the
 * BuscarImagen fixture lays out a temporary folder tree for the lookup cases.
 */
#include "plataforma/ui/Imagenes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

#include <jpeglib.h>

namespace {

using plataforma::ui::decodeImage;
using plataforma::ui::findPictureFile;
using plataforma::ui::loadImageFile;

// 8 x 6 pixels: red on the left half, blue on the right.
QImage muestra() {
    // The left half (x 0 to 3) is red and the right half (x 4 to 7) is blue. So the sampled points
    // (0,0) and (1,3) fall on red, and (7,5) and (6,2) fall on blue.
    QImage img(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, x < 4 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return img;
}

QByteArray guardar(const QImage& img, const char* formato) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void. A failed save records a failure naming the format and still returns the bytes written
    // so far.
    EXPECT_TRUE(img.save(&buffer, formato)) << formato;
    return bytes;
}

// A JPEG written with libjpeg itself, so the test needs no image plugin.
QByteArray jpeg(const QImage& origen, bool gris) {
    // libjpeg reads packed rows of input_components bytes per pixel, so the image is converted to
    // Grayscale8 (1 byte) or RGB888 (3 bytes) to match it.
    const QImage img = origen.convertToFormat(gris ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // The error manager must be attached before jpeg_create_compress; libjpeg's standard handler
    // ends the process on a fatal error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* salida = nullptr;
    unsigned long tam = 0;
    // libjpeg allocates the output buffer itself and reports its final size in tam after
    // jpeg_finish_compress, which is why it is released with std::free below.
    jpeg_mem_dest(&cinfo, &salida, &tam);
    cinfo.image_width = img.width();
    cinfo.image_height = img.height();
    cinfo.input_components = gris ? 1 : 3;
    cinfo.in_color_space = gris ? JCS_GRAYSCALE : JCS_RGB;
    // jpeg_set_defaults bases its choices on in_color_space, so the colour space has to be set
    // before this call.
    jpeg_set_defaults(&cinfo);
    // High quality keeps the decoded colours near the source, but JPEG is still lossy, so its case
    // is checked with cerca rather than exact equality.
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes a non-const row pointer even though compression only reads the input row.
        JSAMPROW fila = const_cast<JSAMPROW>(img.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &fila, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The bytes are copied out before the libjpeg buffer is freed on the next line.
    QByteArray bytes(reinterpret_cast<const char*>(salida), static_cast<qsizetype>(tam));
    std::free(salida);
    return bytes;
}

// Tolerance for lossy decoding: each of red, green and blue may differ by less than 40, and alpha
// is ignored. For example, a decoded (240,12,5) matches red (255,0,0), since 15, 12 and 5 are all
// under 40.
bool cerca(QRgb a, QRgb b) {
    const auto cerca1 = [](int x, int y) { return std::abs(x - y) < 40; };
    return cerca1(qRed(a), qRed(b)) && cerca1(qGreen(a), qGreen(b)) && cerca1(qBlue(a), qBlue(b));
}

TEST(Imagenes, DecodificaPorContenido) {
    const QImage img = muestra();
    const QByteArray bmp = guardar(img, "BMP");
    // An object header before the picture, with a stray "BM" that is no bitmap header.
    const QByteArray prefijo = QByteArray(40, '\x15') + "BM\x01\x02" + QByteArray(30, '\0');
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        bool exacto;  // lossless formats keep every pixel
    };
    const Caso casos[] = {
        {"JPEG", jpeg(img, false), false},
        {"BMP", bmp, true},
        {"BMP con prefijo", prefijo + bmp, true},
        {"PNG", guardar(img, "PNG"), true},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop. An ASSERT failure still ends
    // the whole test, not just this case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QImage leida = decodeImage(c.bytes);
        ASSERT_FALSE(leida.isNull());
        ASSERT_EQ(leida.size(), img.size());
        for (const QPoint p : {QPoint(0, 0), QPoint(7, 5), QPoint(1, 3), QPoint(6, 2)}) {
            if (c.exacto)
                EXPECT_EQ(leida.pixel(p), img.pixel(p)) << p.x() << "," << p.y();
            else
                EXPECT_TRUE(cerca(leida.pixel(p), img.pixel(p))) << p.x() << "," << p.y();
        }
    }
}

TEST(Imagenes, JpegEnGrises) {
    // A single-channel JPEG must come back as a grayscale image of the same size.
    const QImage leida = decodeImage(jpeg(muestra(), true));
    ASSERT_FALSE(leida.isNull());
    EXPECT_EQ(leida.size(), QSize(8, 6));
    EXPECT_TRUE(leida.isGrayscale());
}

TEST(Imagenes, LoQueNoEsImagenDaNula) {
    const QByteArray buena = jpeg(muestra(), false);
    const QByteArray png = guardar(muestra(), "PNG");
    struct Caso {
        const char* nombre;
        QByteArray bytes;
    };
    // Each input must decode to null: an empty array, plain text, a JPEG start followed by filler,
    // a valid JPEG overwritten after its first 20 bytes, half a PNG, a BM with too short a header,
    // and a GIF header.
    const Caso casos[] = {
        {"vacío", QByteArray()},
        {"texto", QByteArray("no es una imagen")},
        {"JPEG sin imagen", QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(200, '\x7F')},
        {"JPEG con la cabecera rota", buena.left(20) + QByteArray(buena.size() - 20, '\xFF')},
        {"PNG cortado", png.left(png.size() / 2)},
        {"BM sin cabecera", QByteArray("BM") + QByteArray(10, '\0')},
        {"GIF", QByteArray("GIF89a\x08\x00\x06\x00\x80\x00\x00", 13) + QByteArray(40, '\0')},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_TRUE(decodeImage(c.bytes).isNull());
    }
}

TEST(Imagenes, CargaDeFichero) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("foto.jpg"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(guardar(muestra(), "PNG"));  // the content decides, not the name
    f.close();
    // The file is named .jpg but holds PNG bytes, and it must still load as the 8 x 6 sample.
    EXPECT_EQ(loadImageFile(ruta).size(), QSize(8, 6));
    // A missing file yields a null image rather than an error.
    EXPECT_TRUE(loadImageFile(dir.filePath(QStringLiteral("no-existe.bmp"))).isNull());
}

// Builds Imagenes/kvo/tarifa1.bmp and Imagenes/Mesa2.BMP as empty files; these tests only compare
// paths, so empty files are enough.
class BuscarImagen : public ::testing::Test {
protected:
    void SetUp() override {
        // mkpath also creates the intermediate Imagenes folder.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Imagenes/kvo")));
        for (const char* nombre : {"Imagenes/kvo/tarifa1.bmp", "Imagenes/Mesa2.BMP"}) {
            QFile f(dir.filePath(QString::fromLatin1(nombre)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QString ruta(const char* relativa) const { return dir.filePath(QString::fromLatin1(relativa)); }
    // QTemporaryDir deletes the tree when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(BuscarImagen, SinDistinguirMayusculasNiSeparadores) {
    const QString imagenes = ruta("Imagenes");
    // The same folder written with backslashes and a trailing backslash.
    const QString conBarras = QString(imagenes).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\');
    struct Caso {
        QString carpeta, nombre, esperado;
    };
    // The fifth case passes a full path in the wrong case as the name, and it must be found
    // despite a folder that does not exist. A missing file, a folder name and an empty name must
    // all give an empty string.
    const Caso casos[] = {
        {imagenes, QStringLiteral("KVO\\Tarifa1.BMP"), ruta("Imagenes/kvo/tarifa1.bmp")},
        {imagenes + QLatin1Char('/'), QStringLiteral("kvo/TARIFA1.bmp"), ruta("Imagenes/kvo/tarifa1.bmp")},
        {conBarras, QStringLiteral("mesa2.bmp"), ruta("Imagenes/Mesa2.BMP")},
        {conBarras.toUpper(), QStringLiteral("Mesa2.bmp"), ruta("Imagenes/Mesa2.BMP")},
        {QStringLiteral("/no/existe"), ruta("IMAGENES/KVO/tarifa1.bmp"), ruta("Imagenes/kvo/tarifa1.bmp")},
        {imagenes, QStringLiteral("kvo\\tarifa2.bmp"), QString()},
        {imagenes, QStringLiteral("KVO"), QString()},  // a folder is no picture
        {imagenes, QString(), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.carpeta + QStringLiteral(" | ") + c.nombre).toStdString());
        const QString hallado = findPictureFile(c.carpeta, c.nombre);
        // canonicalFilePath resolves symbolic links, such as a linked temporary directory, and is
        // empty for paths that do not exist.
        if (c.esperado.isEmpty())
            EXPECT_EQ(hallado, QString());
        else
            EXPECT_EQ(QFileInfo(hallado).canonicalFilePath(), QFileInfo(c.esperado).canonicalFilePath());
    }
}

TEST_F(BuscarImagen, CarpetaRelativa) {
    const QString antes = QDir::currentPath();
    // The working directory is switched so that the relative folder ".\imagenes\" resolves against
    // the fixture tree.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString hallado = findPictureFile(QStringLiteral(".\\imagenes\\"), QStringLiteral("KVO\\tarifa1.bmp"));
    // The working directory is restored before any EXPECT, so later tests do not run inside a
    // folder that is about to be removed.
    QDir::setCurrent(antes);
    // The result is treated as relative to the working directory, so it is joined to the fixture
    // folder before comparing.
    EXPECT_EQ(QFileInfo(dir.path() + QLatin1Char('/') + hallado).canonicalFilePath(),
              QFileInfo(ruta("Imagenes/kvo/tarifa1.bmp")).canonicalFilePath());
}

}  // namespace
