// A statement made to fail at each step of every action of the terminal that
// writes more than one row: nothing stays half written, the user reads a Spanish
// message (the engine's text only in the error's details), the connection is
// left outside any transaction and the same action works once the failure is gone.

#include "Fiabilidad.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Formcompuestos.h"
#include "admin/principal/Editorlineas.h"
#include "admin/principal/RegistrosEnUso.h"
#include "plataforma/ui/DBControles.h"
#include "admin/maestros/Formclientes.h"
#include "admin/maestros/Formgraficomesas.h"
#include "admin/maestros/ReglasPerfiles.h"
#include "admin/maestros/ReglasRetiradas.h"
#include "admin/maestros/ReglasSeries.h"
#include "admin/stocks/Albaranes.h"
#include "admin/stocks/Existencias.h"
#include "admin/stocks/Pedidos.h"
#include "shared/datos/Pendiente.h"
#include "plataforma/bd/Dataset.h"
#include "shared/tactil/Formpropiedadesmesa.h"

#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Formnumberpad.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "venta/caja/Formabrircaja.h"
#include "venta/caja/Forminsdotacion.h"
#include "venta/caja/Formretiradaefectivo.h"
#include "venta/caja/Formcerrarcaja.h"
#include "venta/caja/Formrecuento.h"
#include "venta/cobros/CobroCreditos.h"
#include "venta/cobros/Formformapago.h"
#include "venta/cobros/Gestiontickets.h"
#include "venta/cobros/Formpagocontarjeta.h"
#include "venta/cobros/Formpagoefectivo.h"
#include "venta/nucleo/DatosVenta.h"
#include "venta/nucleo/LineasTicket.h"
#include "venta/nucleo/TecladoCantidad.h"
#include "venta/nucleo/Ticket.h"

#include <QLineEdit>
#include <functional>
#include <memory>

