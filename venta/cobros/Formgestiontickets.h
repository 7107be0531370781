#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>
#include <QString>
#include <functional>

class BotonTactil;
class QLabel;
class QLineEdit;
class QTableWidget;

// The terminal's browser of stored tickets, one at a time with its lines, totals and state: the search of a
// ticket, its reprint and its cancellation. Opened by the utilities menu: Abrir, then shown modally.
class TfrmGestionTickets : public QDialog {
    Q_OBJECT
public:
    // Prints a ticket's customer ticket: returns a notice (another printer than the desk's, else empty); throws
    // ErrorImpresion when it did not print.
    using Impresion = std::function<QString(int idFactura)>;

    explicit TfrmGestionTickets(QWidget* owner = nullptr);
    ~TfrmGestionTickets() override;

    // What "Imprimir" prints through; unset, nothing is printed.
    void PonerImpresion(Impresion imprimir) { imprimir_ = std::move(imprimir); }

    // Opens the tickets and goes to the last one.
    void Abrir();
    // Shows the ticket `idFactura` (false when it has no row).
    bool IrA(int idFactura);
    // The browsed ticket's id, 0 without one.
    int IdFactura() const;

    void bhSalirClick();
    void btnBuscarClick();
    // Asks, then cancels the browsed ticket (cobros::AnularTicket) and shows it again. A ticket that is not pending
    // needs the user's PV_CIERRE right, read at the press: without it a message says so and nothing changes.
    void bhAnularClick();
    void ALAnularUpdate();
    void btnImprimirClick();
    // The labels of the browsed ticket's totals.
    void CalcularTotales();

    plataforma::bd::Table tblFacturas;

    BotonTactil* bhSalir;
    BotonTactil* btnBuscar;
    BotonTactil* bhAnular;
    BotonTactil* btnImprimir;
    BotonTactil* btnPrimero;
    BotonTactil* btnAnterior;
    BotonTactil* btnSiguiente;
    BotonTactil* btnUltimo;
    QLabel* DBText2;  // NUMERO
    QLabel* DBText1;  // FECHA_CIERRE
    QLabel* lblIdFactura;
    QTableWidget* DBGFacturasLineas;
    QLineEdit* DBEdit7;  // state
    QLineEdit* DBEdit1;  // desk
    QLineEdit* DBEdit2;  // waiter
    QLineEdit* DBEdit3;  // opened
    QLineEdit* DBEdit4;  // closed
    QLineEdit* DBEdit5;  // the table's code (CodigoMesa)
    QLineEdit* DBEdit6;  // table name
    QLabel* lblTotalNeto;
    QLabel* lblTotalIVA;
    QLabel* lblTotal;
    QLabel* lblCobrado;
    QLabel* lblTotalPagar;

private:
    // Shows the current row of tblFacturas.
    void Mostrar();
    void MostrarLineas(int idFactura);
    QString Campo(const char* nombre) const;

    Impresion imprimir_;
};

extern TfrmGestionTickets* frmGestionTickets;
