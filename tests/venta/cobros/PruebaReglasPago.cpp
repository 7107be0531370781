// The cash, card and voucher dialogs, pressed key by key, and the change screen.
#include "Teclas.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Botontactil.h"
#include "venta/cobros/Formdevolucion.h"
#include "venta/cobros/Formpagoconvale.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/cobros/Formpagoefectivo.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <utility>
#include <vector>

namespace {

using cobros::Centimos;
using plataforma::ui::ScriptedUi;
using plataforma::ui::Shown;
using pruebas_cobros::pulsar;

using Lineas = std::pair<QString, QString>;

// What the display was last given; nothing when it was not written.
struct Visor {
    // Each pair passed to the display callback, in call order; the keyboard test checks only
    // whether any pair arrived, the others compare the last one.
    std::vector<Lineas> lineas;
    // The callback captures this, so the Visor has to outlive every dialog given it; each test
    // declares the Visor before the dialog, and C++ destroys the dialog first.
    cobros::Visor llamada() {
        return [this](const QString& a, const QString& b) { lineas.emplace_back(a, b); };
    }
    // An empty pair when the display was never written, so a case whose expected display is {}
    // asserts that the dialog never called it.
    Lineas ultimas() const { return lineas.empty() ? Lineas() : lineas.back(); }
};

// First display line when the amount given covers the amount due; the second line then holds due,
// given and difference, for example "12,50€ 20,00€  7,50€" for 20 € on 12,50 €.
const QString kDevol = QStringLiteral(" TOTAL pagado DEVOL.");
// First display line when the amount given falls short, as for 5 € on 12,50 €: "12,50€  5,00€
// 7,50€" on cash, "-7,50€" on the card.
const QString kFalta = QStringLiteral(" TOTAL pagado FALTA ");

// The message boxes shown, as "title|text".
QStringList mensajes(const ScriptedUi& ui) {
    // Only message boxes are kept, and any other kind of Shown is skipped, so a case can expect an
    // empty list even when other things were shown.
    QStringList m;
    for (const Shown& s : ui.shown())
        if (s.kind == Shown::Kind::Message) m << s.title + QLatin1Char('|') + s.text;
    return m;
}

// The expected "title|text" of the refusal shown when the typed text is not a number; only the
// cash case "5 , , 1€" expects it, with "5,,".
QString rechazo(const QString& texto) {
    return QStringLiteral("Importe no válido|El importe tecleado «%1» no es un número.\n\nPulse C para borrarlo y "
                          "teclee el importe de nuevo.")
        .arg(texto);
}

// ---- Cash ------------------------------------------------------------------------------------

TEST(PagoEfectivo, Teclas) {
    // One cash payment on 12,50 € due; rechazado defaults to nullptr, so a case that leaves it out
    // expects no message box at all.
    const struct {
        const char* nombre;
        const char* teclas;
        int resultado;
        Centimos cobrado, entregado;  // read after a result of 1
        const char* tecleado;         // the amount box
        bool falta;                   // "Falta" in red, else "Devolución" in black
        const char* diferencia;
        bool teclado;                 // the keypad keys are enabled
        Lineas visor;
        const char* rechazado = nullptr;  // the text refused with a message
    } casos[] = {
        {"entrega de más", "2 0 cobrar", 1, 1250, 2000, "      20 €", false, " 7,50 €", true,
         {kDevol, "12,50€ 20,00€  7,50€"}},
        {"pago parcial", "5 cobrar", 1, 500, 500, "       5 €", true, " 7,50 €", true,
         {kFalta, "12,50€  5,00€  7,50€"}},
        {"billetes y teclado bloqueado", "10€ 5€ 7", 0, 0, 0, "      15 €", false, " 2,50 €", false,
         {kDevol, "12,50€ 15,00€  2,50€"}},
        {"C desbloquea", "10€ 5€ C 7", 0, 0, 0, "       7 €", true, " 5,50 €", true, {kFalta, "12,50€  7,00€  5,50€"}},
        {"monedas que suman", "20€ 50c 1c", 0, 0, 0, "   20,51 €", false, " 8,01 €", false,
         {kDevol, "12,50€ 20,51€  8,01€"}},
        {"la coma primero", ", 5", 0, 0, 0, "       5 €", true, " 7,50 €", true, {kFalta, "12,50€  5,00€  7,50€"}},
        {"cinco coma cinco", "5 , 5", 0, 0, 0, "     5,5 €", true, " 7,00 €", true, {kFalta, "12,50€  5,50€  7,00€"}},
        {"importe exacto", "exacto", 1, 1250, 1250, "       0 €", true, "12,50 €", true,
         {"Entregado :  12,50 €", "Devolución:   0,00 €"}},
        {"solo el cero no se cobra", "0 cobrar", 0, 0, 0, "      00 €", true, "12,50 €", true,
         {kFalta, "12,50€  0,00€ 12,50€"}},
        {"cobrar sin importe no hace nada", "cobrar", 0, 0, 0, "       0 €", true, "12,50 €", true, {}},
        {"cancelar", "5 cancelar", 2, 0, 0, "       5 €", true, " 7,50 €", true,
         {"Entregado :  12,50 €", "Devolución:   0,00 €"}},
        {"dos comas", "5 , 5 , cobrar", 0, 0, 0, "    5,5, €", true, "12,50 €", true, {kFalta, "12,50€  0,00€ 12,50€"}},
        {"una moneda tras dos comas", "5 , , 1€", 0, 0, 0, "     5,, €", true, "12,50 €", true,
         {kFalta, "12,50€  0,00€ 12,50€"}, "5,,"},
    };
    // Each case builds its own ScriptedUi, Visor and dialog, so no typed text, lock or message
    // carries over to the next case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScriptedUi ui;
        Visor visor;
        TfrmPagoEfectivo d;
        d.PonerVisor(visor.llamada());
        // 12.499999 is shown as "12,50 €", which the next check proves: the due amount is rounded
        // to cents before it is displayed.
        d.PonerImporte(12.499999);
        EXPECT_EQ(d.edtTotalPagar->text(), QStringLiteral("12,50 €"));
        pulsar(d, QString::fromUtf8(c.teclas));
        EXPECT_EQ(d.result(), c.resultado);
        // The amounts are read only when Cobrar or Exacto closed with 1. In "2 0 cobrar" 1250 is
        // charged but 2000 is given, and the 7,50 € difference is change.
        if (c.resultado == 1) {
            EXPECT_EQ(d.ImporteCobrado(), caja::aEuros(c.cobrado));
            EXPECT_EQ(d.ImporteEntregado(), caja::aEuros(c.entregado));
        }
        EXPECT_EQ(d.edtCantidadEntregada->text(), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(d.lblNomDevolucion->text(),
                  c.falta ? QStringLiteral("Falta          :") : QStringLiteral("Devolución :"));
        EXPECT_EQ(d.edtDevolucion->styleSheet().contains(QLatin1String("#c0141c")), c.falta);
        EXPECT_EQ(d.edtDevolucion->text(), QString::fromUtf8(c.diferencia));
        // Key 7 and the comma stand for the keypad: a note or coin disables it ("10€ 5€ 7" stays
        // at 15 €, with the 7 ignored) until C clears it.
        EXPECT_EQ(d.Teclado->btn[7]->isEnabled(), c.teclado);
        EXPECT_EQ(d.Teclado->btnPunto->isEnabled(), c.teclado);
        EXPECT_EQ(visor.ultimas(), c.visor);
        // Keeps the message list empty for every case except the one that sets rechazado.
        EXPECT_EQ(mensajes(ui), c.rechazado ? QStringList{rechazo(QString::fromUtf8(c.rechazado))} : QStringList());
    }
}

// Only Cobrar, Importe Exacto and Cancelar end it; Esc is Cancelar.
TEST(PagoEfectivo, Cerrar) {
    TfrmPagoEfectivo d;
    d.PonerImporte(3);
    EXPECT_FALSE(d.btnCobrar->isEnabled());
    d.show();
    // Neither close() nor done(1) hides the dialog, since only its buttons and Esc end it; Cobrar
    // is still disabled because nothing has been typed.
    d.close();
    d.done(1);
    EXPECT_TRUE(d.isVisible());
    // Esc gives result 2, the same as Cancelar.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 2);
}

// ---- Card and voucher ------------------------------------------------------------------------

struct CasoImporte {
    // Shared by the card and voucher cases: neither dialog has a change label or a locked keypad
    // to check, only the box, the result, the amount charged and the display.
    const char* nombre;
    const char* teclas;
    int resultado;
    Centimos cobrado;
    const char* tecleado;  // the amount box
    Lineas visor;
};

template <class Dialogo>
void probar(const CasoImporte& c, double importe) {
    SCOPED_TRACE(c.nombre);
    ScriptedUi ui;
    Visor visor;
    Dialogo d;
    d.PonerVisor(visor.llamada());
    d.PonerImporte(importe);
    d.ProponerImporte(importe);
    pulsar(d, QString::fromUtf8(c.teclas));
    EXPECT_EQ(d.result(), c.resultado);
    if (c.resultado == 1) {
        // Read only after a result of 1; on the card "2 0 cobrar" charges 1250, never more than
        // the amount due, though the display reports 20,00 € given.
        EXPECT_EQ(d.ImporteCobrado(), caja::aEuros(c.cobrado));
    }
    EXPECT_EQ(d.edtImporteAPagar->text(), QString::fromUtf8(c.tecleado));
    EXPECT_EQ(visor.ultimas(), c.visor);
    // No card or voucher case raises a message box, not even the two commas, which only leave
    // Cobrar without effect.
    EXPECT_EQ(mensajes(ui), QStringList());
}

TEST(PagoConTarjeta, Teclas) {
    // The first digit replaces the offer ("1" shows "       1"), but a 0 right after it is
    // appended ("12,50 €0") and the offered 12,50 € is still charged.
    const CasoImporte casos[] = {
        {"lo propuesto", "cobrar", 1, 1250, " 12,50 €", {kDevol, "12,50€ 12,50€  0,00€"}},
        {"pago parcial", "5 cobrar", 1, 500, "       5", {kFalta, "12,50€  5,00€ -7,50€"}},
        {"nunca más de lo debido", "2 0 cobrar", 1, 1250, "      20", {kDevol, "12,50€ 20,00€  7,50€"}},
        {"un dígito sustituye lo propuesto", "1", 0, 0, "       1", {}},
        {"C y cobrar no cobra nada", "C cobrar", 0, 0, "       0", {}},
        {"un cero tras lo propuesto", "0 cobrar", 1, 1250, "12,50 €0", {kDevol, "12,50€ 12,50€  0,00€"}},
        {"exacto", "5 exacto", 1, 1250, "       5", {kDevol, "12,50€ 12,50€  0,00€"}},
        {"cancelar", "5 cancelar", 2, 0, "       5", {}},
        {"dos comas", "5 , , cobrar", 0, 0, "     5,,", {}},
    };
    for (const CasoImporte& c : casos) probar<TfrmPagoConTarjeta>(c, 12.5);
}

TEST(PagoConVale, Teclas) {
    // Unlike the card, a voucher worth more than the 30 € due is charged whole: "5 0 cobrar"
    // charges 5000 and reports 20,00 € over.
    const CasoImporte casos[] = {
        {"un vale de más se cobra entero", "5 0 cobrar", 1, 5000, "50,00 €", {kDevol, "30,00€ 50,00€ 20,00€"}},
        {"el importe justo", "3 0 cobrar", 1, 3000, "30,00 €", {kDevol, "30,00€ 30,00€  0,00€"}},
        {"un vale de menos", "1 2 , 5 cobrar", 1, 1250, "12,50 €", {kFalta, "30,00€ 12,50€ -17,50€"}},
        {"miles", "1 2 3 4 , 5", 0, 0, "1.234,50 €", {}},
        {"sin importe", "cobrar", 0, 0, "", {}},
        {"dos comas", "1 , , cobrar", 0, 0, "     1,, €", {}},
        {"cancelar", "5 cancelar", 2, 0, "5,00 €", {}},
    };
    for (const CasoImporte& c : casos) probar<TfrmPagoConVale>(c, 30);
}

// The voucher's keys on a keyboard, anywhere in the window.
TEST(PagoConVale, TeclasDelTeclado) {
    // The same voucher dialog driven by QTest key events: digits, "." as the comma, Return or
    // Enter to charge, Backspace, "+" for the amount due, and Ctrl+W.
    const struct {
        const char* nombre;
        std::function<void(QWidget*)> teclear;
        int resultado;
        Centimos cobrado;
        bool visor;
    } casos[] = {
        {"cifras, punto e Intro",
         [](QWidget* w) {
             QTest::keyClicks(w, QStringLiteral("7.5"));
             QTest::keyClick(w, Qt::Key_Return);
         },
         1, 750, true},
        {"retroceso borra",
         [](QWidget* w) {
             QTest::keyClicks(w, QStringLiteral("99"));
             QTest::keyClick(w, Qt::Key_Backspace);
             QTest::keyClicks(w, QStringLiteral("4"));
             QTest::keyClick(w, Qt::Key_Enter);
         },
         1, 400, true},
        {"más: el importe debido sin visor", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("5+")); }, 1, 3000,
         false},
        {"Ctrl+W cancela", [](QWidget* w) { QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier); }, 2, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Visor visor;
        TfrmPagoConVale d;
        d.PonerVisor(visor.llamada());
        d.PonerImporte(30);
        d.ProponerImporte(30);
        // Shown so each case can check that every ending, charge or cancel, hides the dialog.
        d.show();
        c.teclear(&d);
        EXPECT_EQ(d.result(), c.resultado);
        EXPECT_FALSE(d.isVisible());
        if (c.resultado == 1) {
        EXPECT_EQ(d.ImporteCobrado(), caja::aEuros(c.cobrado));
    }
        // Only a typed amount confirmed with Return or Enter writes the display; "+" charges the
        // 3000 due without writing it, and Ctrl+W writes nothing.
        EXPECT_EQ(!visor.lineas.empty(), c.visor);
    }
}

