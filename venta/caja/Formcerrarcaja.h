#pragma once

#include "plataforma/bd/Dataset.h"
#include "venta/caja/Calculocierre.h"
#include "venta/caja/Reglasrecuento.h"

#include <QDialog>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;
class BotonTactil;
namespace plataforma::ui {
class DBImage;
}

// What the closing asks of other units: the stock consumption inside its
// transaction, and, after it, the low-stock list, the printouts and the closing
// file. The printouts throw ErrorImpresion when they do not go out.
// ServiciosCierre itself calls the terminal's units; a test may give the screen
// its own.
class ServiciosCierre {
public:
    virtual ~ServiciosCierre() = default;
    virtual void DescontarStock(plataforma::bd::Connection& c, const CZULSQL& dialecto, const caja::LoteStock& lote);
    virtual std::vector<int> ArticulosBajoMinimo(plataforma::bd::Connection& c);
    virtual void ImprimirAlertaStock(const std::vector<int>& articulos, const QString& idCaja);
    virtual void ExportarAlertaStock(const std::vector<int>& articulos, const QString& idCaja);
    // A desk that prints through the report engine shows the alert in a preview.
    virtual void MostrarAlertaStock(const std::vector<int>& articulos, const QString& idCaja);
    // The ticket summary is built from `cuentas`, one state a line.
    virtual void ImprimirCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                const caja::CuentaEstados& cuentas, const TablaEstadistica& usuarios);
    virtual void ExportarCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                const caja::CuentaEstados& cuentas, const TablaEstadistica& usuarios,
                                const TablaEstadistica& series);
    virtual void ImprimirConsulta(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                  const caja::CuentaEstados& cuentas, const CifrasConsulta& cifras,
                                  const TablaEstadistica& usuarios);
    // A desk that prints through the report engine: the closing report in a preview,
    // and the consult report printed directly (returns the notice of a printer other
    // than the desk's).
    virtual void MostrarInformeCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                      const caja::CuentaEstados& cuentas);
    virtual QString ImprimirInformeConsulta(const QString& idEstablecimiento, const QString& idCaja,
                                            const QString& lote, const caja::CuentaEstados& cuentas,
                                            const CifrasConsulta& cifras);
};

// The closing screen of a cash-desk batch, which closes it (mode 0) or only
// consults it (mode 1). The figures are read once, behind the progress window,
// after the screen is first shown (caja::CargarCifras). In close mode the
// manager may count the money, empty the drawer or take an amount out; Aceptar
// then writes the closing in one transaction (caja::RegistrarCierre: the batch
// row, the accounted tickets, the stock and the desk's PV_LOTE row, which goes to
// the next batch, not active) and makes the printouts. Modal result 1 only after
// a written closing; 2 otherwise. Works on the data module's connection and the
// program's dialect (ModDatos, BD).
class TfrmCerrarCaja : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCerrarCaja(QWidget* owner = nullptr);
    ~TfrmCerrarCaja() override;
    // modoCierre 0: close the batch; 1: consult it. Ids are texts as DatosKVO holds them.
    void Configurar(const QString& usuario, const QString& idUsuario, const QString& idEstablecimiento,
                    const QString& idCaja, const QString& idAlmacen, const QString& idLote, int modoCierre);
    QString Lote() const;   // the batch given to Configurar
    // modal result 1 = the batch was closed (the closing itself already wrote PV_LOTE: next batch, not active)

    // Replaces what the closing asks of other units.
    void PonerServicios(std::unique_ptr<ServiciosCierre> servicios);

    // Reads and shows every figure; then the numbering warning and, when
    // consulting, the cash-limit warning.
    void CargarLote();
    void TemporizadorTimer();

    void btnRecuentoClick();
    void btnVaciarCajaClick();
    void btnCancelarVaciadoClick();
    void btnRetirarDineroClick();
    void btnImprimirClick();
    void btnCancelarClick();
    // The closing; a database error leaves nothing written, goes on to the
    // caller and the screen stays open.
    void btnAceptarClick();
    // The consult's printout; then the screen closes.
    void edtAceptar_VClick();

    void done(int resultado) override;

    QString Usuario, IdUsuario, IdEstablecimiento, IdCaja, IdAlmacen, IdLote;
    bool ModoCierre = false;  // true: consult
    bool Imprimir = true;
    bool Cancelado = true;
    caja::CifrasCierre Cifras;
    caja::Arqueo Recuento;  // the count and the money taken out
    TDesgloseMonedas Desglose{};
    QTimer Temporizador;

    QLabel* lblTitulo;
    QLabel* lblUsuario;
    QLabel* lblLOTE;
    QLabel* lblSaldo;
    QLabel* lblSaldo2;
    QLabel* lblDatosGeneralesLote;
    QLabel* lblPagosPendientes;
    QLabel* lblDescuadre;
    QLabel* lblImprimir;
    plataforma::ui::DBImage* DBImage1;
    QLineEdit *edtMetalico, *edtMetalicoAnt, *edtTarjetas, *edtTarjetasAnt, *edtVales, *edtValesAnt;
    QLineEdit *edtCreditosConcedidos, *edtCreditosConcedidosAnt, *edtVentas, *edtDevoluciones, *edtTotal;
    QLineEdit *edtCreditosEfec, *edtCreditosTarjeta, *edtInvitaciones, *edtInvitacionesAnt;
    QLineEdit *edtAutoconsumo, *edtAutoconsumoAnt, *edtImpagados, *edtImpagadosAnt;
    QLineEdit *edtDotacionAdicional, *edtRetiradaAdicional;
    QLineEdit *edtCaja, *edtRecuento, *edtDescuadre, *edtRetirado, *edtSaldoFinal;
    BotonTactil *btnRecuento, *btnVaciarCaja, *btnCancelarVaciado, *btnRetirarDinero;
    BotonTactil *btnAceptar, *edtAceptar_V, *btnImprimir, *btnCancelar;
    QWidget* pnlImprimir;
    plataforma::bd::Table tblUsuario;
    plataforma::bd::DataSource dsUsuario;

protected:
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void FormActivate();
    void MostrarCifras();
    void MostrarSaldoFinal(caja::Centimos saldo);
    void ComprobarNumeracion();
    void ComprobarLimiteEfectivo();
    // After the commit: the low-stock alert and the closing printouts; what did
    // not go out is told in one message.
    void Salidas();
    caja::IdsCierre Ids() const;

    std::unique_ptr<ServiciosCierre> servicios_;
    bool mostrado_ = false;
};

extern TfrmCerrarCaja* frmCerrarCaja;
