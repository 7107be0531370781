#include "soporte/EscPos.h"
#include "soporte/Ficheros.h"

#include "plataforma/dispositivos/Impresoras.h"
#include "venta/impresion/Cimpresoratexto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <tuple>

namespace {

QByteArray b(const char* s) { return QByteArray(s); }
// A literal's bytes, NULs included.
template <std::size_t N>
QByteArray crudo(const char (&s)[N]) {
    return QByteArray(s, static_cast<qsizetype>(N - 1));
}
QByteArray veces(char c, int n) { return QByteArray(n, c); }

// A printer opened with that layout.
TImpresoraTexto impresora(int ancho, int izquierdo = 0, int derecho = 0) {
    TImpresoraTexto i;
    i.Ancho = ancho;
    i.MargenIzquierdo = izquierdo;
    i.MargenDerecho = derecho;
    i.Abrir();
    return i;
}

struct CasoLinea {
    const char* nombre;
    int ancho, izquierdo, derecho;
    bool condensada, doble;
    QString texto;
    bool centrado;
    QByteArray esperado;
};

}  // namespace

TEST(ImpresoraTexto, ReglasDeLinea) {
    const QString x50(50, QLatin1Char('x'));
    const QString x120(120, QLatin1Char('x'));
    const CasoLinea casos[] = {
        // Capacities: a line that fills the capacity loses its line feed.
        {"42 columnas", 42, 0, 0, false, false, x50, false, veces('x', 42)},
        {"fuente B", 42, 0, 0, true, false, x120, false, veces('x', 56)},
        {"doble tamaño", 42, 0, 0, false, true, x50, false, veces('x', 21)},
        {"fuente B y doble", 42, 0, 0, true, true, x50, false, veces('x', 28)},
        {"fuente B con 40", 40, 0, 0, true, false, x120, false, veces('x', 53)},
        {"línea corta", 42, 0, 0, false, false, QStringLiteral("Hola"), false, b("Hola\r\n")},
        // Margins: the text is cut to the usable width, the left margin put before it.
        {"márgenes", 42, 2, 3, false, false, x50, false, veces(' ', 2) + veces('x', 37) + b("\r\n")},
        {"margen que llena", 42, 2, 0, false, false, x50, false, veces(' ', 2) + veces('x', 40)},
        // Centring on the usable width, remainder dropped.
        {"centrada", 10, 0, 0, false, false, QStringLiteral("abc"), true, b("   abc\r\n")},
        {"centrada con margen", 12, 2, 0, false, false, QStringLiteral("ab"), true, b("      ab\r\n")},
        {"vacía centrada", 10, 0, 0, false, false, QString(), true, b("     \r\n")},
        {"vacía con margen", 10, 3, 0, false, false, QString(), false, b("   \r\n")},
        // "#*": double size for the line; the prefix alone is plain text.
        {"prefijo solo", 42, 0, 0, false, false, QStringLiteral("#*"), false, b("#*\r\n")},
        {"prefijo", 42, 0, 0, false, false, QStringLiteral("#*Hola"), true,
         crudo("\x1B\x21\x30") + veces(' ', 8) + crudo("Hola\r\n\x1B\x21\x00")},
        {"porcentaje", 42, 0, 0, false, false, QStringLiteral("10%"), false, b("10%\r\n")},
        // From 80 columns up a line is cut and centred within the 79 bytes it is sent
        // in, its margin and its line feed among them: it always ends.
        {"80 columnas", 80, 0, 0, false, false, QString(70, QLatin1Char('y')), false, veces('y', 70) + b("\r\n")},
        {"80 llena", 80, 0, 0, false, false, x120, false, veces('x', 78) + b("\r\n")},
        {"80 con margen derecho", 80, 0, 5, false, false, x120, false, veces('x', 75) + b("\r\n")},
        {"80 en fuente B", 80, 0, 0, true, false, x120, false, veces('x', 78) + b("\r\n")},
        {"más de 79", 100, 0, 0, false, false, x120, false, veces('x', 78) + b("\r\n")},
        {"132 con margen", 132, 5, 0, false, false, x120, false, veces(' ', 5) + veces('x', 73) + b("\r\n")},
        {"centrada en 132", 132, 0, 0, false, false, QStringLiteral("47001 Valladolid - NIF B47123450"), true,
         veces(' ', 23) + b("47001 Valladolid - NIF B47123450\r\n")},
        {"centrada en 132 con margen", 132, 5, 0, false, false, QStringLiteral("47001 Valladolid - NIF B47123450"),
         true, veces(' ', 25) + b("47001 Valladolid - NIF B47123450\r\n")},
        {"sin formato", 0, 0, 0, false, false, QStringLiteral("Hola"), false, QByteArray()},
        // Code page 858, one byte per character; what it lacks is "?".
        {"CP858", 42, 0, 0, false, false, QStringLiteral("Año 5€ ¿Qué? ¡Sí! ª º Ç ü à ß →"), false,
         b("A\xA4o 5\xD5 \xA8Qu\x82? \xADS\xA1! \xA6 \xA7 \x80 \x81 \x85 \xE1 ?\r\n")},
        {"acento combinado", 42, 0, 0, false, false, QStringLiteral("Jose\u0301"), false, b("Jos\x82\r\n")},
    };
    for (const CasoLinea& c : casos) {
        TImpresoraTexto i = impresora(c.ancho, c.izquierdo, c.derecho);
        i.CondensadaActivo = c.condensada;
        i.DobleActivo = c.doble;
        i.ImprimirLinea(c.texto, c.centrado);
        EXPECT_TRUE(soporte::mismoFlujo(c.esperado, i.Terminar())) << c.nombre;
    }
}