namespace fiabilidad {
namespace {

using plataforma::bd::DatabaseError;

// Runs every multi-row action of the terminal and of the back office against a database made to
// fail at one chosen statement, then checks the outcome. kPasos pairs each Accion with the table,
// event and row condition of the statement that must fail. For each step, the test calls preparar
// to rebuild one fixed state, takes a dump of the tables, passes the step to inyectarFallo, runs
// the action through hacer and removes the failure with quitarFallo. It then compares the dump and
// the error, prepares again and runs the action once more. AceptarUnCobro and CerrarLote follow
// the same pattern with their own step lists, screens and final figures.
enum class Accion {
    AperturaConDotacion,
    AperturaConRetirada,
    Dotacion,
    Retirada,
    NuevoTicket,
    PrimerTicketDeLaSerie,
    LineaNueva,
    SumarALaLinea,
    EliminarConModificadores,
    CobrarConMesa,
    PasarAPendientes,
    Recuperar,
    Anular,
    Modificador,
    CambiarDeMesa,
    AnularDesdeGestion,
    UnirCreditos,
    CobrarCreditos,
    ArticuloConLineas,
    LineaDeCompuesto,
    CopiarPerfil,
    MesaNuevaEnElDisenador,
    BorrarSerie,
    HabitacionDeCliente,
    BorrarRetirada,
    UltimoNumeroDeSerie,
    SerieNueva,
    ArticuloBorrado,
    // Supplier orders of the back office.
    LineaDePedidoNueva,
    LineaDePedidoCambiada,
    LineaDePedidoBorrada,
    PedidoBorrado,
    PedidoAOtroAlmacen,
    LineasAutomaticas,
    ArticuloSinStock,
    FilaDeStockAUnArticuloMenor,
    // Last of the order actions. preparar and hacer compare enum positions, so every member from
    // LineaDePedidoNueva up to this one counts as an order action. A new order action must go
    // inside this range.
    FilaDeStockMovida,
    // Delivery notes of the back office.
    LineaDeAlbaranNueva,
    LineaDeAlbaranCambiada,
    LineaDeAlbaranBorrada,
    AlbaranBorrado,
    AlbaranTraspasadoBorrado,
    TraspasoAStock,
    // hacer and preparar send every member from LineaDeAlbaranNueva onward to the delivery-note
    // code, so the delivery-note actions must stay at the end of the enum.
    PedidoEnAlbaran,
};

// One statement to fail: the action that reaches it and the trigger that picks it out. The table,
// event and condition are passed, converted from Latin-1, to inyectarFallo.
struct Paso {
    // Label passed to SCOPED_TRACE, so a failed expectation names the step it came from.
    const char* nombre;
    Accion accion;
    // Table whose statement fails, written as the schema names it, in whatever case it uses
    // (PV_STOCK, GUPerfiles, Clientes).
    const char* tabla;
    // INSERT, UPDATE or DELETE: the kind of statement on the table that fails.
    const char* evento;
    const char* condicion;  // on NEW or OLD; "" for every row
};

// Each step is run on its own state, because the test calls preparar before each one. The order of
// the rows only sets the order of the report. A condition lets earlier rows of the same statement
// succeed before one later row fails. For example, PasarAPendientes fails on ticket 11 after
// ticket 10 may already have been written, so the test also shows that ticket 10's change is
// rolled back.
const Paso kPasos[] = {
    {"apertura: su arqueo", Accion::AperturaConDotacion, "PV_ARQUEO", "INSERT", ""},
    {"apertura: la dotación", Accion::AperturaConDotacion, "PV_DOTACIONES", "INSERT", ""},
    {"apertura: la línea de la dotación", Accion::AperturaConDotacion, "PV_DOTACIONES_LINEAS", "INSERT", ""},
    {"apertura: los tickets abiertos pasan a pendientes (falla uno)", Accion::AperturaConDotacion, "PV_FACTURAS",
     "UPDATE", "OLD.ID_FACTURA = 11"},
    {"apertura: el lote de la caja", Accion::AperturaConDotacion, "PV_LOTE", "UPDATE", ""},
    {"apertura: la retirada", Accion::AperturaConRetirada, "PV_RETIRADAS", "INSERT", ""},
    {"apertura: la línea de la retirada", Accion::AperturaConRetirada, "PV_RETIRADAS_LINEAS", "INSERT", ""},
    {"dotación: su cabecera", Accion::Dotacion, "PV_DOTACIONES", "INSERT", ""},
    {"dotación: su línea", Accion::Dotacion, "PV_DOTACIONES_LINEAS", "INSERT", ""},
    {"retirada: su cabecera", Accion::Retirada, "PV_RETIRADAS", "INSERT", ""},
    {"retirada: su línea", Accion::Retirada, "PV_RETIRADAS_LINEAS", "INSERT", ""},
    {"nuevo ticket: el contador", Accion::NuevoTicket, "PV_SERIES", "UPDATE", ""},
    {"nuevo ticket: el ticket", Accion::NuevoTicket, "PV_FACTURAS", "INSERT", ""},
    {"primer ticket de la serie: el contador", Accion::PrimerTicketDeLaSerie, "PV_SERIES", "INSERT", ""},
    {"primer ticket de la serie: el ticket", Accion::PrimerTicketDeLaSerie, "PV_FACTURAS", "INSERT", ""},
    {"toque: la línea nueva", Accion::LineaNueva, "PV_FACTURAS_LINEAS", "INSERT", ""},
    {"toque: la cantidad de la línea", Accion::SumarALaLinea, "PV_FACTURAS_LINEAS", "UPDATE", ""},
    {"eliminar: el artículo", Accion::EliminarConModificadores, "PV_FACTURAS_LINEAS", "DELETE", "OLD.LINEA = 2"},
    {"eliminar: su primer modificador", Accion::EliminarConModificadores, "PV_FACTURAS_LINEAS", "DELETE",
     "OLD.LINEA = 3"},
    {"eliminar: su segundo modificador", Accion::EliminarConModificadores, "PV_FACTURAS_LINEAS", "DELETE",
     "OLD.LINEA = 4"},
    {"cobrar: el estado", Accion::CobrarConMesa, "PV_FACTURAS", "UPDATE", ""},
    {"cobrar: la mesa queda libre", Accion::CobrarConMesa, "PV_MESAS", "UPDATE", ""},
    {"pasar a pendientes: falla uno de los tickets", Accion::PasarAPendientes, "PV_FACTURAS", "UPDATE",
     "OLD.ID_FACTURA = 11"},
    {"recuperar: el ticket elegido", Accion::Recuperar, "PV_FACTURAS", "UPDATE", "OLD.ID_FACTURA = 12"},
    {"recuperar: el de la pantalla queda pendiente", Accion::Recuperar, "PV_FACTURAS", "UPDATE",
     "OLD.ID_FACTURA = 10"},
    {"anular: el estado", Accion::Anular, "PV_FACTURAS", "UPDATE", ""},
    {"anular: la mesa queda libre", Accion::Anular, "PV_MESAS", "UPDATE", ""},
    {"modificador: las líneas siguientes se apartan", Accion::Modificador, "PV_FACTURAS_LINEAS", "UPDATE",
     "OLD.LINEA < 1000"},
    {"modificador: las líneas siguientes vuelven un sitio más abajo", Accion::Modificador, "PV_FACTURAS_LINEAS",
     "UPDATE", "OLD.LINEA > 1000"},
    {"modificador: su línea", Accion::Modificador, "PV_FACTURAS_LINEAS", "INSERT", ""},
    {"cambiar de mesa: la nueva queda ocupada", Accion::CambiarDeMesa, "PV_MESAS", "UPDATE", "OLD.ID_MESA = 1"},
    {"cambiar de mesa: el ticket en la nueva", Accion::CambiarDeMesa, "PV_FACTURAS", "UPDATE", ""},
    {"cambiar de mesa: la anterior queda libre", Accion::CambiarDeMesa, "PV_MESAS", "UPDATE", "OLD.ID_MESA = 3"},
    {"gestión de tickets, anular: el estado", Accion::AnularDesdeGestion, "PV_FACTURAS", "UPDATE", ""},
    {"gestión de tickets, anular: el stock del segundo artículo", Accion::AnularDesdeGestion, "PV_STOCK", "UPDATE",
     "OLD.ID_ARTICULO = 2"},
    {"gestión de tickets, anular: la fila de stock que le falta al último artículo", Accion::AnularDesdeGestion,
     "PV_STOCK", "INSERT", ""},
    {"gestión de tickets, anular: las ventas del último artículo", Accion::AnularDesdeGestion, "PV_ARTICULOS",
     "UPDATE", "OLD.ID_ARTICULO = 3"},
    {"gestión de tickets, anular: la mesa queda libre", Accion::AnularDesdeGestion, "PV_MESAS", "UPDATE", ""},
    {"unir créditos: el número de la caja", Accion::UnirCreditos, "PV_CAJAS", "UPDATE", ""},
    {"unir créditos: la factura nueva", Accion::UnirCreditos, "PV_FACTURAS", "INSERT", ""},
    {"unir créditos: una línea copiada", Accion::UnirCreditos, "PV_FACTURAS_LINEAS", "INSERT", "NEW.LINEA = 3"},
    {"unir créditos: el modificador copiado", Accion::UnirCreditos, "PV_FACTURAS_LINEAS", "INSERT",
     "NEW.TIPO_LINEA = '1'"},
    {"unir créditos: la tarjeta", Accion::UnirCreditos, "PV_FACTURAS_COBROS", "INSERT", "NEW.ID_FORMAPAGO = 2"},
    {"unir créditos: el efectivo", Accion::UnirCreditos, "PV_FACTURAS_COBROS", "INSERT", "NEW.ID_FORMAPAGO = 1"},
    {"unir créditos: el segundo ticket anulado", Accion::UnirCreditos, "PV_FACTURAS", "UPDATE", "OLD.ID_FACTURA = 11"},
    {"cobrar créditos: el cobro", Accion::CobrarCreditos, "PV_CREDITOS", "INSERT", ""},
    {"cobrar créditos: la tarjeta", Accion::CobrarCreditos, "PV_CREDITOS_COBROS", "INSERT", "NEW.ID_FORMAPAGO = 2"},
    {"cobrar créditos: el efectivo", Accion::CobrarCreditos, "PV_CREDITOS_COBROS", "INSERT", "NEW.ID_FORMAPAGO = 1"},
    {"cobrar créditos: el primer ticket cobrado", Accion::CobrarCreditos, "PV_FACTURAS", "UPDATE",
     "OLD.ID_FACTURA = 10"},
    {"artículo con sus líneas: el artículo", Accion::ArticuloConLineas, "PV_ARTICULOS", "UPDATE", ""},
    {"artículo con sus líneas: su proveedor", Accion::ArticuloConLineas, "PV_ARTICULOS_PROVEEDOR", "INSERT", ""},
    {"artículo con sus líneas: su impresora remota", Accion::ArticuloConLineas, "PV_ARTICULOS_REMOTAS", "INSERT", ""},
    {"línea de un compuesto", Accion::LineaDeCompuesto, "PV_COMPUESTOS", "INSERT", ""},
    {"copiar perfil: el perfil", Accion::CopiarPerfil, "GUPerfiles", "INSERT", ""},
    {"copiar perfil: los accesos que quedaban con ese nombre", Accion::CopiarPerfil, "GUAccesoPerfiles", "DELETE", ""},
    {"copiar perfil: el primer acceso", Accion::CopiarPerfil, "GUAccesoPerfiles", "INSERT",
     "NEW.Formulario = 'frmArticulos'"},
    {"copiar perfil: el último acceso", Accion::CopiarPerfil, "GUAccesoPerfiles", "INSERT",
     "NEW.Formulario = 'frmUsuarios'"},
    {"diseñador de salas: la mesa nueva", Accion::MesaNuevaEnElDisenador, "PV_MESAS", "INSERT", ""},
    {"borrar una serie con sus documentos: los cobros", Accion::BorrarSerie, "PV_FACTURAS_COBROS", "DELETE", ""},
    {"borrar una serie con sus documentos: las líneas", Accion::BorrarSerie, "PV_FACTURAS_LINEAS", "DELETE", ""},
    {"borrar una serie con sus documentos: falla el último ticket", Accion::BorrarSerie, "PV_FACTURAS", "DELETE",
     "OLD.ID_FACTURA = 12"},
    {"borrar una serie con sus documentos: la serie", Accion::BorrarSerie, "PV_SERIES", "DELETE", ""},
    {"habitación de un cliente: su huésped la deja", Accion::HabitacionDeCliente, "Clientes", "UPDATE",
     "OLD.IdCliente = 5"},
    {"habitación de un cliente: el cliente nuevo", Accion::HabitacionDeCliente, "Clientes", "INSERT", ""},
    {"borrar una retirada: su importe", Accion::BorrarRetirada, "PV_RETIRADAS_LINEAS", "DELETE", ""},
    {"borrar una retirada: la retirada", Accion::BorrarRetirada, "PV_RETIRADAS", "DELETE", ""},
    {"último número de una serie, tras mirar sus tickets: la serie", Accion::UltimoNumeroDeSerie, "PV_SERIES",
     "UPDATE", ""},
    {"serie nueva, tras mirar sus tickets: la serie", Accion::SerieNueva, "PV_SERIES", "INSERT", ""},
    {"artículo borrado: su fila de existencias a cero del segundo almacén", Accion::ArticuloBorrado, "PV_STOCK",
     "DELETE", "OLD.ID_ALMACEN = 2"},
    {"artículo borrado: el artículo", Accion::ArticuloBorrado, "PV_ARTICULOS", "DELETE", ""},
    {"línea de pedido nueva: su reserva", Accion::LineaDePedidoNueva, "PV_STOCK", "UPDATE", ""},
    {"línea de pedido nueva: la línea", Accion::LineaDePedidoNueva, "PV_PEDIDOS_LINEAS", "INSERT", ""},
    {"línea de pedido nueva: lo que espera su pedido", Accion::LineaDePedidoNueva, "PV_PEDIDOS_ESPERA", "UPDATE", ""},
    {"línea de pedido cambiada de artículo: la reserva del que tenía", Accion::LineaDePedidoCambiada, "PV_STOCK",
     "UPDATE", "OLD.ID_ARTICULO = 1"},
    {"línea de pedido cambiada de artículo: la fila de stock del nuevo", Accion::LineaDePedidoCambiada, "PV_STOCK",
     "INSERT", ""},
    {"línea de pedido cambiada de artículo: la línea", Accion::LineaDePedidoCambiada, "PV_PEDIDOS_LINEAS", "UPDATE",
     ""},
    {"línea de pedido borrada: su reserva", Accion::LineaDePedidoBorrada, "PV_STOCK", "UPDATE", ""},
    {"línea de pedido borrada: la línea", Accion::LineaDePedidoBorrada, "PV_PEDIDOS_LINEAS", "DELETE", ""},
    {"pedido borrado: la reserva de su primera línea", Accion::PedidoBorrado, "PV_STOCK", "UPDATE",
     "OLD.ID_ARTICULO = 1"},
    {"pedido borrado: la reserva de la segunda", Accion::PedidoBorrado, "PV_STOCK", "UPDATE", "OLD.ID_ARTICULO = 2"},
    {"pedido borrado: una de sus líneas", Accion::PedidoBorrado, "PV_PEDIDOS_LINEAS", "DELETE", "OLD.Linea = 2"},
    {"pedido borrado: lo que esperaba de su segundo artículo", Accion::PedidoBorrado, "PV_PEDIDOS_ESPERA", "DELETE",
     "OLD.IdArticulo = 2"},
    {"pedido borrado: el pedido", Accion::PedidoBorrado, "PV_PEDIDOS", "DELETE", ""},
    {"pedido a otro almacén: lo que reservaba el primero", Accion::PedidoAOtroAlmacen, "PV_STOCK", "UPDATE",
     "OLD.ID_ALMACEN = 1"},
    {"pedido a otro almacén: la reserva en el nuevo", Accion::PedidoAOtroAlmacen, "PV_STOCK", "INSERT",
     "NEW.ID_ALMACEN = 2"},
    {"pedido a otro almacén: el pedido", Accion::PedidoAOtroAlmacen, "PV_PEDIDOS", "UPDATE", ""},
    {"líneas automáticas: la segunda línea", Accion::LineasAutomaticas, "PV_PEDIDOS_LINEAS", "INSERT",
     "NEW.Linea = 4"},
    {"líneas automáticas: una reserva", Accion::LineasAutomaticas, "PV_STOCK", "UPDATE", "OLD.ID_ARTICULO = 1"},
    {"líneas automáticas: el pedido", Accion::LineasAutomaticas, "PV_PEDIDOS", "UPDATE", ""},
    {"artículo que deja de guardar stock: lo pendiente de sus pedidos", Accion::ArticuloSinStock, "PV_STOCK",
     "UPDATE", "OLD.ID_ARTICULO = 1"},
    {"artículo que deja de guardar stock: el artículo", Accion::ArticuloSinStock, "PV_ARTICULOS", "UPDATE", ""},
    {"fila de existencias llevada a un artículo menor: su clave nueva", Accion::FilaDeStockAUnArticuloMenor,
     "PV_STOCK", "INSERT", "NEW.ID_ALMACEN = 2"},
    {"fila de existencias llevada a un artículo menor: la clave nueva deja sitio a la fila",
     Accion::FilaDeStockAUnArticuloMenor, "PV_STOCK", "DELETE", "OLD.ID_ALMACEN = 2"},
    {"fila de existencias llevada a un artículo menor: la fila", Accion::FilaDeStockAUnArticuloMenor, "PV_STOCK",
     "UPDATE", "NEW.ID_ALMACEN = 2"},
    {"fila de existencias llevada a un artículo menor: la que sus pedidos esperan, hecha otra vez",
     Accion::FilaDeStockAUnArticuloMenor, "PV_STOCK", "INSERT", "NEW.ID_ALMACEN = 1"},
    {"fila de existencias llevada a otro almacén: la fila", Accion::FilaDeStockMovida, "PV_STOCK", "UPDATE",
     "NEW.ID_ALMACEN = 2"},
    {"fila de existencias llevada a otro almacén: la que sus pedidos esperan, hecha otra vez", Accion::FilaDeStockMovida,
     "PV_STOCK", "INSERT", ""},
    {"línea de albarán nueva: lo servido de su línea de pedido", Accion::LineaDeAlbaranNueva, "PV_PEDIDOS_LINEAS",
     "UPDATE", ""},
    {"línea de albarán nueva: el estado del pedido", Accion::LineaDeAlbaranNueva, "PV_PEDIDOS", "UPDATE", ""},
    {"línea de albarán nueva: la línea", Accion::LineaDeAlbaranNueva, "PV_ALBARANES_LINEAS", "INSERT", ""},
    {"línea de albarán cambiada: lo servido de su línea de pedido", Accion::LineaDeAlbaranCambiada,
     "PV_PEDIDOS_LINEAS", "UPDATE", "NEW.CantidadServida = 3"},
    {"línea de albarán cambiada: el estado del pedido al final", Accion::LineaDeAlbaranCambiada, "PV_PEDIDOS",
     "UPDATE", "NEW.Estado = '2'"},
    {"línea de albarán cambiada: la línea", Accion::LineaDeAlbaranCambiada, "PV_ALBARANES_LINEAS", "UPDATE", ""},
    {"línea de albarán borrada: lo servido de su línea de pedido", Accion::LineaDeAlbaranBorrada, "PV_PEDIDOS_LINEAS",
     "UPDATE", ""},
    {"línea de albarán borrada: el estado del pedido", Accion::LineaDeAlbaranBorrada, "PV_PEDIDOS", "UPDATE", ""},
    {"línea de albarán borrada: la línea", Accion::LineaDeAlbaranBorrada, "PV_ALBARANES_LINEAS", "DELETE", ""},
    {"albarán borrado: lo servido de sus líneas", Accion::AlbaranBorrado, "PV_PEDIDOS_LINEAS", "UPDATE", ""},
    {"albarán borrado: una de sus líneas", Accion::AlbaranBorrado, "PV_ALBARANES_LINEAS", "DELETE", "OLD.Linea = 3"},
    {"albarán borrado: el albarán", Accion::AlbaranBorrado, "PV_ALBARANES", "DELETE", ""},
    {"albarán traspasado borrado: lo servido de sus líneas", Accion::AlbaranTraspasadoBorrado, "PV_PEDIDOS_LINEAS",
     "UPDATE", ""},
    {"albarán traspasado borrado: lo que su pedido espera otra vez", Accion::AlbaranTraspasadoBorrado, "PV_STOCK",
     "UPDATE", ""},
    {"albarán traspasado borrado: el albarán", Accion::AlbaranTraspasadoBorrado, "PV_ALBARANES", "DELETE", ""},
    {"traspaso a stock: el albarán traspasado", Accion::TraspasoAStock, "PV_ALBARANES", "UPDATE", ""},
    {"traspaso a stock: los precios del segundo artículo", Accion::TraspasoAStock, "PV_ARTICULOS", "UPDATE",
     "OLD.ID_ARTICULO = 2"},
    {"traspaso a stock: el stock del segundo artículo", Accion::TraspasoAStock, "PV_STOCK", "UPDATE",
     "OLD.ID_ARTICULO = 2"},
    {"traspaso a stock: la fila de stock nueva", Accion::TraspasoAStock, "PV_STOCK", "INSERT", ""},
    {"traspaso a stock: lo que aún espera el pedido que nombra", Accion::TraspasoAStock, "PV_STOCK", "UPDATE",
     "OLD.ID_ARTICULO = 1 AND NEW.PENDIENTE_RECIBIR <> OLD.PENDIENTE_RECIBIR"},
    {"traspaso a stock: lo que espera el pedido que nombra, guardado", Accion::TraspasoAStock, "PV_PEDIDOS_ESPERA",
     "UPDATE", ""},
    {"pedido copiado al albarán: su segunda línea", Accion::PedidoEnAlbaran, "PV_ALBARANES_LINEAS", "INSERT",
     "NEW.Linea = 5"},
};

// What the actions write besides the tables of the sales: the stock a cancellation
// gives back, the collections of credits and the desk's invoice numbers.
const QStringList& tablasAcciones() {
    // Built once on the first call. The test compares these tables before and after each failed
    // action, so a table an action writes but which is missing here would hide a half-written
    // action.
    static const QStringList t = tablasVenta() + QStringList{QStringLiteral("PV_STOCK"),
                                                             QStringLiteral("PV_ARTICULOS"),
                                                             QStringLiteral("PV_FACTURAS_COBROS"),
                                                             QStringLiteral("PV_CREDITOS"),
                                                             QStringLiteral("PV_CREDITOS_COBROS"),
                                                             QStringLiteral("PV_CAJAS"),
                                                             QStringLiteral("PV_ARTICULOS_PROVEEDOR"),
                                                             QStringLiteral("PV_ARTICULOS_REMOTAS"),
                                                             QStringLiteral("PV_COMPUESTOS"),
                                                             QStringLiteral("GUPerfiles"),
                                                             QStringLiteral("GUAccesoPerfiles"),
                                                             QStringLiteral("Clientes"),
                                                             QStringLiteral("PV_PEDIDOS"),
                                                             QStringLiteral("PV_PEDIDOS_LINEAS"),
                                                             QStringLiteral("PV_PEDIDOS_ESPERA"),
                                                             QStringLiteral("PV_ALBARANES"),
                                                             QStringLiteral("PV_ALBARANES_LINEAS")};
    return t;
}

// Fixture for the per-step test. It holds the ticket on screen and the amount the opening dialog
// types, and registers modal answers that read these members when a dialog opens.
class Fallos : public BaseFiabilidad {
protected:
    // The base setup may skip the run or fail; the early return keeps the desk from being prepared
    // on a connection that is not usable. The modal handlers are registered once, but they read
    // importe and dotacion only when the dialog opens, so hacer sets those members before it
    // triggers the opening.
    void SetUp() override {
        BaseFiabilidad::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        prepararPuesto();
        // The opening dialog is answered from the current importe. For example, "12.5" becomes the
        // keys 1, 2, ., 5 and then Ok in teclas, set before the virtual keypad is opened. With an
        // empty importe the dialog is accepted with no float or withdrawal.
        ui.onModal<TfrmAbrirCaja>([this](TfrmAbrirCaja& d) {
            d.CargarSaldoAnterior();  // as when the screen is shown
            if (!importe.isEmpty()) {
                teclas = importe.split(QString(), Qt::SkipEmptyParts) << QStringLiteral("Ok");
                // dotacion chooses whether the amount is added as a float or taken out as a
                // withdrawal at opening; the two opening actions differ only here and in the
                // amount.
                dotacion ? d.btnInsDotacionClick() : d.btnRestarDotacionClick();
                d.btnTecladoVirtualClick();
            }
            d.btnAceptarClick();
            return d.result();
        });
        // Any text prompt gets "Cambio" and is accepted with 1.
        ui.onModal<TfrmKeyBoard>([](TfrmKeyBoard& d) {
            d.PonerTexto(QStringLiteral("Cambio"));
            return 1;
        });
    }

