// The back office's main window: the workstation from the settings, the login at
// the first activation, and what the menu lets each user reach.
#include "ModuloAdmin.h"

#include "admin/principal/Formacercadekvob.h"
#include "admin/principal/Formpassword.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/MenuPrincipal.h"
#include "bd/PantallasAcceso.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/tactil/Formseleccionarsalas.h"
#include "soporte/Ficheros.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>

namespace {

using plataforma::ui::ScriptedUi;

// Builds the back office's main window, TfrmPrincipal, from a settings file, on both engines, over
// a database that holds workstation 1 ("Bar Uno", "Caja Uno"), the profile Encargado and the user
// Ana with the hashed password Clave1. abrir replaces any earlier window with a new one.
// identificar scripts the modal login and then calls FormActivate, which opens it. The tests check
// the status panels that come from the settings, the first-activation login, which menu items and
// toolbar buttons each access level enables, the about box and the room choice. Two plain tests
// need no database: the list of access keys and the CPU text parser.
class Principal : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        // If the base SetUp failed fatally, the inserts below would run against a module that is
        // not there.
        if (IsSkipped() || HasFatalFailure()) return;
        insertarPuesto(1, QStringLiteral("Bar Uno"), 1, QStringLiteral("Caja Uno"));
        insertarPerfil(QStringLiteral("Encargado"));
        insertarUsuario(QStringLiteral("Ana"), hash(QStringLiteral("Clave1")), true, true);
    }
    void TearDown() override {
        // The window is destroyed before the base teardown, while what ModuloAdmin set up still
        // exists. Destroying it also clears PermisoUsr, as ElLoginDeLaPrimeraActivacion shows.
        ventana.reset();
        ModuloAdmin::TearDown();
    }

    // Assigning a new window destroys the one from the previous call, so each case of a loop
    // starts from a fresh read of the settings.
    void abrir() { ventana = std::make_unique<TfrmPrincipal>(reg()); }

    // The login answered with this name and password.
    void identificar(const QString& usuario, const QString& clave) {
        // The handler copies the name and password because it runs later, when FormActivate opens
        // the dialog. Its return value becomes the dialog's modal result.
        ui.onModal<TfrmPassword>([usuario, clave](TfrmPassword& d) {
            d.edtUsuario->setText(usuario);
            d.edtPass->setText(clave);
            d.btnAceptar->click();
            return d.result();
        });
        ventana->FormActivate();
    }

    std::unique_ptr<TfrmPrincipal> ventana;
};

