#pragma once

#include "shared/busqueda/Formbusqueda.h"

#include <QString>

class QLineEdit;
class QPainter;
class BotonTactil;
namespace plataforma::ui {
class TileGrid;
}

// Whether a card is the chosen modifier's: the key shown by lblCodClave, as a
// whole number, is the card's ID_MODIFICADOR.
bool EsModificadorElegido(const QString& codClave, int idModificador);

// The condition that narrows the modifiers to one family; "" lifts it. A family
// that is not a whole number matches no modifier.
QString CondicionFamilia(const QString& familia);

// The terminal's touch dialog for choosing a modifier of the ticket line's
// article: the active modifiers as cards, narrowed by code or name typed on either
// keyboard. Modal result 1 with GetCodClave the chosen ID_MODIFICADOR, 2 when
// cancelled.
class TfrmBusModificadoresKVO : public TfrmBusqueda {
    Q_OBJECT
public:
    explicit TfrmBusModificadoresKVO(QWidget* owner = nullptr);

    void FiltrarFamilia(const QString& familia);

    QLineEdit* CODIGO;
    QLineEdit* NOMBRE;
    BotonTactil* LMDButton1;
    plataforma::ui::TileGrid* DBCtrlgrd;
    BotonTactil* btnArriba;
    BotonTactil* btnAbajo;
    // The filter edit that takes the on-screen keyboard's text.
    QLineEdit* CampoActivo;

public Q_SLOTS:
    void EditKVO(QObject* sender);
    void LMDButton1Click();
    void DBCtrlgrdClick();
    void shpClienteContextPopup(const QPoint& pos);
    void btnArribaClick();
    void btnAbajoClick();

private:
    void MarcarSeleccion(bool resaltar);
    bool PintarPanel(QPainter* p, const QRect& dentro, int registro);
    void ActualizarPaginas();
};

extern TfrmBusModificadoresKVO* frmBusModificadoresKVO;
