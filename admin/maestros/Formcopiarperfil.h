#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The name and description of a copy of a profile. Aceptar (enabled while a name
// is typed) keeps the two texts and closes with OK; Cancelar and Esc close without.
class TfrmCopiarPerfil : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCopiarPerfil(QWidget* owner = nullptr);

    // The profile copied: the caption names it.
    void SetPerfilOrigen(const QString& perfil);
    QString GetNombre() const { return Nombre; }
    QString GetDescripcion() const { return Descripcion; }

    QLineEdit* edtNombre = nullptr;
    QLineEdit* edtDescripcion = nullptr;
    QPushButton* btnAceptar = nullptr;
    QPushButton* btnCancelar = nullptr;

    QString PerfilOrigen;
    QString Nombre;
    QString Descripcion;

    void edtNombreChange();
    void btnAceptarClick();
};

extern TfrmCopiarPerfil* frmCopiarPerfil;
