// The base maintenance form, through the example window of VentanaEjemplo.h.
#include "PrincipalDePrueba.h"
#include "VentanaEjemplo.h"

#include "admin/principal/Edicionespendientes.h"
#include "admin/principal/Formcabeceragrid.h"
#include "plataforma/ui/BloqueoRaton.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "plataforma/ui/DBNavegador.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/busqueda/Cperfiles.h"
#include "soporte/Fallos.h"
#include "soporte/GestosRejilla.h"
#include "soporte/ModuloPrueba.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <map>
#include <stdexcept>

// Tests for the header maintenance form, run through the example orders window. A table-driven
// test checks the pure rule Habilitacion with no database. The parameterised fixture then seeds
// suppliers, stores, three orders, a user and a profile, and grants an access level before each
// window is opened. PedidosRegistro appends every hook call to ganchos and refuses any Antes hook
// listed in vetos, so tests can compare exact call sequences. The globals frmRegistro and
// frmRejilla hold the open windows; they are filled by AbrirEnMDI or AbrirModal, checked after
// closing and deleted in TearDown, while the fixture's ui records shown messages and plays back
// scripted answers.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Qt types are printed through these overloads inside Qt's namespace, so gtest finds them by
// argument lookup; a failing comparison then shows the text instead of bytes, a list joined by ",
// ".
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(QStringLiteral(", ")).toStdString(); }
QT_END_NAMESPACE

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::Answer;
using plataforma::ui::Shown;

// ---- The rules as tables (no database) ----------------------------------------------------

TEST(ReglasCabecera, AccionesPorEstadoNivelYRegistros) {
    using S = DatasetState;
    // Nuevo Borrar Editar Aceptar Cancelar Refrescar BuscarBtn ListaBtn ListaBH
    struct Caso {
        // The dataset state the rule sees; FlagsDeEstado derives the flags from the same value in
        // the loop below.
        S estado;
        // Access level from 0 to 3; level 3 alone enables Nuevo and Borrar, and level 2 adds
        // Editar to the browsing actions.
        int nivel;
        // Record count; with zero records Editar and Borrar stay off even at level 3, which leaves
        // only Nuevo, Refrescar and BuscarBtn.
        int registros;
        AccionesHabilitadas esperadas;
    };
    // Each row reads left to right in the column order of the header comment, e.g. Browse, level
    // 3, 0 records gives only Nuevo, Refrescar and BuscarBtn, while Insert or Edit at any level
    // gives Aceptar, Cancelar and both list switches and switches Refrescar and BuscarBtn off.
    // Inactive leaves only BuscarBtn.
    const Caso casos[] = {
        {S::Inactive, 3, 5, {false, false, false, false, false, false, true, false, false}},
        {S::Browse, 0, 5, {false, false, false, false, false, true, true, false, false}},
        {S::Browse, 1, 5, {false, false, false, false, false, true, true, false, false}},
        {S::Browse, 2, 5, {false, false, true, false, false, true, true, false, false}},
        {S::Browse, 3, 5, {true, true, true, false, false, true, true, false, false}},
        {S::Browse, 3, 0, {true, false, false, false, false, true, true, false, false}},
        {S::Browse, 2, 0, {false, false, false, false, false, true, true, false, false}},
        {S::Insert, 3, 5, {false, false, false, true, true, false, false, true, true}},
        {S::Insert, 1, 0, {false, false, false, true, true, false, false, true, true}},
        {S::Edit, 3, 5, {false, false, false, true, true, false, false, true, true}},
        {S::Edit, 2, 1, {false, false, false, true, true, false, false, true, true}},
    };
    // Both search switches are forced on in every row, so the expected values depend only on
    // state, level and record count.
    for (const Caso& c : casos) {
        EntradaAcciones e;
        e.flags = FlagsDeEstado(c.estado);
        e.estado = c.estado;
        e.nivel = c.nivel;
        e.registros = c.registros;
        e.busquedaActiva = true;
        e.listaActiva = true;
        // The state is streamed as its integer so a failing row can be told apart in the output.
        EXPECT_EQ(Habilitacion(e), c.esperadas) << "estado " << int(c.estado) << " nivel " << c.nivel << " registros "
                                                << c.registros;
    }
    // The searches need their own switches.
    EntradaAcciones e;
    // A fresh input whose search switches keep their default values: ListaBH then stays off while
    // editing although ListaBtn is on, and BuscarBtn stays off while browsing.
    e.flags = FlagsDeEstado(S::Edit);
    e.estado = S::Edit;
    EXPECT_FALSE(Habilitacion(e).ListaBH);
    EXPECT_TRUE(Habilitacion(e).ListaBtn);
    e.estado = S::Browse;
    EXPECT_FALSE(Habilitacion(e).BuscarBtn);
}

// ---- The example window on both engines ---------------------------------------------------

// The example window writing down its hooks, with the vetoes a test asks for.
class PedidosRegistro : public TfrmPedidosEjemplo {
public:
    // Hook names in call order; each Despues entry carries ":1" or ":0" from the bool it received,
    // e.g. "DespuesBorrar:0" when the delete was declined.
    QStringList ganchos;
    // Names of the Antes hooks that must answer false; an empty list lets every action through.
    QStringList vetos;

    // Records the call before deciding, so a vetoed hook still appears in ganchos as the only
    // entry of its action.
    bool antes(const char* n) {
        ganchos << QLatin1String(n);
        return !vetos.contains(QLatin1String(n));
    }
    void despues(const char* n, bool hecho) { ganchos << QStringLiteral("%1:%2").arg(QLatin1String(n)).arg(hecho); }

