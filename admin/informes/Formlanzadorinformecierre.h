#pragma once

#include "admin/informes/Lanzadorinforme.h"

// The launcher of the closings report: one desk (no "Todas"), the days of the
// current month at first. Opened modally.
class TfrmLanzadorInformeCierre : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeCierre(QWidget* owner = nullptr);
    // A period without closed batches is told ("NO HAY DATOS") and nothing shows.
    void LanzarInforme(char modo) override;

    QToolButton* ToolButton4 = nullptr;  // the help, hidden: there is no help file
};

extern TfrmLanzadorInformeCierre* frmLanzadorInformeCierre;
