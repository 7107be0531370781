// The serial port over a pseudo-terminal pair: line settings, bytes both ways,
// dropped input and deadlines.
#include "plataforma/dispositivos/PuertoSerie.h"
#include "soporte/Pseudoterminal.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace plataforma::dispositivos;
using namespace std::chrono_literals;

namespace {

std::string hex(const QByteArray& b) { return b.toHex(' ').toUpper().toStdString(); }

// A pseudo-terminal holds whole bytes only: any line opens on it at its speed,
// a scale's 7 data bits with parity too.
TEST(PuertoSerie, AjustesDeLinea) {
    soporte::Pseudoterminal pty;
    for (const SerialSettings& s : {SerialSettings{19200, 8, Parity::None, 2}, SerialSettings{9600, 7, Parity::Odd, 1},
                                    SerialSettings{9600, 8, Parity::Even, 1}}) {
        auto enlace = openSerialPort(pty.ruta(), s);
        EXPECT_EQ(pty.linea().baudios, s.baudRate);
        EXPECT_EQ(pty.linea().bitsDatos, 8);
    }
}

TEST(PuertoSerie, BytesEnAmbosSentidos) {
    soporte::Pseudoterminal pty;
    auto enlace = openSerialPort(pty.ruta(), {});
    const QByteArray todos = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i) b.append(char(i));
        return b;
    }();
    ASSERT_TRUE(enlace->write(todos));
    EXPECT_EQ(hex(pty.leer(256)), hex(todos));  // no byte translated on the way

    // What arrived before is dropped; what comes after is read byte by byte.
    pty.escribir(QByteArrayLiteral("viejo"));
    enlace->discardInput();
    pty.escribir(QByteArray("\x00\xFF\r\n", 4));
    QByteArray leido;
    for (int i = 0; i < 4; ++i) leido.append(char(enlace->readByte(QDeadlineTimer(5s))));
    EXPECT_EQ(hex(leido), "00 FF 0D 0A");

    // Nothing more comes: -1 once the deadline passes, and not long after it.
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(enlace->readByte(QDeadlineTimer(50ms)), -1);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(enlace->readByte(QDeadlineTimer(0ms)), -1);

    enlace->pause(1ms);
    ASSERT_TRUE(enlace->write(QByteArrayLiteral("!")));
    EXPECT_EQ(pty.leer(1), QByteArrayLiteral("!"));
}

// A device that is not there: the error names it.
TEST(PuertoSerie, DispositivoQueNoEsta) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("ttyUSB7"));
    try {
        openSerialPort(ruta, {});
        FAIL() << "se abrió " << ruta.toStdString();
    } catch (const DeviceError& e) {
        EXPECT_NE(std::string(e.what()).find(ruta.toStdString()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No se puede abrir el puerto serie"), std::string::npos) << e.what();
    }
}

}  // namespace