    bool AntesNuevo(QObject*) override { return antes("AntesNuevo"); }
    void DespuesNuevo(QObject*, bool h) override { despues("DespuesNuevo", h); }
    bool AntesBorrar(QObject*) override { return antes("AntesBorrar"); }
    void DespuesBorrar(QObject*, bool h) override { despues("DespuesBorrar", h); }
    bool AntesEditar(QObject*) override { return antes("AntesEditar"); }
    void DespuesEditar(QObject*, bool h) override { despues("DespuesEditar", h); }
    // The base check also runs, so the window's own validation still applies; a veto
    // short-circuits it and the base check is then not called.
    bool AntesAceptar(QObject* s) override { return antes("AntesAceptar") && TfrmPedidosEjemplo::AntesAceptar(s); }
    void DespuesAceptar(QObject*, bool h) override { despues("DespuesAceptar", h); }
    bool AntesCancelar(QObject*) override { return antes("AntesCancelar"); }
    void DespuesCancelar(QObject*, bool h) override { despues("DespuesCancelar", h); }
    bool AntesRefrescar(QObject*) override { return antes("AntesRefrescar"); }
    void DespuesRefrescar(QObject*, bool h) override { despues("DespuesRefrescar", h); }
    // Records the call and then runs the base initialisation, so the new record still gets the
    // values the window puts in it.
    void InicializarNuevo() override {
        ganchos << QStringLiteral("InicializarNuevo");
        TfrmPedidosEjemplo::InicializarNuevo();
    }
    void AbrirTablasAuxiliares() override {
        ganchos << QStringLiteral("AbrirTablasAuxiliares");
        TfrmPedidosEjemplo::AbrirTablasAuxiliares();
    }
    void BuscarRegistro(QObject* s) override {
        ganchos << QStringLiteral("BuscarRegistro");
        TfrmPedidosEjemplo::BuscarRegistro(s);
    }
    // Logs the current SelectorLista value with the call, e.g. "LlamadaAListas:0" for the supplier
    // lookup.
    void LlamadaAListas(QObject* s) override {
        ganchos << QStringLiteral("LlamadaAListas:%1").arg(SelectorLista);
        TfrmPedidosEjemplo::LlamadaAListas(s);
    }
};

// The window AbrirEnMDI and AbrirModal fill; tests expect it back to nullptr once the window is
// closed and freed.
PedidosRegistro* frmRegistro = nullptr;
// Declared ahead because its class needs the fixture's base types and is defined later, next to
// the grid tests.
class PedidosEnRejilla;
PedidosEnRejilla* frmRejilla = nullptr;

class PruebaCabecera : public soporte::PruebaModulo {
protected:
    // The fixture runs as the administration program, which is where the example window and its
    // access rows live.
    CZULSQL::Programa programa() const override { return CZULSQL::Programa::Admin; }

    // Seeds the data every test expects; returns early when the base setup skipped or failed, so
    // no insert runs on a missing connection.
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two suppliers and two stores, which the orders below reference by the numbers 1 and 2.
        for (const char* p : {"Bodegas Ribera", "Cafés del Sur"})
            ejecutar(QStringLiteral("INSERT INTO PV_PROVEEDORES (RazonSocial) VALUES (:r)"),
                     {{QStringLiteral("r"), QString::fromUtf8(p)}});
        for (const char* a : {"Central", "Terraza"})
            ejecutar(QStringLiteral("INSERT INTO PV_ALMACEN (NOMBRE) VALUES (:n)"),
                     {{QStringLiteral("n"), QString::fromUtf8(a)}});
        // Orders 1 to 3: dates 45001 to 45003, supplier 1 except order 3, store 1 except order 2,
        // Estado "0" to "2", only order 2 printed using the engine's own true value, notes "pedido
        // 1" to "pedido 3".
        for (int i = 1; i <= 3; ++i)
            ejecutar(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado, Impreso, "
                                    "Notas) VALUES (:i, :f, :p, :a, :e, :m, :n)"),
                     {{QStringLiteral("i"), i},
                      {QStringLiteral("f"), 45000 + i},
                      {QStringLiteral("p"), i == 3 ? 2 : 1},
                      {QStringLiteral("a"), i == 2 ? 2 : 1},
                      {QStringLiteral("e"), QString::number(i - 1)},
                      {QStringLiteral("m"), i == 2 ? conexion().trueValue() : 0},
                      {QStringLiteral("n"), QStringLiteral("pedido %1").arg(i)}});
        // User prueba with profile COMPRAS; nivel grants that profile its access on the example
        // window.
        ejecutar(QStringLiteral("INSERT INTO PV_USUARIOS (USUARIO, PERFIL) VALUES ('prueba', 'COMPRAS')"));
        ejecutar(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES ('COMPRAS', 'Compras')"));
        // Level 3 by default, the level at which every action can be enabled.
        nivel(3);
    }

    // The windows go first, then the MDI area that held their sub-windows; area is a reference
    // into mdi, so setting it to nullptr also clears the main window's pointer.
    void TearDown() override {
        delete frmRegistro;
        delete frmPedidosEjemplo;
        borrarRejilla();
        delete area;
        area = nullptr;
        PermisoUsr = nullptr;
        soporte::PruebaModulo::TearDown();
    }

    // Returns whatever the connection's execute reports for the statement.
    long long ejecutar(const QString& sql, const plataforma::bd::Params& p = {}) { return conexion().execute(sql, p); }
    QVariant valor(const QString& sql) { return conexion().scalar(sql); }

    // The logged user's level on the example window.
    void nivel(int n) {
        // Every access row is removed first so exactly one row, for this profile and form, decides
        // the level.
        ejecutar(QStringLiteral("DELETE FROM GUAccesoPerfiles"));
        ejecutar(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES "
                                "('COMPRAS', 'frmPedidosEjemplo', :n)"),
                 {{QStringLiteral("n"), n}});
        // Logs in again so the level just written is the one the next opened window reads into
        // NivelAcceso.
        mdi.entrar(QStringLiteral("prueba"));
    }

    // The example window, opened inside the main window.
    PedidosRegistro& abrir() {
        // Reuses an open window if there is one; processEvents lets the opening work run before
        // the hook log is cleared, so tests see only what they trigger.
        AbrirEnMDI(frmRegistro, area);
        QApplication::processEvents();
        frmRegistro->ganchos.clear();
        return *frmRegistro;
    }

    // Defined after PedidosEnRejilla, whose complete type delete needs.
    static void borrarRejilla();
    // Runs pending deleteLater deletions so a closed window is really freed and its global pointer
    // and QPointer can be checked.
    static void borrarPendientes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The error boxes shown since the last call.
    QStringList errores() {
        // Only error-icon messages since the previous call; the cursor vistos_ then moves to the
        // end, so calling it also discards older errors.
        QStringList out;
        const auto& vistos = ui.shown();
        for (size_t i = vistos_; i < vistos.size(); ++i)
            if (vistos[i].kind == Shown::Kind::Message && vistos[i].icon == plataforma::ui::Icon::Error)
                out << vistos[i].text;
        vistos_ = vistos.size();
        return out;
    }

    // The test main window with its MDI area and the login entrar uses.
    admin_prueba::PrincipalDePrueba mdi;
    QMainWindow& principal = mdi.principal;
    QMdiArea*& area = mdi.area;
    // Index into ui.shown() of the first message errores() has not yet returned.
    size_t vistos_ = 0;
};

