// The pole display and the weighing scale of a cash desk: the bytes of each
// protocol against a fake line, and the real serial port over pseudo-terminals.
#include "TramasEsperadas.h"
#include "soporte/Pseudoterminal.h"

#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"
#include "venta/nucleo/ComandosDispositivos.h"
#include "venta/nucleo/DispositivosCaja.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>
#include <climits>
#include <map>
#include <memory>

namespace {

using plataforma::dispositivos::ByteLink;
using plataforma::dispositivos::DeviceError;
using plataforma::dispositivos::Parity;
using plataforma::dispositivos::SerialSettings;
using namespace std::chrono_literals;

using tramas::esperado;
using tramas::hex;

// What a fake line saw and what it will answer. Shared between the test and
// the link that the device holds.
struct Linea {
    std::string registro;  // the bytes written, in hex, and the line's events
    QByteArray entrada;    // what the device has sent and is not yet read
    // The device's answer to each write.
    std::function<QByteArray(const QByteArray&)> responder;
    bool fallaEscritura = false;

    void anotar(const std::string& t) { registro += (registro.empty() ? "" : " ") + t; }
    std::string tomar() { return std::exchange(registro, std::string()); }
};

class EnlaceFalso : public ByteLink {
public:
    explicit EnlaceFalso(std::shared_ptr<Linea> l) : l_(std::move(l)) {}
    bool write(const QByteArray& bytes) override {
        if (l_->fallaEscritura) return false;
        l_->anotar(hex(bytes));
        if (l_->responder) l_->entrada += l_->responder(bytes);
        return true;
    }
    void discardInput() override {
        l_->entrada.clear();
        l_->anotar("(vacía)");
    }
    int readByte(const QDeadlineTimer&) override {
        if (l_->entrada.isEmpty()) return -1;
        const auto b = static_cast<unsigned char>(l_->entrada.front());
        l_->entrada.remove(0, 1);
        return b;
    }
    void pause(std::chrono::milliseconds gap) override { l_->anotar("(" + std::to_string(gap.count()) + " ms)"); }

private:
    std::shared_ptr<Linea> l_;
};

// A desk's scale and display on fake ports: each port opened is a fake line,
// and a port listed in `sinPuerto` fails to open. The display's clock reads 09:05.
class DispositivosFalsos : public ::testing::Test {
protected:
    void configurar(const ConfigDispositivos& c, const QString& establecimiento = QStringLiteral("Casa Pepe")) {
        visor.Reloj = [] { return QTime(9, 5); };
        ConfigurarDispositivos(
            c, establecimiento,
            [this](int puerto, const SerialSettings& ajustes) -> std::unique_ptr<ByteLink> {
                aperturas.push_back({puerto, ajustes});
                if (sinPuerto.count(puerto))
                    throw DeviceError("No se puede abrir el puerto serie /dev/ttyUSB: No such file or directory.");
                puertos[puerto] = std::make_shared<Linea>();
                return std::make_unique<EnlaceFalso>(puertos[puerto]);
            },
            bascula, visor);
    }
    static ConfigDispositivos visorEn(const char* puerto, const char* protocolo, const char* tiempo = "") {
        ConfigDispositivos c;
        c.Visor = true;
        c.PuertoVisor = QString::fromLatin1(puerto);
        c.ProtocoloVisor = QString::fromLatin1(protocolo);
        c.TiempoVisor = QString::fromLatin1(tiempo);
        return c;
    }
    static ConfigDispositivos basculaEn(const char* puerto, const char* protocolo) {
        ConfigDispositivos c;
        c.Bascula = true;
        c.PuertoBascula = QString::fromLatin1(puerto);
        c.ProtocoloBascula = QString::fromLatin1(protocolo);
        return c;
    }

