#pragma once

#include "admin/informes/Lanzadorinforme.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

// The launcher of the article list and of the article export (btnFicheroExcel):
// the group and the family, and only the active articles. Inside the main window.
class TfrmLanzadorInformeArticulos : public TfrmLanzadorInforme {
    Q_OBJECT
public:
    explicit TfrmLanzadorInformeArticulos(QWidget* owner = nullptr);
    // The groups' table opens: its first group becomes the list's current one.
    void AbrirTablas() override;
    void LanzarInforme(char modo) override;
    // The article export of the same choice; then the launcher closes.
    void btnFicheroExcelClick();
    void chkActivosClick();
    void SeleccionPrecio();

    bool SoloActivos = true;
    bool Modelos = true;    // its box is hidden; nothing uses it
    char TipoPrecio = 'C';  // "PVP": 'C', "Sin IVA": 'S'; their box is hidden
    QCheckBox* chkActivos = nullptr;
    QCheckBox* chkModelos = nullptr;
    QGroupBox* grpPrecios = nullptr;
    QRadioButton *rbPVP = nullptr, *rbSinIVA = nullptr;
    QToolButton* btnFicheroExcel = nullptr;
};

extern TfrmLanzadorInformeArticulos* frmLanzadorInformeArticulos;
