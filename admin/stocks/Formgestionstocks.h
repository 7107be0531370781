#pragma once

#include "admin/principal/Formcabecera.h"

class QLineEdit;
class QToolButton;

namespace plataforma::ui {
class DBGrid;
class DBText;
}  // namespace plataforma::ui

// A stock row below its minimum (an empty value counts as 0; equal is not below).
bool BajoMinimo(double stock, double minimo);

// The stock table PV_STOCK edited directly: one row per warehouse and article with
// the quantity in stock, its minimum and maximum, what is pending to receive from
// supplier orders (read-only here: the orders keep it), the doses left of an open
// unit, and what an automatic order line orders. A row below its minimum shows its
// stock in red and its grid row in maroon.
class TfrmGestionStocks : public TfrmCabecera {
    Q_OBJECT
public:
    explicit TfrmGestionStocks(QWidget* owner = nullptr);

    // 0 no operation, 1 a new row is entered, 2 a row is edited.
    int ModoEdicion = 0;
    // The warehouse and article of the row when its editing began.
    QString AlmacenAnterior, ArticuloAnterior;

    // Key panel
    plataforma::ui::DBText* lblArticulo = nullptr;
    plataforma::ui::DBText* lblAlmacen = nullptr;
    plataforma::ui::DBGrid* DBGrid1 = nullptr;
    // Data panel
    plataforma::ui::DBEdit* edtIdArticulo = nullptr;
    QToolButton* sbListaArticulo = nullptr;
    plataforma::ui::DBEdit* edtArticulo = nullptr;
    plataforma::ui::DBEdit* edtIdAlmacen = nullptr;
    QToolButton* sbListaAlmacen = nullptr;
    plataforma::ui::DBEdit* edtAlmacen = nullptr;
    plataforma::ui::DBEdit *edtStock = nullptr, *edtStockMax = nullptr, *edtStockMin = nullptr, *edtRecibir = nullptr;
    plataforma::ui::DBEdit *edtCantidadAPedir = nullptr, *edtDosis = nullptr;
    plataforma::ui::DBEdit* DBedtUnidades = nullptr;
    QToolButton* sbBuscarUnidades = nullptr;
    plataforma::ui::DBEdit* edtDescUnidades = nullptr;

    plataforma::bd::Table tblArticulos, tblAlmacenes, tblUnidades;

    void AbrirTablasAuxiliares() override;
    void DespuesNuevo(QObject* Sender, bool hecho) override;
    void DespuesEditar(QObject* Sender, bool hecho) override;
    void DespuesCancelar(QObject* Sender, bool hecho) override;
    // Warehouse and article given; no second row of the same warehouse and article.
    bool AntesAceptar(QObject* Sender) override;
    // The F8 look-up, and the toolbar's field look-up (ListaBtn).
    void LlamadaAListas(QObject* Sender) override;
    // A new row, or one moved to another warehouse or article, is written with what
    // is pending to receive of both pairs set from the orders (GuardarFilaStock), then
    // the rows read again, on the row saved under its key; a row that orders still
    // await is not deleted (BorrarFilaStock).
    void GuardarRegistro() override;
    bool BorrarRegistro(plataforma::bd::Dataset* ds) override;

    // Whether the query finds a row; otherwise the kind's message ("Art": article,
    // "Alm": warehouse) and the focus to its edit while it can take it.
    bool ExisteCodigo(const QString& sql, const QString& tipo);
    // The edit's code checked when it is neither empty nor "0".
    void ComprobarArticulo();
    void ComprobarAlmacen();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The code of the edit checked with the query (to which the code is added).
    void ComprobarCodigo(const plataforma::ui::DBEdit* edit, const QString& consulta, const QString& tipo);
    // The stock in red while below its minimum.
    void ColorStock();
};

extern TfrmGestionStocks* frmGestionStocks;