    QTimer temporizador;
    QStringList barra;  // the status bar's lines, "1|2"
    VisorCaja visor{[this](const QString& a, const QString& b) { barra << a + QLatin1Char('|') + b; }, &temporizador};
    BasculaCaja bascula;
    std::map<int, std::shared_ptr<Linea>> puertos;
    std::vector<std::pair<int, SerialSettings>> aperturas;
    std::set<int> sinPuerto;
};

// ---- Pole display ---------------------------------------------------------------------------

enum class Op { Linea1, Linea2, Completo, Hora, Borrar, Mostrar };

// Each operation of the display in each protocol, byte for byte.
TEST_F(DispositivosFalsos, VisorOrdenesPorProtocolo) {
    const QString veinticinco = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY");
    const QString cuarentaYCinco = QStringLiteral("0123456789012345678901234567890123456789abcde");
    const struct {
        const char* protocolo;
        Op op;
        QString texto;
        const char* bytes;
        bool enviado;
    } casos[] = {
        {"AEDEX", Op::Linea1, QStringLiteral("Ñandú"), "'!#1' A5 'and' A3 0D", true},
        {"AEDEX", Op::Linea1, veinticinco, "'!#1ABCDEFGHIJKLMNOPQRST' 0D", true},
        {"AEDEX", Op::Linea2, QString(), "'!#2' 0D", true},
        {"AEDEX", Op::Linea2, QStringLiteral("Total  :  12,50 €"), "'!#2Total' 20 20 ': ' 20 '12,50' 20 D5 0D", true},
        {"AEDEX", Op::Completo, cuarentaYCinco, "'!#40123456789012345678901234567890123456789' 0D", true},
        {"AEDEX", Op::Completo, QString(), "'!#4' 0D", true},
        // The cut counts characters after the conversion: 20 euro signs, an emoji is one "?".
        {"AEDEX", Op::Linea1, QString(22, QChar(0x20AC)),
         "'!#1' D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 D5 0D", true},
        {"AEDEX", Op::Linea2, QStringLiteral("Caña 🍺 ok"), "'!#2Ca' A4 'a' 20 3F 20 'ok' 0D", true},
        // A control character in a text never passes for a command.
        {"AEDEX", Op::Linea1, QStringLiteral("a\x1B=\x01"), "'!#1a' 3F '=' 3F 0D", true},
        {"AEDEX", Op::Hora, {}, "'!#509:05' 0D", true},
        {"AEDEX", Op::Borrar, {}, "0C", true},
        {"EPSON", Op::Linea1, QStringLiteral("Ñandú"), "0B 18 A5 'and' A3", true},
        {"EPSON", Op::Linea1, veinticinco, "0B 18 'ABCDEFGHIJKLMNOPQRSTUVWXY'", true},
        {"EPSON", Op::Linea2, QString(), "0B 1F 24 01 02 18", true},
        {"EPSON", Op::Linea2, cuarentaYCinco, "0B 1F 24 01 02 18 '0123456789012345678901234567890123456789'", true},
        {"EPSON", Op::Completo, QStringLiteral("Bar"), "0B 1F 45 01 18 'Bar'", true},
        {"EPSON", Op::Hora, {}, "1F 54 09 05", true},
        {"EPSON", Op::Borrar, {}, "0C", true},
        {"EPSON", Op::Mostrar, QStringLiteral("NUEVO"), "0B 18 'NUEVO' 0B 1F 24 01 02 18 'CLIENTE'", true},
        {"AEDEX", Op::Mostrar, QStringLiteral("NUEVO"), "'!#1NUEVO' 0D '!#2CLIENTE' 0D", true},
        // A display of an unknown protocol stays silent, but clears.
        {"aedex", Op::Linea1, QStringLiteral("Hola"), "", false},
        {"aedex", Op::Hora, {}, "", false},
        {"aedex", Op::Mostrar, QStringLiteral("NUEVO"), "", false},
        {"aedex", Op::Borrar, {}, "0C", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.protocolo) + " " + c.texto.toStdString() + " " + std::to_string(int(c.op)));
        configurar(visorEn("COM 2", c.protocolo));
        ASSERT_FALSE(visor.Apagado);
        puertos[2]->tomar();
        bool enviado = true;
        switch (c.op) {
        case Op::Linea1: enviado = visor.Linea1(c.texto); break;
        case Op::Linea2: enviado = visor.Linea2(c.texto); break;
        case Op::Completo: enviado = visor.TextoCompleto(c.texto); break;
        case Op::Hora: enviado = visor.Hora(); break;
        case Op::Borrar: visor.Borrar(); break;
        case Op::Mostrar: visor.Mostrar(c.texto, QStringLiteral("CLIENTE")); break;
        }
        EXPECT_EQ(puertos[2]->tomar(), esperado(c.bytes));
        if (c.op != Op::Borrar && c.op != Op::Mostrar) {
            EXPECT_EQ(enviado, c.enviado);
        }
    }
}

