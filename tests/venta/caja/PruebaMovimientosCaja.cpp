// Floats and withdrawals during a batch: their windows, and the event row with
// its amount row written together or not at all, on both engines.
#include "soporte/Fallos.h"
#include "soporte/ModuloPrueba.h"

#include "plataforma/bd/Error.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "venta/caja/Forminsdotacion.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/caja/Movimientocaja.h"
#include "venta/nucleo/DatosVenta.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::DatabaseError;
using plataforma::ui::ScriptedUi;
using plataforma::ui::Shown;

// Shown when the amount box gets a second decimal point; the test compares the whole text,
// trailing spaces included.
const QString kDecimal = QStringLiteral("Número no válido - Más de un identificador decimal - ");
// Shown once per refused non-numeric key.
const QString kNumericos = QStringLiteral("Sólo están permitidos caracteres numéricos");

// Collects only message boxes, from index desde on, so a test can take a count before acting and
// compare just what its own action showed.
QStringList mensajes(const ScriptedUi& ui, size_t desde = 0) {
    QStringList m;
    for (size_t i = desde; i < ui.shown().size(); ++i)
        if (ui.shown()[i].kind == Shown::Kind::Message) m << ui.shown()[i].text;
    return m;
}

// Both windows share TfrmMovimientoCaja, so tests run the same steps on either and only the choice
// of window changes.
std::unique_ptr<TfrmMovimientoCaja> ventana(bool dotacion) {
    if (dotacion) return std::make_unique<TfrmInsDotacion>();
    return std::make_unique<TfrmRetEfectivo>();
}

// ---- The windows, without a database ------------------------------------------------------

TEST(MovimientoCaja, LasDosVentanas) {
    // Installed before the windows exist so any message or modal they raise is recorded instead of
    // blocking.
    ScriptedUi ui;
    TfrmInsDotacion d;
    TfrmRetEfectivo r;
    EXPECT_EQ(d.lblTitulo->text(), QStringLiteral(" Insertar Dotación en Caja"));
    EXPECT_EQ(r.lblTitulo->text(), QStringLiteral("  Retirar efectivo de Caja"));
    EXPECT_EQ(d.lblCantidad->text(), QStringLiteral("  Cantidad a Insertar"));
    EXPECT_EQ(r.lblCantidad->text(), QStringLiteral("  Cantidad a Retirar"));
    EXPECT_EQ(d.size(), QSize(490, 272));
    EXPECT_EQ(r.size(), QSize(490, 256));
    // Checks shared by both windows: same labels and buttons, Aceptar off until an amount is
    // typed, an 8-character amount box and no frame.
    for (TfrmMovimientoCaja* f : {static_cast<TfrmMovimientoCaja*>(&d), static_cast<TfrmMovimientoCaja*>(&r)}) {
        EXPECT_EQ(f->lblMotivo->text(), QStringLiteral(" Motivo"));
        EXPECT_EQ(f->btnAceptar->text(), QStringLiteral("  Aceptar"));
        EXPECT_EQ(f->btnCancelar->text(), QStringLiteral("   Cancelar"));
        EXPECT_FALSE(f->btnAceptar->isEnabled());
        EXPECT_EQ(f->edtCaja->maxLength(), 8);
        EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
        // Posicionar takes the top first and the left second, so (30, 40) puts the window at x 40,
        // y 30.
        f->Posicionar(30, 40, QString(), QString(), QString(), QString());
        EXPECT_EQ(f->pos(), QPoint(40, 30));
    }
    // The float's background is green, the withdrawal's red.
    const QColor verde = d.palette().color(QPalette::Window), rojo = r.palette().color(QPalette::Window);
    // Colours are compared by channel, not by exact value, so only green-over-red and
    // red-over-green are fixed.
    EXPECT_GT(verde.green(), verde.red());
    EXPECT_GT(rojo.red(), rojo.green());
}

