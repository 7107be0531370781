#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;

// The next alpha value of a fade-in, by steps of 5 up to 255.
constexpr int PasoAlfa = 5;
constexpr int SiguienteAlfa(int alfa) { return alfa + PasoAlfa < 255 ? alfa + PasoAlfa : 255; }

// A stay-on-top window that asks the user to wait while long figures are
// computed; its caller sets the bar Progreso (0 to 100) as it works.
class TfrmProgreso : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProgreso(QWidget* owner = nullptr);

    // Shows the window without blocking, fading in from alpha 0 to 255: the first
    // value at once, the next ones on tmrGradual's ticks.
    void MostrarGradual();
    int Alfa() const { return alfa_; }

    QLabel* LMDLabel1;
    QProgressBar* Progreso;
    QTimer tmrGradual;

public Q_SLOTS:
    void tmrGradualTimer();

private:
    void PonerAlfa(int alfa);

    int alfa_ = 255;
};

extern TfrmProgreso* frmProgreso;
