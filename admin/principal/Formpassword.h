#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The back office's login: a user name and its back-office password, checked
// against PV_USUARIOS. Ends with Accepted once a check succeeded.
class TfrmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    // The name typed at the last Aceptar, without blanks around it.
    QString GetUsuario() const { return Usuario; }
    // Admits the name typed (without blanks around it) when exactly one PV_USUARIOS row of that name has a
    // back-office password that the typed one matches and is active and a
    // back-office user; otherwise shows " Datos Incorrectos ". Database errors are thrown.
    void ComprobarUsuario();
    void HabilitarAceptar();

    void btnAceptarClick();
    void btnCancelarClick();
    void edtUsuarioChange();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* edtUsuario;
    QLineEdit* edtPass;
    QPushButton* btnAceptar;
    QPushButton* btnCancelar;
    plataforma::bd::Query qryUsuarios;

    QString Usuario;
    bool Validado = false;

protected:
    void paintEvent(QPaintEvent* e) override;
    void done(int resultado) override;
};

// The login while it is shown; created and freed by the main window.
extern TfrmPassword* frmPassword;
