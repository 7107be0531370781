// The windows of screens, profiles, rights, taxes, modifiers and the catalogue on the demo
// restaurant, browsing and editing inside the main window: each opens on real
// data and lays out; the pictures go to $MVLT_CAPTURAS when it is set.
#include "admin/comun/CapturasDemo.h"

#include "admin/maestros/Formaccesoperfiles.h"
#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formcompuestos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Formcopiarperfil.h"
#include "admin/maestros/Formimpuestos.h"
#include "admin/maestros/Formmodificadores.h"
#include "admin/maestros/Formpantallas.h"
#include "admin/maestros/Formperfiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace {

using Capturas = admin_prueba::CapturasDemo;

TEST_P(Capturas, VentanasDeAccesosImpuestosYModificadores) {
    capturar(frmPantallas, "pantallas");
    capturar<TfrmPerfiles>(frmPerfiles, "perfiles");
    capturar<TfrmAccesoPerfiles>(frmAccesoPerfiles, "accesos",
                                 [](TfrmAccesoPerfiles& v) { v.SetPerfil(QStringLiteral("Administrador")); });
    capturar(frmImpuestos, "impuestos");
    capturar(frmModificadores, "modificadores");

    TfrmCopiarPerfil copia(&mdi.principal);
    copia.SetPerfilOrigen(QStringLiteral("Encargado"));
    copia.edtNombre->setText(QStringLiteral("Encargado de noche"));
    copia.show();
    QApplication::processEvents();
    guardar(copia.grab().toImage(), "copiar-perfil", "escrito");
}

TEST_P(Capturas, VentanasDelCatalogo) {
    modulo->IdCaja = QStringLiteral("1");  // as the main window leaves it: the pictures of desk 1
    capturar(frmGrupos, "grupos");
    capturar(frmFamilias, "familias");
    capturar(frmArticulos, "articulos");
    // The compounds of the demo's first article, given two components.
    conexion().execute(QStringLiteral("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES "
                                      "(1, 1, 2, 1), (1, 2, 3, 2)"));
    capturar<TfrmCompuestos>(frmCompuestos, "compuestos", [this](TfrmCompuestos& v) {
        v.SetArticulo(1, conexion().scalar(QStringLiteral("SELECT NOMBRE FROM PV_ARTICULOS WHERE ID_ARTICULO = 1")).toString());
    });
}

MVLT_EN_AMBOS_MOTORES(Capturas);

}  // namespace