TEST(MovimientoCaja, ImporteTecleado) {
    ScriptedUi ui;
    TfrmInsDotacion f;
    f.show();
    // Keys typed into an empty box and the expected text, Aceptar state and messages: a comma
    // becomes a point, a second point stays but warns and keeps Aceptar off, "0" and "." alone
    // keep it off, each refused key warns once, and the 9th digit is dropped by the 8-character
    // limit.
    const struct {
        const char* teclas;
        const char* texto;
        bool aceptar;
        QStringList mensajes;
    } casos[] = {
        {"12,5", "12.5", true, {}},
        {"1.2.", "1.2.", false, {kDecimal}},
        {"0", "0", false, {}},
        {".", ".", false, {}},
        {"00", "00", true, {}},  // refused only on Aceptar: see below
        {"7a-", "7", true, {kNumericos, kNumericos}},
        {"123456789", "12345678", true, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        f.edtCaja->clear();
        // Messages counted before typing so earlier cases do not leak into this one.
        const size_t vistos = ui.shown().size();
        f.edtCaja->setFocus();
        QTest::keyClicks(f.edtCaja, QString::fromLatin1(caso.teclas));
        EXPECT_EQ(f.edtCaja->text(), QString::fromLatin1(caso.texto));
        EXPECT_EQ(f.btnAceptar->isEnabled(), caso.aceptar);
        EXPECT_EQ(mensajes(ui, vistos), caso.mensajes);
    }
    // An empty reason does not hold Aceptar back, an empty amount does.
    f.edtCaja->setText(QStringLiteral("5"));
    f.edtMotivo->setText(QStringLiteral("x"));
    f.edtMotivo->clear();
    EXPECT_TRUE(f.btnAceptar->isEnabled());
    f.edtCaja->clear();
    EXPECT_FALSE(f.btnAceptar->isEnabled());
}

TEST(MovimientoCaja, TecladosEnPantalla) {
    ScriptedUi ui;
    TfrmRetEfectivo f;
    f.move(100, 50);
    QPoint lugar;
    // The pad handler presses 2, 0, ., 5 and Ok by button text and records where the pad opened.
    ui.onModal<TfrmNumberPad>([&](TfrmNumberPad& pad) {
        lugar = pad.pos();
        for (const char* t : {"2", "0", ".", "5", "Ok"})
            for (QPushButton* b : pad.findChildren<QPushButton*>())
                if (b->text() == QLatin1String(t)) b->click();
        return pad.result();
    });
    f.edtMotivo->setText(QStringLiteral("antes"));
    // The pad's result is copied into the amount box as "20.5" and enables Aceptar like typing
    // would.
    f.btnRecuentoClick();
    EXPECT_EQ(f.edtCaja->text(), QStringLiteral("20.5"));
    EXPECT_TRUE(f.btnAceptar->isEnabled());
    // The pad opens 2 pixels below the window's title, here 50 plus the title's height plus 2.
    EXPECT_EQ(lugar.y(), 50 + f.lblTitulo->height() + 2);
    // The global pad pointer is cleared once the pad closes.
    EXPECT_EQ(frmNumberPad, nullptr);

    bool aceptar = true;
    // The keyboard handler returns 1 to accept or 2 to cancel, after checking the keyboard starts
    // empty rather than with the current reason.
    ui.onModal<TfrmKeyBoard>([&](TfrmKeyBoard& k) {
        EXPECT_EQ(k.Resultado(), QString());  // emptied before it shows
        k.PonerTexto(QStringLiteral("Banco"));
        return aceptar ? 1 : 2;
    });
    f.btnTecladoVirtualClick();
    EXPECT_EQ(f.edtMotivo->text(), QStringLiteral("Banco"));
    // A cancelled keyboard leaves the reason as it was, still "Banco".
    aceptar = false;
    f.btnTecladoVirtualClick();
    EXPECT_EQ(f.edtMotivo->text(), QStringLiteral("Banco"));
    EXPECT_EQ(frmKeyBoard, nullptr);
}

// ---- Writing, on both engines -----------------------------------------------------------------

class MovimientosCaja : public soporte::PruebaModulo {
protected:
    // Adds user 3 and a count-up row for batch 5, then points the shared DatosKVO at desk 1,
    // terminal 1 and user 3; it stops early when the base setup skipped or failed.
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        c().execute(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (3, 'ana')"));
        c().execute(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado) "
                                   "VALUES (1, 1, 5, 0)"));
        guardado = DatosKVO;
        DatosKVO.IdEstablecimiento = QStringLiteral("1");
        DatosKVO.IdCaja = QStringLiteral("1");
        DatosKVO.IdUsuario = QStringLiteral("3");
    }
    // Restores DatosKVO so the values set here do not reach other tests.
    void TearDown() override {
        DatosKVO = guardado;
        soporte::PruebaModulo::TearDown();
    }

    Connection& c() { return modulo->ADOConexion; }
    // Leaves PV_LOTE with exactly one batch; "active" is written as the engine's own true value,
    // since the engines store it differently.
    void lote(int numero, bool activo) {
        c().execute(QStringLiteral("DELETE FROM PV_LOTE"));
        c().execute(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES "
                                   "(1, 1, :n, :a)"),
                    {{QStringLiteral("n"), numero}, {QStringLiteral("a"), activo ? c().trueValue() : 0}});
    }
    // Empties the four tables a movement writes, so todas() counts only the current case.
    void vaciar() {
        for (const char* t : {"PV_DOTACIONES", "PV_DOTACIONES_LINEAS", "PV_RETIRADAS", "PV_RETIRADAS_LINEAS"})
            c().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
    int filas(const QString& tabla) { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
    // A written movement gives 2 (event row and amount row); a refused one gives 0.
    int todas() {
        return filas(QStringLiteral("PV_DOTACIONES")) + filas(QStringLiteral("PV_DOTACIONES_LINEAS")) +
               filas(QStringLiteral("PV_RETIRADAS")) + filas(QStringLiteral("PV_RETIRADAS_LINEAS"));
    }

    TDatosKVO guardado;
};

// Cases cover both kinds: 12.345 is stored as 12.35 (1235 cents), ".5" as 50 cents, an empty
// reason stays empty, and a long reason is cut after the emoji at position 50.
TEST_P(MovimientosCaja, Aceptar) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* nombre;
        bool dotacion;
        const char* importe;
        QString motivo, guardado;
        long long centimos;
    } casos[] = {
        {"dotación de 50.00", true, "50.00", QStringLiteral("Cambio"), QStringLiteral("Cambio"), 5000},
        {"retirada con milésimas", false, "12.345", QStringLiteral("Pago d'Ana"), QStringLiteral("Pago d'Ana"), 1235},
        {"sin motivo", false, "300", QString(), QString(), 30000},
        {"motivo que parece SQL", true, ".5", QStringLiteral("x'); DELETE FROM PV_LOTE; --"),
         QStringLiteral("x'); DELETE FROM PV_LOTE; --"), 50},
        {"motivo largo cortado en caracteres enteros", true, "1", QString(49, QLatin1Char('a')) + emoji + QStringLiteral("b"),
         QString(49, QLatin1Char('a')) + emoji, 100},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        lote(5, true);
        // The terminal's batch matches the active batch 5, the only state in which a movement is
        // accepted.
        DatosKVO.IdLote = QStringLiteral("5");
        auto f = ventana(caso.dotacion);
        f->show();
        f->edtCaja->setText(QString::fromLatin1(caso.importe));
        f->edtMotivo->setText(caso.motivo);
        // OLE dates taken just before and after the click bracket the stored FECHA; 1e-6 of a day
        // allows for rounding.
        const double antes = plataforma::texto::toOleDate(QDateTime::currentDateTime());
        f->btnAceptar->click();
        const double despues = plataforma::texto::toOleDate(QDateTime::currentDateTime());
        EXPECT_EQ(f->result(), 1);
        EXPECT_TRUE(mensajes(ui).isEmpty()) << mensajes(ui).join('|').toStdString();

        const QString tabla = caso.dotacion ? QStringLiteral("PV_DOTACIONES") : QStringLiteral("PV_RETIRADAS");
        const QString id = caso.dotacion ? QStringLiteral("ID_DOTACION") : QStringLiteral("ID_RETIRADA");
        EXPECT_EQ(todas(), 2);
        auto cab = c().select(QStringLiteral("SELECT %1, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, FECHA, CONTABILIZADA, "
                                             "COD_MOTIVO, Id_Lote FROM %2")
                                  .arg(id, tabla));
        ASSERT_EQ(cab->rowCount(), 1);
        EXPECT_EQ(cab->value(0, 1).toInt(), 1);
        EXPECT_EQ(cab->value(0, 2).toInt(), 1);
        EXPECT_EQ(cab->value(0, 3).toInt(), 3);
        const double fecha = cab->value(0, 4).toDouble();
        EXPECT_TRUE(fecha >= antes - 1e-6 && fecha <= despues + 1e-6) << fecha;
        // The event is stored as already posted, with the engine's true value.
        EXPECT_EQ(cab->value(0, 5).toInt(), c().trueValue());
        EXPECT_EQ(cab->value(0, 6).toString(), caso.guardado);
        EXPECT_EQ(cab->value(0, 7).toInt(), 5);
        auto lin = c().select(QStringLiteral("SELECT %1, ID_FORMAPAGO, IMPORTE, Id_Lote, Id_Establecimiento, Id_Caja "
                                             "FROM %2_LINEAS")
                                  .arg(id, tabla));
        ASSERT_EQ(lin->rowCount(), 1);
        // The amount row carries the same id as its event row, payment type 1 and batch 5.
        EXPECT_EQ(lin->value(0, 0).toLongLong(), cab->value(0, 0).toLongLong());
        EXPECT_EQ(lin->value(0, 1).toInt(), 1);
        // Amounts are compared in whole cents after rounding, so a floating error in the stored
        // double does not fail the test.
        EXPECT_EQ(std::llround(lin->value(0, 2).toDouble() * 100), caso.centimos);
        EXPECT_EQ(lin->value(0, 3).toInt(), 5);
        EXPECT_EQ(lin->value(0, 4).toInt(), 1);
        EXPECT_EQ(lin->value(0, 5).toInt(), 1);
        // PV_LOTE still has its one row: the DELETE inside the SQL-like reason did not run.
        EXPECT_EQ(filas(QStringLiteral("PV_LOTE")), 1);
    }
}

