#include "admin/maestros/RegistroMaestros.h"

#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formconfigformapago.h"
#include "admin/maestros/Formformaspago.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarMaestros(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALUsuarios"), QStringLiteral("TfrmUsuarios"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUsuarios, p.Fondo); });
    menu.Registrar(QStringLiteral("ALCajas"), QStringLiteral("TfrmCajas"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmCajas, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFormasPago"), QStringLiteral("TfrmFormasPago"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFormasPago, p.Fondo); });
    menu.Registrar(QStringLiteral("ALConFormaPago"), QStringLiteral("TfrmConfigFormaPago"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmConfigFormaPago, p.Fondo); });
}
