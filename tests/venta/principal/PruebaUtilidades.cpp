// The cash desk's utilities menu: its buttons by the user's rights and the
// desk's batch, the rights checked again when an entry runs, and what it
// writes of the desk's batch row, on both engines.
#include "soporte/ModuloPrueba.h"

#include "shared/tactil/Botontactil.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/caja/Formcierresanteriores.h"
#include "venta/caja/Forminsdotacion.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/principal/Formutilidades.h"
#include "venta/caja/Movimientocaja.h"
#include "venta/cobros/Formgestiontickets.h"
#include "venta/cobros/Formcobrocreditos.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/nucleo/DatosVenta.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::ui::Shown;

// SetUp seeds user ana (3), establishment 1 without a closing password, and inactive batch rows
// for desk 1 (batch 7) and desk 2 (batch 4). It then points the global DatosKVO at ana on desk 1.
// TearDown puts back the saved DatosKVO so later tests see it unchanged.
class Utilidades : public soporte::PruebaModulo {
protected:
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        // Seeding is skipped when the base setup skipped or failed.
        if (IsSkipped() || HasFatalFailure()) return;
        c().execute(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (3, 'ana')"));
        c().execute(QStringLiteral("INSERT INTO PV_ESTABLECIMIENTO (ID_ESTABLECIMIENTO, PEDIR_PASS_CIERRE) VALUES (1, 0)"));
        c().execute(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 7, 0)"));
        c().execute(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 2, 4, 0)"));
        // Opened here so the menu can read PEDIR_PASS_CIERRE. CerrarYConsultar reopens it after
        // changing that column.
        modulo->qryEstablecimiento.setSQL(QStringLiteral("SELECT * FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = 1"));
        modulo->qryEstablecimiento.open();
        guardado = DatosKVO;
        DatosKVO.Usuario = QStringLiteral("ana");
        DatosKVO.IdUsuario = QStringLiteral("3");
        DatosKVO.IdUsuarioNum = 3;
        DatosKVO.IdEstablecimiento = QStringLiteral("1");
        DatosKVO.IdCaja = QStringLiteral("1");
        DatosKVO.IdAlmacen = QStringLiteral("0");
        // Cleared so the menu has to find the desk's batch itself.
        DatosKVO.IdLote.clear();
    }
    void TearDown() override {
        DatosKVO = guardado;
        soporte::PruebaModulo::TearDown();
    }

    Connection& c() { return modulo->ADOConexion; }
    // The rights of "ana", as the back office writes them.
    void permisos(bool cierre, bool dotacion, bool retirada, bool consulta) {
        // True is written with the dialect's value and false as 0, the same as the other boolean
        // writes of this fixture.
        const auto b = [this](bool v) { return v ? c().trueValue() : QVariant(0); };
        c().execute(QStringLiteral("UPDATE PV_USUARIOS SET PV_CIERRE = :c, PV_DOTACION = :d, PV_RETIRADA = :r, "
                                   "PV_CONSULTAC = :q WHERE ID_USUARIO = 3"),
                    {{QStringLiteral("c"), b(cierre)},
                     {QStringLiteral("d"), b(dotacion)},
                     {QStringLiteral("r"), b(retirada)},
                     {QStringLiteral("q"), b(consulta)}});
    }
    void loteActivo(bool activo) {
        // Only desk 1's row changes. Desk 2's row stays "2:4:0" in every expected batch list, as a
        // witness that nothing else is written.
        c().execute(QStringLiteral("UPDATE PV_LOTE SET Activo = :a WHERE Id_Caja = 1"),
                    {{QStringLiteral("a"), activo ? c().trueValue() : QVariant(0)}});
    }
    // Every batch row, "desk:batch:active".
    QString lotes() {
        auto f = c().select(QStringLiteral("SELECT Id_Caja, Id_Lote, Activo FROM PV_LOTE ORDER BY Id_Caja"));
        QStringList l;
        for (int i = 0; i < f->rowCount(); ++i)
            l << QStringLiteral("%1:%2:%3").arg(f->value(i, 0).toInt()).arg(f->value(i, 1).toInt()).arg(f->value(i, 2).toInt());
        return l.join(QLatin1Char(' '));
    }
    // Expected rows are built with this text instead of a fixed "1".
    QString verdad() { return QString::number(c().trueValue()); }
    // Message boxes only, from index `desde` on. Windows shown through `ui` are left out.
    QStringList mensajes(size_t desde) {
        QStringList m;
        for (size_t i = desde; i < ui.shown().size(); ++i)
            if (ui.shown()[i].kind == Shown::Kind::Message) m << ui.shown()[i].text;
        return m;
    }
    // Enabled: Retirada, Dotación, Gestión Tickets, Cobro Creditos, Consultar, Cerrar, Abrir, Cierres Anteriores, Salir.
    static std::vector<bool> habilitados(const TfrmUtilidades& m) {
        std::vector<bool> v;
        for (QPushButton* b : {m.btnRetirarEfectivo, m.btnInsDotacion, m.LMDButton3, m.btnCobroCreditos,
                               m.btnConsultarCaja, m.btnCerrarCaja, m.btnAbrirCaja, m.btnCierresAnteriores,
                               m.LMDButton26})
            v.push_back(b->isEnabled());
        return v;
    }