// Enter is Exacto on the card; neither dialog closes but by its buttons and Esc.
TEST(PagoConTarjeta, IntroYCerrar) {
    TfrmPagoConTarjeta d;
    d.PonerImporte(8);
    d.ProponerImporte(8);
    d.show();
    pulsar(d, QStringLiteral("3"));
    d.close();
    EXPECT_TRUE(d.isVisible());
    // Return acts as Exacto, so after "3" it charges the 8 € due rather than 3.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.ImporteCobrado(), 8);

    // The voucher is never given an amount, yet close() is still ignored and Esc still cancels
    // with 2.
    TfrmPagoConVale v;
    v.show();
    v.close();
    EXPECT_TRUE(v.isVisible());
    QTest::keyClick(&v, Qt::Key_Escape);
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), 2);
}

// ---- Cobrar takes only an amount -------------------------------------------------------------

// One key given as a word (a digit, ",", "C", "5c" for the 5 cent coin) on the rules.
void tecla(cobros::ReglasEfectivo& r, const QString& t) {
    // "5c" must be accepted as a coin, since Moneda returns true. Any other word goes through
    // QString::toInt, which gives 0 for text that is not a number.
    if (t == QLatin1String(","))
        r.Coma();
    else if (t == QLatin1String("C"))
        r.Borrar();
    else if (t == QLatin1String("5c"))
        EXPECT_TRUE(r.Moneda(5));
    else
        r.Digito(t.toInt());
}
// Card and voucher rules take keys through their Tecleado member and have no coins, so here "5c"
// would press 0.
void tecla(cobros::ReglasImporte& r, const QString& t) {
    if (t == QLatin1String(","))
        r.Tecleado.Coma();
    else if (t == QLatin1String("C"))
        r.Tecleado.Borrar();
    else
        r.Tecleado.Digito(t.toInt());
}

