#pragma once

#include "venta/cobros/CobroCreditos.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class BotonTactil;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;
class QTimer;
class QWidget;

// "Cobro de Creditos": the collection of what a customer owes for tickets sold on
// credit or charged to a room. The cashier picks the customer in the touch
// search, sees the open credit tickets with their amounts and the total, may
// leave some out for now, and takes the payment in the payment dialog. Nothing
// is written until the payment covers the total; then one transaction either
// merges the tickets into one new paid invoice of the desk (chkUnir checked) or
// records one collection row in PV_CREDITOS with the tickets paid. Works on the
// data module's connection (ModDatos).
//
// The opener: create into frmCobroCreditos, Configurar(desk, establishment, open
// batch, user), execModal; on 1 print IdFacturaNueva (chkUnir checked) or the
// receipt of IdCobro and Facturas; delete and null frmCobroCreditos.
class TfrmCobroCreditos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCobroCreditos(QWidget* owner = nullptr);
    ~TfrmCobroCreditos() override;

    void Configurar(const QString& idCaja, const QString& idEstablecimiento, const QString& idLote,
                    const QString& idUsuario);

    // ---- Results (after modal result 1) ----
    QString Facturas() const { return Aceptado ? TextoFacturas : QString(); }
    int IdFacturaNueva() const { return Aceptado ? IdFacturaNuevaNum : 0; }
    QString IdCobro() const { return Aceptado ? IdCobroTexto : QString(); }

    // ---- Handlers ----
    // The customer search; a cancelled search leaves the customer loaded as it was.
    void LMDDockSpeedButton1Click();
    void btnBorrarLineaClick();
    void btnRecuperarClick();
    void btnAceptarClick();

    // The customer's CIF and RazonSocial in the labels; a customer without a row leaves them.
    void MostrarCliente(int idCliente);
    // Lists every open credit ticket of the customer.
    void CargarCreditos(int idCliente);
    // Lists the open credit tickets of the customer still in ListaFacturas.
    void RecargarCreditos(int idCliente);
    // Leaves the ticket out of this collection; it goes to the list of those not collected now.
    void QuitarFactura(int idFactura);
    void ActualizarBotones();
    // Takes the payment and, when it is complete, writes the collection and closes with 1.
    void CobrarCreditos();

    // The clock of the collection's moment (tests set their own).
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };

    cobros::Centimos ImporteTotal = 0;
    std::vector<int> ListaFacturas;                // the tickets to collect
    std::vector<cobros::TicketCredito> Listadas;   // what the grid shows, in its order
    QString IdCaja;
    QString IdEstablecimiento;
    QString IdLote;
    QString IdUsuario;
    QString TextoFacturas;
    QString IdCobroTexto;
    bool Aceptado = false;
    int IdFacturaNuevaNum = 0;
    int ClienteCargado = 0;  // whose tickets are listed; 0 none

    QLabel* lblTitulo;
    QLineEdit* edtCliente;
    BotonTactil* LMDDockSpeedButton1;
    QLabel* lblNif;
    QLabel* lblNomCliente;
    QLabel* lblAviso;
    QWidget* pnlDatos;
    QTableWidget* grdTabla;
    QLabel* LMDLabel2;
    QLineEdit* edtImporteTotal;
    BotonTactil* btnBorrarLinea;
    QLabel* Label2;
    QListWidget* lstListaBorradas;
    BotonTactil* btnRecuperar;
    QCheckBox* chkUnir;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;

private:
    void Mostrar(std::vector<cobros::TicketCredito> tickets);
    // The payments of the whole total, handed back unwritten; false when the payment dialog was cancelled.
    bool Cobrar(bool unir, std::vector<cobros::Cobro>& cobros);
    void Parpadear();

    QTimer* parpadeo_;
    bool encendido_ = false;
};

extern TfrmCobroCreditos* frmCobroCreditos;