// The set-up of each protocol: the display's line, EPSON's initialisation, the
// time and the idle text (the establishment's name when the desk has none).
TEST_F(DispositivosFalsos, VisorAlArrancar) {
    const struct {
        const char* protocolo;
        const char* texto;
        const char* bytes;
    } casos[] = {
        {"AEDEX", "", "'!#509:05' 0D '!#4Casa' 20 'Pepe' 0D"},
        {"EPSON", "Bienvenidos", "1F 03 1F 54 09 05 0B 1F 45 01 18 'Bienvenidos'"},
        {"EPSON ", "Hola", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.protocolo);
        aperturas.clear();
        ConfigDispositivos config = visorEn("COM 7", c.protocolo);
        config.TextoVisor = QString::fromLatin1(c.texto);
        configurar(config);
        ASSERT_EQ(aperturas.size(), 1u);
        EXPECT_EQ(aperturas[0].first, 7);
        EXPECT_EQ(aperturas[0].second.dataBits, 8);
        EXPECT_EQ(aperturas[0].second.parity, Parity::None);
        EXPECT_EQ(aperturas[0].second.baudRate, 9600);
        EXPECT_EQ(aperturas[0].second.stopBits, 1);
        EXPECT_FALSE(visor.Apagado);
        EXPECT_EQ(puertos[7]->tomar(), esperado(c.bytes));
        EXPECT_EQ(visor.TextoVisor, *c.texto ? QString::fromLatin1(c.texto) : QStringLiteral("Casa Pepe"));
    }
}

// The idle timer: its interval from TIEMPO_VISOR; a message restarts it, the
// idle text stops it; 0 or less never starts it.
TEST_F(DispositivosFalsos, TemporizadorDelVisor) {
    const struct {
        const char* tiempo;
        int intervalo;
    } casos[] = {{"", 30000}, {"treinta", 30000}, {"0", 0}, {"-5", 0}, {"10", 10000}, {"99999999", INT_MAX}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tiempo);
        temporizador.stop();
        configurar(visorEn("COM 1", "AEDEX", c.tiempo));
        EXPECT_EQ(temporizador.interval(), c.intervalo);
        EXPECT_FALSE(temporizador.isActive());
        visor.Mostrar(QStringLiteral("TOTAL TICKET"), QStringLiteral("12,00"));
        EXPECT_EQ(temporizador.isActive(), c.intervalo > 0);
        puertos[1]->tomar();
        visor.Reposo();
        EXPECT_FALSE(temporizador.isActive());
        EXPECT_EQ(puertos[1]->tomar(), esperado("'!#509:05' 0D '!#4Casa' 20 'Pepe' 0D"));
    }
}

// The port number of the desk's text.
TEST(Dispositivos, PuertoDeTexto) {
    const struct {
        const char* texto;
        int puerto;
    } casos[] = {{"COM 3", 3}, {"COM 1", 1}, {"COM 9", 9}, {"com 4", 4}, {"COM 0", 1}, {"COM10", 1},
                 {"COM 10", 1}, {"COM A", 1}, {"", 1}, {"COM3", 1}, {"COM 3 ", 1}};
    for (const auto& c : casos) EXPECT_EQ(PuertoDeTexto(QString::fromLatin1(c.texto)), c.puerto) << c.texto;
}

// ---- Weighing scale -------------------------------------------------------------------------

