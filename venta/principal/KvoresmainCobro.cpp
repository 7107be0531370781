// The main screen's charging and print dispatch: "Cobrar", the quick payment,
// the bill, the drawer button and the printouts of a settled ticket.

#include "venta/principal/Kvoresmain.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "venta/cobros/Formdevolucion.h"
#include "venta/cobros/Formfacturar.h"
#include "venta/cobros/Formformapago.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Formticketremototexto.h"
#include "venta/impresion/Impresionticket.h"
#include "venta/nucleo/Modales.h"
#include "venta/nucleo/Totales.h"

#include <QLabel>
#include <QTimer>
#include <type_traits>

namespace {

using plataforma::texto::format;

// Builds the customer display's second line: the leading spaces and a %6.2f field right-align the
// amount with two decimals before the euro sign, so a total of 7.5 shows as "  7.50€" after the
// spaces.
QString lineaTotal(double total) { return format(QStringLiteral("            %6.2f€"), {total}); }

}  // namespace

// PrepararFormaPago is shared by the normal charge and the quick charge, so both dialogs start
// with the same state. It loads the till's payment buttons, the ticket total, the amount already
// paid, the ticket's number and id and the user. It also routes the dialog's two display lines to
// this screen's customer display.
void TfrmKVOMain::PrepararFormaPago(TfrmFormaPago& forma) {
    forma.CargarBotones(DatosKVO.IdCajaNum);
    forma.PonerImporte(TotalTicket());
    forma.PonerImportePagado(DatosTicket.Cobrado);
    forma.ModoTicket(DatosTicket.IdFacturaNum, DatosTicket.Numero);
    forma.PonerUsuario(DatosKVO.IdUsuarioNum);
    forma.PonerVisor([this](const QString& linea1, const QString& linea2) { MostrarVisor(linea1, linea2); });
}

// Nothing happens without an open ticket (id 0) or when Centimos gives zero or less for what is
// pending. An already paid ticket never opens the payment dialog.
void TfrmKVOMain::ALCobrarExecute() {
    // The id is taken once and used by the closure and by the printing after LimpiarTicket, so
    // both always refer to the ticket that was charged.
    const int id = DatosTicket.IdFacturaNum;
    if (id == 0 || Centimos(ImportePendiente()) <= 0) return;
    // The total line is kept so the display can be put back when the dialog is cancelled.
    const QString total = lineaTotal(TotalTicket());
    MostrarVisor(QStringLiteral("TOTAL TICKET"), total);
    conFormulario(frmFormaPago, this, [&](TfrmFormaPago& forma) {
        PrepararFormaPago(forma);
        // Inside the acceptance's transaction: the ticket's state for the outcome.
        forma.PonerCierre([this, id](const cobros::Desenlace& d) {
            // An empty state from EstadoTrasCobro means a part payment, so CambiarEstado is
            // skipped and the ticket keeps its state.
            const QString estado = EstadoTrasCobro(d.Estado, d.Completo);
            if (!estado.isEmpty()) MotorTicket.CambiarEstado(id, estado, d.IdCliente, d.IdHabitacion, 0);
        });
        // Any result other than 1 counts as a cancel. The display returns to the total, nothing is
        // cleared and nothing is printed.
        if (plataforma::ui::execModal(forma) != 1) {
            MostrarVisor(QStringLiteral("TOTAL TICKET"), total);
            return;
        }
        // The same state is worked out again after the dialog closes. It decides whether the
        // ticket leaves the screen and how many copies are printed.
        const QString estado = EstadoTrasCobro(forma.EstadoCobro(), forma.CobroCompleto());
        // Only a Cobrado outcome copies the paid amount back into the ticket data before the
        // totals are recalculated.
        if (forma.EstadoCobro() == EstadoTicket::Cobrado) {
            DatosTicket.Cobrado = forma.ImportePagado();
            CalcularTotales();  // lblCobrado, and what is left to pay
        }
        // A changed state takes the ticket off the screen: the pending strip is reread first, then
        // the ticket is cleared. A part payment leaves the ticket open for the next charge.
        if (!estado.isEmpty()) {
            ReabrirPendientes();
            LimpiarTicket();
        }
        // The end-of-sale timer starts after every accepted dialog, whether or not the ticket was
        // cleared.
        TimerFinVenta->start();
        // Credit and room-charge tickets ask for a second copy; every other outcome prints one
        // copy.
        const bool aCredito = estado == EstadoTicket::Credito || estado == EstadoTicket::CargoHabitacion;
        // A part payment leaves the state as it was: the ticket is charged again later.
        const QStringList fallos = ImprimirVenta(id, forma.DebeImprimir(),
                                                 aCredito ? ModoCopias::PreguntarSegunda : ModoCopias::Una,
                                                 estado.isEmpty());
        // The dialog kicked the drawer itself when a payment's method opens it.
        if (forma.PagoEnEfectivo) VerCambio(forma.EfectivoCobrado, forma.EfectivoRecibido, forma.Cambio());
        // Print failures are reported last, after the change dialog, so the cashier sees the
        // change first.
        MostrarFallosImpresion(fallos);
    });
}