// What is enabled: Nuevo Borrar Editar Aceptar Cancelar Refrescar BuscarBtn ListaBtn ListaBH, and the navigator.
QString habilitadas(const TfrmCabecera& v) {
    QString s;
    for (const QAction* a : {v.Nuevo, v.Borrar, v.Editar, v.Aceptar, v.Cancelar, v.Refrescar, v.BuscarBtn, v.ListaBtn,
                             v.ListaBH})
        s += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s + (v.DBNvg->isEnabled() ? QStringLiteral("|N") : QStringLiteral("|-"));
}

// Each level is checked browsing and, where its level allows, inserting and editing; a null string
// skips that step. Level 1 never gets Nuevo or Editar, level 2 no Nuevo.
TEST_P(PruebaCabecera, AccionesSiguenEstadoYNivelDeAcceso) {
    struct Caso {
        int nivel;
        const char *navegando, *insertando, *editando;
    };
    const Caso casos[] = {
        {1, "000001100|N", nullptr, nullptr},
        {2, "001001100|N", nullptr, "000110011|-"},
        {3, "111001100|N", "000110010|-", "000110011|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nivel);
        nivel(c.nivel);
        PedidosRegistro& v = abrir();
        EXPECT_EQ(v.NivelAcceso, c.nivel);
        // Level 1 browsing gives "000001100|N": only Refrescar and BuscarBtn, with the navigator
        // on.
        EXPECT_EQ(habilitadas(v), QLatin1String(c.navegando));
        if (c.insertando) {
            v.Nuevo->trigger();
            // "000110010|-": Aceptar, Cancelar and ListaBtn on, ListaBH off, navigator off while
            // inserting.
            EXPECT_EQ(habilitadas(v), QLatin1String(c.insertando));
            // The action is disabled now, so triggering it must not reach the hook again: the
            // count stays 1.
            v.Nuevo->trigger();  // disabled: F5 while inserting does nothing
            EXPECT_EQ(v.ganchos.count(QStringLiteral("AntesNuevo")), 1);
            v.Cancelar->trigger();
        }
        if (c.editando) {
            v.Editar->trigger();
            // ListaBH is on here only because Editar leaves the focus on a lookup edit; moving
            // focus to the notes switches it off.
            EXPECT_EQ(habilitadas(v), QLatin1String(c.editando));  // the focus is in a lookup edit
            v.memNotas->setFocus();
            EXPECT_FALSE(v.ListaBH->isEnabled());
            v.Cancelar->trigger();
        }
        // Aceptar is disabled while browsing, so no AntesAceptar may be recorded.
        v.Aceptar->trigger();  // disabled while browsing: nothing
        EXPECT_FALSE(v.ganchos.contains(QStringLiteral("AntesAceptar")));
        // Freed so the next level is read by a freshly opened window.
        delete frmRegistro;
    }

    // An empty table: no Editar nor Borrar, Nuevo by level.
    ejecutar(QStringLiteral("DELETE FROM PV_PEDIDOS"));
    // Level 3 on an empty table gives "100001100|N": Nuevo stays, Editar and Borrar go.
    nivel(3);
    EXPECT_EQ(habilitadas(abrir()), QStringLiteral("100001100|N"));
}

TEST_P(PruebaCabecera, NivelCeroCierraLaVentanaAlActivarse) {
    // Level 0 lets the window open but closes it on activation; the QPointer becomes null once the
    // deferred delete runs.
    nivel(0);
    QPointer<PedidosRegistro> v = &abrir();
    v->FormActivate();
    borrarPendientes();
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(frmRegistro, nullptr);
}

TEST_P(PruebaCabecera, OrdenDeLosGanchos) {
    PedidosRegistro& v = abrir();
    // Clears the log, fires one action and compares the complete hook sequence with the expected
    // one.
    const auto paso = [&](QAction* a, std::initializer_list<const char*> esperado) {
        v.ganchos.clear();
        a->trigger();
        QStringList e;
        for (const char* s : esperado) e << QLatin1String(s);
        EXPECT_EQ(v.ganchos, e) << a->objectName().toStdString();
    };
    paso(v.Nuevo, {"AntesNuevo", "InicializarNuevo", "DespuesNuevo:1"});
    // The new record takes key 4, the one after the three seeded orders.
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger(), 4);
    paso(v.Cancelar, {"AntesCancelar", "DespuesCancelar:1"});
    paso(v.Editar, {"AntesEditar", "DespuesEditar:1"});
    paso(v.Aceptar, {"AntesAceptar", "DespuesAceptar:1"});
    paso(v.Refrescar, {"AntesRefrescar", "DespuesRefrescar:1"});
    // The delete confirmation answered No: AntesBorrar runs, DespuesBorrar gets false and the
    // count stays 3.
    ui.answer(Answer::No);
    paso(v.Borrar, {"AntesBorrar", "DespuesBorrar:0"});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 3);
    ui.answer(Answer::Yes);
    // Answered Yes the delete goes through, leaving 2 orders.
    paso(v.Borrar, {"AntesBorrar", "DespuesBorrar:1"});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 2);
    // Nobody answers the search dialog, so it ends in an error box; errores() drains it so later
    // checks start clean.
    paso(v.BuscarBtn, {"BuscarRegistro"});  // (the search dialog is not answered: shown as an error)
    errores();

    // A veto stops the action before the data; no other hook runs.
    for (const char* veto : {"AntesNuevo", "AntesEditar", "AntesBorrar", "AntesRefrescar"}) {
        v.vetos = QStringList{QLatin1String(veto)};
        QAction* a = QLatin1String(veto) == QLatin1String("AntesNuevo")    ? v.Nuevo
                     : QLatin1String(veto) == QLatin1String("AntesEditar") ? v.Editar
                     : QLatin1String(veto) == QLatin1String("AntesBorrar") ? v.Borrar
                                                                            : v.Refrescar;
        paso(a, {veto});
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
    }
    v.vetos.clear();
    // Editing is entered without vetoes so that the Aceptar and Cancelar vetoes can be checked;
    // the table must stay in Edit after each.
    v.Editar->trigger();
    for (const char* veto : {"AntesAceptar", "AntesCancelar"}) {
        v.vetos = QStringList{QLatin1String(veto)};
        paso(QLatin1String(veto) == QLatin1String("AntesAceptar") ? v.Aceptar : v.Cancelar, {veto});
        EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
    }
    // The question appears twice: once for the declined and once for the accepted delete.
    EXPECT_TRUE(ui.texts().filter(QStringLiteral("¿Borrar el Registro seleccionado?")).size() == 2);
}

