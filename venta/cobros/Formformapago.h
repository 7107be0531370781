#pragma once

#include "plataforma/bd/Dataset.h"
#include "venta/cobros/Cobros.h"
#include "venta/cobros/ReglasPago.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;
class BotonTactil;

// The payment screen "Forma de Pago": the amount to pay and the amount still
// pending, the payment buttons of the cash desk (PV_CONFIGCOBRO, with their
// pictures), the special outcomes and the list of the payments taken. Each
// payment button opens the cash, card or voucher dialog of its method's kind;
// the payments taken stay on screen until Aceptar, or until one of them
// leaves nothing pending (the screen then accepts by itself). Works on the data
// module's connection (ModDatos).
//
// How the opener uses it (create into frmFormaPago, set up, execModal, read,
// delete, null frmFormaPago):
//
//   set up   CargarBotones(desk)              the desk's payment buttons; its drawer opens
//            PonerImporte(total)              the amount to pay
//            PonerImportePagado(cobrado)      what earlier payments of the document paid
//            ModoTicket(ID_FACTURA, NUMERO)   rows to PV_FACTURAS_COBROS (or ModoCredito)
//            PonerUsuario(user id)            whose own drawer, if any, opens
//            PonerVisor(display call)         the two lines for the customer; none: nothing
//            PonerCierre(completion step)     runs inside the acceptance's transaction
//
//   read     modal result                     1 when something was decided, else 2
//            EstadoCobro()                    "" nothing decided (nothing written), else "2" paid
//                                             (fully or in part), "3" invitation, "4" unpaid,
//                                             "5" staff consumption; "6" credit to a customer and
//                                             "7" room charge (the credit button; IdCliente(),
//                                             IdHabitacion())
//            ImportePagado(), CobroCompleto() the amount paid, and whether it reaches the total
//            DebeImprimir()                   the customer ticket is to be printed
//            PagoEnEfectivo, EfectivoCobrado, EfectivoRecibido, Cambio()
//                                             cash was taken: the change screen's figures
//            AbreCajon()                      a payment's method kicks the drawer; the screen
//                                             already kicked it as the payment was taken
//
// Acceptance is one transaction: every payment's row, then the completion step
// (for a ticket, its state change for the outcome). With no completion step
// the rows commit alone. When any of it fails nothing is written, the error
// goes on to the program's error box and the screen stays open with the
// payments listed. The special outcomes run the completion step alone. Every
// other way of closing the screen (Cancelar, Esc) drops the payments: outcome
// "" and nothing written.
class TfrmFormaPago : public QDialog {
    Q_OBJECT
public:
    // The opener's step inside the acceptance, given what was decided. It works on
    // the same connection; its error undoes the acceptance.
    using Cierre = std::function<void(const cobros::Desenlace&)>;

    explicit TfrmFormaPago(QWidget* owner = nullptr);
    ~TfrmFormaPago() override;

    // ---- Set-up ----
    void CargarBotones(int idCaja);
    void PonerImporte(double importe);
    void PonerImportePagado(double importe);
    void ModoTicket(int idFactura, const QString& numero);
    // The payments of a credit collection: PV_CREDITOS_COBROS by ID_COBRO; the
    // special outcomes are disabled.
    bool ModoCredito(int idCobro, const QString& numero);
    void DesactivarEspeciales(bool desactivar);
    void PonerUsuario(int idUsuario) { IdUsuario = idUsuario; }
    void PonerVisor(cobros::Visor visor) { Visor = std::move(visor); }
    void PonerCierre(Cierre cierre) { CierreCobro = std::move(cierre); }
    // The opener writes the payments itself (a credit collection): the acceptance
    // writes nothing and hands them over in Cobros, and it is refused, with the
    // screen left open, until they reach the amount to pay. Cancelar still drops them.
    void EntregarCobros() { SoloEntregar = true; }