    // The desk with batch 3 to open (2 closed with 100 € in the drawer; for a
    // float or a withdrawal, batch 3 open), series
    // "A" at 7, ticket 10 open on table 3 with an article line, an article with
    // two modifiers and another article, ticket 11 open too and ticket 12 pending
    // on table 4.
    void preparar(Accion a = Accion::NuevoTicket) {
        // Only the sales tables are emptied here. Other tables are cleared by the blocks below
        // that need them, so the state stays the same from step to step.
        for (const QString& t : tablasVenta()) sql(QStringLiteral("DELETE FROM ") + t);
        const QVariant si = verdad();
        // Only the cash movements, and the deletion of a withdrawal, need batch 3 already open.
        // The other actions either open it themselves or ignore the batch.
        const bool abierto = a == Accion::Dotacion || a == Accion::Retirada || a == Accion::BorrarRetirada;
        // The desk's batch row is always batch 3. Its Activo flag is the engine's true value from
        // verdad() when the batch is open, and 0 otherwise.
        sql(QStringLiteral("INSERT INTO PV_LOTE (Id_Establecimiento, Id_Caja, Id_Lote, Activo) VALUES (1, 1, 3, :a)"),
            {{QStringLiteral("a"), abierto ? si : QVariant(0)}});
        // An open batch needs its own count row, starting from the 100 that batch 2 left.
        if (abierto)
            sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, "
                               "Caja_Inicio) VALUES (1, 1, 3, 0, 100)"));
        // Closed batch 2 started with 50 and ended with 100.
        sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Caja_Inicio, "
                           "Caja_Fin) VALUES (1, 1, 2, :si, 50, 100)"),
            {{QStringLiteral("si"), si}});
        sql(QStringLiteral("INSERT INTO PV_SERIES (IdEstablecimiento, SERIE, NUM) VALUES (1, 'A', 7)"));
        // Tables 1 to 4 of room 1; only table 3 has ESTADO 1, the one ticket 10 sits on.
        for (int m = 1; m <= 4; ++m)
            sql(QStringLiteral(
                    "INSERT INTO PV_MESAS (ID_MESA, CODIGO, ESTADO, ACTIVO, Id_Sala) VALUES (:m, 'M', :e, :si, 1)"),
                {{QStringLiteral("m"), m}, {QStringLiteral("e"), m == 3 ? 1 : 0}, {QStringLiteral("si"), si}});
        // Ticket 10, number 7, is open (ESTADO '0') on table 3. It is the ticket the screen holds,
        // through datos below.
        sql(QStringLiteral(
            "INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
            "ESTADO, IDLOTE, ID_MESA) VALUES (10, '7', 'A', 1, 1, 1, '0', 2, 3)"));
        // Ticket 11, number 6, is open with no table. Several steps fail on it so that ticket 10's
        // change is written first.
        sql(QStringLiteral(
            "INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
            "ESTADO, IDLOTE, ID_MESA) VALUES (11, '6', 'A', 1, 1, 1, '0', 2, 0)"));
        // Ticket 12, number 5, is pending (ESTADO '1') on table 4 and belongs to desk 2.
        sql(QStringLiteral(
            "INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
            "ESTADO, IDLOTE, ID_MESA) VALUES (12, '5', 'A', 1, 2, 1, '1', 2, 4)"));
        // LINEA, TIPO_LINEA, ID_ARTICULO, PRECIO_NETO
        const char* lineas[] = {"1, '0', 1, 1.25", "2, '0', 2, 2.5", "3, '1', 1, 0", "4, '1', 2, 0", "5, '0', 3, 3.75"};
        for (const char* l : lineas) {
            const QStringList v = QString::fromLatin1(l).split(QStringLiteral(", "));
            sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, "
                               "ID_ARTICULO, PRECIO_NETO, IMPUESTO) VALUES (10, %1, 1, %2, 1, %3, %4, 10)")
                    .arg(v[0], v[1], v[2], v[3]));
        }
        // For the cancellation from ticket management, stock must be given back. Articles 1 and 2
        // keep rows at 5, and article 3 has none, so the cancellation has to insert that row. That
        // is the INSERT step of this action.
        if (a == Accion::AnularDesdeGestion) {
            // Ticket 10 paid in batch 2 and accounted by its closing, which took its stock from desk 1's warehouse.
            sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '2', CONTABILIZA = :si WHERE ID_FACTURA = 10"),
                {{QStringLiteral("si"), si}});
            sql(QStringLiteral("UPDATE PV_CAJAS SET ID_ALMACEN = 1 WHERE ID_CAJA = 1"));
            // ACUM_VENTAS starts at 9, so a cancellation that lowers it writes PV_ARTICULOS, where
            // one step fails on article 3.
            sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si, ACUM_VENTAS = 9 WHERE ID_ARTICULO IN "
                               "(1, 2, 3)"),
                {{QStringLiteral("si"), si}});
            sql(QStringLiteral("UPDATE PV_MODIFICADORES SET IDARTICULO = 3, CANTIDAD = 1 WHERE ID_MODIFICADOR = 1"));
            // All stock rows are dropped first so that only the two inserted below exist.
            sql(QStringLiteral("DELETE FROM PV_STOCK"));
            // Article 3's row went since: the stock given back makes it.
            sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK) VALUES (1, 1, 5), (1, 2, 5)"));
        }
        // Withdrawal 8 for BorrarRetirada: its header and one 15.5 line in batch 3, which is open
        // for this action.
        if (a == Accion::BorrarRetirada) {
            // A withdrawal of 15,50 € from the open batch 3.
            sql(QStringLiteral("INSERT INTO PV_RETIRADAS (ID_RETIRADA, ID_ESTABLECIMIENTO, ID_CAJA, ID_USUARIO, "
                               "CONTABILIZADA, COD_MOTIVO, Id_Lote) VALUES (8, 1, 1, 1, :si, 'Banco', 3)"),
                {{QStringLiteral("si"), si}});
            sql(QStringLiteral("INSERT INTO PV_RETIRADAS_LINEAS (ID_RETIRADA, ID_FORMAPAGO, IMPORTE, Id_Lote, "
                               "Id_Establecimiento, Id_Caja) VALUES (8, 1, 15.5, 3, 1, 1)"));
        }
        // Tickets 10 and 11 sold on credit to customer 5, the desk's invoice numbers from 1.
        for (const char* t : {"PV_FACTURAS_COBROS", "PV_CREDITOS", "PV_CREDITOS_COBROS"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // The desk's invoice counter starts at 1, so the invoice that UnirCreditos makes takes a
        // known number and the PV_CAJAS step finds a row to update.
        sql(QStringLiteral("UPDATE PV_CAJAS SET NUM_SIGUIENTE = 1"));
        // With every ticket settled, BorrarSerie finds all three tickets of series A to delete;
        // tickets 10 and 11 also have payment rows to delete first.
        if (a == Accion::BorrarSerie) {
            // The series' tickets all settled, two of them with their payments.
            sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '2'"));
            sql(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) "
                               "VALUES (10, 1, 5, 10), (10, 2, 3, 3), (11, 2, 4, 4)"));
        }
        // For the credit actions, tickets 10 and 11 become ESTADO '6', belong to customer 5 and
        // leave their tables.
        if (a == Accion::UnirCreditos || a == Accion::CobrarCreditos)
            sql(QStringLiteral("UPDATE PV_FACTURAS SET ESTADO = '6', IdCliente = 5, ID_MESA = 0 WHERE ID_FACTURA IN "
                               "(10, 11)"));
        // Article 1 as the articles window accepts it, without lines; compound of article 2.
        for (const char* t : {"PV_ARTICULOS_PROVEEDOR", "PV_ARTICULOS_REMOTAS", "PV_COMPUESTOS"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Taxes made active and articles given a code and family, so the articles window accepts
        // article 1 without further edits.
        sql(QStringLiteral("UPDATE PV_IMPUESTOS SET ACTIVO = :si"), {{QStringLiteral("si"), si}});
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET CODIGO = 'A', ID_FAMILIA = 1, ORDEN = 0"));
        // Article 1 starts as a compound with one line (component 2), so lineaDeCompuesto adds the
        // second.
        sql(QStringLiteral("INSERT INTO PV_COMPUESTOS (ID_ARTICULO, LINEA, ID_COMPONENTE, DOSIS) VALUES (1, 1, 2, 1)"));
        // Any article 6 left by an earlier step is deleted first, so the insert below cannot clash
        // with it.
        if (a == Accion::ArticuloBorrado) {
            // Article 6, which nothing names, with its stock rows at 0 in two warehouses.
            sql(QStringLiteral("DELETE FROM PV_STOCK WHERE ID_ARTICULO = 6"));
            sql(QStringLiteral("DELETE FROM PV_ARTICULOS WHERE ID_ARTICULO = 6"));
            sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, NOMBRE_KVO, ID_IMPUESTO) VALUES (6, "
                               "'Artículo 6', 'Artículo 6', 1)"));
            sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, PENDIENTE_RECIBIR) VALUES "
                               "(1, 6, 0, 0), (2, 6, 0, 0)"));
        }
        // Order actions need order 1. Delivery-note actions need it too, because note 1's first
        // line points at order 1's first line.
        if (a >= Accion::LineaDePedidoNueva && a <= Accion::FilaDeStockMovida) prepararPedidos();
        if (a >= Accion::LineaDeAlbaranNueva) {
            prepararPedidos();
            prepararAlbaranes(a == Accion::AlbaranTraspasadoBorrado);
        }
        // The back office's profile "Sala" with three screens; rows of a deleted
        // profile "Sala tarde" wait under the name the copy takes.
        sql(QStringLiteral("DELETE FROM GUPerfiles"));
        // The copied profile's accesses are rebuilt on every preparar, including the leftover
        // "Sala tarde" row that the copy has to delete before writing its own.
        sql(QStringLiteral("DELETE FROM GUAccesoPerfiles"));
        sql(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES ('Sala', 'Camareros')"));
        sql(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES ('Sala', 'frmArticulos', "
                           "2), ('Sala', 'frmCajas', 1), ('Sala', 'frmUsuarios', 3), ('Sala tarde', 'frmCajas', 3)"));
        // Customer 5 is the guest of room 12.
        sql(QStringLiteral("DELETE FROM Clientes"));
        // Room 12 already belongs to customer 5, so giving it to a new customer must first take it
        // from customer 5. That is the UPDATE step on Clientes.
        sql(QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, Habitacion) VALUES (5, 'Huésped', 12)"));
        // Some actions set kvo.IdLote or kvo.UsarSerieF2, so both are reset. The ticket on screen
        // becomes ticket 10 with rate 1, and every other field of datos is default.
        kvo.IdLote.clear();
        kvo.UsarSerieF2 = 0;
        datos = TDatosTicket{};
        datos.IdFacturaNum = 10;
        datos.IdFactura = QStringLiteral("10");
        datos.TarifaNum = 1;
    }

    // Order 1 of supplier 1 in warehouse 1 with its two lines booked (3 and 2 boxes
    // of 12 of articles 1 and 2); article 1 is below its minimum even so, and
    // article 3 (its stock not kept) too.
    void prepararPedidos() {
        // Children are deleted before parents. PV_STOCK is emptied here as well, which drops any
        // stock row preparar made earlier in the same call.
        for (const char* t : {"PV_PEDIDOS_ESPERA", "PV_PEDIDOS_LINEAS", "PV_PEDIDOS", "PV_STOCK", "Unidades", "PV_ALMACEN",
                              "PV_ARTICULOS_PROVEEDOR"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Only articles 1, 2 and 5 keep stock; article 3 has a stock row but, with TIENE_STOCK 0,
        // it is not kept.
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = 0"));
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO IN (1, 2, 5)"),
            {{QStringLiteral("si"), verdad()}});
        // The unit CAJ holds 12, which turns boxes ordered into units awaited.
        sql(QStringLiteral("INSERT INTO Unidades (Unidad, Descripcion, Num_Unidades) VALUES ('CAJ', 'Caja', 12)"));
        sql(QStringLiteral("INSERT INTO PV_ALMACEN (ID_ALMACEN, NOMBRE) VALUES (1, 'Central'), (2, 'Terraza')"));
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS_PROVEEDOR (id_articulo, id_proveedor, ref_proveedor, precio) VALUES "
                           "(1, 1, 'R1', 0.5), (3, 1, 'R3', 1)"));
        // PENDIENTE_RECIBIR matches the booked lines: article 1 awaits 3 × 12 = 36 and article 2
        // awaits 2 × 12 = 24. Article 1's stock of 0 is under its minimum of 100, and article 3's
        // 0 is under its minimum of 5.
        sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN, PENDIENTE_RECIBIR, "
                           "CANTIDAD_A_PEDIR, UNIDADES_A_PEDIR) VALUES (1, 1, 0, 100, 36, 1, 'CAJ'), "
                           "(1, 2, 10, 5, 24, 0, ''), (1, 3, 0, 5, 0, 1, 'CAJ')"));
        sql(QStringLiteral("INSERT INTO PV_PEDIDOS (IdPedido, IdProveedor, IdAlmacen, Estado) VALUES (1, 1, 1, '0')"));
        sql(QStringLiteral("INSERT INTO PV_PEDIDOS_LINEAS (IdPedido, Linea, IdArticulo, CantidadPedida, Unidades) VALUES "
                           "(1, 1, 1, 3, 'CAJ'), (1, 2, 2, 2, 'CAJ')"));
        // The awaited quantities are rebuilt from the rows just written, so PV_PEDIDOS_ESPERA
        // agrees with them before any action runs.
        rehacerEsperas();
    }
    // What the orders await, as the back office keeps it, from the rows written here.
    void rehacerEsperas() {
        // Emptied first so that LlenarEsperas writes into an empty table.
        sql(QStringLiteral("DELETE FROM PV_PEDIDOS_ESPERA"));
        pendiente::LlenarEsperas(conexion());
    }

    // Note 1 of supplier 1 in process (or transferred, when it then took order 1's
    // 24 off what it awaits): line 1 of 2 boxes of article 1, from order 1's line 1
    // (2 served of 3), line 2 of a box of article 2 typed by hand, line 3 of a box of
    // article 5 into warehouse 2, where it has no stock row.
    void prepararAlbaranes(bool traspasado = false) {
        // Lines are deleted before their header.
        for (const char* t : {"PV_ALBARANES_LINEAS", "PV_ALBARANES"}) sql(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        sql(QStringLiteral("UPDATE PV_PEDIDOS_LINEAS SET CantidadServida = 2 WHERE Linea = 1"));
        sql(QStringLiteral("UPDATE PV_PEDIDOS SET Estado = '2'"));
        sql(QStringLiteral("INSERT INTO PV_ALBARANES (IdAlbaran, IdProveedor, IdAlmacen, Estado) VALUES (1, 1, 1, :e)"),
            {{QStringLiteral("e"), traspasado ? QStringLiteral("1") : QStringLiteral("0")}});
        // When the note counts as transferred, the 2 boxes it received are already off article 1's
        // awaited stock: 36 − 2 × 12 = 12.
        if (traspasado)
            sql(QStringLiteral("UPDATE PV_STOCK SET PENDIENTE_RECIBIR = 12 WHERE ID_ALMACEN = 1 AND ID_ARTICULO = 1"));
        // The third line goes to warehouse 2, where article 5 has no stock row, so the transfer to
        // stock must insert one.
        sql(QStringLiteral("INSERT INTO PV_ALBARANES_LINEAS (IdAlbaran, Linea, IdPedido, LineaPedido, IdArticulo, "
                           "Unidades, CantidadServida, PrecioArticulo, FechaPedido, IdProveedor, IdAlmacen) VALUES "
                           "(1, 1, 1, 1, 1, 'CAJ', 2, 0.5, 46000, 1, 1), (1, 2, NULL, NULL, 2, 'CAJ', 1, 0.4, 46000, 1, "
                           "1), (1, 3, NULL, NULL, 5, 'CAJ', 1, 1, 46000, 1, 2)"));
        // Awaited quantities are rebuilt once more, since served quantities and the transfer have
        // changed what order 1 still awaits.
        rehacerEsperas();
    }
    // With a negative linea the note header is opened at note 1. With 0 the lines table is left
    // where it opens, ready for append. With a positive linea it is placed on that line of note 1.
    // A failed locate returns from this helper before f runs, so the action never fails and the
    // test reports that the step was not reached.
    void conAlbaran(int linea, const std::function<void(plataforma::bd::Table&)>& f) {
        plataforma::bd::Table t(&conexion());
        t.setTableName(linea < 0 ? QStringLiteral("PV_ALBARANES") : QStringLiteral("PV_ALBARANES_LINEAS"));
        t.open();
        if (linea < 0) {
            ASSERT_TRUE(t.locate(QStringLiteral("IdAlbaran"), {1}));
        } else if (linea > 0) {
            ASSERT_TRUE(t.locate(QStringLiteral("IdAlbaran;Linea"), {1, linea}));
        }
        f(t);
    }

    // Each case does what the delivery-note window does, through the same functions, on note 1 as
    // prepararAlbaranes leaves it.
    void hacerAlbaranes(Accion a) {
        using plataforma::bd::Table;
        switch (a) {
        case Accion::LineaDeAlbaranNueva:
            conAlbaran(0, [this](Table& l) {
                l.append();
                for (const auto& [campo, v] : {std::pair{"IdAlbaran", 1}, {"Linea", 4}, {"IdPedido", 1}, {"LineaPedido", 2},
                                               {"IdArticulo", 2}, {"IdAlmacen", 1}})
                    l.fieldByName(QLatin1String(campo))->setAsInteger(v);
                l.fieldByName(QStringLiteral("Unidades"))->setAsString(QStringLiteral("CAJ"));
                l.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(1);
                GuardarLineaAlbaran(conexion(), l);
            });
            break;
        case Accion::LineaDeAlbaranCambiada:
            conAlbaran(1, [this](Table& l) {
                l.edit();
                l.fieldByName(QStringLiteral("CantidadServida"))->setAsFloat(3);
                GuardarLineaAlbaran(conexion(), l);
            });
            break;
        case Accion::LineaDeAlbaranBorrada: conAlbaran(1, [this](Table& l) { BorrarLineaAlbaran(conexion(), l); }); break;
        case Accion::AlbaranBorrado:
        // Both deletions run the same call; only the note's state from prepararAlbaranes differs.
        // The transferred note must also give back to PV_STOCK what its order awaits.
        case Accion::AlbaranTraspasadoBorrado: conAlbaran(-1, [this](Table& n) { BorrarAlbaran(conexion(), n); }); break;
        // Transfers note 1 at a fixed moment, which updates article prices, stock and what order 1
        // still awaits.
        case Accion::TraspasoAStock: TraspasarAlbaran(conexion(), 1, QDateTime(QDate(2026, 3, 14), QTime(12, 0))); break;
        // Order 1 is copied into note 1. The copy is expected to report 2 lines, which come after
        // the note's three, so the second takes number 5, the one its step fails on.
        case Accion::PedidoEnAlbaran: EXPECT_EQ(CopiarPedidoEnAlbaran(conexion(), 1, 1, true), 2); break;
        default: break;
        }
    }

    // The order's header, or one of its lines, read as the order window reads them.
    void conPedido(const std::function<void(plataforma::bd::Table&)>& f) {
        // Opened as the order window opens it, on order 1. A failed locate returns before f, like
        // in conAlbaran.
        plataforma::bd::Table t(&conexion());
        t.setTableName(QStringLiteral("PV_PEDIDOS"));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("IdPedido"), {1}));
        f(t);
    }
    // 0 leaves the lines table unpositioned for append; any other value places it on that line of
    // order 1.
    void conLinea(int linea, const std::function<void(plataforma::bd::Table&)>& f) {
        plataforma::bd::Table t(&conexion());
        t.setTableName(QStringLiteral("PV_PEDIDOS_LINEAS"));
        t.open();
        if (linea) {
            ASSERT_TRUE(t.locate(QStringLiteral("IdPedido;Linea"), {1, linea}));
        }
        f(t);
    }

    // Each case does what the order window or the stock screen does, on order 1 as prepararPedidos
    // leaves it.
    void hacerPedidos(Accion a) {
        using plataforma::bd::Table;
        switch (a) {
        case Accion::LineaDePedidoNueva:
            conLinea(0, [this](Table& l) {
                l.append();
                for (const auto& [campo, v] : {std::pair{"IdPedido", 1}, {"Linea", 3}, {"IdArticulo", 2}, {"CantidadPedida", 1}})
                    l.fieldByName(QLatin1String(campo))->setAsInteger(v);
                l.fieldByName(QStringLiteral("Unidades"))->setAsString(QStringLiteral("CAJ"));
                GuardarLinea(conexion(), l);
            });
            break;
        case Accion::LineaDePedidoCambiada:
            conLinea(1, [this](Table& l) {
                l.edit();
                l.fieldByName(QStringLiteral("IdArticulo"))->setAsInteger(5);
                GuardarLinea(conexion(), l);
            });
            break;
        case Accion::LineaDePedidoBorrada: conLinea(1, [this](Table& l) { BorrarLinea(conexion(), l); }); break;
        case Accion::PedidoBorrado: conPedido([this](Table& p) { BorrarPedido(conexion(), p); }); break;
        // Order 1 moves to warehouse 2. The reservations in warehouse 1 go down, and warehouse 2
        // gets new rows, since it had none.
        case Accion::PedidoAOtroAlmacen:
            conPedido([this](Table& p) {
                p.edit();
                p.fieldByName(QStringLiteral("IdAlmacen"))->setAsInteger(2);
                GuardarPedido(conexion(), p);
            });
            break;
        case Accion::LineasAutomaticas:
            conPedido([this](Table& p) {
                p.edit();
                p.fieldByName(QStringLiteral("Notas"))->setAsString(QStringLiteral("con lo que falta"));
                OpcionesPedido o;
                o.lineas = ArticulosBajoMinimo(conexion(), 1, 1);
                ASSERT_EQ(o.lineas.size(), 2u);
                GuardarPedido(conexion(), p, o);
            });
            break;
        case Accion::ArticuloSinStock: articuloSinStock(); break;
        // The new key sorts before the old one. The steps fail on an insert of the new key, on a
        // delete that makes room, on the update of the row and on re-creating warehouse 1's row
        // that order 1 still awaits.
        case Accion::FilaDeStockAUnArticuloMenor: {
            // Warehouse 1's row of article 2, which order 1 awaits, made warehouse 2's row of article 1.
            Table t(&conexion());
            t.setTableName(QStringLiteral("PV_STOCK"));
            t.open();
            ASSERT_TRUE(t.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {1, 2}));
            t.edit();
            t.fieldByName(QStringLiteral("ID_ALMACEN"))->setAsInteger(2);
            t.fieldByName(QStringLiteral("ID_ARTICULO"))->setAsInteger(1);
            GuardarFilaStock(conexion(), t);
            break;
        }
        // Only the warehouse changes. The row moves and warehouse 1 gets back a row for what order
        // 1 awaits.
        case Accion::FilaDeStockMovida: {
            // Warehouse 1's row of article 1, which order 1 awaits, made warehouse 2's.
            Table t(&conexion());
            t.setTableName(QStringLiteral("PV_STOCK"));
            t.open();
            ASSERT_TRUE(t.locate(QStringLiteral("ID_ALMACEN;ID_ARTICULO"), {1, 1}));
            t.edit();
            t.fieldByName(QStringLiteral("ID_ALMACEN"))->setAsInteger(2);
            GuardarFilaStock(conexion(), t);
            break;
        }
        default: break;
        }
    }

    // Order and delivery-note actions return early, before the ticket objects are built. Every
    // other action works on a Ticket and a LineasTicket built on each call from the current kvo
    // and datos, which preparar has just reset.
    void hacer(Accion a) {
        if (a >= Accion::LineaDeAlbaranNueva) return hacerAlbaranes(a);
        if (a >= Accion::LineaDePedidoNueva) return hacerPedidos(a);
        Ticket ticket(conexion(), *BD, kvo, datos);
        LineasTicket lineas(conexion(), datos);
        TecladoCantidad teclado;
        switch (a) {
        case Accion::AperturaConDotacion:
        case Accion::AperturaConRetirada:
            // Read by the opening dialog's handler from SetUp: a float of 12.5 or a withdrawal of
            // 20.
            dotacion = a == Accion::AperturaConDotacion;
            importe = dotacion ? QStringLiteral("12.5") : QStringLiteral("20");
            lote->ALAbrirCajaExecute();
            break;
        case Accion::Dotacion:
        case Accion::Retirada: {
            // The windows work for the terminal's working state.
            const TDatosKVO guardado = DatosKVO;
            DatosKVO = kvo;
            DatosKVO.IdLote = QStringLiteral("3");
            struct Restaurar {
                const TDatosKVO& g;
                ~Restaurar() { DatosKVO = g; }
            } restaurar{guardado};
            std::unique_ptr<TfrmMovimientoCaja> f;
            if (a == Accion::Dotacion)
                f = std::make_unique<TfrmInsDotacion>();
            else
                f = std::make_unique<TfrmRetEfectivo>();
            f->edtCaja->setText(QStringLiteral("15.5"));
            f->edtMotivo->setText(QStringLiteral("Cambio"));
            f->btnAceptarClick();
            break;
        }
        // Using the second series makes the new ticket write that series' first counter row, the
        // INSERT step, instead of updating series A.
        case Accion::PrimerTicketDeLaSerie: kvo.UsarSerieF2 = 1; [[fallthrough]];
        case Accion::NuevoTicket:
            kvo.IdLote = QStringLiteral("3");
            ticket.NuevoTicket();
            break;
        case Accion::LineaNueva: lineas.AgregarArticulo(4, 5, teclado); break;
        case Accion::SumarALaLinea: lineas.AgregarArticulo(3, 5, teclado); break;
        case Accion::EliminarConModificadores: lineas.EliminarLinea(2); break;
        case Accion::CobrarConMesa: ticket.CambiarEstado(10, QStringLiteral("2")); break;
        case Accion::PasarAPendientes: ticket.PasarAPendientes(); break;
        case Accion::Recuperar: ticket.RecuperarTicket(12); break;
        case Accion::Anular: ticket.AnularTicket(); break;
        case Accion::Modificador: lineas.InsertarModificador(2, 1); break;
        // Ticket 10 moves from table 3 to table 1. The steps' conditions on ID_MESA tell the new
        // table's update apart from the old one's.
        case Accion::CambiarDeMesa: ticket.AsignarMesa(1); break;
        case Accion::AnularDesdeGestion:
            // Cancels paid ticket 10 into state '2' and must report Anulado when nothing fails.
            EXPECT_EQ(cobros::AnularTicket(conexion(), *BD, 10, QStringLiteral("2")), cobros::Anulacion::Anulado);
            break;
        case Accion::CopiarPerfil:
            // Copies "Sala" as "Sala tarde" with its three accesses. The leftover "Sala tarde" row
            // is deleted first, and that is a step of its own.
            EXPECT_EQ(::CopiarPerfil(conexion(), QStringLiteral("Sala"), QStringLiteral("Sala tarde"),
                                     QStringLiteral("Tarde")),
                      CopiaPerfil::Copiado);
            break;
        // When the insert fails, the map must not keep the new table. The catch checks the count
        // and rethrows, so the test still receives the DatabaseError.
        case Accion::MesaNuevaEnElDisenador: {
            // The back office's designer: the table accepted in its properties
            // dialog, put at a point of room 1's map.
            ui.onModal<TfrmPropiedadesMesa>([](TfrmPropiedadesMesa& d) {
                d.edtCodigo->setText(QStringLiteral("T9"));
                d.btnAceptarClick();
                return d.result();
            });
            TfrmGraficoMesas disenador;
            disenador.CargarSala(1);
            disenador.SeleccionarHerramienta(disenador.btnNuevaMesa);
            const auto antes = disenador.Mesas().size();
            try {
                disenador.NuevaMesa(120, 80);
            } catch (...) {
                EXPECT_EQ(disenador.Mesas().size(), antes) << "el plano muestra una mesa que no se guardó";
                throw;
            }
            break;
        }
        case Accion::UnirCreditos:
        case Accion::CobrarCreditos: {
            cobros::DatosCobro d;
            d.IdCliente = 5;
            d.IdCaja = d.IdEstablecimiento = d.IdUsuario = 1;
            d.IdLote = 3;
            d.Momento = QDateTime(QDate(2026, 3, 14), QTime(21, 30));
            d.Facturas = {10, 11};
            // The two payments' second fields add up to this amount: 500 + 738 = 1238. Their first
            // fields, 2 and 1, are the forms of payment that the steps' conditions on ID_FORMAPAGO
            // pick.
            d.Importe = 1238;
            const std::vector<cobros::Cobro> pagos{{2, 500, 0, {}}, {1, 738, 1000, {}}};
            if (a == Accion::UnirCreditos)
                cobros::UnirFacturas(conexion(), d, pagos);
            else
                cobros::CobrarCreditos(conexion(), d, pagos);
            break;
        }
        case Accion::ArticuloConLineas: articuloConLineas(); break;
        case Accion::LineaDeCompuesto: lineaDeCompuesto(); break;
        // All three tickets of series A are deleted; ticket 12 is the last and the one that fails.
        case Accion::BorrarSerie: EXPECT_EQ(BorrarSerieConDocumentos(conexion(), 1, QStringLiteral("A")), 3); break;
        // Withdrawal 8 is placed and deleted as the back office deletes it, its line first and
        // then the header.
        case Accion::BorrarRetirada: {
            plataforma::bd::Table t(&conexion());
            t.setTableName(QStringLiteral("PV_RETIRADAS"));
            t.open();
            ASSERT_TRUE(t.locate(QStringLiteral("ID_RETIRADA"), {8}));
            ::BorrarRetirada(conexion(), *BD, t);
            break;
        }
        case Accion::UltimoNumeroDeSerie:
        case Accion::SerieNueva: {
            // Series A (its tickets up to 7) set on to 9, or a new series B.
            plataforma::bd::Table t(&conexion());
            t.setTableName(QStringLiteral("PV_SERIES"));
            t.open();
            if (a == Accion::SerieNueva) {
                t.append();
                t.fieldByName(QStringLiteral("IdEstablecimiento"))->setAsInteger(1);
                t.fieldByName(QStringLiteral("SERIE"))->setAsString(QStringLiteral("B"));
            } else {
                ASSERT_TRUE(t.locate(QStringLiteral("IdEstablecimiento;SERIE"), {1, QStringLiteral("A")}));
                t.edit();
            }
            // Series A's counter is set to 9, above its highest ticket, 7. For series B it is the
            // first value.
            t.fieldByName(QStringLiteral("Num"))->setAsInteger(9);
            GuardarSerie(conexion(), t);
            break;
        }
        case Accion::ArticuloBorrado: {
            // As the articles window deletes it.
            plataforma::bd::Table t(&conexion());
            t.setTableName(QStringLiteral("PV_ARTICULOS"));
            t.open();
            ASSERT_TRUE(t.locate(QStringLiteral("ID_ARTICULO"), {6}));
            // Article 6 is used nowhere, so it is deleted with its zero stock rows. The row of
            // warehouse 2 fails.
            referencias::BorrarSiNoSeUsa(conexion(), t);
            break;
        }
        case Accion::HabitacionDeCliente: {
            // The back office gives room 12 to a new customer.
            TfrmClientes v;
            v.Abrir();
            v.NuevoExecute(v.Nuevo);
            v.tblPrincipal.fieldByName(QStringLiteral("RazonSocial"))->setAsString(QStringLiteral("Nuevo huésped"));
            // Answers the room prompt that btnHabitacionClick opens with 12, customer 5's room,
            // before the customer is saved.
            ui.answerInput(QStringLiteral("12"));
            v.btnHabitacionClick();
            v.GuardarRegistro();
            break;
        }
        default: break;  // orders and delivery notes: dispatched above
        }
    }

    // The back office's windows show their errors; here they are thrown as the
    // terminal's units throw theirs. A refused acceptance leaves everything typed.
    void lanzarErrorMostrado(size_t desde) {
        // Only messages shown after index desde count, so errors from earlier steps are ignored.
        // The first error message is thrown with its text and details, which the test then checks
        // as it checks the terminal's errors. If none was shown nothing is thrown, and the step
        // counts as not reached.
        for (size_t i = desde; i < ui.shown().size(); ++i) {
            const plataforma::ui::Shown& m = ui.shown()[i];
            if (m.kind == plataforma::ui::Shown::Kind::Message && m.icon == plataforma::ui::Icon::Error)
                throw DatabaseError(plataforma::bd::ErrorKind::Other, m.text, m.details);
        }
    }

    // Article 1 edited with a new supplier line and remote printer, accepted at once.
    void articuloConLineas() {
        // The window is created in its global pointer, as the code it calls expects. The
        // unique_ptr deletes it on every return and when an expectation or the helper throws.
        CrearEnGlobal(frmArticulos);
        const std::unique_ptr<TfrmArticulos> cerrar(frmArticulos);
        TfrmArticulos& v = *frmArticulos;
        v.Abrir();
        v.EditarExecute(nullptr);
        v.tblPrincipal.fieldByName(QStringLiteral("ORDEN"))->setAsInteger(7);
        v.Proveedores->NuevaLinea();
        v.Proveedores->tblLineas.fieldByName(QStringLiteral("id_proveedor"))->setAsInteger(3);
        v.Remotas->NuevaLinea();
        v.Remotas->tblLineas.fieldByName(QStringLiteral("ID_REMOTA"))->setAsInteger(2);
        const size_t vistos = ui.shown().size();
        // A true result means the article was accepted, which is the run after the failure is
        // removed; nothing more is checked then.
        if (v.AceptarExecute(nullptr)) return;
        // Nothing typed is lost: the article and both lines are still there to accept.
        EXPECT_EQ(v.tblPrincipal.state(), plataforma::bd::DatasetState::Edit);
        EXPECT_EQ(v.tblPrincipal.fieldByName(QStringLiteral("ORDEN"))->asInteger(), 7);
        EXPECT_EQ(v.Proveedores->tblLineas.state(), plataforma::bd::DatasetState::Insert);
        EXPECT_EQ(v.Remotas->tblLineas.fieldByName(QStringLiteral("ID_REMOTA"))->asInteger(), 2);
        lanzarErrorMostrado(vistos);
    }

    // Article 1, ordered, no longer keeps its stock: the articles window writes it.
    void articuloSinStock() {
        // Article 1 is booked on order 1, so dropping its stock also writes what its orders await,
        // the PV_STOCK step, before the article.
        CrearEnGlobal(frmArticulos);
        const std::unique_ptr<TfrmArticulos> cerrar(frmArticulos);
        TfrmArticulos& v = *frmArticulos;
        v.Abrir();
        ASSERT_TRUE(v.tblPrincipal.locate(QStringLiteral("ID_ARTICULO"), {1}));
        v.EditarExecute(nullptr);
        v.tblPrincipal.fieldByName(QStringLiteral("TIENE_STOCK"))->setAsBoolean(false);
        const size_t vistos = ui.shown().size();
        // On a refusal the edit must stay open for another try; the window's error is then thrown
        // so the test can check it.
        if (v.AceptarExecute(nullptr)) return;
        EXPECT_EQ(v.tblPrincipal.state(), plataforma::bd::DatasetState::Edit);
        lanzarErrorMostrado(vistos);
    }

    // A second line of the compound article 1.
    void lineaDeCompuesto() {
        CrearEnGlobal(frmCompuestos);
        const std::unique_ptr<TfrmCompuestos> cerrar(frmCompuestos);
        TfrmCompuestos& v = *frmCompuestos;
        v.Abrir();
        v.SetArticulo(1, QStringLiteral("Artículo 1"));
        v.NuevoExecute(nullptr);
        v.edtComponente->writeText(QStringLiteral("3"));
        const size_t vistos = ui.shown().size();
        if (v.AceptarExecute(nullptr)) return;
        // A refused line stays in Insert, so the typed component is not lost.
        EXPECT_EQ(v.tblPrincipal.state(), plataforma::bd::DatasetState::Insert);
        lanzarErrorMostrado(vistos);
    }

    // The ticket the screen holds; preparar makes it ticket 10 with rate 1 before every action.
    TDatosTicket datos;
    // Amount typed at opening, as text split into keys; empty means the dialog is accepted with
    // nothing typed.
    QString importe;
    // True for a float at opening, false for a withdrawal.
    bool dotacion = true;
};