// What the amount box shows, whether it is red and whether Cobrar can be pressed.
struct Caja {
    // texto is the amount box as drawn, rojo tells whether it is no number, cobrar whether Cobrar
    // is enabled.
    QString texto;
    bool rojo, cobrar;
};
// Takes a non-const reference because ReglasEfectivo::Dibujar is called on a non-const object,
// unlike the ReglasImporte overload.
Caja caja(cobros::ReglasEfectivo& r) {
    const cobros::ReglasEfectivo::Vista v = r.Dibujar();
    return {v.Entregado, v.NoEsNumero, v.CobrarHabilitado};
}
// The card and voucher rules reach this overload and the second tecla as ReglasImporte.
Caja caja(const cobros::ReglasImporte& r) { return {r.Dibujar(), r.NoEsNumero(), r.CobrarHabilitado()}; }

// The keys pressed on the rules of the cash, card or voucher dialog with 12,50 € due (the card
// proposing it): the amount box, red while it is no number, and Cobrar, which takes the payment
// exactly when it can be pressed: never 0 and never a text that is no number.
TEST(ReglasPago, CobrarSoloConUnImporte) {
    // "5 , ," is red and cannot be charged, but "5 , , C 7" clears to 7 and can. "0" and "0 , 0"
    // are numbers worth 0 and are never charged. The voucher reads ", , 5" as 5,00 €.
    const struct {
        const char* dialogo;
        const char* teclas;
        const char* caja;
        bool rojo, cobrar;
    } casos[] = {
        {"efectivo", "", "       0 €", false, false},
        {"efectivo", "0", "      00 €", false, false},
        {"efectivo", ",", "      0, €", false, false},
        {"efectivo", "0 , 0", "    00,0 €", false, false},
        {"efectivo", "5 , ,", "     5,, €", true, false},
        {"efectivo", "5 , , 7", "    5,,7 €", true, false},
        {"efectivo", "5 , , C", "       0 €", false, false},
        {"efectivo", "5 , , C 7", "       7 €", false, true},
        {"efectivo", "5c", "    0,05 €", false, true},
        {"tarjeta", "", " 12,50 €", false, true},
        {"tarjeta", "0 ,", "12,50 €0,", false, true},
        {"tarjeta", "C", "       0", false, false},
        {"tarjeta", "C 0 , 0", "    00,0", false, false},
        {"tarjeta", "5 , ,", "     5,,", true, false},
        {"tarjeta", "5 , , C 2", "       2", false, true},
        {"vale", "", "", false, false},
        {"vale", "C", "0,00 €", false, false},
        {"vale", ", ,", "      ,, €", true, false},
        {"vale", ", , 5", "5,00 €", false, true},
        {"vale", "5 0", "50,00 €", false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.dialogo) + " «" + c.teclas + "»");
        // One generic body for the three rule types. Cobrar() must return the enabled flag, set
        // ResultadoModal to 1 or 0 and leave Cobrado positive exactly when it charged.
        const auto probar = [&](auto& reglas) {
            for (const QString& t : QString::fromUtf8(c.teclas).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                tecla(reglas, t);
            const Caja k = caja(reglas);
            EXPECT_EQ(k.texto, QString::fromUtf8(c.caja));
            EXPECT_EQ(k.rojo, c.rojo);
            EXPECT_EQ(k.cobrar, c.cobrar);
            // Cobrar is called only after the box is read, because it sets ResultadoModal and
            // Cobrado, which the next two checks read.
            EXPECT_EQ(reglas.Cobrar(), c.cobrar);
            EXPECT_EQ(reglas.ResultadoModal, c.cobrar ? 1 : 0);
            EXPECT_EQ(reglas.Cobrado > 0, c.cobrar);
        };
        const std::string dialogo = c.dialogo;
        if (dialogo == "efectivo") {
            cobros::ReglasEfectivo r;
            // Cash is given only the amount due; the card and voucher rules are only offered it,
            // which is why the empty card shows " 12,50 €" and the empty voucher "".
            r.PonerImporte(12.5);
            probar(r);
        } else if (dialogo == "tarjeta") {
            cobros::ReglasTarjeta r;
            r.ProponerImporte(12.5);
            probar(r);
        } else {
            cobros::ReglasVale r;
            r.ProponerImporte(12.5);
            probar(r);
        }
    }
}