    // The DatosKVO found before SetUp changed it.
    TDatosKVO guardado;
};

TEST_P(Utilidades, Rejilla) {
    TfrmUtilidades m;
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Utilidades"));
    const QList<BotonTactil*> botones = m.findChildren<BotonTactil*>();
    // 30 touch buttons of 124×57. The 21 without text must be disabled, and the other 9 are the
    // named entries checked below.
    ASSERT_EQ(botones.size(), 30);
    int enBlanco = 0;
    for (BotonTactil* b : botones) {
        EXPECT_EQ(b->size(), QSize(124, 57));
        if (b->text().isEmpty()) {
            ++enBlanco;
            EXPECT_FALSE(b->isEnabled());
        }
    }
    EXPECT_EQ(enBlanco, 21);
    const QStringList textos = {m.btnRetirarEfectivo->text(), m.btnInsDotacion->text(),   m.LMDButton3->text(),
                                m.btnCobroCreditos->text(),   m.btnConsultarCaja->text(), m.btnCerrarCaja->text(),
                                m.btnAbrirCaja->text(),       m.btnCierresAnteriores->text(), m.LMDButton26->text()};
    EXPECT_EQ(textos, (QStringList{"Retirada", "Dotación", "Gestión\nTickets", "Cobro Creditos", "Consultar\nCaja",
                                   "Cerrar\nCaja", "Abrir\nCaja", "Cierres\nAnteriores", "Salir"}));
}

// Each entry enabled by its right and the batch: one right at a time, all, none.
TEST_P(Utilidades, BotonesPorPermisoYLote) {
    // From these cases: Gestión Tickets, Cierres Anteriores and Salir are always enabled. Cobro
    // Creditos needs an active batch, and Abrir Caja needs none. Cerrar and Consultar need both
    // their right and the batch. Retirada and Dotación follow their right alone.
    const struct {
        const char* nombre;
        bool cierre, dotacion, retirada, consulta, activo;
        std::vector<bool> habilitados;
    } casos[] = {
        {"sin permisos, sin lote", false, false, false, false, false, {0, 0, 1, 0, 0, 0, 1, 1, 1}},
        {"sin permisos, con lote", false, false, false, false, true, {0, 0, 1, 1, 0, 0, 0, 1, 1}},
        {"cierre, con lote", true, false, false, false, true, {0, 0, 1, 1, 0, 1, 0, 1, 1}},
        {"cierre, sin lote", true, false, false, false, false, {0, 0, 1, 0, 0, 0, 1, 1, 1}},
        {"consulta, con lote", false, false, false, true, true, {0, 0, 1, 1, 1, 0, 0, 1, 1}},
        {"consulta, sin lote", false, false, false, true, false, {0, 0, 1, 0, 0, 0, 1, 1, 1}},
        {"dotación, sin lote", false, true, false, false, false, {0, 1, 1, 0, 0, 0, 1, 1, 1}},
        {"retirada, sin lote", false, false, true, false, false, {1, 0, 1, 0, 0, 0, 1, 1, 1}},
        {"todos, con lote", true, true, true, true, true, {1, 1, 1, 1, 1, 1, 0, 1, 1}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        permisos(caso.cierre, caso.dotacion, caso.retirada, caso.consulta);
        loteActivo(caso.activo);
        // Cleared each time so the last check shows ActualizarAcciones fills the batch: "7" when
        // active, empty otherwise.
        DatosKVO.IdLote.clear();
        TfrmUtilidades m;
        m.ActualizarAcciones();
        EXPECT_EQ(habilitados(m), caso.habilitados);
        EXPECT_EQ(DatosKVO.IdLote, caso.activo ? QStringLiteral("7") : QString());
    }
}

// A right taken away while the menu is open: the entry refuses, opens nothing and its button follows.
TEST_P(Utilidades, CadaEntradaCompruebaSuPermisoAlUsarse) {
    const struct {
        const char* nombre;
        void (TfrmUtilidades::*accion)();
        QString texto;
        int boton;  // in habilitados()
    } casos[] = {
        {"retirada", &TfrmUtilidades::btnRetirarEfectivoClick, TextoSinPermiso(QStringLiteral("retirar efectivo de la caja")), 0},
        {"dotación", &TfrmUtilidades::btnInsDotacionClick, TextoSinPermiso(QStringLiteral("insertar dotaciones en la caja")), 1},
        {"consulta", &TfrmUtilidades::AlConsultarCajaExecute, TextoSinPermiso(QStringLiteral("consultar la caja")), 4},
        {"cierre", &TfrmUtilidades::ALCerrarCajaExecute, TextoSinPermiso(QStringLiteral("cerrar la caja")), 5},
    };
    // The batch is active so that Consultar and Cerrar can be enabled before the right is taken
    // away.
    loteActivo(true);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        permisos(true, true, true, true);
        TfrmUtilidades m;
        int cierres = 0;
        // Counts any closing screen, which the refused entries must never reach.
        m.MostrarCierre = [&](int) { return ++cierres, false; };
        m.ActualizarAcciones();
        EXPECT_TRUE(habilitados(m)[static_cast<size_t>(caso.boton)]);
        // Rights are removed after the buttons were enabled and before the entry runs.
        permisos(false, false, false, false);
        const size_t vistos = ui.shown().size();
        (m.*caso.accion)();  // no window may open: ScriptedUi refuses modals without a handler
        EXPECT_EQ(mensajes(vistos), QStringList{caso.texto});
        EXPECT_EQ(cierres, 0);
        // The refusal also disables the entry's own button.
        EXPECT_FALSE(habilitados(m)[static_cast<size_t>(caso.boton)]);
    }
}

