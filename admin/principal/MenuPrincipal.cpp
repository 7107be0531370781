/*
 * Holds the back office's main menu, its hidden submenus and its toolbar as three constant tables,
 * each built on its first call and returned by reference for the rest of the run. The menu's tree
 * is only implied: an entry's path names every submenu above it, and the order of the entries
 * gives the order of the items, so a new item goes where it should appear. The toolbar's pairs
 * name actions by the same strings as the entries' action field, and SubmenusOcultos names
 * submenus by the same '>'-joined captions as the paths.
 */
#include "admin/principal/MenuPrincipal.h"

#include <QStringList>

// An action name may appear twice: ALModificadores is both the visible Productos item and the
// hidden Caja>Ticket item, and both open TfrmModificadores. Three items have no action (Mobiliario
// and the two Listado items), so they do nothing. Items with a null access key, such as Salir,
// Configuración de Salas or Acerca de, do not depend on the user's profile. The compacting item's
// access is decided by the frmUsuarios key, the same key as the users screen.
const std::vector<EntradaMenu>& EntradasMenu() {
    // Flagged hidden here are Descuentos, Mesas, Mobiliario and three items under Caja>Ticket. The
    // entries under Caja>Ticket>Motivos and Hotel are not flagged; they are hidden only through
    // SubmenusOcultos.
    static const std::vector<EntradaMenu> e{
        {"Archivo>Utilidades>Compactar y Reparar Base de datos", "ALCompactar", nullptr, "frmUsuarios", false},
        {"Archivo>Salir", "ALSalir", nullptr, nullptr, false},
        {"Datos Generales>Impuestos", "ALImpuestos", "TfrmImpuestos", "frmImpuestos", false},
        {"Datos Generales>Series", "ALSeries", "TfrmSeries", "frmSeries", false},
        {"Datos Generales>Formas de Pago", "ALFormasPago", "TfrmFormasPago", "frmFormasPago", false},
        {"Datos Generales>Unidades Pedidos", "ALUnidades", "TfrmUnidadesPedidos", "frmUnidadesPedidos", false},
        {"Datos Generales>Clientes", "ALClientes", "TfrmClientes", "frmClientes", false},
        {"Datos Generales>Direcciones>Códigos Postales", "ALCodPostales", "TfrmCodPostales", "frmCodPostales", false},
        {"Datos Generales>Direcciones>Poblaciones", "ALPoblaciones", "TfrmPoblaciones", "frmPoblaciones", false},
        {"Datos Generales>Direcciones>Provincias", "ALProvincias", "TfrmProvincias", "frmProvincias", false},
        {"Datos Generales>Direcciones>Autonomias", "ALAutonomia", "TfrmAutonomias", "frmAutonomias", false},
        {"Datos Generales>Direcciones>Paises", "ALPaises", "TfrmPaises", "frmPaises", false},
        {"Datos Generales>Bancos>Bancos", "ALBancos", "TfrmBancos", "frmBancos", false},
        {"Datos Generales>Bancos>Sucursales", "ALSucursales", "TfrmSucursales", "frmSucursales", false},
        {"Datos Generales>Accesos>Pantallas", "ALPantallas", "TfrmPantallas", "frmPantallas", false},
        {"Datos Generales>Accesos>Perfiles", "ALPerfiles", "TfrmPerfiles", "frmPerfiles", false},
        {"Datos Generales>Accesos>Pantallas por perfil", "ALPantallasPerfil", "TfrmAccesoPerfiles", "frmAccesoPerfiles",
         false},
        {"Productos>Grupos", "ALGrupos", "TfrmGrupos", "frmGrupos", false},
        {"Productos>Familias", "ALFamilias", "TfrmFamilias", "frmFamilias", false},
        {"Productos>Articulos", "ALArticulos", "TfrmArticulos", "frmArticulos", false},
        {"Productos>Descuentos", "ALDescuentos", "TfrmDescuentos", "frmDescuentos", true},
        {"Productos>Modificadores", "ALModificadores", "TfrmModificadores", "frmModificadores", false},
        {"Establecimiento>Establecimientos", "ALEstablecimiento", "TfrmEstablecimientos", "frmEstablecimientos", false},
        {"Establecimiento>Cajas", "ALCajas", "TfrmCajas", "frmCajas", false},
        {"Establecimiento>Usuarios", "ALUsuarios", "TfrmUsuarios", "frmUsuarios", false},
        {"Establecimiento>Mesas", "ALMesas", "TfrmMesas", "frmMesas", true},
        {"Establecimiento>Retiradas", "ALRetiradas", "TfrmRetiradas", "frmRetiradas", false},
        {"Establecimiento>Impres. Remotas", "ALRemotas", "TfrmRemotas", "frmRemotas", false},
        {"Caja>Config. Forma Pago", "ALConFormaPago", "TfrmConfigFormaPago", "frmConfigFormaPago", false},
        {"Caja>Ticket>Motivos>Motivos Devolución", "ALMotivosDevolucion", "TfrmMotivosDevolucion",
         "frmMotivosDevolucion", false},
        {"Caja>Ticket>Motivos>Motivos Dotación", "ALMotivosDotacion", "TfrmMotivosDotacion", "frmMotivosDotacion",
         false},
        {"Caja>Ticket>Motivos>Motivos Retirada", "ALMotivosRetirada", "TfrmMotivosRetirada", "frmMotivosRetirada",
         false},
        {"Caja>Ticket>Suplementos", "ALSuplementos", "TfrmSuplementos", "frmSuplementos", true},
        {"Caja>Ticket>Modificadores", "ALModificadores", "TfrmModificadores", "frmModificadores", true},
        {"Caja>Ticket>Formato Facturas", "ALFormatoFacturas", "TfrmFormatoFacturas", "frmFormatoFacturas", false},
        {"Caja>Ticket>Formato Tickets", "ALFormatoTickets", "TfrmFormatoTickets", "frmFormatoTickets", false},
        {"Caja>Ticket>Tipos de Venta", "ALTiposVenta", "TfrmTiposVenta", "frmTiposVenta", true},
        {"Salones>Salas", "ALSalas", "TfrmSalas", "frmSalas", false},
        {"Salones>Mobiliario", nullptr, nullptr, nullptr, true},
        {"Salones>Configuración de Salas", "Grfica1Click", "TfrmGraficoMesas", nullptr, false},
        {"Gestión Almacén>Gestión de Proveedores", "ALProveedores", "TfrmProveedores", "frmProveedores", false},
        {"Gestión Almacén>Pedidos a Proveedores", "ALPedidosProveedores", "TfrmPedidosAproveedores", nullptr, false},
        {"Gestión Almacén>Gestión de Albaranes", "ALAlbaranes", "TfrmAlbaranes", "frmAlbaranes", false},
        {"Gestión Almacén>Almacén", "Almacen1Click", "TfrmAlmacen", nullptr, false},
        {"Gestión Almacén>Existencias", "ALStocks", "TfrmGestionStocks", "frmGestionStocks", false},
        {"Hotel>Relación de Viajeros", "ALInfRelacionViajeros", "TfrmRelacionViajeros", "frmRelacionViajeros", false},
        {"Informes>Listado de Artículos", "ListadodeArtculos1Click", "TfrmLanzadorInformeArticulos", nullptr, false},
        {"Informes>Listado de existencias", "Listadodeexistencias1Click", "TfrmLanzadorInformeStock", nullptr, false},
        {"Informes>Informe de ventas>Por caja", "Porcaja1Click", "TfrmLanzadorInformeVentasCaja", nullptr, false},
        {"Informes>Informe de ventas>Por Vendedor", "PorVendedor1Click", "TfrmLanzadorInformeVentasVendedor", nullptr,
         false},
        {"Informes>Informe de ventas>Por artículos", "Porartculos1Click", "TfrmLanzadorInformeArticulosVendidos",
         nullptr, false},
        {"Informes>Informe de ventas>Por Fecha", "PorFecha1Click", "TfrmLanzadorInformeArticulosFechaVendidos",
         nullptr, false},
        {"Informes>Pedidos>Impresión de Pedidos", "ALInformePedidos", "TfrmLanzadorInformeProveedor",
         "frmLanzadorInformeProveedor", false},
        {"Informes>Pedidos>Listado de pedidos", nullptr, nullptr, nullptr, false},
        {"Informes>Albaranes>Impresión de Albaranes", "ALInformeAlbaranes", "TfrmLanzadorAlbaranes",
         "frmLanzadorAlbaranes", false},
        {"Informes>Albaranes>Listado de Albaranes", nullptr, nullptr, nullptr, false},
        {"Informes>Informe de Cierres de caja", "ALInfCierreCaja", "TfrmLanzadorInformeCierre",
         "frmLanzadorInformeCierre", false},
        {"Informes>Informe de Retiradas", "InformedeRetiradas1Click", "TfrmLanzadorInformeRetiradas", nullptr, false},
        {"Informes>Informe de Dotaciones", "InformedeDotaciones1Click", "TfrmLanzadorInformeDotaciones", nullptr,
         false},
        {"Ayuda>Acerca de ...", "Acercade1Click", "TfrmAcercaDeKVOB", nullptr, false},
    };
    return e;
}

// Both paths are prefixes of entries in EntradasMenu. Caja>Ticket>Motivos holds the three Motivos
// entries and Hotel holds only Relación de Viajeros, all with oculta false, so removing a path
// here would make its entries visible.
const std::vector<const char*>& SubmenusOcultos() {
    static const std::vector<const char*> s{"Caja>Ticket>Motivos", "Hotel"};
    return s;
}

// Each first member is an action name that EntradasMenu also uses (ALSalir, ALUsuarios, ...
// ALFormasPago), so every button names the same action as a menu entry. The second member is the
// button's caption, which may be shorter than the menu's, as F. de pago is for Formas de Pago.
const std::vector<std::pair<const char*, const char*>>& BotonesBarra() {
    static const std::vector<std::pair<const char*, const char*>> b{
        {"ALSalir", "Salir"},       {"ALUsuarios", "Usuarios"}, {"ALCajas", "Cajas"},   {"ALGrupos", "Grupos"},
        {"ALFamilias", "Familias"}, {"ALArticulos", "Artículos"}, {"ALStocks", "Stocks"}, {"ALFormasPago", "F. de pago"},
    };
    return b;
}
