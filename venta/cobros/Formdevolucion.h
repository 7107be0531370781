#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

// The change screen "Pago en Metálico": after a ticket was paid with cash, the
// cash amount charged, the amount handed over and the change, in large
// figures. It closes by itself 5 seconds after it is shown (Timer1), or at
// once when it is touched anywhere. Its opener fills it with MostrarImportes,
// shows it modally and ignores its result.
class TfrmDevolucion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDevolucion(QWidget* owner = nullptr);

    // The cash charged, handed over and the change, each "%6.2f €".
    void MostrarImportes(double cobrado, double entregado, double devolucion);

    QFrame* LMDSimplePanel1;
    QLabel* LMDSimpleLabel1;
    QLabel* LMDSimpleLabel2;
    QLabel* lblAPagar;
    QLabel* LMDSimpleLabel3;
    QLabel* lblEntregado;
    QFrame* LMDSimplePanel2;
    QLabel* LMDSimpleLabel4;
    QLabel* lblDevolucion;
    QTimer* Timer1;

public Q_SLOTS:
    void Timer1Timer();
    void FormClick();

protected:
    void showEvent(QShowEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
};

extern TfrmDevolucion* frmDevolucion;
