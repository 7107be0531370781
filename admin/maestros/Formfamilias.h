#pragma once

#include "admin/maestros/Piezascatalogo.h"
#include "admin/principal/Formcabecera.h"

class ImagenCatalogo;
class QAction;

namespace plataforma::ui {
class DBCheckBox;
class DBLookupComboBox;
}  // namespace plataforma::ui

// The families of the catalogue (PV_FAMILIAS), each in a group and with its
// picture; all of them, or those of one group when the groups window opened it. A
// toolbar button shows the articles of the current family in a window of their own.
class TfrmFamilias : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmFamilias(QWidget* owner = nullptr);

    ClaveCatalogo Clave;
    plataforma::ui::DBEdit* edtCodigo = nullptr;
    plataforma::ui::DBEdit* edtNombre = nullptr;
    plataforma::ui::DBLookupComboBox* DBLUCBGrupos = nullptr;
    plataforma::ui::DBCheckBox* chkActivo = nullptr;
    plataforma::ui::DBEdit* edtOrden = nullptr;
    ImagenCatalogo* Imagen = nullptr;
    QAction* ALFamilia = nullptr;  // the articles of the family
    QString RutaImagenes;
    QString GrupoFiltrado;  // the group shown, empty for all

    plataforma::bd::Table tblGrupos;
    plataforma::bd::DataSource dsGrupos;

    void AbrirTablasAuxiliares() override;
    void InicializarNuevo() override;
    bool AntesRefrescar(QObject* Sender) override;
    // A record search shows every family: the window is no longer the group's.
    void AplicarFiltro() override;
    // Only the families of the group. A pending edit is first settled with the user
    // (saved, dropped, or kept: then nothing changes and the result is false).
    bool FiltrarGrupo(const QString& id);
    void TituloGrupo(const QString& nombre);
    void MostrarImagen();
    void btnBuscarImagenClick();
    // The articles of the family, shown modally over this window.
    void bhArticulosClick();
    // The articles button is usable only while no articles window is open.
    void ALFamiliaUpdate();
};

extern TfrmFamilias* frmFamilias;
