/*
 * Tests the till's arithmetic and text helpers without a database or devices: the quantity
 * keypad's state as keys are pressed, reading typed amounts and discounts, rounding and the amount
 * still owed, a line's prices and display texts, the price of an article at each rate, when a new
 * sale merges into an existing line, which line buttons are enabled, and protocol names. Each test
 * builds its own objects, so no state passes between tests or cases.
 */
#include "plataforma/bd/Error.h"
#include "venta/nucleo/CalculoLineas.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/TecladoCantidad.h"
#include "venta/nucleo/Totales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One keypad scenario: the keys pressed in order, then the expected quantity text, the 7-character
// right-aligned display, the 8-character auxiliary label, price mode, the price text and whether
// the price key is still enabled.
struct CasoTeclado {
    const char* teclas;  // X the price key, C clear
    const char* cantidad;
    const char* display;
    const char* aux;
    bool modoPrecio;
    const char* precio;  // TextoPrecio
    bool precioHabilitado;
};

TEST(TecladoCantidad, Teclas) {
    const CasoTeclado casos[] = {
        {"", "1", "      1", "Cant.   ", false, "", true},
        {"05", "5", "      5", "Cant.   ", false, "", true},
        {"007", "7", "      7", "Cant.   ", false, "", true},
        {".", "0.", "     0.", "Cant.   ", false, "", true},
        {"..5.", "0.5", "    0.5", "Cant.   ", false, "", true},
        {"12.5.0", "12.50", "  12.50", "Cant.   ", false, "", true},
        {"50", "50", "     50", "Cant.   ", false, "", true},
        {"123456789", "123456789", "123456789", "Cant.   ", false, "", true},
        {"3X", "1", "      1", "3 X     ", true, "3", false},
        {"3X2.4", "2.4", "    2.4", "3 X     ", true, "3", false},
        {"3X2X", "2", "      2", "3 X     ", true, "3", false},
        {"3X2C", "1", "      1", "Cant.   ", false, "3", true},
        {"2.5XC7", "7", "      7", "Cant.   ", false, "2.5", true},
    };
    for (const CasoTeclado& c : casos) {
        SCOPED_TRACE(c.teclas);
        // A fresh keypad per case, so what one case typed never carries into the next.
        TecladoCantidad t;
        for (const char* k = c.teclas; *k; ++k) {
            if (*k == 'X') t.Precio();
            else if (*k == 'C') t.Borrar();
            else t.Tecla(QString(QLatin1Char(*k)));
        }
        EXPECT_EQ(t.TextoCantidad, QLatin1String(c.cantidad));
        EXPECT_EQ(t.Display(), QLatin1String(c.display));
        EXPECT_EQ(t.TextoAux(), QLatin1String(c.aux));
        EXPECT_EQ(t.ModoPrecio, c.modoPrecio);
        EXPECT_EQ(t.TextoPrecio, QLatin1String(c.precio));
        EXPECT_EQ(t.PrecioHabilitado(), c.precioHabilitado);
    }

    // In price mode the quantity is what was typed before "X"; a failed weighing zeroes it.
    TecladoCantidad t;
    // In price mode TextoPrecio keeps what was typed before X and TextoCantidad takes the digits
    // typed after, so "2", X, "3" gives a quantity of "2" and a price of "3".
    t.Tecla(QStringLiteral("2"));
    t.Precio();
    t.Tecla(QStringLiteral("3"));
    EXPECT_EQ(t.CantidadTecleada(), QStringLiteral("2"));
    EXPECT_EQ(t.PrecioTecleado(), QStringLiteral("3"));
    // Zeroes only the quantity; the typed price survives.
    t.AnularCantidad();
    EXPECT_EQ(t.CantidadTecleada(), QStringLiteral("0"));
    EXPECT_EQ(t.PrecioTecleado(), QStringLiteral("3"));
}