// The look of a control the layout step handles.
struct Aspecto {
    bool soloLectura;
    QColor color;
    bool operator==(const Aspecto&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Aspecto& a) {
    return os << (a.soloLectura ? "solo lectura " : "editable ") << a.color.name().toStdString();
}
// Reads the read-only flag and the Base colour the layout step sets.
Aspecto de(const QLineEdit* e) { return {e->isReadOnly(), e->palette().color(QPalette::Base)}; }

// Cases run in order and each builds on the previous state: browse, insert, edit after cancelling
// the insert, then accept back to browse.
TEST_P(PruebaCabecera, DisposicionDeLosControlesPorEstado) {
    PedidosRegistro& v = abrir();
    const QColor gris = ColoresCabecera::Luz3D, crema = ColoresCabecera::Cream, blanco = ColoresCabecera::Blanco;
    const QColor baseAjena = v.edtNombreProveedor->palette().color(QPalette::Base);
    // Made editable here so the loop can check that the layout step never makes it read-only
    // again.
    v.edtAjeno->setReadOnly(false);  // Tag 0 around it: it stays as it is

    struct Caso {
        const char* estado;
        std::function<void()> llevar;
        Aspecto clave, datos;
        bool lista;  // the lookup button and the unblocked lists
        bool panelDatos;
        QColor textoCheck;
    };
    const Caso casos[] = {
        {"navegando", [] {}, {true, gris}, {true, gris}, false, false, ColoresCabecera::Sombra3D},
        {"insertando", [&] { v.Nuevo->trigger(); }, {false, crema}, {false, blanco}, true, true, Qt::black},
        {"editando", [&] { v.Cancelar->trigger(), v.Editar->trigger(); }, {true, gris}, {false, blanco}, true, true,
         Qt::black},
        {"aceptado", [&] { v.Aceptar->trigger(); }, {true, gris}, {true, gris}, false, false, ColoresCabecera::Sombra3D},
    };
    // The key field is cream and editable only while inserting; data fields are white while
    // inserting or editing and grey read-only otherwise.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        c.llevar();
        EXPECT_EQ(de(v.edtIdPedido), c.clave);
        EXPECT_EQ(de(v.edtIdProveedor), c.datos);
        EXPECT_EQ(v.memNotas->isReadOnly(), c.datos.soloLectura);
        EXPECT_EQ(v.memNotas->palette().color(QPalette::Base), c.datos.color);
        EXPECT_EQ(v.cbAlmacen->isReadOnly(), !c.lista);
        EXPECT_EQ(plataforma::ui::isMouseBlocked(v.cbAlmacen), !c.lista);
        EXPECT_EQ(plataforma::ui::isMouseBlocked(v.cbPrioridad), !c.lista);
        EXPECT_EQ(plataforma::ui::isMouseBlocked(v.dtpFecha), !c.lista);
        EXPECT_EQ(v.dtpFecha->isReadOnly(), !c.lista);
        EXPECT_EQ(v.btnProveedor->isEnabled(), c.lista);
        EXPECT_EQ(v.PanelDatos->isEnabled(), c.panelDatos);
        // Group 2 is locked: read-only and grey in every state, its text black while editing.
        EXPECT_TRUE(v.chkImpreso->isReadOnly());
        EXPECT_TRUE(v.rgEstado->isReadOnly());
        EXPECT_EQ(v.chkImpreso->palette().color(QPalette::WindowText), c.textoCheck);
        // Lists stay readable, never greyed: the layout does not disable them, and a
        // disabled data panel draws them in its normal colours.
        EXPECT_TRUE(v.cbAlmacen->isEnabledTo(v.PanelDatos));
        for (const auto rol : {QPalette::ButtonText, QPalette::Text, QPalette::WindowText})
            EXPECT_EQ(v.cbAlmacen->palette().color(QPalette::Disabled, rol),
                      v.cbAlmacen->palette().color(QPalette::Active, rol));
        // Outside insert the current order has a store, so the combo must show its name; a new
        // record's store is not checked.
        if (v.tblPrincipal.state() != DatasetState::Insert) {
            EXPECT_FALSE(v.cbAlmacen->currentText().isEmpty());
        }
        // Never touched: a plain edit, and a bound edit inside a panel with Tag 0.
        EXPECT_TRUE(v.edtNombreProveedor->isReadOnly());
        EXPECT_EQ(v.edtNombreProveedor->palette().color(QPalette::Base), baseAjena);
        EXPECT_FALSE(v.edtAjeno->isReadOnly());
    }

    // The focus: the first key field after Nuevo, the first data edit after Editar.
    v.Nuevo->trigger();
    EXPECT_EQ(QApplication::focusWidget(), v.edtIdPedido);
    v.Cancelar->trigger();
    v.Editar->trigger();
    EXPECT_EQ(QApplication::focusWidget(), v.edtIdProveedor);
    v.Cancelar->trigger();

    // A date picker that asks for it is also disabled while it cannot be edited.
    v.dtpFecha->setEnabledWhileEditable(true);
    v.Editar->trigger();
    EXPECT_TRUE(v.dtpFecha->isEnabledTo(v.PanelDatos));
    v.Cancelar->trigger();
    EXPECT_FALSE(v.dtpFecha->isEnabledTo(v.PanelDatos));

    // A group released while editing opens at the next operation.
    v.GruposEditables[2] = true;
    v.Editar->trigger();
    EXPECT_FALSE(v.chkImpreso->isReadOnly());
    EXPECT_TRUE(v.rgEstado->isFlat());
    v.Cancelar->trigger();
}

