#pragma once

#include "shared/tactil/ReglasNumberPad.h"

#include <QDialog>
#include <QString>

class QLabel;

namespace plataforma::ui {
class LedLabel;
}

// The on-screen numeric keypad of the sales terminal: a borderless modal window
// with an LED display and finger-sized keys. Its opener sets it up, shows it with
// plataforma::ui::execModal and reads Resultado when the modal result is 1 (Ok);
// any other way of closing it gives 2 and the result "".
class TfrmNumberPad : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNumberPad(QWidget* owner = nullptr);

    // The entry becomes "0" and the next key replaces it.
    void Limpiar();
    // Stars in place of the digits, from the next key on.
    void ModoPassword(bool activo);
    void Posicionar(int top, int left);
    // What the pad asks for, in a line over its display ("PIN del camarero"); the
    // pad grows by that line. Empty: no line.
    void PonerTitulo(const QString& titulo);
    // The confirmed entry after Ok, "" after Esc.
    QString Resultado() const;

    // Only Ok accepts the pad: every other close is Esc.
    void done(int resultado) override;

private:
    void Digito(int digito);
    void btnPunto_Click();
    void btnBorrar_Click();
    void btnOk_Click();
    void BtnEscClick();
    void Redibujar();

    ReglasNumberPad reglas_;
    QLabel* lblTitulo;
    plataforma::ui::LedLabel* lblCantidad;
};

extern TfrmNumberPad* frmNumberPad;
