#include "admin/maestros/RegistroMaestros.h"

#include "admin/maestros/Formestablecimientos.h"
#include "admin/maestros/Formformatofacturas.h"
#include "admin/maestros/Formformatotickets.h"
#include "admin/maestros/Formseries.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarMaestros(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALUsuarios"), QStringLiteral("TfrmUsuarios"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUsuarios, p.Fondo); });
    menu.Registrar(QStringLiteral("ALEstablecimiento"), QStringLiteral("TfrmEstablecimientos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmEstablecimientos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFormatoTickets"), QStringLiteral("TfrmFormatoTickets"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFormatoTickets, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFormatoFacturas"), QStringLiteral("TfrmFormatoFacturas"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFormatoFacturas, p.Fondo); });
    menu.Registrar(QStringLiteral("ALSeries"), QStringLiteral("TfrmSeries"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmSeries, p.Fondo); });
}
