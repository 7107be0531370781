#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "venta/caja/Aperturalote.h"

class QLabel;
class QLineEdit;
class BotonTactil;
namespace cobros {
struct FichaCliente;
}

// What the invoicing dialog and the sale-on-credit dialog share: the ticket's
// amount, number and date at the top, the customer the ticket goes to with its
// tax number and address, the room, and the ways to choose the customer (the
// touch customer search, a new customer, the room typed on the number pad).
// Accepting is each dialog's own; its button is enabled while ClienteValido.
// Whatever closes the window but acceptance gives modal result 2.
class TfrmClienteTicket : public QDialog {
    Q_OBJECT
public:
    TfrmClienteTicket(QWidget* owner, const QString& titulo, const QString& textoAceptar);

    // The amount, shown "%6.2f €".
    void PonerImporte(double importe);
    // The ticket's id (IdTicketTexto) and its number; the date of today.
    void PonerTicket(int idTicket, const QString& numero);
    // The customer shown in edtCliente as a whole number, 0 when it is none.
    int IdCliente() const;

    // Shows the customer with that id (a whole number above 0): true when there
    // is one. An empty text changes nothing; a text that names nobody empties the
    // shown data (the room too, as the dialog keeps it: see PonerHabitacionCliente).
    bool MostrarCliente(const QString& idCliente);
    // Shows the customer in that room (above 0; the lowest id when several are):
    // true when there is one. An empty text changes nothing; a room that names
    // nobody empties the customer and its data, and the room edit keeps its text.
    bool BuscarPorHabitacion(const QString& habitacion);

    // ---- Handlers ----
    // The customer search: a customer chosen is shown; a cancelled search leaves
    // the customer shown before as it was.
    void LMDDockSpeedButton1Click();
    // A new customer: shown when one was registered.
    void btnNuevoClienteClick();
    virtual void btnCalculadoraClick();
    virtual void btnAceptarClick() = 0;
    void btnCancelarClick();
    void done(int resultado) override;

    // Today's date (tests set their own).
    std::function<QDate()> Hoy = [] { return QDate::currentDate(); };

    QString IdTicketTexto;
    caja::Centimos Importe = 0;
    int Resultado = 2;
    bool ClienteValido = false;

    QLabel* lblImporte;
    QLabel* lblFactura;
    QLabel* lblFecha;
    QLabel* lblHabitaciones;  // "Habitación Nº:"
    QLineEdit* edtNumHabitacion;
    BotonTactil* btnCalculadora;
    QLineEdit* edtCliente;
    QLabel* lblNomCliente;
    QLabel* lblNif;
    QLabel* lblDireccion;
    QLabel* lblCodPos;
    QLabel* lblPoblacion;
    QLabel* lblProvincia;
    QLabel* lblPais;
    BotonTactil* LMDDockSpeedButton1;  // customer search
    BotonTactil* btnNuevoCliente;
    BotonTactil* btnCancelar;
    BotonTactil* btnAceptar;

protected:
    // The room controls are shown only in an establishment with rooms or the
    // hotel module.
    void MostrarHabitaciones();
    // Where a shown customer's room goes ("" when none was found): the room edit.
    virtual void PonerHabitacionCliente(const QString& habitacion);
    // Whether accepting is possible once a look-up gave `encontrado`.
    virtual bool Valido(bool encontrado) const { return encontrado; }
    // Sets ClienteValido from a look-up and enables the accept button.
    void Elegido(bool encontrado);
    // The room typed on the number pad; nothing when it was not accepted.
    std::optional<QString> HabitacionTecleada();

private:
    void Mostrar(const cobros::FichaCliente* ficha);
};