// Each operation is made to fail in turn; afterwards the Despues hook gets false, exactly one
// error is shown, and flags, enabling and layout match the state the table is actually in.
TEST_P(PruebaCabecera, FallosDejanFlagsYDisposicionEnElEstadoReal) {
    using S = DatasetState;
    struct Caso {
        const char* operacion;
        std::function<void(PedidosRegistro&)> preparar;  // before the action
        std::function<void(PedidosRegistro&)> fallar;
        // The action as a member pointer, so its object name builds the expected "Despues<name>:0"
        // entry; this needs object names equal to the hook suffixes.
        QAction* PedidosRegistro::*accion;
        S estado;  // after the failure
    };
    // Returns a closure that makes the next statement of the given kind on the table fail through
    // the test connection.
    const auto trigger = [](const QString& tabla, const char* evento) {
        return [tabla, evento](PedidosRegistro& v) {
            soporte::inyectarFallo(*v.tblPrincipal.connection(), tabla, QLatin1String(evento));
        };
    };
    const auto editarProveedor = [](PedidosRegistro& v) {
        v.Editar->trigger();
        v.edtIdProveedor->writeText(QStringLiteral("2"));
        v.memNotas->setPlainText(QStringLiteral("lo que escribió"));
    };
    const auto nuevoConProveedor = [](PedidosRegistro& v) {
        v.Nuevo->trigger();
        v.edtIdProveedor->writeText(QStringLiteral("2"));
        v.memNotas->setPlainText(QStringLiteral("lo que escribió"));
    };
    const Caso casos[] = {
        {"Nuevo", {}, [](PedidosRegistro& v) {
             v.tblPrincipal.beforeInsert = [](auto&) { throw std::runtime_error("fallo inyectado"); };
         }, &PedidosRegistro::Nuevo, S::Browse},
        {"Editar", {}, [](PedidosRegistro& v) {
             v.tblPrincipal.beforeEdit = [](auto&) { throw std::runtime_error("fallo inyectado"); };
         }, &PedidosRegistro::Editar, S::Browse},
        {"Aceptar edición", editarProveedor, trigger(QStringLiteral("PV_PEDIDOS"), "UPDATE"), &PedidosRegistro::Aceptar,
         S::Edit},
        {"Aceptar alta", nuevoConProveedor, trigger(QStringLiteral("PV_PEDIDOS"), "INSERT"), &PedidosRegistro::Aceptar,
         S::Insert},
        {"Cancelar", editarProveedor, [](PedidosRegistro& v) {
             v.tblPrincipal.beforeCancel = [](auto&) { throw std::runtime_error("fallo inyectado"); };
         }, &PedidosRegistro::Cancelar, S::Edit},
        {"Borrar", {}, trigger(QStringLiteral("PV_PEDIDOS"), "DELETE"), &PedidosRegistro::Borrar, S::Browse},
        {"Refrescar", {}, [](PedidosRegistro& v) {
             // Renaming the table makes the reopen fail; the name is restored after the check.
             v.tblPrincipal.connection()->execute(QStringLiteral("ALTER TABLE PV_PEDIDOS RENAME TO PV_PEDIDOS_FUERA"));
         }, &PedidosRegistro::Refrescar, S::Browse},
    };
    // Every case opens a fresh window and deletes it at the end, so injected handlers do not carry
    // over.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operacion);
        PedidosRegistro& v = abrir();
        if (c.preparar) c.preparar(v);
        c.fallar(v);
        // Borrar first asks for confirmation; Yes is queued so the failing delete is actually
        // attempted.
        if (c.accion == &PedidosRegistro::Borrar) ui.answer(Answer::Yes);
        v.ganchos.clear();
        // Discards earlier errors so exactly the one from this action is counted.
        errores();
        (v.*c.accion)->trigger();
        const QString nombre = (v.*c.accion)->objectName();
        EXPECT_EQ(v.ganchos.last(), QStringLiteral("Despues%1:0").arg(nombre));
        EXPECT_EQ(errores().size(), 1);
        EXPECT_EQ(v.tblPrincipal.state(), c.estado);
        // Flags, enabling and layout are those of the state the table is in.
        const DisposicionEstado d = DisposicionDe(c.estado);
        EXPECT_EQ(v.ClaveEditable, d.clave);
        EXPECT_EQ(v.DatosEditables, d.datos);
        EXPECT_EQ(v.edtIdProveedor->isReadOnly(), !d.datos);
        EXPECT_EQ(v.Aceptar->isEnabled(), c.estado != S::Browse);
        EXPECT_EQ(v.Nuevo->isEnabled(), c.estado == S::Browse);
        if (c.estado != S::Browse) {
            // What the user typed is still there.
            EXPECT_EQ(v.edtIdProveedor->text(), QStringLiteral("2"));
            EXPECT_EQ(v.memNotas->toPlainText(), QStringLiteral("lo que escribió"));
        }
        soporte::quitarFallo(*v.tblPrincipal.connection());
        // The table handlers are cleared so the accept below runs without the injected failure.
        v.tblPrincipal.beforeInsert = v.tblPrincipal.beforeEdit = v.tblPrincipal.beforeCancel = nullptr;
        if (QLatin1String(c.operacion) == QLatin1String("Refrescar"))
            ejecutar(QStringLiteral("ALTER TABLE PV_PEDIDOS_FUERA RENAME TO PV_PEDIDOS"));
        // The user goes on: a later accept or cancel works.
        if (c.estado != S::Browse) {
            v.Aceptar->trigger();
            EXPECT_EQ(v.tblPrincipal.state(), S::Browse);
            EXPECT_EQ(v.ganchos.last(), QStringLiteral("DespuesAceptar:1"));
        }
        delete frmRegistro;
    }
    // Only the retried insert added a row, 3 + 1 = 4, and it kept the notes typed before the
    // failure.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT Notas FROM PV_PEDIDOS WHERE IdPedido = 4")).toString(),
              QStringLiteral("lo que escribió"));
}