    // ---- Results ----
    QString EstadoCobro() const { return CodigoEstado; }
    double ImportePagado() const { return caja::aEuros(Pagado); }
    bool CobroCompleto() const { return Pagado >= ImporteAPagar; }
    int IdCliente() const { return ClienteCredito; }
    int IdHabitacion() const { return HabitacionCredito; }
    bool DebeImprimir() const { return Imprimir; }
    double Cambio() const { return caja::aEuros(Efectivo.Recibido - Efectivo.Cobrado); }
    bool AbreCajon() const { return CajonAbierto; }
    // The amount still pending, in cents: to pay minus paid.
    cobros::Centimos Pendiente() const { return ImporteAPagar - Pagado; }

    // Adds one payment to the document's row of that method, or writes the row
    // (the quick payment calls it without showing the screen). The key is the
    // document's id as text; one that is not a whole number is refused with
    // plataforma::bd::DatabaseError before anything is written.
    void RegistrarCobro(int idFormaPago, const QString& clave, double cobrado, double recibido);

    // ---- Handlers ----
    // A payment button: the dialog of its method's kind takes a payment.
    void btnBClick(QPushButton* boton);
    // "Crédito": whom what is pending is charged to (TfrmPagoACredito); the
    // choice completes the amount and accepts, the payments taken before with it.
    void btnCreditoClick();
    void btnImpagadosClick();
    void btnInvitacionClick();
    void btnAutoconsumoClick();
    void btnAceptarClick();
    void btnCancelarClick();

    // Only a completed acceptance or special outcome gives 1; every other close
    // is Cancelar.
    void done(int resultado) override;

    cobros::Centimos ImporteAPagar = 0;
    cobros::Centimos Pagado = 0;
    int IdDocumento = 0;
    QString NumeroDocumento;
    std::vector<cobros::Cobro> Cobros;
    bool Imprimir = false;
    QString CodigoEstado;
    int IdCaja = 0;
    int IdUsuario = 0;
    int ClienteCredito = 0;
    int HabitacionCredito = 0;
    cobros::Documento Documento = cobros::Documento::Ticket;
    double EfectivoCobrado = 0;
    double EfectivoRecibido = 0;
    bool PagoEnEfectivo = false;
    bool CajonAbierto = false;
    cobros::Visor Visor;
    Cierre CierreCobro;

    QLabel* lblTitulo;
    QLabel* Label2;
    QLabel* lblCantidadAPagar;
    QLabel* Label4;
    QLabel* Label3;
    QLabel* lblCantidadPorPagar;
    QLabel* Label5;
    QLabel* Label1;
    BotonTactil* btnB[8];  // btnB1 to btnB8
    BotonTactil* btnImpagados;
    BotonTactil* btnCredito;
    BotonTactil* btnInvitacion;
    BotonTactil* btnAutoconsumo;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;
    QLabel* lblCobros;
    QTableWidget* lstCobros;  // the payments taken

    plataforma::bd::Query qryConfig;
    plataforma::bd::Query qryFormaPago;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // Redraws the amounts and the list, and enables what can be pressed.
    void Redibujar();
    // Takes one payment in the dialog of the kind; false when it was cancelled.
    bool PagoEfectivo();
    bool PagoTarjeta();
    bool PagoVale();
    void AnadirCobro(int tipo, cobros::Centimos cobrado, cobros::Centimos recibido);
    // Writes the payments and runs the completion step, then closes with 1.
    void Aceptar();
    // A special outcome: the completion step alone, then closes with 1.
    void Especial(const QString& codigo);
    cobros::Desenlace DesenlaceActual() const;

    cobros::Efectivo Efectivo;  // of the last acceptance
    QString NombreForma;        // of the payment being taken
    bool Aceptado = false;
    bool EspecialesActivos = true;
    bool SoloEntregar = false;
    cobros::Centimos PagadoAntes = 0;
};

extern TfrmFormaPago* frmFormaPago;