// One pass per row of kPasos, each on a freshly prepared state.
TEST_P(Fallos, CadaPasoDeCadaAccion) {
    for (const Paso& p : kPasos) {
        SCOPED_TRACE(p.nombre);
        preparar(p.accion);
        // Taken after preparar and before the failure is set, so it is the state the failed action
        // must leave unchanged.
        const QString antes = volcado(conexion(), tablasAcciones());
        inyectarFallo(conexion(), QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento),
                      QString::fromLatin1(p.condicion));
        std::optional<DatabaseError> error;
        try {
            hacer(p.accion);
        } catch (const DatabaseError& e) {
            error = e;
        }
        // Removed before any ASSERT, since a failed ASSERT returns from the test and would
        // otherwise leave the failure in place.
        quitarFallo(conexion());
        ASSERT_TRUE(error) << "la acción no llega a ese paso";

        // A connection left inside a transaction would let the next statement join work that was
        // never closed.
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(volcado(conexion(), tablasAcciones()).toStdString(), antes.toStdString())
            << "la acción queda a medias";
        EXPECT_FALSE(error->message().trimmed().isEmpty());
        EXPECT_FALSE(hablaElMotor(error->message())) << "mensaje al usuario: " << error->message().toStdString();
        EXPECT_TRUE(error->details().contains(kTextoInyectado)) << error->details().toStdString();

        // Nothing is left behind: the same action goes through now.
        preparar(p.accion);
        // Prepared again, since some actions leave state in datos or kvo. The second run must
        // succeed and change the dump, which shows the action wrote something this time.
        EXPECT_NO_THROW(hacer(p.accion));
        EXPECT_NE(volcado(conexion(), tablasAcciones()), antes);
    }
}

