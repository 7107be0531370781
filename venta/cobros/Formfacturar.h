#pragma once

#include "venta/cobros/Formclienteticket.h"

#include <functional>

class TfrmFormaPago;

// "FACTURAR": the ticket on the main screen made out to a customer (chosen by
// the search, registered new, or found by the room) and paid through the payment
// dialog, whose special outcomes stay disabled: an invoice can only be paid.
//
// How the opener uses it (create into frmFacturar, set up, execModal, read,
// delete, null frmFacturar):
//
//   set up   Configurar(desk, establishment, batch)
//            PonerImporte(total), PonerImportePagado(collected before)
//            PonerTicket(ID_FACTURA, NUMERO)
//            PrepararPago                  the opener's own set-up of the payment
//                                          dialog (user, display, and the completion
//                                          step that closes the ticket with IdCliente())
//   read     modal result 1                paid in full; IdCliente() the customer
//            ImportePagado                 what is paid now, also after 2
//
// The payments of a payment dialog that falls short stay written; the next
// attempt starts from what is paid.
class TfrmFacturar : public TfrmClienteTicket {
    Q_OBJECT
public:
    explicit TfrmFacturar(QWidget* owner = nullptr);

    void Configurar(const QString& idCaja, const QString& idEstablecimiento, const QString& idLote);
    void PonerImportePagado(double importe);

    // Runs the payment dialog for what is due; true when it paid the whole amount.
    bool Cobrar();
    void btnAceptarClick() override;

    std::function<void(TfrmFormaPago&)> PrepararPago;

    caja::Centimos ImportePagado = 0;
    QString IdCaja;
    QString IdEstablecimiento;
    QString IdLote;
};

extern TfrmFacturar* frmFacturar;
