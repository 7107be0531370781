// The windows of admin/maestros on the main menu: each entry whose window exists
// has its handler and opens that window, under a key of the one list of access keys.
#include "admin/principal/ModuloAdmin.h"

#include "admin/comun/ComprobarRegistro.h"

#include "admin/maestros/Formgraficomesas.h"
#include "admin/maestros/RegistroMaestros.h"
#include "admin/principal/Formcabecera.h"
#include "admin/principal/Formpassword.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/MenuPrincipal.h"
#include "admin/principal/RegistroMenu.h"
#include "bd/PantallasAcceso.h"
#include "shared/busqueda/Cperfiles.h"
#include "shared/tactil/Formseleccionarsalas.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

bool bajoMenuOculto(const QString& ruta) {
    for (const char* oculto : SubmenusOcultos())
        if (ruta.startsWith(QString::fromUtf8(oculto) + QLatin1Char('>'))) return true;
    return false;
}

class MenuMaestros : public admin_prueba::ModuloAdmin {
protected:
    void TearDown() override {
        ventana.reset();
        ModuloAdmin::TearDown();
    }

    std::unique_ptr<TfrmPrincipal> ventana;
};

TEST(RegistroMaestros, CadaEntradaRegistradaEsLaDelMenuQueAbreSuVentana) {
    RegistroMenu menu;
    RegistrarMaestros(menu);
    admin_prueba::ComprobarRegistro(menu);
}

// With full access on every key of the list, as MvltBD crear leaves the administrator.
TEST_P(MenuMaestros, CadaEntradaConVentanaSeHabilitaYLaAbre) {
    insertarPerfil(QStringLiteral("Administrador"));
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso())
        insertarAcceso(QStringLiteral("Administrador"), QString::fromUtf8(p.pantalla), 3);
    insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true, QStringLiteral("Administrador"));
    QStringList claves;
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso()) claves << QString::fromUtf8(p.pantalla);

    RegistroMenu menu;
    RegistrarMaestros(menu);
    QStringList ventanas;
    for (const QString& accion : menu.Acciones()) ventanas << menu.Buscar(accion)->ventana;

    ventana = std::make_unique<TfrmPrincipal>(menu, reg());
    admin_prueba::Identificar(*ventana, ui, QStringLiteral("Jefa"), QStringLiteral("Clave1"));

    // The designer opens modally, over the room chooser (closed here without a room).
    QStringList modales;
    ui.onModal<TfrmSeleccionarSalas>([](TfrmSeleccionarSalas& s) { return s.result(); });
    ui.onModal<TfrmGraficoMesas>([&modales](TfrmGraficoMesas& d) {
        modales << QString::fromLatin1(d.metaObject()->className());
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        return 0;
    });

    int abiertas = 0, alcanzables = 0;
    for (const EntradaMenu& e : EntradasMenu()) {
        const QString ruta = QString::fromUtf8(e.ruta);
        if (!e.abre || !ventanas.contains(QString::fromUtf8(e.abre))) continue;
        SCOPED_TRACE(e.ruta);
        if (e.oculta || bajoMenuOculto(ruta)) {
            // Out of the user's reach, its action there all the same.
            EXPECT_TRUE(ventana->Accion(QString::fromUtf8(e.accion))->isEnabled());
            continue;
        }
        ++alcanzables;
        QAction* item = ventana->ElementoMenu(ruta);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isVisible());
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        QApplication::processEvents();
        if (modales.contains(QString::fromUtf8(e.abre))) {
            ++abiertas;
            continue;
        }
        TfrmCabecera* abierta = nullptr;
        for (TfrmCabecera* v : VentanasCabecera())
            if (QLatin1String(v->metaObject()->className()) == QLatin1String(e.abre)) abierta = v;
        ASSERT_NE(abierta, nullptr);
        ++abiertas;
        // It reads its level by a key of the list: on a new database it stays open.
        EXPECT_TRUE(claves.contains(abierta->objectName())) << abierta->objectName().toStdString();
        EXPECT_EQ(abierta->NivelAcceso, 3);
        abierta->FormActivate();
        QApplication::processEvents();
        EXPECT_TRUE(abierta->isVisible());
        admin_prueba::ComprobarSinAyuda(*abierta);
        abierta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(abiertas, alcanzables);
}

MVLT_EN_AMBOS_MOTORES(MenuMaestros);

}  // namespace