TEST(CalculoLineas, NumerosTecleados) {
    const struct {
        const char* texto;
        double importe;
        int descuento;
    } casos[] = {
        {"1", 1, 1},        {"0.", 0, 0},          {"12.", 12, 0},     {"2.5", 2.5, 0},   {"1,5 €", 1.5, 0},
        {"      5", 5, 5},  {"150", 150, 100},     {"-3", -3, 0},      {"abc", 0, 0},     {"", 0, 0},
        {"1;DROP", 0, 0},
    };
    // A discount is read only from whole-number text, leading spaces allowed, and capped at 100:
    // "150" gives 100, while "12.", "2.5", "-3" and garbage give 0. An amount accepts a comma and
    // a euro sign ("1,5 €" gives 1.5) and negatives.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(TextoAImporte(QString::fromUtf8(c.texto)), c.importe);
        EXPECT_EQ(DescuentoDeTexto(QString::fromUtf8(c.texto)), c.descuento);
    }
    // A price with tax typed in price mode, as a net price of 4 decimals.
    EXPECT_EQ(std::llround(PrecioNetoDeTecleado(QStringLiteral("1.21"), 10) * 10000), 11000);
    // The typed price includes tax and is brought back to net at 4 decimals: 1 / 1.21 = 0.826446…,
    // which gives 0.8264.
    EXPECT_EQ(std::llround(PrecioNetoDeTecleado(QStringLiteral("1"), 21) * 10000), 8264);
}

// The value is scaled by the number of decimals before rounding: 0.125 becomes 12.5, which rounds
// to 12; 0.375 becomes 37.5, which rounds to 38.
TEST(CalculoLineas, RedondeoYTotales) {
    // Halves to even, on the quotient.
    EXPECT_EQ(Redondear(2.5, 0), 2);
    EXPECT_EQ(Redondear(3.5, 0), 4);
    EXPECT_EQ(Redondear(-2.5, 0), -2);
    EXPECT_EQ(Centimos(Redondear(0.125, 2)), 12);
    EXPECT_EQ(Centimos(Redondear(0.375, 2)), 38);
    EXPECT_EQ(std::llround(Redondear(1.23456, 4) * 10000), 12346);

    TDatosTicket t;
    t.Total = 10.1;
    t.Cobrado = 10;
    // The pending amount is judged in cents: 10.10 - 10 leaves 10, and 0.1 + 0.2 against 0.3
    // leaves exactly 0 despite the floating-point difference.
    EXPECT_EQ(Centimos(ImportePendiente(t)), 10);
    t.Cobrado = 10.1;
    EXPECT_EQ(ImportePendiente(t), 0);  // in cents: exactly nothing left
    t.Total = 0.3;
    t.Cobrado = 0.1 + 0.2;
    EXPECT_EQ(ImportePendiente(t), 0);

    const TextosTotales borrados = TotalesBorrados();
    EXPECT_EQ(borrados.Neto, QStringLiteral("0,00 €"));
    EXPECT_EQ(borrados.Pagar, QStringLiteral("0,00 €"));
    EXPECT_EQ(TextoImporte(1234.5), QStringLiteral("1234,50 €"));
}

TEST(CalculoLineas, CamposCalculadosYTextos) {
    // 2 x 10.00 net at 21 % with 10 % off.
    const CalculoLinea c = CalcularLinea(10, 10, 21, 2);
    // The arguments are net price, discount %, tax % and quantity: 10 × 1.21 = 12.10 with tax,
    // less 10 % = 10.89, and × 2 = 21.78. A 100 % discount gives a total of 0.
    EXPECT_DOUBLE_EQ(c.PrecioIVA, 12.1);
    EXPECT_DOUBLE_EQ(c.PVP, 10.89);
    EXPECT_DOUBLE_EQ(c.TotalLinea, 21.78);
    EXPECT_DOUBLE_EQ(CalcularLinea(10, 100, 21, 2).TotalLinea, 0);

    // A line of type "5" shows "INVITA." in place of its total; other types show the amount with a
    // comma.
    EXPECT_EQ(TextoTotalLinea(QStringLiteral("5"), 0), QStringLiteral("INVITA."));
    EXPECT_EQ(TextoTotalLinea(QStringLiteral("0"), 21.78), QStringLiteral("21,78"));
    EXPECT_EQ(TextoTotalLinea(QStringLiteral("1"), 0.5), QStringLiteral("0,50"));

    EXPECT_EQ(VisorNombre(QStringLiteral("Caña")), QStringLiteral("Caña                "));
    EXPECT_EQ(VisorNombreInvitacion(QStringLiteral("Caña")), QStringLiteral("                Caña"));
    // The quantity is right-aligned in 5 characters and the price in 6. Wider values push the text
    // out rather than being cut.
    EXPECT_EQ(VisorLinea(QStringLiteral("2"), 1.21, 2.42), QStringLiteral("    2 x  1,21= 2,42€"));
    EXPECT_EQ(VisorLinea(QStringLiteral("12345"), 100, 1234500), QStringLiteral("12345 x 100,00=1234500,00€"));
    EXPECT_EQ(VisorInvitacion(QStringLiteral("3")), QStringLiteral("    3 x  INVITACIÓN"));
}

