#pragma once

#include "admin/principal/Formcabeceragrid.h"

class QLabel;
class QToolButton;

namespace plataforma::ui {
class DBComboBox;
class DBImage;
}  // namespace plataforma::ui

// What a room type's letter stands for, by its first letter: "B" "Barra",
// "S" "Salas / Terrazas/ Mesas", "H" "Hotel / Habitaciones", else "Sin Descripcion".
QString DescripcionTipoSala(const QString& tipo);

// The rooms (PV_SALAS): the number typed for a new room, its name and type, the
// size of its map and its picture, which the room choosers show.
class TfrmSalas : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmSalas(QWidget* owner = nullptr);
    ~TfrmSalas() override;

    // The images folder of the workstation's cash desk, where the picture dialog starts.
    QString RutaImagenes;

    plataforma::ui::DBEdit* DBedtIdSala = nullptr;
    plataforma::ui::DBEdit* DBedtNombre = nullptr;
    plataforma::ui::DBImage* DBImagen = nullptr;
    QToolButton* btnBuscarImagen = nullptr;
    plataforma::ui::DBEdit* DBedtLargo = nullptr;
    plataforma::ui::DBEdit* DBedtAncho = nullptr;
    plataforma::ui::DBComboBox* DBCBTipo = nullptr;
    QLabel* lblTipo = nullptr;  // the type's description

    // The description beside the type follows the record's type.
    void DBCBTipoChange();
    // A picture file chosen in the images folder goes into the room's picture.
    void btnBuscarImagenClick();
};

extern TfrmSalas* frmSalas;