// Floats and withdrawals stay enabled without a batch and then refuse it; with one they open their window.
TEST_P(Utilidades, DotacionYRetiradaSinLote) {
    permisos(false, true, true, false);
    int abiertas = 0;
    // Each form counts its opening and returns 2.
    ui.onModal<TfrmInsDotacion>([&](TfrmInsDotacion&) { return ++abiertas, 2; });
    ui.onModal<TfrmRetEfectivo>([&](TfrmRetEfectivo&) { return ++abiertas, 2; });
    for (const bool activo : {false, true}) {
        SCOPED_TRACE(activo ? "con lote" : "sin lote");
        loteActivo(activo);
        // A stale batch id, so only the active flag decides whether the entries proceed.
        DatosKVO.IdLote = QStringLiteral("7");  // what the terminal last saw
        TfrmUtilidades m;
        m.ActualizarAcciones();
        EXPECT_TRUE(m.btnInsDotacion->isEnabled());
        EXPECT_TRUE(m.btnRetirarEfectivo->isEnabled());
        const size_t vistos = ui.shown().size();
        abiertas = 0;
        m.btnInsDotacion->click();
        m.btnRetirarEfectivo->click();
        EXPECT_EQ(abiertas, activo ? 2 : 0);
        // Without an active batch each entry shows TextoSinLoteAbierto once and opens nothing. In
        // both runs no form remains in its global.
        EXPECT_EQ(mensajes(vistos), activo ? QStringList() : QStringList(2, caja::TextoSinLoteAbierto()));
        EXPECT_EQ(frmInsDotacion, nullptr);
        EXPECT_EQ(frmRetEfectivo, nullptr);
    }
}

// "Gestión Tickets" opens ticket management on the last ticket, which reprints through the menu's print service.
TEST_P(Utilidades, GestionTickets) {
    // Two paid tickets of desk 1. The management form is expected to open on 41, the later one.
    c().execute(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, ID_CAJA, ID_USUARIO, ESTADO) VALUES "
                               "(40, '12', 1, 3, '2'), (41, '13', 1, 3, '2')"));
    TfrmUtilidades m;
    m.ActualizarAcciones();
    EXPECT_TRUE(m.LMDButton3->isEnabled());
    QList<int> impresos;
    // Replaces the print service so the reprint is recorded instead of printed.
    m.ImprimirTicket = [&](int id) { return impresos << id, QString(); };
    int vistos = 0;
    ui.onModal<TfrmGestionTickets>([&](TfrmGestionTickets& g) {
        ++vistos;
        EXPECT_EQ(g.IdFactura(), 41);
        g.btnImprimirClick();
        return 1;
    });
    m.LMDButton3->click();
    EXPECT_EQ(vistos, 1);
    EXPECT_EQ(impresos, QList<int>{41});
    EXPECT_EQ(frmGestionTickets, nullptr);
}

