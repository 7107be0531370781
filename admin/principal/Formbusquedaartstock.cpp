/*
 * Searches the stock rows of PV_STOCK, one per warehouse and article, and looks up each article's
 * name from PV_ARTICULOS. The article filter has a companion name edit and a button that opens the
 * article search and copies the chosen article's id and name back. The three stock columns take
 * their sizing from bd::cifraExistenciasMasAncha, and the grid is then made wide enough for all of
 * its columns.
 */
#include "admin/principal/Formbusquedaartstock.h"

#include "admin/principal/Formbusquedaarticulos.h"
#include "bd/Catalogo.h"
#include "plataforma/ui/DBGrid.h"

#include <QLineEdit>
#include <QToolButton>

TfrmBusquedaArtStock* frmBusquedaArtStock = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaArtStock");
    d.Titulo = QStringLiteral("Búsqueda de Artículos en Stock");
    d.Tabla = QStringLiteral("PV_STOCK");
    d.Campos = QStringLiteral("Id_Almacen,Id_ARTICULO,Stock,Stock_Max,Stock_Min");
    d.FiltroInicial = QStringLiteral("ID_ARTICULO");
    d.Resultados[0] = QStringLiteral("ID_ARTICULO");
    d.Resultados[1] = QStringLiteral("ID_ALMACEN");
    // The last two names are the object names of the companion name edit and button, which the
    // constructor fetches as edtNombreArticulo and SpeedButton1.
    d.Filtros = {{QStringLiteral("Artículo"), QStringLiteral("ID_ARTICULO"), 14, FiltroBusqueda::Clase::Edit,
                  QString(), QStringLiteral("edtNombreArticulo"), QStringLiteral("SpeedButton1")},
                 {QStringLiteral("Stock"), QStringLiteral("STOCK"), 18},
                 {QStringLiteral("Stock Máximo"), QStringLiteral("STOCK_MAX"), 18},
                 {QStringLiteral("Stock Mínimo"), QStringLiteral("STOCK_MIN"), 18}};
    d.Columnas = {{QStringLiteral("Id Alm."), QStringLiteral("ID_ALMACEN"), 60},
                  {QStringLiteral("Id Art."), QStringLiteral("ID_ARTICULO"), 60},
                  {QStringLiteral(" Artículo"), QStringLiteral("NombreArticulo"), 250},
                  {QString(), QStringLiteral("STOCK"), 0, bd::cifraExistenciasMasAncha()},
                  {QStringLiteral("S Máximo"), QStringLiteral("STOCK_MAX"), 0, bd::cifraExistenciasMasAncha()},
                  {QStringLiteral("S Mínimo"), QStringLiteral("STOCK_MIN"), 0, bd::cifraExistenciasMasAncha()}};
    // NombreArticulo is filled with the NOMBRE of the PV_ARTICULOS row whose ID_ARTICULO equals
    // the stock row's ID_ARTICULO.
    d.Buscados = {{QStringLiteral("NombreArticulo"), QStringLiteral("ID_ARTICULO"), QStringLiteral("PV_ARTICULOS"),
                   QStringLiteral("ID_ARTICULO"), QStringLiteral("NOMBRE")}};
    return d;
}

}  // namespace

TfrmBusquedaArtStock::TfrmBusquedaArtStock(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      ID_ARTICULO(Edit(QStringLiteral("ID_ARTICULO"))),
      edtNombreArticulo(Edit(QStringLiteral("edtNombreArticulo"))),
      SpeedButton1(Boton(QStringLiteral("SpeedButton1"))) {
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmBusquedaArtStock::SpeedButton1Click);
    Iniciar();
    // Every column in sight, the stock figures whole: the dialog widens for them.
    DBGClientes->setMinimumWidth(DBGClientes->widthForColumns());
}

void TfrmBusquedaArtStock::SpeedButton1Click() {
    // The first callback prepares the article search (nothing here). The second copies the chosen
    // article's key and name into the two edits.
    AbrirSelector(frmBusquedaArticulos, this, [](TfrmBusquedaArticulos&) {}, [this](TfrmBusquedaArticulos& a) {
        Rellenar(ID_ARTICULO, a.GetCodClave(), edtNombreArticulo, a.GetCodClave2());
    });
}
