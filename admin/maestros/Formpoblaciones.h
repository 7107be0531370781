#pragma once

#include "admin/principal/Formcabeceragrid.h"

#include <memory>

class NombresBuscados;

// The towns of each province (ZULPoblaciones). A new town is proposed the
// province's next code and may not repeat a stored one; a stored one is not
// changed through Editar (it is deleted and entered again).
class TfrmPoblaciones : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmPoblaciones(QWidget* owner = nullptr);
    ~TfrmPoblaciones() override;

    plataforma::ui::DBEdit* DBedtPais = nullptr;
    QLineEdit* edtPais = nullptr;
    plataforma::ui::DBEdit* DBedtProvincia = nullptr;
    QLineEdit* edtProvincia = nullptr;
    plataforma::ui::DBEdit* DBedtCodPoblacion = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    QToolButton* sbPais = nullptr;
    QToolButton* sbAutonomia = nullptr;  // the province list

    // 0 when the window opens, 1 after Nuevo, 2 after Editar.
    int ModoEdicion = 0;

    void InicializarNuevo() override;
    void DespuesNuevo(QObject* Sender, bool hecho) override;
    void DespuesEditar(QObject* Sender, bool hecho) override;
    bool AntesAceptar(QObject* Sender) override;
    // Entering an empty town code of a new town proposes the province's next one.
    void DBedtCodPoblacionEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<NombresBuscados> nombres_;
};

extern TfrmPoblaciones* frmPoblaciones;
