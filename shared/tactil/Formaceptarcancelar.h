#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class BotonTactil;

// The left of a button centred in a client area, rounded toward zero.
constexpr int IzquierdaCentrada(int anchoCliente, int ancho) { return (anchoCliente - ancho) / 2; }

// A large three-line yes/no box for touch screens. Modal result 1 after
// "Aceptar" (or Enter), 2 after "Cancelar" (or Esc).
class TfrmAceptarCancelar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAceptarCancelar(QWidget* owner = nullptr);

    // The three lines from top to bottom; mode 1 leaves only "Aceptar", centred.
    void PonerTextos(const QString& linea1, const QString& linea2, const QString& linea3, int modo);

    QLabel* lblLinea1;
    QLabel* lblLinea2;
    QLabel* lblLinea3;
    BotonTactil* btnAceptar;
    BotonTactil* btnCancelar;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
};

extern TfrmAceptarCancelar* frmAceptarCancelar;
