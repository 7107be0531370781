#pragma once

#include "admin/informes/Lanzadorinforme.h"

// The launchers of the articles sold, by article and by date: the dates (today at
// first), the series, the group and the family, and the sales export
// (ToolButton4). Inside the main window.
class TfrmLanzadorInformeArticulosVendidos : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeArticulosVendidos(QWidget* owner = nullptr);
    void LanzarInforme(char modo) override;
    void ToolButton4Click();

    QToolButton* ToolButton4 = nullptr;

protected:
    TfrmLanzadorInformeArticulosVendidos(QWidget* owner, bool porFecha);

private:
    bool porFecha_;
};

class TfrmLanzadorInformeArticulosFechaVendidos : public TfrmLanzadorInformeArticulosVendidos {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeArticulosFechaVendidos(QWidget* owner = nullptr);
};

extern TfrmLanzadorInformeArticulosVendidos* frmLanzadorInformeArticulosVendidos;
extern TfrmLanzadorInformeArticulosFechaVendidos* frmLanzadorInformeArticulosFechaVendidos;
