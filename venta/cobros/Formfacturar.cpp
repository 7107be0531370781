/*
 * Invoice screen built on the shared customer-ticket form. Its accept button first checks the
 * customer, then runs the payment dialog set up from the stored desk, amounts and ticket. It
 * closes with 1 only when that dialog reports the whole amount paid.
 */
#include "venta/cobros/Formfacturar.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Modales.h"
#include "venta/cobros/ClienteTicket.h"
#include "venta/cobros/Formformapago.h"
#include "venta/nucleo/DatosVenta.h"

#include <QLabel>

TfrmFacturar* frmFacturar = nullptr;

TfrmFacturar::TfrmFacturar(QWidget* owner) : TfrmClienteTicket(owner, QStringLiteral("FACTURAR"), QStringLiteral("Cobrar")) {
    setObjectName(QStringLiteral("frmFacturar"));
    btnAceptar->setMinimumSize(150, 70);
    MostrarHabitaciones();
}

void TfrmFacturar::Configurar(const QString& idCaja, const QString& idEstablecimiento, const QString& idLote) {
    IdCaja = idCaja;
    IdEstablecimiento = idEstablecimiento;
    IdLote = idLote;
}

void TfrmFacturar::PonerImportePagado(double importe) { ImportePagado = caja::redondearCentimos(importe); }

bool TfrmFacturar::Cobrar() {
    return conFormulario(frmFormaPago, this, [this](TfrmFormaPago& forma) {
        forma.CargarBotones(cobros::NumeroTecleado(IdCaja).value_or(0));
        forma.PonerImporte(caja::aEuros(Importe));
        forma.PonerImportePagado(caja::aEuros(ImportePagado));
        forma.ModoTicket(cobros::NumeroTecleado(IdTicketTexto).value_or(0), lblFactura->text());
        // Must come after ModoTicket, which turns the special outcomes back on.
        forma.DesactivarEspeciales(true);
        if (PrepararPago) PrepararPago(forma);
        const bool aceptado = plataforma::ui::execModal(forma) == 1;
        // A cancel, or any state other than paid (credit included), returns false and leaves
        // ImportePagado untouched.
        if (!aceptado || forma.EstadoCobro() != EstadoTicket::Cobrado) return false;
        ImportePagado = forma.Pagado;
        // Example: 3000 cents due, 500 paid before, 1000 taken now: ImportePagado becomes 1500 and
        // false keeps this screen open.
        return forma.CobroCompleto();
    });
}

void TfrmFacturar::btnAceptarClick() {
    if (!ClienteValido || !Cobrar()) return;
    Resultado = 1;
    done(1);
}
