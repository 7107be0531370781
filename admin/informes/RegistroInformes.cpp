#include "admin/informes/RegistroInformes.h"

#include "admin/informes/Formrelacionviajeros.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarInformes(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALInfRelacionViajeros"), QStringLiteral("TfrmRelacionViajeros"),
                   [](TfrmPrincipal& p) { AbrirRelacionViajeros(p.Fondo, p.IdEstablecimiento, p.Panel(2)); });
}
