#pragma once

#include "admin/principal/Formcabecera.h"

class QAction;
class QToolButton;

namespace plataforma::ui {
class DBCheckBox;
class DBGrid;
class DBImage;
class DBText;
}  // namespace plataforma::ui

// The establishments (PV_ESTABLECIMIENTO): name and address, the header and footer
// lines of tickets and invoices, the names of the five rates, the two logos, the
// printing options, the hotel switches and the two ticket series.
class TfrmEstablecimientos : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmEstablecimientos(QWidget* owner = nullptr);
    ~TfrmEstablecimientos() override;

    // Key panel
    plataforma::ui::DBText* lblNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtId = nullptr;
    plataforma::ui::DBEdit* DBEdtCodigo = nullptr;
    plataforma::ui::DBGrid* DBGEstablecimientos = nullptr;
    // Data panel
    plataforma::ui::DBEdit* DBEdtNombreEstab = nullptr;
    plataforma::ui::DBEdit* DBEdtNombre = nullptr;
    plataforma::ui::DBEdit* DBEdtDireccion = nullptr;
    plataforma::ui::DBEdit* DBEdtPoblacion = nullptr;
    plataforma::ui::DBEdit* DBEdtTelefono = nullptr;
    plataforma::ui::DBEdit* DBEdtNif = nullptr;
    plataforma::ui::DBEdit* DBEdtCPostal = nullptr;
    plataforma::ui::DBEdit* DBEdtProvincia = nullptr;
    plataforma::ui::DBEdit* DBEdtFax = nullptr;
    plataforma::ui::DBEdit* DBEdtCabecera[4] = {};
    plataforma::ui::DBEdit* DBEdtPie[3] = {};
    plataforma::ui::DBEdit* DBEdtTarifa[5] = {};
    plataforma::ui::DBImage* DBImgLogotipo = nullptr;     // LOGOTIPO: the graphic printouts'
    plataforma::ui::DBImage* DBImgLogotipoKVO = nullptr;  // LOGOTIPOKVO: the terminal's and the A4 invoice's
    QToolButton* btnFoto = nullptr;
    QToolButton* btnQuitarFoto = nullptr;
    QToolButton* btnCambiarKVO = nullptr;
    QToolButton* btnQuitarKVO = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimirTarifa = nullptr;
    plataforma::ui::DBCheckBox* DBChkImprimirReferencia = nullptr;
    plataforma::ui::DBCheckBox* DBChkLogoFactura = nullptr;
    plataforma::ui::DBCheckBox* DBChkLogoTicket = nullptr;
    plataforma::ui::DBCheckBox* DBChkPedirPassCierre = nullptr;
    plataforma::ui::DBCheckBox* DBChkHabitaciones = nullptr;
    plataforma::ui::DBCheckBox* DBChkModuloHotel = nullptr;
    plataforma::ui::DBEdit* DBEdtSerieF1 = nullptr;
    plataforma::ui::DBEdit* DBEdtSerieF2 = nullptr;
    plataforma::ui::DBCheckBox* DBChkActivo = nullptr;
    QAction* ALSeries = nullptr;

    // Wide enough for the three columns of the data panel, within a 1024x768 screen.
    QSize sizeHint() const override;

    // The second series shows only while the row is edited or inserted.
    void ALSeriesUpdate();
    void btnFotoClick();
    void btnCambiarKVOClick();
};

extern TfrmEstablecimientos* frmEstablecimientos;