// Accepting a payment: the row of a card payment added to the ticket's earlier
// one, the new cash row, and the completion step of the main screen (the
// ticket paid and its table freed) in one transaction. A failure at any of
// them leaves nothing written and the screen open with both payments, which
// Aceptar then writes.
TEST_P(Fallos, AceptarUnCobro) {
    const struct {
        const char* nombre;
        const char* tabla;
        const char* evento;
    } pasos[] = {
        {"cobro: la tarjeta suma a su fila", "PV_FACTURAS_COBROS", "UPDATE"},
        {"cobro: la fila del efectivo", "PV_FACTURAS_COBROS", "INSERT"},
        {"cobro: el ticket cobrado", "PV_FACTURAS", "UPDATE"},
        {"cobro: la mesa queda libre", "PV_MESAS", "UPDATE"},
    };
    // Cash (form 1) prints its ticket; card (form 2) neither prints nor opens the drawer.
    const QVariant si = verdad(), no = 0;
    sql(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO, ABRE_CAJON, IMPRIME_TICKET) "
                       "VALUES (1, 'Efectivo', 1, :no, :si)"),
        {{QStringLiteral("si"), si}, {QStringLiteral("no"), no}});
    sql(QStringLiteral("INSERT INTO PV_FORMASPAGO (ID_FORMAPAGO, NOMBRE, TIPO_COBRO, ABRE_CAJON, IMPRIME_TICKET) "
                       "VALUES (2, 'Tarjeta', 2, :no, :no)"),
        {{QStringLiteral("no"), no}});
    // Desk 1's payment screen shows cash on its first button and card on its second.
    sql(QStringLiteral("INSERT INTO PV_CONFIGCOBRO (ID_CAJA, FormaPagoB1, TextoB1, FormaPagoB2, TextoB2) VALUES (1, 1, "
                       "'Efectivo', 2, 'Tarjeta')"));
    // The card dialog's keypad types 5 and charges it.
    ui.onModal<TfrmPagoConTarjeta>([](TfrmPagoConTarjeta& d) {
        d.Teclado->btn[5]->click();
        d.btnCobrarClick();
        return d.result();
    });
    // The cash dialog's keypad types 2 then 0, 20 handed over, and charges it.
    ui.onModal<TfrmPagoEfectivo>([](TfrmPagoEfectivo& d) {
        d.Teclado->btn[2]->click();
        d.Teclado->btn[0]->click();
        d.btnCobrarClick();
        return d.result();
    });
    const QStringList tablas = tablasVenta() + QStringList{QStringLiteral("PV_FACTURAS_COBROS")};

    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        preparar();
        // Ticket 10 starts with one card row of 2 charged and 0 received, so the new card payment
        // updates that row instead of inserting one.
        sql(QStringLiteral("DELETE FROM PV_FACTURAS_COBROS"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_COBROS (ID_FACTURA, ID_FORMAPAGO, IMPORTE_COBRADO, RECIBIDO) "
                           "VALUES (10, 2, 2, 0)"));
        // Taken before any button is pressed, so the first payment, made before the failure, must
        // write nothing by itself; only the acceptance writes.
        const QString antes = volcado(conexion(), tablas);

        // 20 to pay, 2 paid earlier by card: 5 by card, then 20 handed over for the 13 left.
        TfrmFormaPago f;
        f.CargarBotones(1);
        f.PonerImporte(20);
        f.PonerImportePagado(2);
        f.ModoTicket(10, QStringLiteral("7"));
        f.PonerUsuario(1);
        // The completion step runs only when the payment is complete, and sets ticket 10 to the
        // state the outcome gives. It is the last statement that can fail.
        f.PonerCierre([this](const cobros::Desenlace& d) {
            if (d.Completo) Ticket(conexion(), *BD, kvo, datos).CambiarEstado(10, d.Estado);
        });
        f.show();
        // This press is made before the failure is injected and must leave the screen open holding
        // the first payment.
        f.btnBClick(f.btnB[1]);

        inyectarFallo(conexion(), QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento));
        std::optional<DatabaseError> error;
        try {
            // The second payment completes the amount, so this press accepts and writes everything
            // at once. It is where the injected failure is hit.
            f.btnBClick(f.btnB[0]);
        } catch (const DatabaseError& e) {
            error = e;
        }
        quitarFallo(conexion());
        ASSERT_TRUE(error) << "la aceptación no llega a ese paso";

        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(volcado(conexion(), tablas).toStdString(), antes.toStdString()) << "el cobro queda a medias";
        EXPECT_FALSE(hablaElMotor(error->message())) << "mensaje al usuario: " << error->message().toStdString();
        EXPECT_TRUE(error->details().contains(kTextoInyectado)) << error->details().toStdString();
        // After the failure the screen stays open with both payments, so nothing the user entered
        // is lost.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Cobros.size(), 2u);

        // With the failure gone, Aceptar writes what the screen still holds.
        EXPECT_NO_THROW(f.btnAceptarClick());
        EXPECT_EQ(f.result(), 1);
        EXPECT_EQ(escalar(QStringLiteral("SELECT ESTADO FROM PV_FACTURAS WHERE ID_FACTURA = 10")).toString(),
                  QStringLiteral("2"));
        EXPECT_EQ(escalar(QStringLiteral("SELECT ESTADO FROM PV_MESAS WHERE ID_MESA = 3")).toInt(), 0);
        // The card row adds the new 5 to the earlier 2: 2 + 5 = 7.
        EXPECT_EQ(escalar(QStringLiteral("SELECT IMPORTE_COBRADO FROM PV_FACTURAS_COBROS WHERE ID_FACTURA = 10 AND "
                                         "ID_FORMAPAGO = 2"))
                      .toDouble(),
                  7);
        // The cash row records the 20 handed over.
        EXPECT_EQ(escalar(QStringLiteral("SELECT RECIBIDO FROM PV_FACTURAS_COBROS WHERE ID_FACTURA = 10 AND "
                                         "ID_FORMAPAGO = 1"))
                      .toDouble(),
                  20);
    }
}

