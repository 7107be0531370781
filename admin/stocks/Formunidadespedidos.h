#pragma once

#include "admin/principal/Formcabeceragrid.h"

namespace plataforma::ui {
class DBText;
}

// The units in which articles are ordered from suppliers, each with the number of
// article units it holds. Written to the table Unidades, which every reader reads
// as PV_UNIDADES. A unit code has at most 5 characters: stock rows hold no more.
class TfrmUnidadesPedidos : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmUnidadesPedidos(QWidget* owner = nullptr);

    plataforma::ui::DBText* lblUnidad = nullptr;
    plataforma::ui::DBEdit* DBedtUnidad = nullptr;
    plataforma::ui::DBEdit* DBedtDescripcion = nullptr;
    plataforma::ui::DBEdit* DBedtNumUnidades = nullptr;

    // A code (at most 5 characters) and a number of units are required.
    bool AntesAceptar(QObject* Sender) override;
    // GuardarUnidad: a unit that stored lines hold keeps its size and its code.
    void GuardarRegistro() override;
};

extern TfrmUnidadesPedidos* frmUnidadesPedidos;

// The longest unit code.
constexpr int kLargoUnidad = 5;
