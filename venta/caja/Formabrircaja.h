#pragma once

#include "plataforma/bd/Dataset.h"
#include "venta/caja/Aperturalote.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class BotonTactil;
namespace plataforma::ui {
class DBImage;
}

// The opening of a cash-desk batch: shows who opens it and what the drawer held
// at the last closing, takes an opening float or withdrawal on the number pad
// and, on Aceptar, writes the batch's opening and makes it the desk's open batch
// in PV_LOTE, in one transaction (caja::registrarApertura). Modal
// result 1 after Aceptar, 2 after Cancelar or any other close. Works on the data
// module's connection and the program's dialect (ModDatos, BD).
class TfrmAbrirCaja : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbrirCaja(QWidget* owner = nullptr);
    ~TfrmAbrirCaja() override;

    // The opening user (name and id), the establishment, the cash desk and the
    // number of the batch to open. Shows the user; the previous balance is read
    // when the screen is first shown.
    void Configurar(const QString& usuario, const QString& idUsuario, const QString& idEstablecimiento,
                    const QString& idCaja, int lote);
    // The opened batch number as text once Aceptar has written it; empty before.
    QString Lote() const { return LoteAbierto; }

    // Reads the desk's last closing balance and shows it; opens the user's row.
    void CargarSaldoAnterior();
    // Shows the drawer amount after a float ('S') or withdrawal ('R') of the
    // amount; a withdrawal larger than the previous balance is refused with a
    // message and becomes 0.
    void RecalcularSaldo(char operacion, caja::Centimos importe);

    void btnInsDotacionClick();
    void btnRestarDotacionClick();
    void btnTecladoVirtualClick();
    // Writes the opening and closes with 1; a database error leaves nothing
    // written, goes on to the caller and the screen stays open.
    void btnAceptarClick();
    void btnCancelarClick();

    // Only a completed Aceptar gives 1: every other close gives 2.
    void done(int resultado) override;

    QString Usuario, IdUsuario, IdEstablecimiento, IdCaja;
    int NumLote = 0;
    QString LoteAbierto;
    caja::Centimos SaldoAnterior = 0;
    int TipoMovimiento = caja::SinMovimiento;
    bool Cancelado = false;

    QLabel* lblTitulo;
    QLabel* lblUsuarioTitulo;
    QLabel* lblUsuario;
    QLabel* lblSaldo;
    QLabel* lblEnCaja;
    QLabel* lblAnadidos;
    QLabel* lblRestados;
    QLabel* lblObservaciones;
    QLineEdit* edtSaldoAnterior;
    QLineEdit* edtDotacion;
    QLineEdit* edtRestarDotacion;
    QLineEdit* edtMotivo;
    BotonTactil* btnTecladoVirtual;
    BotonTactil* btnAceptar;
    BotonTactil* btnInsDotacion;
    BotonTactil* btnRestarDotacion;
    BotonTactil* btnCancelar;
    plataforma::ui::DBImage* DBImage1;
    plataforma::bd::Table tblUsuario;
    plataforma::bd::DataSource dsUsuario;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // The float or withdrawal button: arms the screen for it and asks the amount.
    // An amount outside what the database keeps is refused (cifras::), as if
    // none had been typed.
    void PedirMovimiento(int tipo);
    void FiltrarUsuario();

    caja::Centimos ImporteMovimiento = 0;  // of TipoMovimiento
    bool Mostrado = false;
};

extern TfrmAbrirCaja* frmAbrirCaja;
