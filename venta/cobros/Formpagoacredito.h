#pragma once

#include "plataforma/bd/Dataset.h"
#include "venta/cobros/Formclienteticket.h"

#include <QDialog>
#include <QString>

class QLabel;
class BotonTactil;
namespace plataforma::ui {
class TileGrid;
}

// "A Crédito": whom the ticket is sold on credit to, a customer (search, new
// customer) or a room. Without the hotel module the room is typed on the number
// pad and names the customer in it, and a customer's own room charges the ticket
// to that room; with the hotel module the room is chosen from the occupied rooms
// and names the debtor by itself, whatever its invoice customer is. Writes
// nothing: modal result 1 with IdCliente() and IdHabitacion() (0: none).
class TfrmPagoACredito : public TfrmClienteTicket {
    Q_OBJECT
public:
    explicit TfrmPagoACredito(QWidget* owner = nullptr);

    // The room chosen (the hotel room's id, or the room number without the
    // hotel module); 0 when none.
    int IdHabitacion() const;

    void btnCalculadoraClick() override;
    void btnAceptarClick() override;

    QLabel* lblIdHabitacion;  // hidden: the room chosen

protected:
    void PonerHabitacionCliente(const QString& habitacion) override;
    bool Valido(bool encontrado) const override;
    void showEvent(QShowEvent* evento) override;

private:
    bool hotel() const;
};

extern TfrmPagoACredito* frmPagoACredito;

// "Listado de Habitaciones para facturar": the hotel's reservations in state 2
// or 3 with their rooms, as cards ordered by room number. Kept once created;
// CargarHabitaciones reads the list again and starts on the first card. A tap
// marks a card, "Aceptar" (only with a card) takes it.
class TfrmBusquedaHabitacionesFacturarKVO : public QDialog {
    Q_OBJECT
public:
    explicit TfrmBusquedaHabitacionesFacturarKVO(QWidget* owner = nullptr);

    void CargarHabitaciones();
    QString IdHabitacion() const { return Seleccion[1]; }
    QString NumHabitacion() const { return Seleccion[2]; }
    QString IdCliente() const { return Seleccion[4]; }

    void btnAceptarClick();
    void btnCancelarClick();
    void DBCtrlgrdClick(int registro);

    // Reservation, room id, room number, room type, invoice customer and its
    // name, group reservation, reservation type, customer, company, agency.
    QString Seleccion[11];

    plataforma::bd::Query qryBusqueda;
    plataforma::bd::DataSource dsBusqueda;
    plataforma::ui::TileGrid* DBCtrlgrd;
    BotonTactil* btnArriba;
    BotonTactil* btnAbajo;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;

private:
    void PintarTarjeta(QPainter* p, const QRect& dentro, int registro);
};

extern TfrmBusquedaHabitacionesFacturarKVO* frmBusquedaHabitacionesFacturarKVO;