TEST_P(Principal, ElPuestoDeLaConfiguracion) {
    const struct {
        const char* nombre;
        QString establecimiento, caja;  // null: no value
        QStringList paneles;            // 1, 2, 4, 5
        QStringList mensaje;            // pieces of the one message, none for no message
    } casos[] = {
        {"los dos", QStringLiteral("1"), QStringLiteral(" 1 "),
         {QStringLiteral("1"), QStringLiteral("Bar Uno"), QStringLiteral("1"), QStringLiteral("Caja Uno")}, {}},
        {"sin fila", QStringLiteral("7"), QStringLiteral("9"),
         {QStringLiteral("7"), QString(), QStringLiteral("9"), QString()}, {}},
        {"sin establecimiento", QString(), QStringLiteral("1"),
         {QString(), QString(), QStringLiteral("1"), QStringLiteral("Caja Uno")},
         {QStringLiteral("El valor Establecimiento no está")}},
        {"caja que no es un número", QStringLiteral("1"), QStringLiteral("1 OR 1=1"),
         {QStringLiteral("1"), QStringLiteral("Bar Uno"), QString(), QString()},
         {QStringLiteral("El valor Caja de la configuración (\"1 OR 1=1\") no es un número")}},
        {"ninguno", QString(), QStringLiteral(""),
         {QString(), QString(), QString(), QString()},
         {QStringLiteral("El valor Establecimiento no está"), QStringLiteral("El valor Caja de la configuración (\"\")")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ponerPuesto(c.establecimiento, c.caja);
        const QByteArray ajustes = soporte::contenidoFichero(reg());
        const size_t antes = ui.shown().size();
        abrir();
        // Panels 1, 2, 4 and 5 show the establishment id, its name, the desk id and its name. " 1
        // " becomes "1", so surrounding spaces are trimmed. In "sin fila" the ids 7 and 9 still
        // show although no row matches, and only the names stay empty.
        EXPECT_EQ(QStringList({ventana->Panel(1), ventana->Panel(2), ventana->Panel(4), ventana->Panel(5)}), c.paneles);
        EXPECT_EQ(modulo->IdEstablecimiento, c.paneles[0]);
        EXPECT_EQ(modulo->IdCaja, c.paneles[2]);
        // A query is open only when its id was accepted. For "1 OR 1=1" the desk id is refused as
        // not a number, so qryCaja stays closed.
        EXPECT_EQ(modulo->qryEstablecimiento.active(), !c.paneles[0].isEmpty());
        EXPECT_EQ(modulo->qryCaja.active(), !c.paneles[2].isEmpty());
        // A case shows at most one message. In "ninguno" both problems appear as pieces of that
        // one message.
        ASSERT_EQ(ui.shown().size(), antes + (c.mensaje.isEmpty() ? 0 : 1));
        for (const QString& trozo : c.mensaje) EXPECT_TRUE(ui.shown().back().text.contains(trozo)) << trozo.toStdString();
        // Reading the settings writes nothing.
        EXPECT_EQ(soporte::contenidoFichero(reg()), ajustes);
    }
    // These captions come from the window itself and do not change with the settings, so they are
    // checked once, on the last window.
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Administración del KVO"));
    EXPECT_EQ(ventana->Panel(0), QStringLiteral("Establecimiento"));
    EXPECT_EQ(ventana->Panel(3), QStringLiteral("Caja"));
    EXPECT_EQ(ventana->Panel(6), QStringLiteral("Usuario"));
}

TEST_P(Principal, ElLoginDeLaPrimeraActivacion) {
    abrir();
    ventana->show();
    // The user was stored as "Ana", so a lowercase "ana" still logs in. Panel 7 keeps the name as
    // it was typed.
    identificar(QStringLiteral("ana"), QStringLiteral("Clave1"));
    ASSERT_TRUE(ventana->Identificado);
    ASSERT_NE(PermisoUsr, nullptr);
    EXPECT_EQ(ventana->Panel(7), QStringLiteral("ana"));  // as typed
    // The login dialog's global pointer is cleared once the login has finished.
    EXPECT_EQ(frmPassword, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    // Later activations ask nothing.
    const size_t antes = ui.shown().size();
    ventana->FormActivate();
    EXPECT_EQ(ui.shown().size(), antes);
    ventana.reset();
    // PermisoUsr lives only as long as the window that logged in.
    EXPECT_EQ(PermisoUsr, nullptr);
}

TEST_P(Principal, SinLoginElProgramaTermina) {
    abrir();
    ventana->show();
    ui.onModal<TfrmPassword>([](TfrmPassword& d) {
        d.reject();
        return d.result();
    });
    // Rejecting the dialog leaves the user unidentified and hides the main window.
    ventana->FormActivate();
    EXPECT_FALSE(ventana->Identificado);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(PermisoUsr, nullptr);
}

TEST_P(Principal, ElMenuSegunElPerfil) {
    // Access is stored as "FRMUSUARIOS" but asked for below as "frmUsuarios", so the key
    // comparison ignores case.
    for (const auto& [pantalla, nivel] : {std::pair{"frmArticulos", 3}, std::pair{"frmCajas", 0},
                                          std::pair{"FRMUSUARIOS", 1}, std::pair{"frmGrupos", 2}})
        insertarAcceso(QStringLiteral("Encargado"), QString::fromLatin1(pantalla), nivel);
    abrir();
    // Before the login nothing with an access check is enabled.
    EXPECT_FALSE(ventana->Accion(QStringLiteral("ALCompactar"))->isEnabled());
    identificar(QStringLiteral("Ana"), QStringLiteral("Clave1"));
    ASSERT_TRUE(ventana->Identificado);

    const struct {
        const char* pantalla;
        bool acceso;
    } niveles[] = {{"frmArticulos", true}, {"frmarticulos", true}, {"frmCajas", false}, {"frmUsuarios", true},
                   {"frmGrupos", true},    {"frmSeries", false},   {"", false}};
    // Level 0 and a missing row ("frmSeries", "") both mean no access, while levels 1 to 3 grant
    // it.
    for (const auto& n : niveles) EXPECT_EQ(ventana->TieneAcceso(QString::fromLatin1(n.pantalla)), n.acceso) << n.pantalla;

    enum Estado { Oculto, Apagado, Activo };
    const struct {
        const char* ruta;
        Estado estado;
    } menu[] = {
        {"Archivo>Utilidades>Compactar y Reparar Base de datos", Activo},  // level 1 on frmUsuarios
        {"Archivo>Salir", Activo},
        {"Productos>Articulos", Apagado},  // level 3, but its window is not in this program yet
        {"Establecimiento>Cajas", Apagado},
        {"Productos>Descuentos", Oculto},
        {"Productos>Modificadores", Apagado},
        {"Caja>Ticket>Modificadores", Oculto},
        {"Caja>Ticket>Motivos", Oculto},
        {"Caja>Ticket>Tipos de Venta", Oculto},
        {"Establecimiento>Mesas", Oculto},
        {"Salones>Mobiliario", Oculto},
        {"Hotel", Oculto},
        {"Salones>Configuración de Salas", Apagado},
        {"Gestión Almacén>Pedidos a Proveedores", Apagado},
        {"Informes>Pedidos>Listado de pedidos", Activo},
        {"Informes>Albaranes>Listado de Albaranes", Activo},
        {"Ayuda>Acerca de ...", Activo},
    };
    for (const auto& m : menu) {
        SCOPED_TRACE(m.ruta);
        QAction* item = ventana->ElementoMenu(QString::fromUtf8(m.ruta));
        ASSERT_NE(item, nullptr);
        // Every item must be visible unless it is Oculto. Enabled is checked only on visible
        // items.
        EXPECT_EQ(item->isVisible(), m.estado != Oculto);
        if (m.estado != Oculto) {
            EXPECT_EQ(item->isEnabled(), m.estado == Activo);
        }
    }
    // The hidden items' actions are there.
    EXPECT_NE(ventana->Accion(QStringLiteral("ALDescuentos")), nullptr);
    EXPECT_NE(ventana->Accion(QStringLiteral("ALMotivosDotacion")), nullptr);
    // The listing entries do nothing when chosen.
    const size_t antes = ui.shown().size();
    ventana->ElementoMenu(QStringLiteral("Informes>Pedidos>Listado de pedidos"))->trigger();
    EXPECT_EQ(ui.shown().size(), antes);

    // The toolbar: eight buttons, with their own captions, enabled like their actions.
    QStringList titulos;
    for (QAction* a : ventana->ToolBar2->actions()) titulos << a->text();
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Salir"), QStringLiteral("Usuarios"), QStringLiteral("Cajas"),
                                    QStringLiteral("Grupos"), QStringLiteral("Familias"), QStringLiteral("Artículos"),
                                    QStringLiteral("Stocks"), QStringLiteral("F. de pago")}));
    EXPECT_TRUE(ventana->BotonBarra(QStringLiteral("ALSalir"))->isEnabled());
    // ALArticulos is off although the profile holds level 3, just like its menu item; ALSalir
    // needs no level.
    EXPECT_FALSE(ventana->BotonBarra(QStringLiteral("ALArticulos"))->isEnabled());
    EXPECT_FALSE(ventana->BotonBarra(QStringLiteral("ALSalir"))->icon().isNull());
}

