// The windows of admin/stocks on the main menu: each entry is enabled for a user
// with full access and opens its window, under a key of the one list of access
// keys, without help.
#include "admin/principal/ModuloAdmin.h"

#include "admin/comun/ComprobarRegistro.h"
#include "admin/principal/Formcabecera.h"
#include "admin/principal/Formpassword.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/stocks/Formlanzadoralbaranes.h"
#include "admin/stocks/Formlanzadorinformeproveedor.h"
#include "admin/stocks/RegistroStocks.h"
#include "bd/PantallasAcceso.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

class MenuStocks : public admin_prueba::ModuloAdmin {
protected:
    void TearDown() override {
        // The window is destroyed before the base fixture's own teardown runs.
        ventana.reset();
        ModuloAdmin::TearDown();
    }
    std::unique_ptr<TfrmPrincipal> ventana;
};

// Checks only the registration: RegistrarStocks fills the menu, ComprobarRegistro checks its
// entries, and the stocks module must register exactly 7 actions.
TEST(RegistroStocks, CadaEntradaRegistradaEsLaDelMenuQueAbreSuVentana) {
    RegistroMenu menu;
    RegistrarStocks(menu);
    admin_prueba::ComprobarRegistro(menu);
    EXPECT_EQ(menu.Acciones().size(), 7);
}

TEST_P(MenuStocks, CadaEntradaSeHabilitaYAbreSuVentana) {
    insertarPerfil(QStringLiteral("Administrador"));
    QStringList claves;
    // Every access key in bd::pantallasAcceso is granted to the profile at level 3, and kept in
    // claves so each opened window's objectName can be checked against that one list.
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso()) {
        claves << QString::fromUtf8(p.pantalla);
        insertarAcceso(QStringLiteral("Administrador"), claves.back(), 3);
    }
    insertarUsuario(QStringLiteral("Jefa"), hash(QStringLiteral("Clave1")), true, true, QStringLiteral("Administrador"));
    RegistroMenu menu;
    RegistrarStocks(menu);
    ventana = std::make_unique<TfrmPrincipal>(menu, reg());
    admin_prueba::Identificar(*ventana, ui, QStringLiteral("Jefa"), QStringLiteral("Clave1"));

    for (const QString& accion : menu.Acciones()) {
        const QString clase = menu.Buscar(accion)->ventana;
        SCOPED_TRACE(clase.toStdString());
        QAction* a = ventana->Accion(accion);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        // Lets events posted by the trigger run before the opened window is looked for.
        QApplication::processEvents();
        QWidget* abierta = nullptr;
        // Windows are found by class name among VentanasCabecera; the two launchers are read from
        // their own global pointers instead.
        for (TfrmCabecera* v : VentanasCabecera())
            if (QLatin1String(v->metaObject()->className()) == clase) abierta = v;
        if (clase == QLatin1String("TfrmLanzadorInformeProveedor")) abierta = frmLanzadorInformeProveedor;
        if (clase == QLatin1String("TfrmLanzadorAlbaranes")) abierta = frmLanzadorAlbaranes;
        ASSERT_NE(abierta, nullptr);
        EXPECT_TRUE(claves.contains(abierta->objectName())) << abierta->objectName().toStdString();
        EXPECT_TRUE(abierta->isVisible());
        admin_prueba::ComprobarSinAyuda(*abierta);
        abierta->close();
        // Runs pending deferred deletions before the next entry is triggered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

MVLT_EN_AMBOS_MOTORES(MenuStocks);

}  // namespace
