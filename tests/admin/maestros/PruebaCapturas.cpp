// The windows of screens, profiles, rights, taxes and modifiers on the demo
// restaurant, browsing and editing inside the main window: each opens on real
// data and lays out; the pictures go to $MVLT_CAPTURAS when it is set.
#include "admin/comun/CapturasDemo.h"

#include "admin/maestros/Formaccesoperfiles.h"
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

MVLT_EN_AMBOS_MOTORES(Capturas);

}  // namespace
