#pragma once

#include "admin/principal/Formcabecera.h"

#include <memory>

class BloqueDireccion;

namespace plataforma::ui {
class DBGrid;
class DBMemo;
}  // namespace plataforma::ui

// The suppliers (PV_PROVEEDORES) that the stock sends orders to: name, tax
// number, address, contacts and notes. No defaults and no checks of its own.
class TfrmProveedores : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmProveedores(QWidget* owner = nullptr);
    ~TfrmProveedores() override;

    plataforma::ui::DBEdit* DBedtIdProveedor = nullptr;
    QToolButton* btnBuscarProv = nullptr;
    plataforma::ui::DBGrid* DBGProveedores = nullptr;
    plataforma::ui::DBEdit* DBedtRazonSocial = nullptr;
    plataforma::ui::DBEdit* DBedtCIF = nullptr;
    plataforma::ui::DBEdit* DBedtDireccion = nullptr;
    std::unique_ptr<BloqueDireccion> Direccion;
    plataforma::ui::DBEdit* DBedtTelefono = nullptr;
    plataforma::ui::DBEdit* DBedtFax = nullptr;
    plataforma::ui::DBEdit* DBedtEMail = nullptr;
    plataforma::ui::DBEdit* DBedtPersonaContacto = nullptr;
    plataforma::ui::DBEdit* DBedtContactoAdmin = nullptr;
    plataforma::ui::DBMemo* DBmemObservaciones = nullptr;
};

extern TfrmProveedores* frmProveedores;
