/*
 * Tests how a raw-output setting becomes a target and how bytes reach it. rawTarget sorts a value
 * into none, an installed printer (matched without regard to case), a device or a file. It also
 * turns backslashes into slashes and drops a drive letter. writeRaw then replaces a file's
 * content, or refuses a missing file in ExistingOnly mode. It refuses a device that is not there.
 * For a printer it hands a job to the fake job list, which records the job or refuses it with a
 * set message.
 */
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/dispositivos/RawOutput.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace plataforma::dispositivos;

namespace {

// A missing or unreadable file yields "(no existe)" instead of an empty array, so it never equals
// the expected content.
QByteArray leer(const QString& fichero) {
    QFile f(fichero);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no existe)");
}

}  // namespace

TEST(SalidaCruda, QueNombraElValor) {
    FakePrinters instaladas({QStringLiteral("PDF"), QStringLiteral("TICKETS BARRA")});
    struct Caso {
        const char* valor;
        RawTarget::Kind tipo;
        const char* nombre;
    };
    // "/devices/lp0" begins with "/dev" but still resolves to a file, while "/dev/usb/lp0"
    // resolves to a device.
    const Caso casos[] = {
        {"", RawTarget::Kind::None, ""},
        {"   ", RawTarget::Kind::None, ""},
        {"Tickets Barra", RawTarget::Kind::Printer, "TICKETS BARRA"},  // without regard to case
        {"/dev/usb/lp0", RawTarget::Kind::Device, "/dev/usb/lp0"},
        {"\\dev\\ttyUSB0", RawTarget::Kind::Device, "/dev/ttyUSB0"},
        {"C:\\Datos\\caja1.txt", RawTarget::Kind::File, "/Datos/caja1.txt"},
        {".\\Datos\\Impresoras\\caja1.txt", RawTarget::Kind::File, "./Datos/Impresoras/caja1.txt"},
        {"/devices/lp0", RawTarget::Kind::File, "/devices/lp0"},
    };
    for (const Caso& c : casos) {
        const RawTarget t = rawTarget(QString::fromUtf8(c.valor));
        EXPECT_EQ(t.kind, c.tipo) << c.valor;
        EXPECT_EQ(t.name, QString::fromUtf8(c.nombre)) << c.valor;
    }
}

TEST(SalidaCruda, FicherosYDispositivos) {
    FakePrinters ninguna{QStringList()};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fichero = dir.filePath(QStringLiteral("caja1.prn"));
    QString error;

    // A file is created, then truncated by the next printout.
    ASSERT_TRUE(writeRaw(fichero, QByteArray("\x1B\x74\x13primero\r\n", 12), QStringLiteral("t"), &error)) << error.toStdString();
    ASSERT_TRUE(writeRaw(fichero, QByteArray("dos\r\n"), QStringLiteral("t"), &error));
    EXPECT_EQ(leer(fichero), QByteArray("dos\r\n"));

    // Only when it is there: not created, and said why.
    const QString falta = dir.filePath(QStringLiteral("cajon"));
    // With ExistingOnly a missing path fails, the error says it does not exist, and nothing is
    // created.
    EXPECT_FALSE(writeRaw(falta, "x", QStringLiteral("t"), &error, FileMode::ExistingOnly));
    EXPECT_TRUE(error.contains(QStringLiteral("no existe"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(falta));
    EXPECT_TRUE(writeRaw(fichero, "x", QStringLiteral("t"), &error, FileMode::ExistingOnly));
    EXPECT_EQ(leer(fichero), QByteArray("x"));

    // A device that is not there is never created, whatever the mode.
    const QString dispositivo = QStringLiteral("/dev/mvlt-prueba-no-existe");
    EXPECT_FALSE(writeRaw(dispositivo, "x", QStringLiteral("t"), &error));
    // The error quotes the device path, followed by "no existe".
    EXPECT_EQ(error, QStringLiteral("\"/dev/mvlt-prueba-no-existe\" no existe"));
    EXPECT_FALSE(QFile::exists(dispositivo));
    // One that is there takes the bytes.
    EXPECT_TRUE(writeRaw(QStringLiteral("/dev/null"), "x", QStringLiteral("t"), &error)) << error.toStdString();

    // Nothing configured, or a folder that is not there.
    EXPECT_FALSE(writeRaw(QString(), "x", QStringLiteral("t"), &error));
    EXPECT_EQ(error, QStringLiteral("no hay ninguna impresora configurada"));
    // A file in a folder that does not exist fails, and the folder is not created.
    EXPECT_FALSE(writeRaw(dir.filePath(QStringLiteral("no/caja.prn")), "x", QStringLiteral("t"), &error));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("no"))).exists());
}

TEST(SalidaCruda, ImpresoraInstaladaRecibeUnTrabajo) {
    FakePrinters instaladas({QStringLiteral("Cocina")});
    FakeRawJobs trabajos;
    const QByteArray bytes("\x1B\x74\x13Hola\r\n\x1B\x64\x08\x1B\x6D", 14);
    QString error;
    // "cocina" finds the installed "Cocina", and the job carries the installed name, the given
    // title and the bytes unchanged.
    ASSERT_TRUE(writeRaw(QStringLiteral("cocina"), bytes, QStringLiteral("el pedido nº 7"), &error));
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    EXPECT_EQ(trabajos.jobs()[0].printer, QStringLiteral("Cocina"));
    EXPECT_EQ(trabajos.jobs()[0].title, QStringLiteral("el pedido nº 7"));
    EXPECT_EQ(trabajos.jobs()[0].data, bytes);

    // Once jobs are refused, writeRaw returns false, the refusal text becomes the error, and no
    // job is added.
    trabajos.refuseWith(QStringLiteral("la impresora \"Cocina\" está detenida"));
    EXPECT_FALSE(writeRaw(QStringLiteral("Cocina"), bytes, QStringLiteral("t"), &error));
    EXPECT_EQ(error, QStringLiteral("la impresora \"Cocina\" está detenida"));
    EXPECT_EQ(trabajos.jobs().size(), 1u);
}