// Every way of leaving with a pending edit asks to save: Yes saves and closes when the window's
// own check passes, otherwise stays open unsaved; No closes without saving; Cancel stays open.
TEST_P(PruebaCabecera, PreguntaAlSalirPorCadaCamino) {
    enum class Camino { Boton, CierreSubventana, VentanaPrincipal, EscEnDialogo };
    struct Caso {
        Camino camino;
        Answer respuesta;
        bool conProveedor;  // the window's own check passes
        bool cerrada;
        const char* notasGuardadas;
    };
    const Caso casos[] = {
        {Camino::Boton, Answer::Yes, true, true, "cambiado"},
        {Camino::Boton, Answer::Yes, false, false, "pedido 1"},
        {Camino::Boton, Answer::No, false, true, "pedido 1"},
        {Camino::Boton, Answer::Cancel, true, false, "pedido 1"},
        {Camino::CierreSubventana, Answer::Yes, true, true, "cambiado"},
        {Camino::CierreSubventana, Answer::Yes, false, false, "pedido 1"},
        {Camino::CierreSubventana, Answer::Cancel, true, false, "pedido 1"},
        {Camino::VentanaPrincipal, Answer::Yes, false, false, "pedido 1"},
        {Camino::VentanaPrincipal, Answer::No, true, true, "pedido 1"},
        {Camino::EscEnDialogo, Answer::Yes, true, true, "cambiado"},
        {Camino::EscEnDialogo, Answer::Yes, false, false, "pedido 1"},
        {Camino::EscEnDialogo, Answer::Cancel, true, false, "pedido 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << int(c.camino) << " respuesta " << int(c.respuesta) << " proveedor "
                                          << c.conProveedor);
        // Order 1 is reset each round so "pedido 1" is the unsaved baseline.
        ejecutar(QStringLiteral("UPDATE PV_PEDIDOS SET Notas = 'pedido 1', IdProveedor = 1 WHERE IdPedido = 1"));
        const auto editar = [&](PedidosRegistro& v) {
            v.Editar->trigger();
            v.memNotas->setPlainText(QStringLiteral("cambiado"));
            // An empty supplier makes the window's own check refuse the save, which keeps it open
            // after Yes.
            if (!c.conProveedor) v.edtIdProveedor->writeText(QString());
            EXPECT_TRUE(HayEdicionPendiente());
            // Exactly one window must be registered with a pending edit while this case runs.
            EXPECT_EQ(VentanasConEdicionPendiente().size(), 1);  // what the compaction asks
            ui.answer(c.respuesta);
        };
        bool abierta = false;
        if (c.camino == Camino::EscEnDialogo) {
            // Runs when AbrirModal shows the window as a dialog; if Esc did not close it, the edit
            // is cancelled and the dialog rejected so the modal call returns.
            ui.onModal<PedidosRegistro>([&](PedidosRegistro& v) {
                v.show();
                editar(v);
                QTest::keyClick(&v, Qt::Key_Escape);
                abierta = v.isVisible();
                if (abierta) v.CancelarExecute(v.Cancelar), v.done(QDialog::Rejected);
                return v.result();
            });
            AbrirModal(frmRegistro, &principal);
            EXPECT_EQ(frmRegistro, nullptr);
        } else {
            PedidosRegistro& v = abrir();
            editar(v);
            if (c.camino == Camino::Boton)
                v.bhSalir->click();
            else if (c.camino == Camino::CierreSubventana)
                v.SubVentana()->close();
            else
                area->closeAllSubWindows();
            // Closing frees the window later; flushing deletions makes frmRegistro reliable for
            // the open check.
            borrarPendientes();
            abierta = frmRegistro != nullptr;
            if (abierta) {
                EXPECT_EQ(frmRegistro->tblPrincipal.state(), DatasetState::Edit);
            }
        }
        EXPECT_EQ(!abierta, c.cerrada);
        // The last text is either the save question or the missing-supplier message when the check
        // refused the save.
        EXPECT_EQ(ui.texts().last() == QStringLiteral("¿Desea Guardar los cambios realizados antes de salir?") ||
                      ui.texts().last().startsWith(QStringLiteral("Falta el proveedor")),
                  true);
        EXPECT_EQ(valor(QStringLiteral("SELECT Notas FROM PV_PEDIDOS WHERE IdPedido = 1")).toString(),
                  QLatin1String(c.notasGuardadas));
        // A window still open is cancelled and freed so the pending-edit checks start empty for
        // the next case.
        if (frmRegistro) {
            frmRegistro->CancelarExecute(frmRegistro->Cancelar);
            delete frmRegistro;
        }
        EXPECT_FALSE(HayEdicionPendiente());
        EXPECT_TRUE(VentanasConEdicionPendiente().isEmpty());
    }

    // Nothing pending: no question.
    const size_t antes = ui.shown().size();
    abrir().bhSalir->click();
    borrarPendientes();
    EXPECT_EQ(frmRegistro, nullptr);
    EXPECT_EQ(ui.shown().size(), antes);
}

TEST_P(PruebaCabecera, UnaSolaInstanciaEnMDIYComoDialogo) {
    QPointer<PedidosRegistro> primera = &abrir();
    // A second open returns the same window and does not add a sub-window.
    EXPECT_EQ(AbrirEnMDI(frmRegistro, area), primera.data());
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(primera->SubVentana()->widget(), primera.data());

    // Shown as a dialog, the open window leaves the main window and is freed after.
    bool modal = false;
    // Opened as a dialog, the same instance leaves its sub-window and becomes a window of its own.
    ui.onModal<PedidosRegistro>([&](PedidosRegistro& v) {
        modal = &v == primera && v.isWindow() && v.SubVentana() == nullptr;
        v.Editar->trigger();  // the actions work the same way
        v.Cancelar->trigger();
        return int(QDialog::Accepted);
    });
    int leido = -1;
    // The result callback receives the dialog result; the window is freed and the pointer cleared
    // afterwards.
    EXPECT_EQ(AbrirModal<PedidosRegistro>(frmRegistro, &principal, {}, [&](PedidosRegistro&, int r) { leido = r; }),
              QDialog::Accepted);
    EXPECT_TRUE(modal);
    EXPECT_EQ(leido, QDialog::Accepted);
    EXPECT_TRUE(primera.isNull());
    EXPECT_EQ(frmRegistro, nullptr);
    borrarPendientes();
    // The emptied sub-window goes only after the deferred deletions run.
    EXPECT_TRUE(area->subWindowList().isEmpty());

    // Opened again from the menu: a new window.
    EXPECT_NE(&abrir(), nullptr);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

// Function keys act only on the active sub-window: F5 starts an insert and F3 leaves it, F6 starts
// an edit and F4 leaves it, while the second window stays browsing.
TEST_P(PruebaCabecera, TeclasDeFuncionSoloEnSuVentana) {
    PedidosRegistro& a = abrir();
    PedidosRegistro* otro = nullptr;
    // Opened without abrir, so its log was never cleared and keeps the one entry its opening
    // wrote.
    AbrirEnMDI(otro, area);
    area->setActiveSubWindow(a.SubVentana());
    a.edtIdPedido->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), a.edtIdPedido);
    QTest::keyClick(a.edtIdPedido, Qt::Key_F5);
    EXPECT_EQ(a.tblPrincipal.state(), DatasetState::Insert);
    EXPECT_EQ(otro->tblPrincipal.state(), DatasetState::Browse);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(a.tblPrincipal.state(), DatasetState::Browse);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_EQ(a.tblPrincipal.state(), DatasetState::Edit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(a.tblPrincipal.state(), DatasetState::Browse);
    EXPECT_EQ(otro->ganchos.size(), 1);  // only its AbrirTablasAuxiliares
    delete otro;
}