// Each protocol's request, its line and its frames: good, with bytes left from
// before, too long, without a number, without an answer.
TEST_F(DispositivosFalsos, BasculaTramas) {
    const QString largoCien = QStringLiteral("ST") + QString(89, QLatin1Char(' ')) + QStringLiteral("000001250");
    const struct {
        const char* nombre;
        const char* protocolo;
        QByteArray antes;      // waiting on the line before the request
        QByteArray respuesta;  // the scale's answer to the request byte
        const char* peso;
        const char* enviado;
        int quedan = 0;  // bytes left unread
    } casos[] = {
        {"computer set", "COMPUTER SET", {}, "ST01250\x03", "1.25", "(vacía) 16"},
        {"micro disseny", "MICRO DISSENY", {}, "350\x04Z", "0.35", "(vacía) '$'"},
        {"micro disseny sin el byte final", "MICRO DISSENY", {}, "350\x04", "0.35", "(vacía) '$'"},
        {"cero gramos es un peso", "MICRO DISSENY", {}, "0\x04Z", "0", "(vacía) '$'"},
        {"blancos y signo", "COMPUTER SET", {}, "ST -0050 \x03", "-0.05", "(vacía) 16"},
        {"bytes de antes", "COMPUTER SET", "ST09999\x03ST0", "ST00500\x03", "0.5", "(vacía) 16"},
        {"lo que sigue a la trama queda", "COMPUTER SET", {}, "ST00500\x03ST", "0.5", "(vacía) 16", 2},
        {"trama de cien", "COMPUTER SET", {}, largoCien.toLatin1() + '\x03', "1.25", "(vacía) 16"},
        {"trama de ciento uno", "COMPUTER SET", {}, largoCien.toLatin1() + "0\x03", "", "(vacía) 16", 1},
        {"no es un número", "COMPUTER SET", {}, "STabcd\x03", "", "(vacía) 16"},
        {"sin campo", "COMPUTER SET", {}, "ST\x03", "", "(vacía) 16"},
        {"demasiadas cifras", "MICRO DISSENY", {}, "1234567890\x04Z", "", "(vacía) '$'"},
        {"trama vacía", "MICRO DISSENY", {}, "\x04Z", "", "(vacía) '$'"},
        {"sin fin de trama", "COMPUTER SET", {}, "ST01250", "", "(vacía) 16"},
        {"sin respuesta", "COMPUTER SET", {}, {}, "", "(vacía) 16"},
        {"protocolo desconocido", "COMPUTERSET", {}, "ST01250\x03", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        aperturas.clear();
        configurar(basculaEn("COM 2", c.protocolo));
        ASSERT_FALSE(bascula.ErrorBascula);
        ASSERT_EQ(aperturas.size(), 1u);
        const bool micro = std::string(c.protocolo) == "MICRO DISSENY";
        EXPECT_EQ(aperturas[0].second.dataBits, micro ? 8 : 7);
        EXPECT_EQ(aperturas[0].second.parity, micro ? Parity::None : Parity::Odd);
        Linea& l = *puertos[2];
        l.entrada = c.antes;
        const QByteArray respuesta = c.respuesta;
        l.responder = [respuesta](const QByteArray&) { return respuesta; };
        EXPECT_EQ(bascula.LeerPeso(), QString::fromLatin1(c.peso));
        EXPECT_EQ(l.tomar(), esperado(c.enviado));
        EXPECT_EQ(l.entrada.size(), c.quedan);
    }
}

// A port that cannot be opened leaves its device off and the start goes on; a
// display that stops taking writes goes off; the status bar always shows.
TEST_F(DispositivosFalsos, PuertosQueFallan) {
    ConfigDispositivos c = basculaEn("COM 1", "COMPUTER SET");
    c.Visor = true;
    c.PuertoVisor = QStringLiteral("COM 2");
    c.ProtocoloVisor = QStringLiteral("AEDEX");

    sinPuerto = {1};
    configurar(c);
    EXPECT_TRUE(bascula.ErrorBascula);
    EXPECT_FALSE(visor.Apagado);
    EXPECT_EQ(puertos.count(1), 0u);

    sinPuerto = {2};
    puertos.clear();
    bascula = BasculaCaja();
    configurar(c);
    EXPECT_FALSE(bascula.ErrorBascula);
    EXPECT_TRUE(visor.Apagado);
    visor.Mostrar(QStringLiteral("NUEVO"), QStringLiteral("CLIENTE"));
    visor.Borrar();
    EXPECT_FALSE(visor.Hora());
    EXPECT_EQ(barra.last(), QStringLiteral("NUEVO|CLIENTE"));

    // A display that was working and is pulled out.
    sinPuerto.clear();
    configurar(visorEn("COM 3", "EPSON"));
    ASSERT_FALSE(visor.Apagado);
    puertos[3]->fallaEscritura = true;
    EXPECT_FALSE(visor.Linea1(QStringLiteral("Caña")));
    EXPECT_TRUE(visor.Apagado);
    puertos[3]->fallaEscritura = false;
    visor.Mostrar(QStringLiteral("TOTAL TICKET"), QStringLiteral("3,00"));
    visor.Borrar();
    EXPECT_EQ(puertos[3]->tomar(), esperado("1F 03 1F 54 09 05 0B 1F 45 01 18 'Casa' 20 'Pepe'"));
    EXPECT_EQ(barra.last(), QStringLiteral("TOTAL TICKET|3,00"));

    // Without a display nothing opens for it.
    aperturas.clear();
    configurar(ConfigDispositivos());
    EXPECT_TRUE(visor.Apagado);
    EXPECT_FALSE(bascula.ErrorBascula);
    EXPECT_TRUE(aperturas.empty());
}

// Scale and display on one port: it opens once with the display's line; every
// display command after a weighing is preceded by the display's selection, and
// a weighing after a display command by the scale's, a silence and "!".
TEST_F(DispositivosFalsos, PuertoCompartido) {
    ConfigDispositivos c = basculaEn("COM 3", "COMPUTER SET");
    c.Visor = true;
    c.PuertoVisor = QStringLiteral("COM 3");
    c.ProtocoloVisor = QStringLiteral("AEDEX");
    c.TextoVisor = QStringLiteral("Hola");
    configurar(c);
    ASSERT_EQ(aperturas.size(), 1u);
    EXPECT_EQ(aperturas[0].first, 3);
    EXPECT_EQ(aperturas[0].second.dataBits, 8);
    EXPECT_EQ(aperturas[0].second.parity, Parity::None);
    EXPECT_TRUE(bascula.Compartida);
    EXPECT_TRUE(visor.Compartido);
    EXPECT_FALSE(bascula.ErrorBascula);
    EXPECT_FALSE(visor.Apagado);
    Linea& l = *puertos[3];
    l.responder = [](const QByteArray& b) { return b == "\x16" ? QByteArrayLiteral("ST01250\x03") : QByteArray(); };
    EXPECT_EQ(l.tomar(), esperado("1B 3D 02 '!#509:05' 0D '!#4Hola' 0D"));

    visor.Mostrar(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_EQ(l.tomar(), esperado("'!#1a' 0D '!#2b' 0D"));
    EXPECT_EQ(bascula.LeerPeso(), QStringLiteral("1.25"));
    EXPECT_EQ(l.tomar(), esperado("1B 3D 01 (20 ms) '!' (vacía) 16"));
    EXPECT_EQ(bascula.LeerPeso(), QStringLiteral("1.25"));
    EXPECT_EQ(l.tomar(), esperado("(vacía) 16"));
    // The clear after a weighing selects the display too.
    visor.Borrar();
    visor.Mostrar(QStringLiteral("NUEVO"), QStringLiteral("CLIENTE"));
    EXPECT_EQ(l.tomar(), esperado("1B 3D 02 0C '!#1NUEVO' 0D '!#2CLIENTE' 0D"));
    EXPECT_EQ(bascula.LeerPeso(), QStringLiteral("1.25"));
    visor.Hora();
    EXPECT_EQ(l.tomar(), esperado("1B 3D 01 (20 ms) '!' (vacía) 16 1B 3D 02 '!#509:05' 0D"));

    // The shared port cannot open: neither device works.
    puertos.clear();
    aperturas.clear();
    sinPuerto = {3};
    bascula = BasculaCaja();
    configurar(c);
    EXPECT_EQ(aperturas.size(), 1u);
    EXPECT_TRUE(bascula.ErrorBascula);
    EXPECT_TRUE(visor.Apagado);
    EXPECT_EQ(bascula.LeerPeso(), QString());
}

// ---- Over a pseudo-terminal -----------------------------------------------------------------

// The settings file names the devices of the ports.
class PuertosDeAjustes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString reg() const { return dir.filePath(QStringLiteral("mvlt.reg")); }
    void puerto(int n, const QString& ruta) {
        plataforma::registro::RegistryKey(reg(), kClaveAjustes, true).writeString(QStringLiteral("PUERTO%1").arg(n), ruta);
    }
    QTemporaryDir dir;
};

TEST_F(PuertosDeAjustes, RutaDelPuerto) {
    EXPECT_EQ(RutaPuertoSerie(1, reg()), QStringLiteral("/dev/ttyUSB0"));  // no settings file
    puerto(2, QStringLiteral("/dev/ttyS1"));
    puerto(4, QString());
    puerto(5, QStringLiteral("\\tmp\\visor"));
    EXPECT_EQ(RutaPuertoSerie(2, reg()), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(RutaPuertoSerie(3, reg()), QStringLiteral("/dev/ttyUSB2"));
    EXPECT_EQ(RutaPuertoSerie(4, reg()), QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(RutaPuertoSerie(5, reg()), QStringLiteral("/tmp/visor"));
    plataforma::registro::RegistryKey(reg(), kClaveAjustes, true).writeDword(QStringLiteral("PUERTO6"), 6);
    EXPECT_THROW(RutaPuertoSerie(6, reg()), plataforma::registro::RegistryError);
}

// A scale that answers on a real serial line, in each protocol and each way a
// frame can go wrong.
TEST_F(PuertosDeAjustes, BasculaEnUnaLineaSerie) {
    const struct {
        const char* nombre;
        const char* protocolo;
        QByteArray antes;
        QByteArray respuesta;
        const char* peso;
    } casos[] = {
        {"computer set", "COMPUTER SET", {}, "ST01250\x03", "1.25"},
        {"micro disseny", "MICRO DISSENY", {}, "350\x04Z", "0.35"},
        {"bytes de antes", "COMPUTER SET", "ST09999\x03", "ST00750\x03", "0.75"},
        {"trama de más de cien", "MICRO DISSENY", {}, QByteArray(101, '1') + "\x04Z", ""},
        {"no es un número", "COMPUTER SET", {}, "ST12,5\x03", ""},
        {"sin respuesta", "MICRO DISSENY", {}, {}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        soporte::Pseudoterminal pty;
        puerto(2, pty.ruta());
        QTimer t;
        VisorCaja visor(nullptr, &t);
        BasculaCaja bascula;
        ConfigDispositivos config;
        config.Bascula = true;
        config.PuertoBascula = QStringLiteral("COM 2");
        config.ProtocoloBascula = QString::fromLatin1(c.protocolo);
        ConfigurarDispositivos(config, QString(), AbridorDeAjustes(reg()), bascula, visor);
        ASSERT_FALSE(bascula.ErrorBascula);
        // Generous for a scale that answers, short for the silent one.
        bascula.Plazo = c.respuesta.isEmpty() ? 200ms : 5000ms;
        if (!c.antes.isEmpty()) pty.escribir(c.antes);
        const QByteArray respuesta = c.respuesta;
        const char peticion = PeticionPeso(bascula.Protocolo);
        soporte::Pseudoterminal::Responder balanza(
            pty, [&](char b) { return b == peticion ? respuesta : QByteArray(); });
        EXPECT_EQ(bascula.LeerPeso(), QString::fromLatin1(c.peso));
        EXPECT_EQ(balanza.siguientes(2, 20ms), QByteArray(1, peticion));
    }
}

}  // namespace
