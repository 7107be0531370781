#pragma once

#include "shared/busqueda/Formbusqueda.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QPainter;
class BotonTactil;
namespace plataforma::ui {
class TileGrid;
}

// Whether a card is the current row's: the key lblCodClave shows, as a whole
// number, is the card's key.
bool EsTarjetaElegida(const QString& codClave, int clave);

// The touch search of the sales terminal: the rows of the search as cards, three
// by three, with page buttons beside them and the current row's card highlighted;
// the filters above them are typed on the physical keyboard or, through
// "Teclado", on the on-screen keyboard into the filter entered last.
//
// A subclass, in its constructor: sets the result labels, declares its filters
// with AnadirFiltroTactil, calls SetCampos, SetTabla (SetOrden, CondicionFija as
// it needs) and then EmpezarBusqueda with the filter the dialog opens on. It
// draws the contents of a card in PintarTarjeta.
class TfrmBusquedaTactil : public TfrmBusqueda {
    Q_OBJECT
public:
    // campoClave: the field of a row that the highlight compares with lblCodClave;
    // tarjeta: the size of a card.
    TfrmBusquedaTactil(QWidget* owner, const QString& campoClave, const QSize& tarjeta);

    // A filter edit under its caption in row `fila` of the filter panel (rows from
    // 0), named after its column; a width above 0 fixes the edit's width, else it
    // shares the row. Typing searches at once; entering it makes it CampoActivo.
    QLineEdit* AnadirFiltroTactil(const QString& columna, const QString& etiqueta, int tag, int fila, int ancho = 0);
    // The first search: every filter emptied, `edit` active and focused, rows
    // ordered by `columna`.
    void EmpezarBusqueda(QLineEdit* edit, const QString& columna);

    BotonTactil* LMDButton1;
    plataforma::ui::TileGrid* DBCtrlgrd;
    BotonTactil* btnArriba;
    BotonTactil* btnAbajo;
    // The filter edit that takes the on-screen keyboard's text.
    QLineEdit* CampoActivo = nullptr;
    // A tap on a card also accepts it (else it only makes it current).
    bool AceptarAlTocar = false;

public Q_SLOTS:
    void EditKVO(QObject* sender);
    void LMDButton1Click();
    void DBCtrlgrdClick();
    void shpClienteContextPopup(const QPoint& pos);
    void btnArribaClick();
    void btnAbajoClick();

protected:
    void MarcarSeleccion(bool resaltar);
    // Draws a card's texts inside its frame; `registro` is qryConsulta's record.
    virtual void PintarTarjeta(QPainter* p, const QRect& dentro, int registro) = 0;
    // The text of a field of a record, as shown ("" when there is no such field).
    QString TextoTarjeta(int registro, const QString& campo) const;
    // A card with a small grey line at its top and one at its bottom: the painter
    // is left with the small font and the grey pen; `medio` lies between the lines.
    struct BandasTarjeta {
        QFont pequena;
        QFontMetrics fm;
        QRect r, arriba, abajo, medio;
    };
    BandasTarjeta PrepararTarjeta(QPainter* p, const QRect& dentro) const;
    // A card's main text in bold, word-wrapped inside the rectangle: from `pixeles`
    // high down to `minimo` until it fits.
    void PintarTextoAjustado(QPainter* p, const QRect& r, const QString& texto, int pixeles, int minimo,
                             Qt::Alignment alineacion) const;

private:
    void ActualizarPaginas();

    QString campoClave_;
    std::vector<QHBoxLayout*> filas_;
    QBoxLayout* filtros_ = nullptr;
};