TEST(CalculoLineas, PrecioIgualdadYBotones) {
    ArticuloVenta a;
    a.Precios = {1.1, 1.2, 0, 0, 0};
    // Rates 1 to 5 index Precios. A price of 0 at the chosen rate falls back to the rate-1 price,
    // and a rate outside 1 to 5 throws DatabaseError.
    EXPECT_EQ(PrecioArticulo(a, 1), 1.1);
    EXPECT_EQ(PrecioArticulo(a, 2), 1.2);
    EXPECT_EQ(PrecioArticulo(a, 3), 1.1);  // 0 at rate 3: PRECIO_1
    a.Precios = {0, 0, 0, 0, 0};
    EXPECT_EQ(PrecioArticulo(a, 1), 0);
    EXPECT_THROW(PrecioArticulo(a, 0), plataforma::bd::DatabaseError);
    EXPECT_THROW(PrecioArticulo(a, 6), plataforma::bd::DatabaseError);

    const LineaTicket caña{7, 1, 2, QStringLiteral("0"), 1, 1, 0, 1.1, 10};
    const struct {
        const char* nombre;
        LineaTicket linea;
        int articulo;
        double neto;
        bool igual;
    } casos[] = {
        {"la misma", caña, 1, 1.1, true},
        {"neto calculado a 4 decimales", caña, 1, 1.21 / 1.1, true},
        {"otro artículo", caña, 2, 1.1, false},
        {"otro precio", caña, 1, 1.1001, false},
        {"invitación", {7, 1, 2, QStringLiteral("5"), 1, 1, 100, 1.1, 10}, 1, 1.1, false},
        {"modificador", {7, 1, 2, QStringLiteral("1"), 1, 1, 0, 1.1, 10}, 1, 1.1, false},
        {"con descuento", {7, 1, 2, QStringLiteral("0"), 1, 1, 5, 1.1, 10}, 1, 1.1, false},
    };
    // A line counts as the same only for the same article, with type "0" and no discount, and a
    // net price equal at 4 decimals: 1.21/1.1 matches 1.1, but 1.1001 does not.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(LineaIgual(c.linea, c.articulo, c.neto), c.igual);
    }

    const auto botones = [](bool hay, const char* tipo) {
        const BotonesLinea b = HabilitarBotonesLinea(hay, QLatin1String(tipo));
        QString s;
        for (const bool v : {b.Eliminar, b.Abajo, b.Arriba, b.Invitar, b.CambiarUnidades, b.Dtos})
            s += QLatin1Char(v ? '1' : '0');
        return s;
    };
    // The flags read in the order Eliminar, Abajo, Arriba, Invitar, CambiarUnidades, Dtos. A
    // modifier line (type "1") allows only the first three, and an invitation (type "5") allows
    // all but discounts.
    EXPECT_EQ(botones(false, ""), QStringLiteral("000000"));
    EXPECT_EQ(botones(true, "0"), QStringLiteral("111111"));
    EXPECT_EQ(botones(true, "1"), QStringLiteral("111000"));
    EXPECT_EQ(botones(true, "5"), QStringLiteral("111110"));

    // Protocol names must match exactly, in case and spacing; any other text maps to Ninguno.
    EXPECT_EQ(ProtocoloVisorDeTexto(QStringLiteral("EPSON")), ProtocoloVisor::Epson);
    EXPECT_EQ(ProtocoloVisorDeTexto(QStringLiteral("AEDEX")), ProtocoloVisor::Aedex);
    EXPECT_EQ(ProtocoloVisorDeTexto(QStringLiteral("epson")), ProtocoloVisor::Ninguno);
    EXPECT_EQ(ProtocoloVisorDeTexto(QStringLiteral("EPSON ")), ProtocoloVisor::Ninguno);
    EXPECT_EQ(ProtocoloBasculaDeTexto(QStringLiteral("COMPUTER SET")), ProtocoloBascula::ComputerSet);
    EXPECT_EQ(ProtocoloBasculaDeTexto(QStringLiteral("MICRO DISSENY")), ProtocoloBascula::MicroDisseny);
    EXPECT_EQ(ProtocoloBasculaDeTexto(QStringLiteral("COMPUTERSET")), ProtocoloBascula::Ninguno);
    EXPECT_EQ(ProtocoloBasculaDeTexto(QString()), ProtocoloBascula::Ninguno);
}

}  // namespace
