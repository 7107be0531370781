#pragma once

#include "admin/maestros/Piezascatalogo.h"
#include "admin/principal/Formcabecera.h"

class ImagenCatalogo;
class QAction;

namespace plataforma::ui {
class DBCheckBox;
}

// The groups of the catalogue (PV_GRUPOS), each with its picture; a toolbar button
// shows the families of the current group.
class TfrmGrupos : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmGrupos(QWidget* owner = nullptr);

    ClaveCatalogo Clave;
    plataforma::ui::DBEdit* edtCodigo = nullptr;
    plataforma::ui::DBEdit* edtNombre = nullptr;
    plataforma::ui::DBCheckBox* chkActivo = nullptr;
    ImagenCatalogo* Imagen = nullptr;
    QAction* bhFamilias = nullptr;  // "Ver familias del grupo"
    QString RutaImagenes;

    void DespuesNuevo(QObject* Sender, bool hecho) override;
    void MostrarImagen();
    void btnBuscarImagenClick();
    // The families window on this group's families (made when there is none).
    void bhFamiliasClick();
};

extern TfrmGrupos* frmGrupos;
