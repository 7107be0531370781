#include "admin/maestros/RegistroMaestros.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarMaestros(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALUsuarios"), QStringLiteral("TfrmUsuarios"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUsuarios, p.Fondo); });
    menu.Registrar(QStringLiteral("ALGrupos"), QStringLiteral("TfrmGrupos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmGrupos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFamilias"), QStringLiteral("TfrmFamilias"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFamilias, p.Fondo); });
    menu.Registrar(QStringLiteral("ALArticulos"), QStringLiteral("TfrmArticulos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmArticulos, p.Fondo); });
}
