// Pictures of the address, bank, customer and supplier windows as a user sees
// them, browsing and editing, written to $MVLT_CAPTURAS when it is set.
#include "BaseDirecciones.h"

#include "admin/maestros/Formautonomias.h"
#include "admin/maestros/Formbancos.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formcodpostales.h"
#include "admin/maestros/Formpaises.h"
#include "admin/maestros/Formpoblaciones.h"
#include "admin/maestros/Formproveedores.h"
#include "admin/maestros/Formprovincias.h"
#include "admin/maestros/Formsucursales.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QDebug>

namespace {

// Fixture that photographs each address, bank, customer and supplier window in turn inside the
// main window.
class CapturasDirecciones : public admin_prueba::BaseDirecciones {
protected:
    // Opens the window through its global pointer and saves three pictures: browsing, editing and
    // a new record. Cancel ends each editing state before the next action, then the window is
    // closed.
    template <class Ventana>
    void fotografiar(Ventana*& global, const char* nombre) {
        Ventana& v = abrir(global);
        // With MVLT_TAMANOS set, it logs the window's minimum and preferred sizes, and every child
        // whose minimum width passes 90 px on "clientes" or 250 px on the other windows.
        if (qEnvironmentVariableIsSet("MVLT_TAMANOS")) {
            qWarning() << nombre << "min" << v.minimumSizeHint() << "hint" << v.sizeHint();
            for (QWidget* w : v.template findChildren<QWidget*>())
                if (w->minimumSizeHint().width() > (QLatin1String(nombre) == QLatin1String("clientes") ? 90 : 250)) qWarning() << "  " << w->metaObject()->className() << w->objectName() << w->minimumSizeHint();
        }
        v.SubVentana()->showMaximized();
        capturar((std::string(nombre) + "-navegando").c_str());
        v.Editar->trigger();
        capturar((std::string(nombre) + "-editando").c_str());
        v.Cancelar->trigger();
        v.Nuevo->trigger();
        capturar((std::string(nombre) + "-nuevo").c_str());
        v.Cancelar->trigger();
        v.close();
        // Delivers any deletion that the close posted, so the window is gone before the next one
        // opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(CapturasDirecciones, CadaVentana) {
    // One complete customer, with address and bank account, so the customer window shows filled
    // fields rather than empty ones.
    sql("INSERT INTO Clientes (RazonSocial, CIF, TipoDoc, Nombre, Apellido1, Apellido2, Sexo, PaisNacionalidad, "
        "DireccionFacturacion, CodPostal, CodPais, CodProvincia, CodPoblacion, Telefono1, Banco, Sucursal, DigControl, "
        "Cuenta, Habitacion, Notas) VALUES ('Hostal El Pisuerga S.L.', '12345678Z', 'D', 'María Jesús', 'Arranz', "
        "'Gómez', 'F', 'ESPAÑA', 'Calle Real 8', '47001', 108, 47, 186, '983201010', '1234', '5678', '06', "
        "'1234567890', 12, 'Cliente de toda la vida')");
    // Likewise one supplier, with the same country, province and town codes as the customer.
    sql("INSERT INTO PV_PROVEEDORES (RazonSocial, CIF, Telefono, PersonaContacto, Direccion, CodPostal, CodPais, "
        "CodProvincia, CodPoblacion) VALUES ('Distribuciones Pisuerga S.L.', 'B47123456', '983111222', 'Marta Herrero', "
        "'Polígono Argales 4', '47001', 108, 47, 186)");
    // A fixed main-window size, so every picture has the same dimensions.
    mdi.principal.resize(1024, 768);
    fotografiar(frmPaises, "paises");
    fotografiar(frmAutonomias, "autonomias");
    fotografiar(frmProvincias, "provincias");
    fotografiar(frmPoblaciones, "poblaciones");
    fotografiar(frmCodPostales, "codpostales");
    fotografiar(frmBancos, "bancos");
    fotografiar(frmSucursales, "sucursales");
    fotografiar(frmClientes, "clientes");
    fotografiar(frmProveedores, "proveedores");
}

MVLT_EN_AMBOS_MOTORES(CapturasDirecciones);

}  // namespace
