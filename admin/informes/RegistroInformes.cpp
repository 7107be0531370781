/*
 * Ties each menu item name to a launcher class name and to an action that opens it, run with the
 * main window. The opener chosen for each item (AbrirModal, AbrirPropia or AbrirEnMDI) decides how
 * long the launcher lives and whether its choices survive a closing. Each launcher is reached only
 * through its own global, which the opener fills and which is emptied when the launcher is
 * destroyed.
 */
#include "admin/informes/RegistroInformes.h"

#include "admin/informes/Formlanzadorinformearticulos.h"
#include "admin/informes/Formlanzadorinformearticulosvendidos.h"
#include "admin/informes/Formlanzadorinformecierre.h"
#include "admin/informes/Formlanzadorinformedotaciones.h"
#include "admin/informes/Formlanzadorinformestock.h"
#include "admin/informes/Formlanzadorinformeventas.h"
#include "admin/informes/Formrelacionviajeros.h"
#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"

void RegistrarInformes(RegistroMenu& menu) {
    // The travellers' list has no launcher global. Its own opener is given the main window's
    // Fondo, its IdEstablecimiento and Panel(2).
    menu.Registrar(QStringLiteral("ALInfRelacionViajeros"), QStringLiteral("TfrmRelacionViajeros"),
                   [](TfrmPrincipal& p) { AbrirRelacionViajeros(p.Fondo, p.IdEstablecimiento, p.Panel(2)); });
    // Modal, freed after.
    menu.Registrar(QStringLiteral("InformedeDotaciones1Click"), QStringLiteral("TfrmLanzadorInformeDotaciones"),
                   [](TfrmPrincipal& p) { AbrirModal(frmLanzadorInformeDotaciones, &p); });
    // Each action receives the main window at the moment the item is chosen, so one registration
    // serves every opening.
    menu.Registrar(QStringLiteral("InformedeRetiradas1Click"), QStringLiteral("TfrmLanzadorInformeRetiradas"),
                   [](TfrmPrincipal& p) { AbrirModal(frmLanzadorInformeRetiradas, &p); });
    // The modal items pass the main window itself as the owner the dialog shows over.
    menu.Registrar(QStringLiteral("ALInfCierreCaja"), QStringLiteral("TfrmLanzadorInformeCierre"),
                   [](TfrmPrincipal& p) { AbrirModal(frmLanzadorInformeCierre, &p); });
    // Windows of their own, kept with their choice while the program runs.
    menu.Registrar(QStringLiteral("Porcaja1Click"), QStringLiteral("TfrmLanzadorInformeVentasCaja"),
                   [](TfrmPrincipal& p) { AbrirPropia(frmLanzadorInformeVentasCaja, &p); });
    // Each own-window item has a global of its own, so the desk and seller launchers keep their
    // choices separately.
    menu.Registrar(QStringLiteral("PorVendedor1Click"), QStringLiteral("TfrmLanzadorInformeVentasVendedor"),
                   [](TfrmPrincipal& p) { AbrirPropia(frmLanzadorInformeVentasVendedor, &p); });
    // Inside the main window, freed when closed.
    menu.Registrar(QStringLiteral("Porartculos1Click"), QStringLiteral("TfrmLanzadorInformeArticulosVendidos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmLanzadorInformeArticulosVendidos, p.Fondo); });
    // The MDI items pass the main window's Fondo as the area that the launcher is shown in.
    menu.Registrar(QStringLiteral("PorFecha1Click"), QStringLiteral("TfrmLanzadorInformeArticulosFechaVendidos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmLanzadorInformeArticulosFechaVendidos, p.Fondo); });
    menu.Registrar(QStringLiteral("ListadodeArtculos1Click"), QStringLiteral("TfrmLanzadorInformeArticulos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmLanzadorInformeArticulos, p.Fondo); });
    // A second choice of an MDI item that is already open goes through the same global, and
    // MostrarEnMDI brings the launcher forward.
    menu.Registrar(QStringLiteral("Listadodeexistencias1Click"), QStringLiteral("TfrmLanzadorInformeStock"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmLanzadorInformeStock, p.Fondo); });
}
