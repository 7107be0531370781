#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class BotonTactil;
class QLabel;
class QLineEdit;

// What the float window (TfrmInsDotacion) and the withdrawal window
// (TfrmRetEfectivo) share: an amount typed or taken on the number pad, a reason
// typed or taken on the keyboard and, on Aceptar, the movement written for the
// terminal's open batch (caja::registrarMovimiento, header and line in one
// transaction). Ids come from the working state DatosKVO. Modal result 1 once
// written; a refused movement is told and the window stays open (an amount
// outside what the database keeps as a DatabaseError, cifras::).
class TfrmMovimientoCaja : public QDialog {
    Q_OBJECT
public:
    ~TfrmMovimientoCaja() override;

    // Moves the window to that place on the screen; the four texts are not used
    // (the working state holds them).
    void Posicionar(int top, int left, const QString& lote, const QString& idEstablecimiento, const QString& idCaja,
                    const QString& idUsuario);

    // The amount on the number pad, placed under the title bar.
    void btnRecuentoClick();
    // The reason on the on-screen keyboard.
    void btnTecladoVirtualClick();
    // After every change of the amount or the reason: "Aceptar" only with an
    // amount that is not empty, "0" or "."; a second decimal point is told.
    void edtCajaChange();
    void btnAceptarClick();

    int Tipo() const { return tipo_; }  // caja::MovimientoDotacion or caja::MovimientoRetirada

    QLabel* lblTitulo;
    QLabel* lblCantidad;
    QLabel* lblMotivo;
    QLineEdit* edtCaja;
    QLineEdit* edtMotivo;
    BotonTactil* btnRecuento;
    BotonTactil* btnTecladoVirtual;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;

protected:
    struct Aspecto {
        int tipo;
        QString nombre, titulo, cantidad;
        QColor fondo, barra;
        int alto;
    };
    TfrmMovimientoCaja(const Aspecto& aspecto, QWidget* owner);
    // edtCajaKeyPress: a comma becomes a point; keys that type anything but a
    // digit or a point are dropped and told.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int tipo_;
};
