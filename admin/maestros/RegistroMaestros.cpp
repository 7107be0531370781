#include "admin/maestros/RegistroMaestros.h"

#include "admin/maestros/Formautonomias.h"
#include "admin/maestros/Formbancos.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formcodpostales.h"
#include "admin/maestros/Formpaises.h"
#include "admin/maestros/Formpoblaciones.h"
#include "admin/maestros/Formproveedores.h"
#include "admin/maestros/Formprovincias.h"
#include "admin/maestros/Formsucursales.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarMaestros(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALUsuarios"), QStringLiteral("TfrmUsuarios"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUsuarios, p.Fondo); });
    // Addresses, banks, customers and suppliers.
    menu.Registrar(QStringLiteral("ALPaises"), QStringLiteral("TfrmPaises"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmPaises, p.Fondo); });
    menu.Registrar(QStringLiteral("ALAutonomia"), QStringLiteral("TfrmAutonomias"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmAutonomias, p.Fondo); });
    menu.Registrar(QStringLiteral("ALProvincias"), QStringLiteral("TfrmProvincias"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmProvincias, p.Fondo); });
    menu.Registrar(QStringLiteral("ALPoblaciones"), QStringLiteral("TfrmPoblaciones"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmPoblaciones, p.Fondo); });
    menu.Registrar(QStringLiteral("ALCodPostales"), QStringLiteral("TfrmCodPostales"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmCodPostales, p.Fondo); });
    menu.Registrar(QStringLiteral("ALBancos"), QStringLiteral("TfrmBancos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmBancos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALSucursales"), QStringLiteral("TfrmSucursales"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmSucursales, p.Fondo); });
    menu.Registrar(QStringLiteral("ALClientes"), QStringLiteral("TfrmClientes"), [](TfrmPrincipal& p) {
        AbrirEnMDI<TfrmClientes>(frmClientes, p.Fondo,
                                 [&p](TfrmClientes& c) { c.SetEstablecimiento(p.IdEstablecimiento); });
    });
    menu.Registrar(QStringLiteral("ALProveedores"), QStringLiteral("TfrmProveedores"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmProveedores, p.Fondo); });
}