TEST_P(Principal, SinNivelEnUsuariosNoSeCompacta) {
    // With frmUsuarios at level 0, the compact item turns off while Salir, which has no check,
    // stays on.
    insertarAcceso(QStringLiteral("Encargado"), QStringLiteral("frmUsuarios"), 0);
    abrir();
    identificar(QStringLiteral("Ana"), QStringLiteral("Clave1"));
    EXPECT_FALSE(ventana->ElementoMenu(QStringLiteral("Archivo>Utilidades>Compactar y Reparar Base de datos"))->isEnabled());
    EXPECT_TRUE(ventana->ElementoMenu(QStringLiteral("Archivo>Salir"))->isEnabled());
}

TEST_P(Principal, AcercaDeSeCreaUnaVezYSeOculta) {
    abrir();
    ventana->show();
    ventana->ElementoMenu(QStringLiteral("Ayuda>Acerca de ..."))->trigger();
    ASSERT_NE(frmAcercaDeKVOB, nullptr);
    TfrmAcercaDeKVOB* primera = frmAcercaDeKVOB;
    const QString memoria = primera->lblMemLib->text();
    EXPECT_TRUE(primera->isVisible());
    EXPECT_TRUE(primera->lblProcesador->text().contains(QStringLiteral(" (Familia ")));
    // Whole numbers, digits only.
    for (const QLabel* memoria : {primera->lblMemTot, primera->lblMemLib})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(memoria->text()).hasMatch())
            << memoria->text().toStdString();
    primera->LMDButton1->click();
    EXPECT_FALSE(primera->isVisible());
    // Reopening reuses the same dialog, and the free-memory label keeps its text from the first
    // showing.
    ventana->Acercade1Click();
    EXPECT_EQ(frmAcercaDeKVOB, primera);
    EXPECT_TRUE(primera->isVisible());
    EXPECT_EQ(primera->lblMemLib->text(), memoria);
    EXPECT_EQ(primera->LMDLabel4->text(), QStringLiteral("Versión 2.6.1 "));
}

