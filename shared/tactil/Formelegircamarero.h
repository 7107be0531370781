#pragma once

#include "plataforma/bd/Dataset.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QString>

class QLabel;
class QPainter;
class BotonTactil;
namespace plataforma::ui {
class TileGrid;
}

// The terminal's users, five photos a page: what the page arrows allow.
constexpr int CamarerosPorPagina = 5;
inline bool AbajoHabilitado(int totalCamareros, int primeroVisible) {
    return totalCamareros >= primeroVisible + CamarerosPorPagina;
}
inline bool ArribaHabilitado(int primeroVisible) { return primeroVisible > 1; }

// The filter of the users offered: users of the terminal that are active, with
// the dialect's literal for true.
QString FiltroCamareros(const QString& verdadero);

// The touch dialog in which a waiter chooses himself by tapping his photo.
// Modal result 1 after a photo, 2 when cancelled.
class TfrmElegirCamarero : public QDialog {
    Q_OBJECT
public:
    explicit TfrmElegirCamarero(QWidget* owner = nullptr);
    ~TfrmElegirCamarero() override;

    QString Usuario() const;
    int IdUsuario() const;  // -1 when no user was chosen

    bool Cancelado = false;
    int TotalCamareros = 0;
    int PrimeroVisible = 1;

    plataforma::bd::Table tblUsuarios;
    plataforma::bd::DataSource dsUsuarios;
    plataforma::ui::TileGrid* DBCtrlGridUsuarios;
    QLabel* lblUsuario;
    QLabel* lblIdUsuario;
    BotonTactil* btnArriba;
    BotonTactil* btnAbajo;
    BotonTactil* LMDButton3;

public Q_SLOTS:
    void DBImagenClick(int registro);
    void LMDButton3Click();
    void btnArribaClick();
    void btnAbajoClick();

protected:
    void done(int resultado) override;
    void reject() override;

private:
    void ActualizarAcciones();
    bool PintarPanel(QPainter* p, const QRect& dentro, int registro);
    QImage Foto(int fila, const QSize& tamano);

    QHash<int, QImage> fotos_;  // by the store's row, fitted to the panel
};

extern TfrmElegirCamarero* frmElegirCamarero;