// Refused movements write nothing, say why and leave the window open with what was typed.
TEST_P(MovimientosCaja, Rechazos) {
    // Each refusal for both kinds: zero, an amount rounding to 0.00, no batch on the terminal, a
    // closed batch, and a terminal pointing at another batch than the active one.
    const struct {
        const char* nombre;
        const char* importe;
        const char* loteKVO;
        int lote;
        bool activo;
        QString mensaje;
    } casos[] = {
        {"importe cero", "0.0", "5", 5, true, caja::TextoImporteNoPositivo()},
        {"importe que redondea a cero", "0.004", "5", 5, true, caja::TextoImporteNoPositivo()},
        {"sin lote abierto en el terminal", "10", "", 5, false, caja::TextoSinLoteAbierto()},
        {"el lote ya se ha cerrado", "10", "5", 6, false, caja::TextoSinLoteAbierto()},
        {"el terminal tiene otro lote", "10", "4", 5, true, caja::TextoSinLoteAbierto()},
    };
    for (const bool dotacion : {true, false})
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nombre) + (dotacion ? " (dotación)" : " (retirada)"));
            vaciar();
            lote(caso.lote, caso.activo);
            DatosKVO.IdLote = QString::fromLatin1(caso.loteKVO);
            const size_t vistos = ui.shown().size();
            auto f = ventana(dotacion);
            f->show();
            f->edtCaja->setText(QString::fromLatin1(caso.importe));
            f->btnAceptar->click();
            // Exactly one message per refusal, and the window stays open with the typed amount.
            EXPECT_EQ(mensajes(ui, vistos), QStringList{caso.mensaje});
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->edtCaja->text(), QString::fromLatin1(caso.importe));
            EXPECT_EQ(todas(), 0);
        }

    // Without its window: a negative amount, and an id that is not a number.
    lote(5, true);
    // Called directly, without a window: a negative amount is refused by the movement code itself,
    // and an id that is not a number makes the database throw; neither writes, and no transaction
    // is left open.
    caja::MovimientoCaja m;
    m.idEstablecimiento = QStringLiteral("1");
    m.idCaja = QStringLiteral("1");
    m.idUsuario = QStringLiteral("3");
    m.lote = QStringLiteral("5");
    m.fecha = QDateTime(QDate(2026, 3, 14), QTime(12, 0));
    m.importe = -500;
    EXPECT_THROW(caja::registrarMovimiento(c(), *BD, m), caja::MovimientoRechazado);
    m.importe = 500;
    m.idCaja = QStringLiteral("1 OR 1=1");
    EXPECT_THROW(caja::registrarMovimiento(c(), *BD, m), DatabaseError);
    EXPECT_EQ(todas(), 0);
    EXPECT_FALSE(c().inTransaction());
}

