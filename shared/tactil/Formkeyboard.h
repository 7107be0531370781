#pragma once

#include "shared/tactil/ReglasTeclado.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The on-screen keyboard of the sales terminal: a Spanish PC keyboard of touch
// keys above an edit line. Its opener sets it up, shows it with
// plataforma::ui::execModal and reads Resultado when the modal result is 1.
// Enter accepts the line; Salir closes keeping the result it had (the text given
// to PonerTexto); Esc empties both and gives 2.
class TfrmKeyBoard : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKeyBoard(QWidget* owner = nullptr);

    // Empties the edit line; the result stays.
    void LimpiarTexto();
    // The result and the edit line become the text.
    void PonerTexto(const QString& texto);
    QString Resultado() const;

    // 2 once the keyboard was left with Esc, 1 otherwise, whatever closes it.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void btnTeclaClick(int numero);
    void btnBorrarClick();
    void btnEnterClick();
    void btnEscClick();
    void btnSalirClick();
    void btnLimpiarClick();
    void btnBloqMayClick();
    void btnMayLClick();
    void btnMayRClick();
    void btnCtrlLClick();
    void btnCtrlRClick();
    void btnAltClick();
    void btnAltgrClick();
    // Physical keys in the edit line: Enter and Esc as their keys.
    bool txtTextoKeyPress(int tecla);

    // Shows the line with the caret at its end, and the modifiers.
    void MostrarTexto();
    void MostrarModificadores();

    ReglasTeclado reglas_;
    QLineEdit* txtTexto;
    QLabel* txtControl;
    QLabel* txtAlt;
    QLabel* txtAltGr;
    QLabel* txtMayus;
    QLabel* txtBloq;
    QPushButton* btnMayL;
    QPushButton* btnMayR;
    QPushButton* btnBloqMay;
    QPushButton* btnCtrlL;
    QPushButton* btnCtrlR;
    QPushButton* btnAlt;
    QPushButton* btnAltgr;
};

extern TfrmKeyBoard* frmKeyBoard;