// F8 and the supplier button run the supplier search, copying key and name; BuscarBtn finds an
// order and makes it current.
TEST_P(PruebaCabecera, BusquedasCopianLaClaveOLocalizanElRegistro) {
    PedidosRegistro& v = abrir();
    // F8 in the supplier edit: the key into the field, the name beside it.
    v.Editar->trigger();
    v.edtIdProveedor->setFocus();
    v.ganchos.clear();
    // The answer copies key 2 with its name into the edited record; only LlamadaAListas with
    // selector 0 is logged.
    ui.onModal<TfrmBusquedaProveedoresEjemplo>([](TfrmBusquedaProveedoresEjemplo& b) {
        EXPECT_GT(b.qryConsulta.recordCount(), 1);  // the initial search ran
        b.CodClave = QStringLiteral("2");
        b.Descripcion = QStringLiteral("Cafés del Sur");
        return int(QDialog::Accepted);
    });
    QTest::keyClick(v.edtIdProveedor, Qt::Key_F8);
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdProveedor"))->asInteger(), 2);
    EXPECT_EQ(v.edtNombreProveedor->text(), QStringLiteral("Cafés del Sur"));
    EXPECT_EQ(v.ganchos, QStringList{QStringLiteral("LlamadaAListas:0")});
    // Its button does the same; a cancelled search changes nothing.
    ui.onModal<TfrmBusquedaProveedoresEjemplo>([](TfrmBusquedaProveedoresEjemplo&) { return int(QDialog::Rejected); });
    v.btnProveedor->click();
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdProveedor"))->asInteger(), 2);
    v.Aceptar->trigger();
    EXPECT_EQ(valor(QStringLiteral("SELECT IdProveedor FROM PV_PEDIDOS WHERE IdPedido = 1")).toInt(), 2);

    // F7: the chosen order becomes current, dropping the opener's filter.
    v.tblPrincipal.setFilter(QStringLiteral("IdPedido = 1"));
    v.tblPrincipal.setFiltered(true);
    QString clave = QStringLiteral("3");
    ui.onModal<TfrmBusquedaPedidosEjemplo>([&](TfrmBusquedaPedidosEjemplo& b) {
        b.CodClave = clave;
        return int(QDialog::Accepted);
    });
    v.BuscarBtn->trigger();
    EXPECT_FALSE(v.tblPrincipal.filtered());
    EXPECT_EQ(v.tblPrincipal.recordCount(), 3);
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger(), 3);
    // A key that is no whole number is reported; the record stays, and so does its edit.
    clave = QStringLiteral("3a");
    errores();
    v.BuscarBtn->trigger();
    EXPECT_EQ(errores().size(), 1);
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger(), 3);
    // A key that finds nothing leaves the record where it was.
    clave = QStringLiteral("99");
    v.BuscarBtn->trigger();
    EXPECT_EQ(v.edtIdPedido->text(), QStringLiteral("3"));

    // Two keys: both must match.
    ui.onModal<TfrmBusquedaPedidosEjemplo>([&](TfrmBusquedaPedidosEjemplo& b) {
        b.CodClave = QStringLiteral("2");
        b.CodClave2 = QStringLiteral("2");
        return int(QDialog::Accepted);
    });
    // A temporary edit bound to IdAlmacen serves as the second key; keys 2 and 2 match only order
    // 2, seeded in store 2.
    plataforma::ui::DBEdit almacen(&v);
    almacen.setDataSource(&v.dsPrincipal);
    almacen.setFieldName(QStringLiteral("IdAlmacen"));
    TfrmBusquedaPedidosEjemplo b;
    EXPECT_TRUE(v.BuscarYLocalizar2(v.edtIdPedido, &almacen, &b, 1, 1));
    EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger(), 2);
}

// A key the window computes is computed again in the insert's transaction; taken
// between that reading and the insert, once more; taken again, it is told as a
// repeated key and the record stays to be saved. An edit keeps its key.
TEST_P(PruebaCabecera, UnaClaveNumeradaSeTomaDeNuevoAlGuardar) {
    // The numbering callback reads its keys in turn, the last repeating; e.g. {2, 5}: 2 is taken
    // by an existing order, the retry reads 5 and order 5 is saved.
    const struct {
        const char* caso;
        bool nuevo;
        std::vector<int> claves;  // what the numbering reads at each call
        int guardada;             // 0: nothing saved
    } casos[] = {
        {"sigue libre", true, {4}, 4},
        {"otra mesa la tomó entre la lectura y el alta", true, {2, 5}, 5},
        {"tomada las dos veces", true, {2, 3}, 0},
        {"un pedido que se edita conserva la suya", false, {9}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PedidosRegistro& v = abrir();
        size_t llamadas = 0;
        v.NumerarAlAceptar([&](plataforma::bd::Dataset& ds) {
            EXPECT_TRUE(conexion().inTransaction());
            // The index is clamped to the last key, so extra calls reuse it.
            ds.fieldByName(QStringLiteral("IdPedido"))->setAsInteger(c.claves[std::min(llamadas, c.claves.size() - 1)]);
            ++llamadas;
        });
        const int antes = valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt();
        errores();
        if (c.nuevo) {
            v.Nuevo->trigger();
            v.edtIdProveedor->writeText(QStringLiteral("2"));
        } else {
            ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("IdPedido"), {1}));
            v.Editar->trigger();
        }
        v.memNotas->setPlainText(QStringLiteral("numerado"));
        v.Aceptar->trigger();
        EXPECT_FALSE(conexion().inTransaction());
        // Only a new record is numbered, once per key in the case; an edit never calls the
        // numbering.
        EXPECT_EQ(llamadas, c.nuevo ? c.claves.size() : 0);
        if (c.guardada) {
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), antes + (c.nuevo ? 1 : 0));
            EXPECT_EQ(conexion()
                          .scalar(QStringLiteral("SELECT Notas FROM PV_PEDIDOS WHERE IdPedido = :i"),
                                  {{QStringLiteral("i"), c.guardada}})
                          .toString(),
                      QStringLiteral("numerado"));
            EXPECT_TRUE(errores().isEmpty());
        } else {
            // Both keys taken: nothing is saved, the record stays in Insert and the duplicate-key
            // message is the only error.
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Insert);
            EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), antes);
            EXPECT_EQ(errores(), QStringList{MensajeClaveDuplicada()});
            v.Cancelar->trigger();
        }
        delete frmRegistro;
    }
}