// How wide a line's text may be for the paper to show it whole and end it: under 80
// columns the usable width (a line that fills the capacity loses its line feed and
// the printer goes on on the next line by itself); from 80 up the margin, the text and
// the line feed in the 79 bytes a line is sent in, as a line that loses its feed there
// does not fill the paper and the next one runs on after it. A line of that width goes
// out whole and ended, and a fill pads to it.
TEST(ImpresoraTexto, AnchoDeLinea) {
    const struct {
        int ancho, izquierdo, derecho;
        bool condensada, fichero;
        int esperado;
    } casos[] = {
        {32, 0, 0, false, false, 32},  {32, 2, 1, false, false, 29},  {40, 0, 0, false, false, 40},
        {40, 5, 0, false, false, 35},  {40, 2, 3, false, false, 35},  {79, 0, 0, false, false, 79},
        {80, 0, 0, false, false, 78},  {80, 5, 0, false, false, 73},  {80, 2, 4, false, false, 74},
        {100, 0, 0, false, false, 78}, {100, 10, 15, false, false, 68}, {100, 3, 30, false, false, 67},
        {132, 0, 0, false, false, 78}, {132, 6, 0, false, false, 72}, {60, 0, 0, true, false, 78},
        // A file's lines always end: its whole usable width.
        {80, 0, 0, false, true, 80},   {132, 4, 0, false, true, 128},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.ancho << " columnas, márgenes " << c.izquierdo << "/" << c.derecho
                                          << (c.condensada ? ", fuente B" : "") << (c.fichero ? ", fichero" : ""));
        TImpresoraTexto i = impresora(c.ancho, c.izquierdo, c.derecho);
        i.CondensadaActivo = c.condensada;
        i.ModoFichero = c.fichero;
        EXPECT_EQ(i.AnchoLinea(), c.esperado);
        EXPECT_EQ(i.Relleno(0, QStringLiteral("-")), QString(c.esperado, QLatin1Char('-')));
        i.ImprimirLinea(QString(c.esperado, QLatin1Char('x')), false);
        const bool llena = c.izquierdo + c.esperado == i.Capacidad() && !c.fichero;
        EXPECT_TRUE(soporte::mismoFlujo(veces(' ', c.izquierdo) + veces('x', c.esperado) + (llena ? b("") : b("\r\n")),
                                        i.Terminar()));
        if (llena) { EXPECT_LT(i.Capacidad(), 80); }
    }
}