// Besides an open ticket with something pending, invoicing needs a lote. An empty IdLote makes the
// button do nothing.
void TfrmKVOMain::ALFacturarExecute() {
    const int id = DatosTicket.IdFacturaNum;
    if (id == 0 || Centimos(ImportePendiente()) <= 0 || DatosKVO.IdLote.isEmpty()) return;
    // facturado holds the lambda's result, which is true only when the invoice dialog closes with
    // 1.
    const bool facturado = conFormulario(frmFacturar, this, [&](TfrmFacturar& factura) {
        factura.Configurar(DatosKVO.IdCaja, DatosKVO.IdEstablecimiento, DatosKVO.IdLote);
        factura.PonerImporte(TotalTicket());
        factura.PonerImportePagado(DatosTicket.Cobrado);
        factura.PonerTicket(id, DatosTicket.Numero);
        // PrepararPago is handed to the invoice form for its own payment dialog. Unlike
        // PrepararFormaPago, it sets only the user, the display and the closure.
        factura.PrepararPago = [this, id, &factura](TfrmFormaPago& forma) {
            forma.PonerUsuario(DatosKVO.IdUsuarioNum);
            forma.PonerVisor([this](const QString& linea1, const QString& linea2) { MostrarVisor(linea1, linea2); });
            // Inside the acceptance's transaction: paid in full, the ticket is paid and made out to the customer.
            forma.PonerCierre([this, id, &factura](const cobros::Desenlace& d) {
                // The customer is read from the invoice form when the closure runs, so it is the
                // one chosen there. A part payment changes no state.
                if (d.Estado == EstadoTicket::Cobrado && d.Completo)
                    MotorTicket.CambiarEstado(id, EstadoTicket::Cobrado, 0, 0, factura.IdCliente());
            });
        };
        return plataforma::ui::execModal(factura) == 1;
    });
    if (!facturado) {
        // Payments of an attempt that fell short are written: the screen shows them.
        DatosTicket.Cobrado = MotorTicket.Cobrado(id);
        // Recalculates the totals so the screen shows the payments read back for this ticket.
        CalcularTotales();
        return;
    }
    // As in Cobrar, the pending strip is reread and the ticket cleared before anything is printed.
    ReabrirPendientes();
    LimpiarTicket();
    QStringList fallos;
    // The invoice printout's messages are joined with a blank line into the single string that
    // IntentarImpresion takes.
    IntentarImpresion(fallos, [&] { return ImprimirFacturaTicket(id, ModoCopias::PreguntarSiImprimir).join(QStringLiteral("\n\n")); });
    MostrarFallosImpresion(fallos);
}

void TfrmKVOMain::ALCobroRapidoExecute() {
    const int id = DatosTicket.IdFacturaNum;
    // The pending amount is read before the dialog and is both the amount charged and the amount
    // stored, so the charge exactly completes the total.
    const double pendiente = ImportePendiente();
    // Quick payment also needs HayCobroRapido; without it the button does nothing.
    if (id == 0 || !HayCobroRapido || Centimos(pendiente) <= 0) return;
    // The payment and the ticket paid go together or not at all. What is pending
    // completes the total, so the ticket is always paid.
    conFormulario(frmFormaPago, this, [&](TfrmFormaPago& forma) {
        PrepararFormaPago(forma);
        // retryOnDeadlock may run the block again, so the transaction is opened inside it and each
        // attempt gets its own.
        plataforma::bd::retryOnDeadlock(ModDatos->ADOConexion, [&] {
            plataforma::bd::Transaction t(ModDatos->ADOConexion);
            forma.RegistrarCobro(FormaPagoRapido, DatosTicket.IdFactura, pendiente, pendiente);
            // Marking the ticket paid in the same transaction as the payment keeps the two from
            // being committed apart.
            MotorTicket.PonerCobrado();
            t.commit();
        });
    });
    // The ticket is paid in full, so the paid amount is the total and is set without reading
    // anything back.
    DatosTicket.Cobrado = TotalTicket();
    const double cobrado = DatosTicket.Cobrado;
    // Only the paid label is refreshed here, not every total through CalcularTotales.
    lblCobrado->setText(TextoImporte(cobrado));
    ReabrirPendientes();
    // FinalizarCobroRapido runs before LimpiarTicket because it prints DatosTicket.IdFacturaNum.
    const QStringList fallos = FinalizarCobroRapido(FormaPagoRapido);
    LimpiarTicket();
    // The change shown is always 0.00, because a quick payment takes exactly what was pending.
    MostrarVisor(format(QStringLiteral("Cobrado   : %6.2f €"), {cobrado}),
                 format(QStringLiteral("Devolución: %6.2f €"), {0.0}));
    MostrarFallosImpresion(fallos);
}

