#pragma once

#include "admin/principal/Formcabecera.h"

class QGroupBox;
class QToolButton;

namespace plataforma::ui {
class DBCheckBox;
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// The modifiers of an article line at the terminal (PV_MODIFICADORES): each belongs
// to a family and may take a quantity of a related article from the stock.
class TfrmModificadores : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmModificadores(QWidget* owner = nullptr);

    // Key panel
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtIdModificador = nullptr;
    plataforma::ui::DBGrid* DBGModificadores = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBEdtCodigo = nullptr;
    plataforma::ui::DBEdit* DBEdtNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtImporte = nullptr;
    plataforma::ui::DBEdit* DBEdtOrden = nullptr;
    plataforma::ui::DBEdit* DBEdtFamilia = nullptr;
    QToolButton* btnFamilia = nullptr;
    plataforma::ui::DBEdit* DBEdtNombreFamilia = nullptr;
    plataforma::ui::DBCheckBox* DBChkTextoAbierto = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimir = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimirRemotas = nullptr;
    plataforma::ui::DBCheckBox* DBChkActivo = nullptr;
    QGroupBox* grpArticulo = nullptr;
    plataforma::ui::DBEdit* DBEdtArticulo = nullptr;
    QToolButton* btnArticulo = nullptr;
    plataforma::ui::DBEdit* DBEdtNombreArticulo = nullptr;
    plataforma::ui::DBEdit* DBEdtCantidad = nullptr;

    plataforma::bd::Table tblFamilias;
    plataforma::bd::Table tblArticulos;

    void AbrirTablasAuxiliares() override;
    // A new modifier: active, printed on the ticket and not on remote printers,
    // with amount, quantity, article and family 0, and order 999.
    void InicializarNuevo() override;
};

extern TfrmModificadores* frmModificadores;