// An identifier too wide for the line goes at the right of lines of their own, in
// pieces of the line's width: nothing of it is lost, every piece ends on paper.
TEST(ImpresoraTexto, IdentificadorALaDerecha) {
    const QString nif = QStringLiteral("84100123456789012345678901234567890123456789012345");
    for (const auto& [ancho, izquierdo, derecho] :
         {std::tuple{32, 2, 1}, std::tuple{40, 0, 0}, std::tuple{80, 0, 0}, std::tuple{100, 5, 0}, std::tuple{132, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << ancho << " columnas, márgenes " << izquierdo << "/" << derecho);
        TImpresoraTexto i = impresora(ancho, izquierdo, derecho);
        const QStringList piezas = i.ALaDerecha(nif);
        EXPECT_EQ(piezas.join(QString()).remove(QLatin1Char(' ')), nif);
        for (const QString& p : piezas) EXPECT_EQ(p.size(), i.AnchoLinea()) << p.toStdString();
        i.ImprimirLineaIdentificador(QStringLiteral("NIF: "), nif);
        const QStringList lineas = soporte::decodificarEscPos(i.Terminar(), ancho);
        QString leido;
        for (const QString& l : lineas) {
            // Only a line that fills a paper under 80 columns goes on without its line feed.
            EXPECT_TRUE(soporte::terminaEnElPapel(l, ancho)) << l.toStdString();
            leido += soporte::textoDeLinea(l);
        }
        EXPECT_EQ(leido.remove(QLatin1Char(' ')), QStringLiteral("NIF:") + nif);
    }
}

TEST(ImpresoraTexto, ComandosYModo) {
    TImpresoraTexto i = impresora(42);
    i.SeleccionarTablaCaracteres();
    i.ActivarNegrita();
    i.ActivarDobleTamano();
    i.ImprimirLinea(QStringLiteral("#*Doble"), false);  // ends the caller's double size too
    EXPECT_FALSE(i.DobleActivo);
    i.DesactivarNegrita();
    i.ActivarCondensada();
    i.ImprimirLinea(QStringLiteral("b"), false);
    i.DesactivarCondensada();
    i.ImprimirLogo(1);
    i.Avanzar(10);
    i.Avanzar(260);  // the low byte of the count
    i.Cortar();
    const QByteArray esperado = crudo("\x1B\x74\x13"
                              "\x1B\x21\x08"
                              "\x1B\x21\x38"
                              "\x1B\x21\x38" "Doble\r\n" "\x1B\x21\x08"
                              "\x1B\x21\x00"
                              "\x1B\x21\x01" "b\r\n" "\x1B\x21\x00"
                              "\x1C\x70\x01\x00"
                              "\x1B\x64\x0A"
                              "\x1B\x64\x04"
                              "\x1B\x6D");
    EXPECT_TRUE(soporte::mismoFlujo(esperado, i.Terminar()));

    // A new printout starts in the normal size with Modo 0 and sends no command;
    // font B stays as the owner left it. Closed, nothing is written.
    i.ActivarNegrita();
    i.ActivarDobleTamano();
    i.ActivarCondensada();
    i.Abrir();
    EXPECT_EQ(i.Modo, 0);
    EXPECT_FALSE(i.DobleActivo);
    EXPECT_TRUE(i.CondensadaActivo);
    EXPECT_TRUE(i.Bytes().isEmpty());
    i.Terminar();
    i.ImprimirLinea(QStringLiteral("nada"), false);
    i.Cortar();
    EXPECT_TRUE(i.Bytes().isEmpty());
}

// A semicolon-separated file: lines cut at the width, each ended by CR LF, no command,
// "#*" written as it is, and the text in Windows-1252 (the euro sign 80).
TEST(ImpresoraTexto, ModoFichero) {
    TImpresoraTexto i = impresora(80);
    i.ModoFichero = true;
    i.SeleccionarTablaCaracteres();
    i.ActivarNegrita();
    i.ImprimirLinea(QString(120, QLatin1Char('x')), false);
    i.ImprimirLinea(QString(79, QLatin1Char('y')), false);
    i.ImprimirLinea(QStringLiteral("#*Ana;  1,50 €"), false);
    i.Avanzar(7);
    i.Cortar();
    EXPECT_TRUE(soporte::mismoFlujo(veces('x', 80) + b("\r\n") + veces('y', 79) + b("\r\n#*Ana;  1,50 \x80\r\n"),
                                    i.Terminar()));
}

TEST(ImpresoraTexto, RellenoYTexto) {
    TImpresoraTexto i = impresora(42, 1, 1);
    EXPECT_EQ(i.Relleno(0, QStringLiteral("-")), QString(40, QLatin1Char('-')));
    EXPECT_EQ(i.Relleno(33, QStringLiteral(" ")), QString(7, QLatin1Char(' ')));
    EXPECT_EQ(i.Relleno(40, QStringLiteral("-")), QStringLiteral(" "));
    EXPECT_EQ(i.Relleno(50, QStringLiteral("-")), QStringLiteral(" "));
    EXPECT_EQ(i.Relleno(0, QString()), QStringLiteral(" "));
    i.ActivarDobleTamano();
    EXPECT_EQ(i.Relleno(0, QStringLiteral("*")), QString(19, QLatin1Char('*')));

    struct Caso {
        QString texto;
        QByteArray esperado;
    };
    const Caso casos[] = {
        {QString(), QByteArray()},
        {QStringLiteral("a\nb\n"), b("a\r\nb\r\n")},      // a final line feed adds no line
        {QStringLiteral("a\n\nb"), b("a\r\n\r\nb\r\n")},  // two in a row print an empty line
        {QStringLiteral("a\rb"), b("a\rb\r\n")},          // a carriage return stays
    };
    for (const Caso& c : casos) {
        TImpresoraTexto t = impresora(42);
        t.ImprimirTexto(c.texto, false);
        EXPECT_TRUE(soporte::mismoFlujo(c.esperado, t.Terminar())) << c.texto.toStdString();
    }
}

TEST(ImpresoraTexto, ConversionCp858) {
    struct Caso {
        QChar caracter;
        unsigned char byte;
    };
    const Caso casos[] = {{QChar(0x20AC), 0xD5}, {QChar(0xF1), 0xA4}, {QChar(0xD1), 0xA5}, {QChar(0xE1), 0xA0},
                          {QChar(0xE9), 0x82},   {QChar(0xED), 0xA1}, {QChar(0xF3), 0xA2}, {QChar(0xFA), 0xA3},
                          {QChar(0xC1), 0xB5},   {QChar(0xC9), 0x90}, {QChar(0xCD), 0xD6}, {QChar(0xD3), 0xE0},
                          {QChar(0xDA), 0xE9},   {QChar(0xFC), 0x81}, {QChar(0xA1), 0xAD}, {QChar(0xBF), 0xA8},
                          {QChar(0xAA), 0xA6},   {QChar(0xBA), 0xA7}, {QChar(0xC7), 0x80}, {QChar(0xE0), 0x85},
                          {QChar('A'), 0x41},    {QChar(0x2192), '?'}};
    for (const Caso& c : casos)
        EXPECT_EQ(static_cast<unsigned char>(TImpresoraTexto::ConvertirCaracter(c.caracter)), c.byte)
            << QString(c.caracter).toStdString();
}

TEST(ImpresoraTexto, CerrarEnviaOAvisa) {
    plataforma::dispositivos::FakePrinters ninguna{QStringList()};
    QTemporaryDir dir;
    TImpresoraTexto i = impresora(42);
    i.Dispositivo = dir.filePath(QStringLiteral("caja.prn"));
    i.ImprimirLinea(QStringLiteral("Hola"), false);
    i.Cortar();
    i.Cerrar(QStringLiteral("el ticket nº 1"), QStringLiteral("la impresora de tickets de la caja 1"));
    EXPECT_EQ(soporte::leerFichero(i.Dispositivo), b("Hola\r\n\x1B\x6D"));
    EXPECT_FALSE(i.Abierta());

    i.Dispositivo = QStringLiteral("/dev/usb/mvlt-no-existe");
    i.Abrir();
    i.ImprimirLinea(QStringLiteral("Hola"), false);
    try {
        i.Cerrar(QStringLiteral("el ticket nº 1"), QStringLiteral("la impresora de tickets de la caja 1"),
                 QStringLiteral("La venta ha quedado registrada."));
        FAIL() << "sin error";
    } catch (const ErrorImpresion& e) {
        EXPECT_EQ(e.Mensaje(),
                  QStringLiteral("No se ha podido imprimir el ticket nº 1 en la impresora de tickets de la caja 1: "
                                 "\"/dev/usb/mvlt-no-existe\" no existe.\nCompruebe que la impresora esté encendida "
                                 "y conectada, y su nombre en la configuración de la caja.\n"
                                 "La venta ha quedado registrada."));
    }
    EXPECT_FALSE(QFile::exists(i.Dispositivo));
}

TEST(DecodificadorEscPos, Fichas) {
    const QByteArray flujo = crudo("\x1B\x74\x13\x1B\x21\x38" "Caf\x82\r\n\x1B\x21\x00sin fin\x1B\x64\x08\x1B\x6D"
                                   "\x1C\x70\x01\x00\x1B\x70\x00\x32\x32suelto\n\x1D");
    const QStringList esperado = {QStringLiteral("[INIT CP858]"), QStringLiteral("[BOLD+DOUBLE]"),
                                  QStringLiteral("|Café|"),       QStringLiteral("[NORMAL]"),
                                  QStringLiteral("|sin fin|[SIN SALTO]"), QStringLiteral("[FEED 8]"),
                                  QStringLiteral("[CUT]"),        QStringLiteral("[LOGO 1]"),
                                  QStringLiteral("[DRAWER 0 50 50]"), QStringLiteral("|suelto|[SIN SALTO]"),
                                  QStringLiteral("[LF]"),         QStringLiteral("[0x1d]")};
    EXPECT_EQ(soporte::decodificarEscPos(flujo), esperado);

    // With the paper's width, a line that fills it ends there, in the size in use.
    EXPECT_EQ(soporte::decodificarEscPos(crudo("abcdef\x1B\x21\x30" "abcdefg\r\n"), 6),
              (QStringList{QStringLiteral("|abcdef|[SIN SALTO]"), QStringLiteral("[DOUBLE]"),
                           QStringLiteral("|abc|[SIN SALTO]"), QStringLiteral("|def|[SIN SALTO]"),
                           QStringLiteral("|g|")}));

    const auto r = soporte::mismoFlujo(QByteArray("a\r\nb\r\n"), QByteArray("a\r\nc\r\n"));
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("- |b|\n+ |c|"), std::string::npos) << r.message();
}

// Printouts are tried one after another: a failure, a notice or a data error of
// one joins the list shown at the end, and the next one is still tried.
TEST(IntentarImpresion, CadaSalidaDejaSuMensajeYSigueLaSiguiente) {
    QStringList fallos;
    int hechas = 0;
    IntentarImpresion(fallos, [&] { ++hechas; });
    IntentarImpresion(fallos, [&] { ++hechas; return QString(); });
    IntentarImpresion(fallos, [&] { ++hechas; return QStringLiteral("aviso de otra impresora"); });
    IntentarImpresion(fallos, [&] {
        ++hechas;
        throw ErrorImpresion(QStringLiteral("no impreso"));
    });
    IntentarImpresion(fallos, [&] {
        ++hechas;
        throw plataforma::bd::DatabaseError(plataforma::bd::ErrorKind::Busy,
                                            plataforma::bd::standardMessage(plataforma::bd::ErrorKind::Busy));
    });
    EXPECT_EQ(hechas, 5);
    EXPECT_EQ(fallos, (QStringList{QStringLiteral("aviso de otra impresora"), QStringLiteral("no impreso"),
                                   plataforma::bd::standardMessage(plataforma::bd::ErrorKind::Busy)}));
}