// An amount beyond what an amount holds (the box takes 8 digits) is refused in the
// back office's words, naming the box; nothing is written and the window keeps what
// was typed. The largest that fits is written as ever.
TEST_P(MovimientosCaja, ImporteFueraDeRango) {
    // Refusal text of the back office, naming the box by its label.
    const QString kFuera = QStringLiteral("El campo «%1» admite de -9.999.999,99 € a 9.999.999,99 €.");
    // Eight digits, 99999999 or 10000000, exceed 9,999,999.99 and are refused; 9999999 with or
    // without a trailing point fits and is stored as 999999900 cents.
    const struct {
        bool dotacion;
        const char* teclas;
        QString mensaje;
        long long centimos;  // written; 0: nothing
    } casos[] = {
        {true, "99999999", kFuera.arg(u"Cantidad a Insertar"), 0},
        {false, "99999999", kFuera.arg(u"Cantidad a Retirar"), 0},
        {true, "10000000", kFuera.arg(u"Cantidad a Insertar"), 0},
        {false, "9999999.", QString(), 999999900},
        {true, "9999999", QString(), 999999900},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.teclas) + (caso.dotacion ? " (dotación)" : " (retirada)"));
        vaciar();
        lote(5, true);
        DatosKVO.IdLote = QStringLiteral("5");
        const size_t vistos = ui.shown().size();
        auto f = ventana(caso.dotacion);
        f->show();
        f->edtCaja->setFocus();
        QTest::keyClicks(f->edtCaja, QString::fromLatin1(caso.teclas));
        ASSERT_TRUE(f->btnAceptar->isEnabled());
        // The click runs inside runShowingErrors and the refusal is then read back from the
        // messages shown.
        plataforma::ui::runShowingErrors([&] { f->btnAceptar->click(); });
        EXPECT_EQ(mensajes(ui, vistos), caso.mensaje.isEmpty() ? QStringList() : QStringList{caso.mensaje});
        // centimos 0 marks a refused case: nothing written, window open, result 0, typed text
        // kept.
        if (!caso.centimos) {
            EXPECT_EQ(todas(), 0);
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->result(), 0);
            EXPECT_EQ(f->edtCaja->text(), QString::fromLatin1(caso.teclas));
            continue;
        }
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(todas(), 2);
        const QString tabla = caso.dotacion ? QStringLiteral("PV_DOTACIONES_LINEAS") : QStringLiteral("PV_RETIRADAS_LINEAS");
        EXPECT_EQ(std::llround(c().scalar(QStringLiteral("SELECT IMPORTE FROM ") + tabla).toDouble() * 100), caso.centimos);
    }
}

