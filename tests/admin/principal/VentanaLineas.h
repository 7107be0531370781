#pragma once

// The example window of the line editor: articles (PV_ARTICULOS) with their
// suppliers (PV_ARTICULOS_PROVEEDOR) as lines, on a tab page beside the prices.

#include "admin/principal/Formcabecera.h"

class EditorLineas;
class QLabel;
class QTabWidget;

class TfrmArticulosEjemplo : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmArticulosEjemplo(QWidget* owner = nullptr);

    plataforma::ui::DBEdit* edtId = nullptr;
    plataforma::ui::DBEdit* edtNombre = nullptr;
    QTabWidget* paginas = nullptr;
    QWidget* paginaPrecios = nullptr;
    plataforma::ui::DBEdit* edtPrecio1 = nullptr;
    QWidget* paginaProveedores = nullptr;
    EditorLineas* lineas = nullptr;
    plataforma::ui::DBEdit* edtProveedor = nullptr;
    QLabel* lblProveedor = nullptr;
    plataforma::ui::DBEdit* edtReferencia = nullptr;
    plataforma::ui::DBEdit* edtPrecioProveedor = nullptr;

    plataforma::bd::Table tblProveedores;

    void AbrirTablasAuxiliares() override;
};

extern TfrmArticulosEjemplo* frmArticulosEjemplo;