TEST_P(Principal, ElegirSalaSinElegirDaMenosUno) {
    abrir();
    ui.onModal<TfrmSeleccionarSalas>([](TfrmSeleccionarSalas& d) {
        d.btnSalirClick();
        return d.result();
    });
    // Leaving through btnSalir without choosing makes ElegirSala return -1 and clears the dialog's
    // global pointer.
    EXPECT_EQ(ventana->ElegirSala(), -1);
    EXPECT_EQ(frmSeleccionarSalas, nullptr);
}

// Every key the menu asks is in the one list of access keys (which holds it once),
// and so is every key of a window the menu opens under its own access key.
TEST(MenuPrincipal, CadaClaveDeAccesoEstaEnLaListaDePantallas) {
    QStringList claves;
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso()) {
        EXPECT_STRNE(p.descripcion, "") << p.pantalla;
        claves << QString::fromUtf8(p.pantalla);
    }
    // removeDuplicates returns how many entries it removed, so 0 means no key appears twice
    // (case-sensitive).
    EXPECT_EQ(claves.removeDuplicates(), 0);
    for (const EntradaMenu& e : EntradasMenu())
        if (e.acceso) {
            // Only entries with a non-null access key are checked; the others open without a
            // check.
            EXPECT_TRUE(claves.contains(QString::fromUtf8(e.acceso))) << e.acceso;
        }
    // Windows the menu opens with no check, or that no menu entry opens, still read their level.
    for (const char* ventana : {"frmCompuestos", "frmAlmacen", "frmPedidosAproveedores", "frmDotaciones"})
        EXPECT_TRUE(claves.contains(QString::fromUtf8(ventana))) << ventana;
}

TEST(AcercaDe, ProcesadorDeCpuinfo) {
    const struct {
        const char* cpuinfo;
        const char* resultado;
    } casos[] = {
        {"processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
         "model name\t: Intel(R) Core(TM) i5-8500 CPU @ 3.00GHz\n",
         "Intel(R) Core(TM) i5-8500 CPU @ 3.00GHz (Familia 6)"},
        {"processor\t: 0\nBogoMIPS\t: 48.00\nCPU architecture: 8\nCPU part\t: 0xd03\n", "aarch64 (Familia 8)"},
        {"processor\t: 0\nmodel name\t: ARMv7 Processor rev 4 (v7l)\nCPU architecture: 7\n",
         "ARMv7 Processor rev 4 (v7l) (Familia 7)"},
        {"", "aarch64 (Familia ?)"},
    };
    // The name comes from "model name", or else from the second argument ("aarch64"). The family
    // comes from "cpu family" or "CPU architecture", and it is "?" when neither line is present,
    // as the empty input shows.
    for (const auto& c : casos)
        EXPECT_EQ(ProcesadorDeCpuinfo(QString::fromUtf8(c.cpuinfo), QStringLiteral("aarch64")),
                  QString::fromUtf8(c.resultado));
}

MVLT_EN_AMBOS_MOTORES(Principal);

}  // namespace
