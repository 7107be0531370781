#pragma once

#include "admin/informes/Lanzadorinforme.h"

namespace plataforma::ui {
class DBRadioGroup;
}
class QRadioButton;

// The launcher of the stock report and of the stock export (ToolButton6): the
// warehouse, the group and the family, and which articles (all, below their
// minimum, above their maximum, between both). Inside the main window.
class TfrmLanzadorInformeStock : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeStock(QWidget* owner = nullptr);
    ~TfrmLanzadorInformeStock() override;
    // The groups (the first one current, and its families in the list) and the warehouses.
    void AbrirTablas() override;
    void LanzarInforme(char modo) override;
    // TipoFiltro from the articles chosen: 'T', 'M', 'X', 'N'.
    void FiltroArticulos();
    // The stock export of the warehouse; then the launcher closes.
    void ToolButton6Click();
    void tblAlmacenCalcFields(plataforma::bd::Dataset& ds);

    char TipoFiltro = 'T';
    std::unique_ptr<plataforma::bd::Table> tblAlmacen;
    std::unique_ptr<plataforma::bd::DataSource> dsAlmacen;
    ListaTabla* lstAlmacen = nullptr;
    plataforma::ui::DBText* lblAlmacen = nullptr;  // hidden
    QGroupBox* rbtArticulos = nullptr;
    std::vector<QRadioButton*> Articulos;  // "Todos", "- Stock mínimo", "+ Stock  máximo", "Stock adecuado"
    QToolButton* ToolButton6 = nullptr;
};

extern TfrmLanzadorInformeStock* frmLanzadorInformeStock;