// On the dialogs: Cobrar follows the amount typed and the amount box turns red while it is no
// number; the voucher opens with an empty box, and its Enter with nothing to charge says so and
// keeps the dialog open.
TEST(ReglasPago, CobrarYRojoEnLosDialogos) {
    // A box counts as red when its style sheet has #c0141c, the same colour the cash test checks
    // on the change box.
    const auto rojo = [](const QLabel* caja) { return caja->styleSheet().contains(QLatin1String("#c0141c")); };
    {
        TfrmPagoEfectivo d;
        d.PonerImporte(12.5);
        EXPECT_FALSE(d.btnCobrar->isEnabled());
        pulsar(d, QStringLiteral("5 , ,"));
        EXPECT_FALSE(d.btnCobrar->isEnabled());
        EXPECT_TRUE(rojo(d.edtCantidadEntregada));
        pulsar(d, QStringLiteral("C 5"));
        EXPECT_TRUE(d.btnCobrar->isEnabled());
        EXPECT_FALSE(rojo(d.edtCantidadEntregada));
    }
    {
        TfrmPagoConTarjeta d;
        d.PonerImporte(12.5);
        d.ProponerImporte(12.5);
        // The card opens ready to charge what it offers; C leaves "0", which disables Cobrar
        // without turning the box red.
        EXPECT_TRUE(d.btnCobrar->isEnabled());
        pulsar(d, QStringLiteral("C"));
        EXPECT_FALSE(d.btnCobrar->isEnabled());
        EXPECT_FALSE(rojo(d.edtImporteAPagar));
        pulsar(d, QStringLiteral("5 , ,"));
        EXPECT_FALSE(d.btnCobrar->isEnabled());
        EXPECT_TRUE(rojo(d.edtImporteAPagar));
    }
    // ui is declared before the voucher so that the message raised by the empty Enter below shows
    // up in mensajes(ui).
    ScriptedUi ui;
    TfrmPagoConVale d;
    d.PonerImporte(30);
    d.ProponerImporte(30);
    EXPECT_EQ(d.edtImporteAPagar->text(), QString());
    EXPECT_FALSE(d.btnCobrar->isEnabled());
    EXPECT_FALSE(rojo(d.edtImporteAPagar));
    d.show();
    // Return with an empty box shows "No ha tecleado ningún importe" and keeps the dialog open;
    // after "4", Return charges 4 and closes it.
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(mensajes(ui), QStringList{QStringLiteral("Importe no válido|No ha tecleado ningún importe.\n\nTeclee el "
                                                       "importe con las teclas numéricas.")});
    QTest::keyClicks(&d, QStringLiteral("4"));
    EXPECT_TRUE(d.btnCobrar->isEnabled());
    QTest::keyClick(&d, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.ImporteCobrado(), 4);
}

