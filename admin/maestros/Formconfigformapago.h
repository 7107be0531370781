#pragma once

#include "admin/principal/Formcabeceragrid.h"

#include <array>

class QGroupBox;
class QLabel;
class QToolButton;

namespace plataforma::ui {
class DBImage;
}

// The payment buttons of each cash desk (PV_CONFIGCOBRO, one row per desk): the
// eight buttons of the terminal's payment screen and its quick-payment button, each
// with a payment method, a caption (not the quick one) and a picture.
class TfrmConfigFormaPago : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmConfigFormaPago(QWidget* owner = nullptr);
    ~TfrmConfigFormaPago() override;
    // Room for the whole window inside the main window of a 1024×768 screen.
    QSize sizeHint() const override;

    // One button's group: its method (id, lookup button, name), caption and picture.
    struct GrupoBoton {
        QGroupBox* Grupo = nullptr;
        plataforma::ui::DBEdit* FormaPago = nullptr;
        QToolButton* btnLista = nullptr;
        plataforma::ui::DBEdit* NombreFormaPago = nullptr;
        QLabel* lblTexto = nullptr;
        plataforma::ui::DBEdit* Texto = nullptr;
        plataforma::ui::DBImage* Imagen = nullptr;
        QToolButton* btnImagen = nullptr;
        QToolButton* btnQuitarImagen = nullptr;
    };

    // Key panel
    plataforma::ui::DBEdit* DBEdtIdCaja = nullptr;
    plataforma::ui::DBEdit* DBEdtNombreCaja = nullptr;
    QToolButton* btnBuscarCaja = nullptr;
    // Data panel: "Botón 1" to "Botón 8", then "Botón Cobro Rápido"
    std::array<GrupoBoton, 8> Botones;
    GrupoBoton CobroRapido;

    plataforma::bd::Table tblCajas;
    plataforma::bd::Table tblFormasPago;

    void AbrirTablasAuxiliares() override;
    bool AntesNuevo(QObject* Sender) override;
    bool AntesEditar(QObject* Sender) override;
    bool AntesRefrescar(QObject* Sender) override;
    // The desk is given and is a desk.
    bool AntesAceptar(QObject* Sender) override;

private:
    GrupoBoton CrearGrupo(const QString& titulo, const QString& forma, const QString& texto, const QString& imagen,
                          const QString& nombre);
};

extern TfrmConfigFormaPago* frmConfigFormaPago;
