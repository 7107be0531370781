#pragma once

#include "admin/principal/Formcabeceragrid.h"

#include <memory>

class NombresBuscados;

// The postal codes (ZULCodPos): each row a postal code of a town, maybe of one
// of its quarters; one postal code may have several rows. A new row is numbered
// when it is stored (the number shown while it is typed is a proposal).
class TfrmCodPostales : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmCodPostales(QWidget* owner = nullptr);
    ~TfrmCodPostales() override;

    plataforma::ui::DBEdit* DBedtIdentificativo = nullptr;
    plataforma::ui::DBEdit* DBedtPais = nullptr;
    QLineEdit* edtPais = nullptr;
    plataforma::ui::DBEdit* DBedtProvincia = nullptr;
    QLineEdit* edtProvincia = nullptr;
    plataforma::ui::DBEdit* DBedtPoblacion = nullptr;
    QLineEdit* edtPoblacion = nullptr;
    plataforma::ui::DBEdit* DBedtCodigo = nullptr;
    plataforma::ui::DBEdit* DBedtBarrio = nullptr;
    plataforma::ui::DBEdit* DBedtNombreBarrio = nullptr;
    QToolButton* sbPais = nullptr;
    QToolButton* sbProvincia = nullptr;
    QToolButton* sbPoblacion = nullptr;

    // 0 when the window opens, 1 after Nuevo, 2 after Editar.
    int ModoEdicion = 0;

    void InicializarNuevo() override;
    void DespuesNuevo(QObject* Sender, bool hecho) override;
    void DespuesEditar(QObject* Sender, bool hecho) override;
    bool AntesAceptar(QObject* Sender) override;
    // Leaving the postal code: its five-digit form.
    void DBedtCodigoExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<NombresBuscados> nombres_;
};

extern TfrmCodPostales* frmCodPostales;