// ---- Change screen ---------------------------------------------------------------------------

TEST(Devolucion, ImportesYTemporizador) {
    TfrmDevolucion d;
    // Due, given and change in euros, each formatted to two decimals and padded on the left to one
    // width: 5 becomes "  5,00 €".
    d.MostrarImportes(15, 20, 5);
    EXPECT_EQ(d.lblAPagar->text(), QStringLiteral(" 15,00 €"));
    EXPECT_EQ(d.lblEntregado->text(), QStringLiteral(" 20,00 €"));
    EXPECT_EQ(d.lblDevolucion->text(), QStringLiteral("  5,00 €"));
    EXPECT_EQ(d.LMDSimpleLabel1->text(), QStringLiteral("Pago en Metálico"));
    EXPECT_EQ(d.LMDSimpleLabel4->text(), QStringLiteral("CAMBIO"));

    // Shown, it closes itself five seconds later.
    EXPECT_FALSE(d.Timer1->isActive());
    d.show();
    EXPECT_TRUE(d.Timer1->isActive());
    EXPECT_EQ(d.Timer1->interval(), 5000);
    EXPECT_TRUE(d.isVisible());
    // Timer1Timer is called directly instead of waiting the 5000 ms; it must both hide the screen
    // and stop the timer.
    d.Timer1Timer();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Timer1->isActive());

    // A touch anywhere, on a figure too, closes it at once (the touch goes
    // through the window, as the screen sends it).
    for (QWidget* donde : std::initializer_list<QWidget*>{d.lblDevolucion, d.LMDSimpleLabel1, d.LMDSimplePanel2}) {
        d.show();
        // The click goes to the window handle at the widget's centre mapped into window
        // coordinates, so the window routes it to whichever child lies under that point.
        QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, donde->mapTo(&d, donde->rect().center()));
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Timer1->isActive());
    }
}

}  // namespace
