#include "admin/maestros/RegistroMaestros.h"

#include "admin/maestros/Formusuarios.h"
#include "admin/maestros/RegistroSalas.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarMaestros(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALUsuarios"), QStringLiteral("TfrmUsuarios"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUsuarios, p.Fondo); });
    RegistrarCodigosYSalas(menu);
}
