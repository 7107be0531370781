#pragma once

#include "admin/informes/Lanzadorinforme.h"

// The launchers of the sales list, by cash desk and by seller, and of the sales
// export (ToolButton4). Each is a window of its own that keeps its choice while
// the program runs.
class TfrmLanzadorInformeVentasCaja : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeVentasCaja(QWidget* owner = nullptr);
    void LanzarInforme(char modo) override;
    // The sales export of the choice (a desk or all, the dates or the shift, the series).
    void ToolButton4Click();

    QToolButton* ToolButton4 = nullptr;
};

class TfrmLanzadorInformeVentasVendedor : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeVentasVendedor(QWidget* owner = nullptr);
    void LanzarInforme(char modo) override;
    void ToolButton4Click();

    QToolButton* ToolButton4 = nullptr;
};

extern TfrmLanzadorInformeVentasCaja* frmLanzadorInformeVentasCaja;
extern TfrmLanzadorInformeVentasVendedor* frmLanzadorInformeVentasVendedor;

// Runs the sales export of a launcher: the window created into its global when
// that is empty, loaded (the file written), shown for its outcome and freed.
// `cargar` calls its CargarDatos.
class TfrmExportarVentasExcel;
void ExportarVentas(QWidget* owner, const std::function<void(TfrmExportarVentasExcel&)>& cargar);
