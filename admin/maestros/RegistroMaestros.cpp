/*
 * Fills the menu registry with every maintenance window. Each Registrar call pairs a key and a
 * class name with a function that takes the main window and calls AbrirEnMDI on the window's
 * global pointer and the main window's Fondo. Entries are registered in call order.
 * RegistrarCodigosYSalas adds its own entries in the middle of the sequence. The customers entry
 * alone adds a step that sets the main window's establishment on the form.
 */
#include "admin/maestros/RegistroMaestros.h"

#include "admin/maestros/Formaccesoperfiles.h"
#include "admin/maestros/Formimpuestos.h"
#include "admin/maestros/Formmodificadores.h"
#include "admin/maestros/Formpantallas.h"
#include "admin/maestros/Formperfiles.h"
#include "admin/maestros/Formcajas.h"
#include "admin/maestros/Formconfigformapago.h"
#include "admin/maestros/Formformaspago.h"
#include "admin/maestros/Formestablecimientos.h"
#include "admin/maestros/Formformatofacturas.h"
#include "admin/maestros/Formformatotickets.h"
#include "admin/maestros/Formseries.h"
#include "admin/maestros/Formautonomias.h"
#include "admin/maestros/Formbancos.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formcodpostales.h"
#include "admin/maestros/Formpaises.h"
#include "admin/maestros/Formpoblaciones.h"
#include "admin/maestros/Formproveedores.h"
#include "admin/maestros/Formprovincias.h"
#include "admin/maestros/Formsucursales.h"
#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Formgrupos.h"
#include "admin/maestros/Formusuarios.h"
#include "admin/maestros/RegistroSalas.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

// The lambdas capture nothing. Each works on the TfrmPrincipal it is given when its entry runs,
// not on one fixed at registration.
void RegistrarMaestros(RegistroMenu& menu) {
    menu.Registrar(QStringLiteral("ALUsuarios"), QStringLiteral("TfrmUsuarios"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUsuarios, p.Fondo); });
    menu.Registrar(QStringLiteral("ALPantallas"), QStringLiteral("TfrmPantallas"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmPantallas, p.Fondo); });
    menu.Registrar(QStringLiteral("ALPerfiles"), QStringLiteral("TfrmPerfiles"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmPerfiles, p.Fondo); });
    menu.Registrar(QStringLiteral("ALPantallasPerfil"), QStringLiteral("TfrmAccesoPerfiles"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmAccesoPerfiles, p.Fondo); });
    menu.Registrar(QStringLiteral("ALImpuestos"), QStringLiteral("TfrmImpuestos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmImpuestos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALModificadores"), QStringLiteral("TfrmModificadores"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmModificadores, p.Fondo); });
    // The registry's own entries land here, between the modifiers and the cash desks. Moving this
    // call moves them within the registration order.
    RegistrarCodigosYSalas(menu);
    menu.Registrar(QStringLiteral("ALCajas"), QStringLiteral("TfrmCajas"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmCajas, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFormasPago"), QStringLiteral("TfrmFormasPago"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFormasPago, p.Fondo); });
    menu.Registrar(QStringLiteral("ALConFormaPago"), QStringLiteral("TfrmConfigFormaPago"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmConfigFormaPago, p.Fondo); });
    menu.Registrar(QStringLiteral("ALEstablecimiento"), QStringLiteral("TfrmEstablecimientos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmEstablecimientos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFormatoTickets"), QStringLiteral("TfrmFormatoTickets"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFormatoTickets, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFormatoFacturas"), QStringLiteral("TfrmFormatoFacturas"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFormatoFacturas, p.Fondo); });
    menu.Registrar(QStringLiteral("ALSeries"), QStringLiteral("TfrmSeries"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmSeries, p.Fondo); });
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
    // The template argument is named because the third argument is a callback taking
    // TfrmClientes&. That callback passes p.IdEstablecimiento to SetEstablecimiento.
    menu.Registrar(QStringLiteral("ALClientes"), QStringLiteral("TfrmClientes"), [](TfrmPrincipal& p) {
        // p is captured by reference, which is the main window given to the outer lambda, so it is
        // valid while that call runs.
        AbrirEnMDI<TfrmClientes>(frmClientes, p.Fondo,
                                 [&p](TfrmClientes& c) { c.SetEstablecimiento(p.IdEstablecimiento); });
    });
    // Suppliers take the plain form, with no establishment set, unlike customers above.
    menu.Registrar(QStringLiteral("ALProveedores"), QStringLiteral("TfrmProveedores"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmProveedores, p.Fondo); });
    menu.Registrar(QStringLiteral("ALGrupos"), QStringLiteral("TfrmGrupos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmGrupos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALFamilias"), QStringLiteral("TfrmFamilias"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmFamilias, p.Fondo); });
    // The catalogue windows (groups, families, articles) come last in the order.
    menu.Registrar(QStringLiteral("ALArticulos"), QStringLiteral("TfrmArticulos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmArticulos, p.Fondo); });
}