// The closing takes the stock as the terminal does, and prints nothing.
class ServiciosFallos : public ServiciosCierre {
public:
    // No article is reported under its minimum, so closing asks nothing about orders.
    std::vector<int> ArticulosBajoMinimo(Connection&) override { return {}; }
    // Printing, export and reports are no-ops, so the closing runs with no printer or files.
    void ImprimirCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&) override {}
    void ExportarCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                        const TablaEstadistica&, const TablaEstadistica&) override {}
    void MostrarInformeCierre(const QString&, const QString&, const QString&, const caja::CuentaEstados&) override {}
    QString ImprimirInformeConsulta(const QString&, const QString&, const QString&, const caja::CuentaEstados&,
                                    const CifrasConsulta&) override {
        return {};
    }
};

// Closing a batch: the desk's batch row, the batch's PV_ARQUEO row, the tickets of
// this batch and of earlier ones accounted, and the stock of those tickets, in one
// transaction. A failure at any of them leaves the batch open, nothing accounted
// and the stock as it was; the same closing then goes through and takes the stock
// once: of the tickets it accounts, not of one it leaves pending.
TEST_P(Fallos, CerrarLote) {
    // Both ticket steps fail on UPDATE of PV_FACTURAS; the IDLOTE condition picks tickets of batch
    // 3 or of batch 2.
    const struct {
        const char* nombre;
        const char* tabla;
        const char* evento;
        const char* condicion;
    } pasos[] = {
        {"cierre: el lote de la caja", "PV_LOTE", "UPDATE", ""},
        {"cierre: el arqueo del lote", "PV_ARQUEO", "UPDATE", ""},
        {"cierre: los tickets del lote", "PV_FACTURAS", "UPDATE", "OLD.IDLOTE = 3"},
        {"cierre: los tickets de lotes anteriores", "PV_FACTURAS", "UPDATE", "OLD.IDLOTE = 2"},
        {"cierre: el stock", "PV_STOCK", "UPDATE", ""},
        {"cierre: la fila de stock que faltaba", "PV_STOCK", "INSERT", ""},
    };
    // Every confirmation is accepted.
    ui.onModal<TfrmAceptarCancelar>([](TfrmAceptarCancelar&) { return 1; });
    // The count dialog is answered with image 4 and accepted; the closing's Caja_Fin is then
    // expected to be 20.
    ui.onModal<TfrmRecuento>([](TfrmRecuento& d) {
        d.TocarImagen(4);
        d.btnAceptarClick();
        return d.result();
    });
    // The closing dialog gets the silent services, loads the batch, takes the count and accepts.
    ui.onModal<TfrmCerrarCaja>([](TfrmCerrarCaja& d) {
        d.PonerServicios(std::make_unique<ServiciosFallos>());
        d.CargarLote();
        d.btnRecuentoClick();
        d.btnAceptarClick();
        return d.result();
    });
    const QStringList tablas = tablasVenta() + QStringList{QStringLiteral("PV_STOCK"), QStringLiteral("PV_ARTICULOS")};
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.nombre);
        // Batch 3 open with its opening; 2 of article 1 and 1 of article 2 on a ticket paid in
        // it, 3 of article 1 on one of batch 2 paid during it, 4 on one of batch 3 left pending.
        preparar();
        // Only article 1 keeps a stock row, inserted below, so article 2's row must be made by the
        // closing, which is the INSERT step.
        sql(QStringLiteral("DELETE FROM PV_STOCK"));
        sql(QStringLiteral("UPDATE PV_LOTE SET Activo = :si"), {{QStringLiteral("si"), verdad()}});
        sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Contabilizado, Caja_Inicio) "
                           "VALUES (1, 1, 3, 0, 100)"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS (ID_FACTURA, NUMERO, SERIE, ID_ESTABLECIMIENTO, ID_CAJA, "
                           "ID_USUARIO, ESTADO, IDLOTE, ID_MESA) VALUES (13, '8', 'A', 1, 1, 1, '2', 3, 0), "
                           "(14, '4', 'A', 1, 1, 1, '2', 2, 0), (15, '9', 'A', 1, 1, 1, '1', 3, 0)"));
        sql(QStringLiteral("INSERT INTO PV_FACTURAS_LINEAS (ID_FACTURA, LINEA, CANTIDAD, TIPO_LINEA, TARIFA, "
                           "ID_ARTICULO, PRECIO_NETO, IMPUESTO) VALUES (13, 1, 2, '0', 1, 1, 1.25, 10), "
                           "(14, 1, 3, '0', 1, 1, 1.25, 10), (15, 1, 4, '0', 1, 1, 1.25, 10), "
                           "(13, 2, 1, '0', 1, 2, 2.5, 10)"));
        // Article 2, sold once in batch 3, has no stock row yet.
        sql(QStringLiteral("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si, COMPUESTO = 0, ACUM_VENTAS = 0 WHERE "
                           "ID_ARTICULO IN (1, 2)"),
            {{QStringLiteral("si"), verdad()}});
        sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK) VALUES (1, 1, 10)"));
        // The working state points at batch 3 and warehouse 1, which the closing reads.
        kvo.IdLote = QStringLiteral("3");
        kvo.IdLoteNum = 3;
        kvo.IdAlmacen = QStringLiteral("1");
        const QString antes = volcado(conexion(), tablas);

        inyectarFallo(conexion(), QString::fromLatin1(p.tabla), QString::fromLatin1(p.evento),
                      QString::fromLatin1(p.condicion));
        std::optional<DatabaseError> error;
        try {
            lote->ALCerrarCajaExecute();
        } catch (const DatabaseError& e) {
            error = e;
        }
        quitarFallo(conexion());
        ASSERT_TRUE(error) << "el cierre no llega a ese paso";
        EXPECT_FALSE(conexion().inTransaction());
        EXPECT_EQ(volcado(conexion(), tablas).toStdString(), antes.toStdString()) << "el cierre queda a medias";
        EXPECT_FALSE(hablaElMotor(error->message())) << "mensaje al usuario: " << error->message().toStdString();
        EXPECT_TRUE(error->details().contains(kTextoInyectado)) << error->details().toStdString();
        // A failed closing leaves the working state on batch 3, so the same closing can run again.
        EXPECT_EQ(kvo.IdLote, QStringLiteral("3"));

        // Nothing is left behind: the closing goes through now, once.
        EXPECT_EQ(lote->ALCerrarCajaExecute(), LoteCaja::Cierre::Cerrado);
        // A successful closing clears the working batch.
        EXPECT_EQ(kvo.IdLote, QString());
        // Article 1 drops by tickets 13 and 14 only: 10 − 2 − 3 = 5. Pending ticket 15's 4 are not
        // taken, and the failed attempt took nothing.
        EXPECT_EQ(escalar(QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ARTICULO = 1")).toDouble(), 5);
        // Article 2's new row starts from 0 and takes ticket 13's one unit: −1.
        EXPECT_EQ(escalar(QStringLiteral("SELECT STOCK FROM PV_STOCK WHERE ID_ARTICULO = 2")).toDouble(), -1);
        // Sales add up the same tickets: 2 + 3 = 5 for article 1 and 1 for article 2.
        EXPECT_EQ(escalar(QStringLiteral("SELECT ACUM_VENTAS FROM PV_ARTICULOS WHERE ID_ARTICULO = 1")).toInt(), 5);
        EXPECT_EQ(escalar(QStringLiteral("SELECT ACUM_VENTAS FROM PV_ARTICULOS WHERE ID_ARTICULO = 2")).toInt(), 1);
        // Only tickets 13 and 14 end up accounted; pending ticket 15 and the open tickets are not.
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE CONTABILIZA <> 0")).toInt(), 2);
        EXPECT_EQ(escalar(QStringLiteral("SELECT Caja_Fin FROM PV_ARQUEO WHERE Id_Lote = 3")).toDouble(), 20);
        // The desk's batch row is left inactive and carries batch 4.
        EXPECT_EQ(escalar(QStringLiteral("SELECT Id_Lote FROM PV_LOTE WHERE Id_Caja = 1 AND Activo = 0")).toInt(), 4);
    }
}

// Instantiates the parameterized Fallos tests through the project's macro.
MVLT_EN_AMBOS_MOTORES(Fallos);

}  // namespace
}  // namespace fiabilidad