// After a closing the menu only empties the working state's batch: the closing wrote the row itself.
TEST_P(Utilidades, CerrarYConsultar) {
    permisos(true, false, false, true);
    loteActivo(true);
    // Desk 1 open on batch 7 and desk 2 untouched: the rows expected whenever no closing took
    // place.
    const QString abierto = QStringLiteral("1:7:") + verdad() + QStringLiteral(" 2:4:0");
    const struct {
        const char* nombre;
        bool consultar, pideClave, claveBuena, cierra;
        std::vector<int> modos;  // the closing screen shown in these modes
        bool vacia;              // DatosKVO.IdLote emptied
    } casos[] = {
        {"cierre aceptado", false, false, false, true, {0}, true},
        {"cierre cancelado", false, false, false, false, {0}, false},
        {"cierre con clave buena", false, true, true, true, {0}, true},
        {"cierre con clave mala", false, true, false, true, {}, false},
        {"consulta", true, false, false, true, {1}, false},
        {"consulta con clave mala", true, true, false, false, {}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case sets whether a password is asked. The query is reopened so the menu reads the
        // new value.
        c().execute(QStringLiteral("UPDATE PV_ESTABLECIMIENTO SET PEDIR_PASS_CIERRE = :p"),
                    {{QStringLiteral("p"), caso.pideClave ? c().trueValue() : QVariant(0)}});
        modulo->qryEstablecimiento.close();
        modulo->qryEstablecimiento.open();
        loteActivo(true);
        // Resets batch 7 open, since a previous closing case moved the row to batch 8.
        c().execute(QStringLiteral("UPDATE PV_LOTE SET Id_Lote = 7 WHERE Id_Caja = 1"));
        DatosKVO.IdLoteNum = 7;
        TfrmUtilidades m;
        std::vector<int> modos;
        // A closing leaves the row closed on the next batch, as the closing screen does.
        const bool cerrado = caso.cierra && !caso.consultar;
        // Stands in for the closing screen, where mode 0 is closing and 1 consulting. It checks
        // the batch is still set while the screen is shown and, for a real closing, writes the row
        // as the screen would.
        m.MostrarCierre = [&](int modo) {
            modos.push_back(modo);
            EXPECT_EQ(DatosKVO.IdLote, QStringLiteral("7"));
            if (cerrado) c().execute(QStringLiteral("UPDATE PV_LOTE SET Id_Lote = 8, Activo = 0 WHERE Id_Caja = 1"));
            return caso.cierra;
        };
        m.show();
        int claves = 0;
        // Counts password prompts. A bad password ends the entry before any screen, as the empty
        // `modos` cases show.
        m.PedirPassword = [&] { return ++claves, caso.claveBuena; };
        const size_t vistos = ui.shown().size();
        (caso.consultar ? m.btnConsultarCaja : m.btnCerrarCaja)->click();
        EXPECT_EQ(modos, caso.modos);
        EXPECT_EQ(claves, caso.pideClave ? 1 : 0);
        EXPECT_TRUE(mensajes(vistos).isEmpty());  // a refused password ends it silently
        EXPECT_EQ(DatosKVO.IdLote.isEmpty(), caso.vacia);
        EXPECT_EQ(DatosKVO.IdLoteNum, caso.vacia ? 0 : 7);
        // The menu itself writes nothing of the row.
        EXPECT_EQ(lotes(), cerrado && !caso.modos.empty() ? QStringLiteral("1:8:0 2:4:0") : abierto);
        // Abrir Caja follows the emptied batch id.
        EXPECT_EQ(m.btnAbrirCaja->isEnabled(), caso.vacia);
    }
}

TEST_P(Utilidades, AbrirCaja) {
    int numero = 0;
    // The form proposes the batch number, 7 from desk 1's row, and accepting it writes the row
    // active.
    ui.onModal<TfrmAbrirCaja>([&](TfrmAbrirCaja& f) {
        numero = f.NumLote;
        f.CargarSaldoAnterior();
        f.btnAceptarClick();
        return f.result();
    });
    TfrmUtilidades m;
    m.show();
    EXPECT_TRUE(m.btnAbrirCaja->isEnabled());
    m.btnAbrirCaja->click();
    EXPECT_EQ(numero, 7);
    EXPECT_EQ(lotes(), QStringLiteral("1:7:") + verdad() + QStringLiteral(" 2:4:0"));
    EXPECT_EQ(DatosKVO.IdLote, QStringLiteral("7"));
    EXPECT_FALSE(m.btnAbrirCaja->isEnabled());
    EXPECT_EQ(frmAbrirCaja, nullptr);
}

// The menu's own write of the batch row, with the dialect's booleans.
TEST_P(Utilidades, ActualizarLote) {
    TfrmUtilidades m;
    // "T" keeps number 9 and marks it active. "F" closes and advances 9 to 10. A non-numeric "x"
    // gives 1, inactive.
    m.ActualizarLote(QStringLiteral("9"), QStringLiteral("T"));
    EXPECT_EQ(lotes(), QStringLiteral("1:9:") + verdad() + QStringLiteral(" 2:4:0"));
    EXPECT_EQ(m.NumeroLote(), QStringLiteral("9"));
    EXPECT_TRUE(m.LoteActivo());
    m.ActualizarLote(QStringLiteral("9"), QStringLiteral("F"));
    EXPECT_EQ(lotes(), QStringLiteral("1:10:0 2:4:0"));
    m.ActualizarLote(QStringLiteral("x"), QStringLiteral("F"));
    EXPECT_EQ(lotes(), QStringLiteral("1:1:0 2:4:0"));
    EXPECT_FALSE(m.LoteActivo());
}

TEST_P(Utilidades, CierresAnteriores) {
    QString est, caja;
    // The form must receive the establishment and desk of DatosKVO, both "1".
    ui.onModal<TfrmCierresAnteriores>([&](TfrmCierresAnteriores& f) {
        est = f.IdEstablecimiento;
        caja = f.IdCaja;
        return 0;
    });
    TfrmUtilidades m;
    m.btnCierresAnteriores->click();
    EXPECT_EQ(est, QStringLiteral("1"));
    EXPECT_EQ(caja, QStringLiteral("1"));
    EXPECT_EQ(frmCierresAnteriores, nullptr);
}

// "Cobro Creditos" opens the collection for the desk, its open batch and the
// user, then prints the merged invoice (asking first) or the receipt of a plain
// collection; a printout that fails is told in one box; a cancelled collection
// prints nothing.
TEST_P(Utilidades, CobroCreditos) {
    // Cobro Creditos is enabled only with an active batch.
    loteActivo(true);
    const struct {
        const char* nombre;
        int resultado;
        bool unir;
        bool falla;
        QString impreso;
    } casos[] = {
        {"unidas", 1, true, false, QStringLiteral("factura 77 modo 3")},
        {"sin unir", 1, false, false, QStringLiteral("recibo 12 de 21, 22")},
        {"la impresión falla", 1, false, true, QString()},
        {"cancelado", 2, true, false, QString()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TfrmUtilidades m;
        m.ActualizarAcciones();
        ASSERT_TRUE(m.btnCobroCreditos->isEnabled());
        QString impreso;
        // Records the invoice id and its second argument, which the merged case expects as 3.
        m.ImprimirFactura = [&](int id, int copias) {
            impreso = QStringLiteral("factura %1 modo %2").arg(id).arg(copias);
            return QStringList{};
        };
        m.ImprimirReciboCobro = [&](const QString& cobro, const QString& facturas) {
            // A thrown ErrorImpresion must end in exactly one message box with its text, and
            // nothing printed.
            if (caso.falla) throw ErrorImpresion(QStringLiteral("No se ha impreso el recibo."));
            impreso = QStringLiteral("recibo %1 de %2").arg(cobro, facturas);
        };
        QStringList configurado;
        ui.onModal<TfrmCobroCreditos>([&](TfrmCobroCreditos& f) {
            configurado = {f.IdCaja, f.IdEstablecimiento, f.IdLote, f.IdUsuario};
            // A cancelled collection returns before any result is set, so nothing is printed.
            if (caso.resultado != 1) return 2;
            f.chkUnir->setChecked(caso.unir);
            f.Aceptado = true;
            f.IdFacturaNuevaNum = caso.unir ? 77 : 0;
            f.IdCobroTexto = caso.unir ? QString() : QStringLiteral("12");
            f.TextoFacturas = QStringLiteral("21, 22");
            return 1;
        });
        const size_t desde = ui.shown().size();
        m.btnCobroCreditos->click();
        // The form is configured with desk 1, establishment 1, open batch 7 and user 3.
        EXPECT_EQ(configurado, (QStringList{"1", "1", "7", "3"}));
        EXPECT_EQ(impreso, caso.impreso);
        EXPECT_EQ(mensajes(desde), caso.falla ? QStringList{QStringLiteral("No se ha impreso el recibo.")} : QStringList{});
        EXPECT_EQ(frmCobroCreditos, nullptr);
    }
}

MVLT_EN_AMBOS_MOTORES(Utilidades);

}  // namespace