// A failure between the event row and its amount row leaves neither.
TEST_P(MovimientosCaja, UnFalloEntreCabeceraYLineaNoDejaNada) {
    for (const bool dotacion : {true, false}) {
        SCOPED_TRACE(dotacion ? "dotación" : "retirada");
        vaciar();
        lote(5, true);
        DatosKVO.IdLote = QStringLiteral("5");
        // Makes the INSERT into the amount table fail, after the event row would already be
        // written.
        soporte::inyectarFallo(c(), dotacion ? QStringLiteral("PV_DOTACIONES_LINEAS") : QStringLiteral("PV_RETIRADAS_LINEAS"),
                               QStringLiteral("INSERT"));
        auto f = ventana(dotacion);
        f->show();
        f->edtCaja->setText(QStringLiteral("25"));
        // The error reaches the caller; the event row is rolled back with it, so both tables are
        // empty and no transaction stays open.
        EXPECT_THROW(f->btnAceptarClick(), DatabaseError);
        soporte::quitarFallo(c());
        EXPECT_EQ(todas(), 0);
        EXPECT_FALSE(c().inTransaction());
        EXPECT_TRUE(f->isVisible());
        // With the failure gone the same window writes both rows.
        f->btnAceptarClick();
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(todas(), 2);
    }
}

TEST_P(MovimientosCaja, CancelarNoEscribeNada) {
    lote(5, true);
    DatosKVO.IdLote = QStringLiteral("5");
    for (const bool dotacion : {true, false}) {
        auto f = ventana(dotacion);
        f->show();
        f->edtCaja->setText(QStringLiteral("25"));
        // Cancelling with an amount typed closes with result 0; over both windows nothing is
        // written.
        f->btnCancelar->click();
        EXPECT_EQ(f->result(), 0);
    }
    EXPECT_EQ(todas(), 0);
}

// Instantiates the writing fixture for both engines.
MVLT_EN_AMBOS_MOTORES(MovimientosCaja);

}  // namespace