// Instantiates every TEST_P of the fixture with each engine parameter.
MVLT_EN_AMBOS_MOTORES(PruebaCabecera);

// ---- How it looks ----------------------------------------------------------------------------

// A grid-variant window on the same table, for its look and its grid.
class PedidosEnRejilla : public TfrmCabeceraGrid {
public:
    PedidosEnRejilla() {
        setObjectName(QStringLiteral("frmPedidosEjemplo"));
        setWindowTitle(QStringLiteral("Pedidos (rejilla)"));
        // Bound to the orders table with three grid columns and one notes edit in the data panel.
        Tabla(QStringLiteral("PV_PEDIDOS"));
        DBGridPrincipal->setColumns({{QStringLiteral("IdPedido"), QStringLiteral(" Nº")},
                                     {QStringLiteral("IdProveedor"), QStringLiteral(" Proveedor")},
                                     {QStringLiteral("Notas"), QStringLiteral(" Observaciones")}});
        Campo<plataforma::ui::DBEdit>(PanelDatos, QStringLiteral("Observ.:"), QStringLiteral("Notas"));
    }
};

void PruebaCabecera::borrarRejilla() { delete frmRejilla; }

// The grid is usable only while browsing an open table: editing, inserting or closing the table
// disables it.
TEST_P(PruebaCabecera, RejillaSoloSeUsaNavegando) {
    AbrirEnMDI(frmRejilla, area);
    PedidosEnRejilla& v = *frmRejilla;
    EXPECT_TRUE(v.DBGridPrincipal->isEnabled());
    v.Editar->trigger();
    EXPECT_FALSE(v.DBGridPrincipal->isEnabled());
    v.Cancelar->trigger();
    EXPECT_TRUE(v.DBGridPrincipal->isEnabled());
    v.Nuevo->trigger();
    EXPECT_FALSE(v.DBGridPrincipal->isEnabled());
    v.Cancelar->trigger();
    EXPECT_TRUE(v.DBGridPrincipal->isEnabled());
    v.tblPrincipal.close();
    EXPECT_FALSE(v.DBGridPrincipal->isEnabled());
    delete frmRejilla;
}

// After any gesture on the window's grid one row is highlighted, the record's, and
// Borrar asks for and deletes that one.
TEST_P(PruebaCabecera, BorrarQuitaLaFilaResaltadaTrasCadaGesto) {
    // Each grid gesture is checked on a fresh window; gestures that need rows below the visible
    // area get 40 orders, the rest 3.
    for (const soporte::GestoRejilla& gesto : soporte::gestosDeRejilla()) {
        SCOPED_TRACE(gesto.nombre);
        // Three orders, or more than the grid shows.
        ejecutar(QStringLiteral("DELETE FROM PV_PEDIDOS"));
        for (int i = 1, n = gesto.filas == soporte::GestoRejilla::Filas::Debajo ? 40 : 3; i <= n; ++i)
            ejecutar(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, Fecha, IdProveedor, IdAlmacen, Estado) "
                                        "VALUES (:i, 45000, 1, 1, '0')"),
                         {{QStringLiteral("i"), i}});
        AbrirEnMDI(frmRejilla, area);
        PedidosEnRejilla& v = *frmRejilla;
        // A fixed size so the number of visible rows, and what a gesture reaches, is the same on
        // each run.
        v.SubVentana()->resize(560, 420);
        QApplication::processEvents();
        plataforma::ui::DBGrid& rejilla = *v.DBGridPrincipal;
        // Starts on the second record so a gesture has to move the highlight to be noticed.
        v.tblPrincipal.setRecNo(2);
        const int pedidos = valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt();

        gesto.hacer(rejilla);
        const QModelIndexList resaltadas = rejilla.selectionModel()->selectedRows();
        EXPECT_EQ(resaltadas.size(), 1);
        const int registro = v.tblPrincipal.fieldByName(QStringLiteral("IdPedido"))->asInteger();
        if (resaltadas.size() == 1) {
            EXPECT_EQ(resaltadas[0].data().toInt(), registro);
        }
        ui.answer(Answer::Yes);
        v.Borrar->trigger();
        // The question shown last must be the delete confirmation, and exactly the highlighted
        // order is gone.
        EXPECT_EQ(ui.shown().back().text, QStringLiteral("¿Borrar el Registro seleccionado?"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS")).toInt(), pedidos - 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS WHERE IdPedido = %1").arg(registro)).toInt(),
                  0);
        delete frmRejilla;
    }
}

// Pictures of the example window as a user sees it: browsing and editing, inside the
// main window and as a dialog; written to $MVLT_CAPTURAS when it is set.
TEST_P(PruebaCabecera, Capturas) {
    // Images are saved only when the variable is set, and only on the SQLCipher run, so both
    // engines do not write the same files.
    const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS");
    const auto guardar = [&](const QImage& imagen, const char* nombre) {
        EXPECT_FALSE(imagen.isNull());
        if (!carpeta.isEmpty() && motor() == plataforma::bd::EngineKind::SQLCipher)
            imagen.save(QDir(carpeta).filePath(QStringLiteral("h20-%1.png").arg(QLatin1String(nombre))));
    };
    PedidosRegistro& v = abrir();
    v.SubVentana()->resize(640, 470);
    QApplication::processEvents();
    const QImage navegando = principal.grab().toImage();
    guardar(navegando, "mdi-navegando");
    v.Editar->trigger();
    QApplication::processEvents();
    const QImage editando = principal.grab().toImage();
    guardar(editando, "mdi-editando");
    // Editing must change the picture, showing that the layout redraws the controls.
    EXPECT_NE(navegando, editando);
    v.Cancelar->trigger();

    // The dialog is shown by hand and hidden before returning so that both grabs capture it drawn.
    ui.onModal<PedidosRegistro>([&](PedidosRegistro& d) {
        d.show();
        QApplication::processEvents();
        guardar(d.grab().toImage(), "dialogo-navegando");
        d.Nuevo->trigger();
        QApplication::processEvents();
        guardar(d.grab().toImage(), "dialogo-nuevo");
        d.Cancelar->trigger();
        d.hide();
        return int(QDialog::Rejected);
    });
    AbrirModal(frmRegistro, &principal);

    AbrirEnMDI(frmRejilla, area);
    frmRejilla->SubVentana()->resize(560, 420);
    QApplication::processEvents();
    guardar(principal.grab().toImage(), "rejilla");
    delete frmRejilla;
}

}  // namespace
