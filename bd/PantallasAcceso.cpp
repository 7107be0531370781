/*
 * Keeps the one list of access-controlled screen keys with their descriptions, built on the first
 * call as a function-local static and returned by reference; the schema creation and the demo both
 * walk it to write GUPantallas and the profiles' access rows.
 */
#include "bd/PantallasAcceso.h"

namespace bd {

const std::vector<PantallaAcceso>& pantallasAcceso() {
    // Keys are compared as exact strings with the name a window asks for, so a key spelt
    // differently here leaves that window without its row; the demo takes the manager's level for
    // each key from nivelesEncargado and gives level 1 to any key missing there. Rows are written
    // in this order.
    static const std::vector<PantallaAcceso> p{
        {"frmUsuarios", "Gestión de Usuarios"},
        {"frmPantallas", "Pantallas de la aplicación"},
        {"frmPerfiles", "Perfiles"},
        {"frmAccesoPerfiles", "Acceso a las pantallas por perfil"},
        {"frmEstablecimientos", "Establecimientos"},
        {"frmCajas", "Cajas"},
        {"frmConfigFormaPago", "Configuración de los botones de cobro"},
        {"frmFormasPago", "Formas de Pago"},
        {"frmImpuestos", "Impuestos"},
        {"frmSeries", "Gestión de Series"},
        {"frmFormatoTickets", "Formatos de los tickets"},
        {"frmFormatoFacturas", "Formatos de las facturas"},
        {"frmRemotas", "Impresoras remotas"},
        {"frmTiposVenta", "Tipos de Venta"},
        {"frmPaises", "Países"},
        {"frmAutonomias", "Autonomías"},
        {"frmProvincias", "Provincias"},
        {"frmPoblaciones", "Poblaciones"},
        {"frmCodPostales", "Códigos Postales"},
        {"frmBancos", "Bancos"},
        {"frmSucursales", "Gestión de Sucursales"},
        {"frmRelacionViajeros", "Relación de Viajeros"},
        {"frmAlmacen", "Gestión de almacén"},
        {"frmLanzadorInformeCierre", "Informe de Cierres de caja"},
        {"frmGrupos", "Grupos"},
        {"frmFamilias", "Familias"},
        {"frmArticulos", "Artículos"},
        {"frmCompuestos", "Gestión de artículos compuestos"},
        {"frmModificadores", "Modificadores"},
        {"frmDescuentos", "Descuentos"},
        {"frmSuplementos", "Suplementos"},
        {"frmSalas", "Gestión de Salas"},
        {"frmMesas", "Mesas"},
        {"frmRetiradas", "Retiradas"},
        {"frmDotaciones", "Dotaciones"},
        {"frmMotivosDevolucion", "Motivos de Devolución"},
        {"frmMotivosDotacion", "Motivos Dotación"},
        {"frmMotivosRetirada", "Motivos Retirada"},
        {"frmClientes", "Gestión de Clientes"},
        {"frmProveedores", "Proveedores"},
        {"frmUnidadesPedidos", "Tipos de Unidades para realizar pedidos"},
        {"frmPedidosAproveedores", "Pedidos a Proveedores"},
        {"frmAlbaranes", "Gestión de Albaranes"},
        {"frmGestionStocks", "Existencias"},
        {"frmLanzadorInformeProveedor", "Impresión de Pedidos"},
        {"frmLanzadorAlbaranes", "Impresión de Albaranes"},
    };
    return p;
}

}  // namespace bd
