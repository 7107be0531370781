#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>

class QLabel;
class BotonTactil;
namespace plataforma::ui {
class TileGrid;
}

// The rooms of PV_SALAS as pictures, six a page: a tap on one chooses it.
// Modal result 1 after a room, 2 when closed without one.
class TfrmSeleccionarSalas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSeleccionarSalas(QWidget* owner = nullptr);
    ~TfrmSeleccionarSalas() override;

    // Reads the rooms; called before showing.
    void AbrirSalas();
    // The chosen room's ID_SALA, -1 when none was chosen.
    int IdSala() const { return Elegida ? SalaElegida : -1; }

    bool Elegida = false;
    int SalaElegida = 0;

    plataforma::bd::Table tblSalones;
    plataforma::bd::DataSource dsSalones;
    plataforma::ui::TileGrid* DBCtrlGrid;
    BotonTactil* btnArriba;
    BotonTactil* btnAbajo;
    BotonTactil* btnSalir;

public Q_SLOTS:
    void DBImage1Click(int registro);
    void btnArribaClick();
    void btnAbajoClick();
    void btnSalirClick();

protected:
    void done(int resultado) override;
    void reject() override;

private:
    void ActualizarBotones();
};

extern TfrmSeleccionarSalas* frmSeleccionarSalas;
