#pragma once

#include "admin/principal/Formcabeceragrid.h"

class QLabel;
class QLineEdit;

namespace plataforma::bd {
class Connection;
}
namespace plataforma::ui {
class DBText;
}

// The components of one compound article (PV_COMPUESTOS): which articles, and how
// many doses of each, one unit of it takes from the stock. Opened by the articles
// window, which gives it the article (SetArticulo). Lines are numbered by the
// window: one more than the article's last, read again when the line is written.
class TfrmCompuestos : public TfrmCabeceraGrid {
    Q_OBJECT
public:
    explicit TfrmCompuestos(QWidget* owner = nullptr);

    int IdArticulo = 0;
    QLineEdit* edtArticulo = nullptr;
    QLabel* lblArticulo = nullptr;  // the compound article's name
    plataforma::ui::DBEdit* edtLinea = nullptr;
    plataforma::ui::DBEdit* edtComponente = nullptr;
    plataforma::ui::DBText* lblComponente = nullptr;
    plataforma::ui::DBEdit* edtDosis = nullptr;
    plataforma::ui::DBEdit* edtDosisArticulo = nullptr;

    plataforma::bd::Table tblArticulos;

    void SetArticulo(int id, const QString& nombre);
    void AbrirTablasAuxiliares() override;
    bool AntesRefrescar(QObject* Sender) override;
    void InicializarNuevo() override;
};

// One more than the greatest line of the article's components; 1 for the first.
int SiguienteLineaCompuesto(plataforma::bd::Connection& conexion, int idArticulo);

extern TfrmCompuestos* frmCompuestos;
