/*
 * Registers the stock and purchasing windows with the main menu. Each entry pairs a menu action
 * name with a window class name and an opener. Given the main window, the opener shows that window
 * inside the main window's background MDI area through its form variable.
 */
#include "admin/stocks/RegistroStocks.h"

#include "admin/principal/Kvoadminmain.h"
#include "admin/principal/RegistroMenu.h"
#include "admin/stocks/Formalbaranes.h"
#include "admin/stocks/Formalmacen.h"
#include "admin/stocks/Formgestionstocks.h"
#include "admin/stocks/Formlanzadoralbaranes.h"
#include "admin/stocks/Formlanzadorinformeproveedor.h"
#include "admin/stocks/Formpedidosaproveedores.h"
#include "admin/stocks/Formunidadespedidos.h"

void RegistrarStocks(RegistroMenu& menu) {
    // The orders and delivery notes windows get an extra setup step that hands them the main
    // window's ALArticulos action. The other five windows open with no setup.
    menu.Registrar(QStringLiteral("ALPedidosProveedores"), QStringLiteral("TfrmPedidosAproveedores"),
                   [](TfrmPrincipal& p) {
                       // The setup lambda captures the main window by reference and looks the
                       // action up by name each time the window is opened.
                       AbrirEnMDI<TfrmPedidosAproveedores>(frmPedidosAproveedores, p.Fondo, [&p](TfrmPedidosAproveedores& v) {
                           v.PonerAccionArticulos(p.Accion(QStringLiteral("ALArticulos")));
                       });
                   });
    menu.Registrar(QStringLiteral("Almacen1Click"), QStringLiteral("TfrmAlmacen"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmAlmacen, p.Fondo); });
    menu.Registrar(QStringLiteral("ALStocks"), QStringLiteral("TfrmGestionStocks"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmGestionStocks, p.Fondo); });
    menu.Registrar(QStringLiteral("ALUnidades"), QStringLiteral("TfrmUnidadesPedidos"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmUnidadesPedidos, p.Fondo); });
    menu.Registrar(QStringLiteral("ALInformePedidos"), QStringLiteral("TfrmLanzadorInformeProveedor"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmLanzadorInformeProveedor, p.Fondo); });
    // Uses the same setup as the orders window, so both windows receive the same articles action
    // from the main window.
    menu.Registrar(QStringLiteral("ALAlbaranes"), QStringLiteral("TfrmAlbaranes"), [](TfrmPrincipal& p) {
        AbrirEnMDI<TfrmAlbaranes>(frmAlbaranes, p.Fondo, [&p](TfrmAlbaranes& v) {
            v.PonerAccionArticulos(p.Accion(QStringLiteral("ALArticulos")));
        });
    });
    menu.Registrar(QStringLiteral("ALInformeAlbaranes"), QStringLiteral("TfrmLanzadorAlbaranes"),
                   [](TfrmPrincipal& p) { AbrirEnMDI(frmLanzadorAlbaranes, p.Fondo); });
}