// Looks up the payment method's flags. An unknown method returns an empty list: no drawer, no
// printout, no failures.
QStringList TfrmKVOMain::FinalizarCobroRapido(int idFormaPago) {
    // The query is closed before its SQL and parameters are replaced, and the parameters are
    // cleared so none is left from an earlier lookup.
    qryFormaPago.close();
    qryFormaPago.setSQL(QStringLiteral("SELECT * FROM PV_FORMASPAGO WHERE ID_FORMAPAGO = :forma"));
    qryFormaPago.clearParams();
    qryFormaPago.setParam(QStringLiteral("forma"), idFormaPago);
    qryFormaPago.open();
    if (qryFormaPago.isEmpty()) return {};
    const bool abreCajon = qryFormaPago.fieldByName(QStringLiteral("Abre_Cajon"))->asBoolean();
    const bool imprime = qryFormaPago.fieldByName(QStringLiteral("Imprime_Ticket"))->asBoolean();
    // Both flags are read before the query is closed, because the drawer and the printing need
    // them afterwards.
    qryFormaPago.close();
    // The drawer opens before printing. The printout is a single copy with otroCobro false.
    if (abreCajon) ModDatos->AbrirCajon(DatosKVO.IdCajaNum, DatosKVO.IdUsuarioNum);
    return ImprimirVenta(DatosTicket.IdFacturaNum, imprime, ModoCopias::Una, false);
}

// Prints the bill of the open ticket (cuenta true) without touching its state or its payments. It
// does nothing without a ticket.
void TfrmKVOMain::ALCuentaExecute() {
    if (DatosTicket.IdFacturaNum == 0) return;
    QStringList fallos;
    IntentarImpresion(fallos, [this] { return ImprimirTicket(DatosTicket.IdFacturaNum, true, true, ModoCopias::Una); });
    // The display shows the ticket id and its total while the bill prints.
    MostrarVisor(format(QStringLiteral("TICKET : %d "), {DatosTicket.IdFacturaNum}),
                 format(QStringLiteral("Total  : %6.2f €"), {DatosTicket.Total}));
    MostrarFallosImpresion(fallos);
}

// Opens the drawer for this till and user, with or without a ticket on screen.
void TfrmKVOMain::LMDButton10Click() { ModDatos->AbrirCajon(DatosKVO.IdCajaNum, DatosKVO.IdUsuarioNum); }

// The customer ticket and the remote printouts go through separate IntentarImpresion calls on the
// same list, so the remote printing is still attempted after the first call. The caller gets every
// failure together.
QStringList TfrmKVOMain::ImprimirVenta(int idFactura, bool imprimir, int copias, bool otroCobro) {
    QStringList fallos;
    IntentarImpresion(fallos, [&] { return ImprimirTicket(idFactura, imprimir, false, copias); });
    IntentarImpresion(fallos, [&] { ImprimirTicketRemoto(idFactura, otroCobro); });
    return fallos;
}

QString TfrmKVOMain::ImprimirTicket(int idFactura, bool imprimir, bool cuenta, int copias) {
    // Returns an empty string when printing is off. SegundaCopia is passed as a callback, so the
    // question is only asked where the printout asks it.
    if (!imprimir) return {};
    return ImprimirTicketCliente(idFactura, cuenta, copias, [this] { return SegundaCopia(); });
}

void TfrmKVOMain::ImprimirTicketRemoto(int idFactura, bool otroCobro) {
    // Remote printing happens only when CajaImprimeTickets says so. The form is built on demand by
    // the factory passed to conFormularioCreado.
    if (!CajaImprimeTickets()) return;
    conFormularioCreado(
        frmTicketRemotoTexto, [] { return new TfrmTicketRemotoTexto(*ModDatos); },
        [&](TfrmTicketRemotoTexto& remotas) {
            // The establishment id is kept as text and converted with toInt, which gives 0 for
            // text that is not a number.
            remotas.ImprimirRemotas(DatosKVO.IdEstablecimiento.toInt(), DatosKVO.IdCajaNum, idFactura, otroCobro);
        });
}

bool TfrmKVOMain::SegundaCopia() {
    // Returns true only when the operator accepts the question (result 1).
    return conFormulario(frmAceptarCancelar, this, [](TfrmAceptarCancelar& caja) {
        caja.PonerTextos(QString(), QStringLiteral("¿Desea imprimir una 2º copia?"), QString(), 2);
        return plataforma::ui::execModal(caja) == 1;
    });
}

void TfrmKVOMain::VerCambio(double cobrado, double entregado, double cambio) {
    // Shows the charged, received and change amounts modally; the dialog's result is ignored.
    conFormulario(frmDevolucion, this, [&](TfrmDevolucion& devolucion) {
        devolucion.MostrarImportes(cobrado, entregado, cambio);
        plataforma::ui::execModal(devolucion);
    });
}

void TfrmKVOMain::MostrarFallosImpresion(const QStringList& fallos) {
    // An empty list shows nothing. Otherwise every failure appears in one warning box, separated
    // by blank lines.
    if (fallos.isEmpty()) return;
    plataforma::ui::showMessage(fallos.join(QStringLiteral("\n\n")), QStringLiteral("Impresión"),
                                plataforma::ui::Icon::Warning);
}
