/*
 * Searches the articles. The family filter is a code edit, plus a name edit and a button whose
 * object names are given in the filter; the button opens the family search and copies the chosen
 * family's code and name back. The grid's family name is looked up from PV_FAMILIAS through
 * Buscados, COMPUESTO is shown as yes or no, and the price column is formatted. Clearing the
 * family code also clears its name.
 */
#include "admin/principal/Formbusquedaarticulos.h"

#include "admin/principal/Formbusquedafamilias.h"

#include <QLineEdit>
#include <QToolButton>

TfrmBusquedaArticulos* frmBusquedaArticulos = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaArticulos");
    d.Titulo = QStringLiteral("Búsqueda de Artículos");
    d.Tabla = QStringLiteral("PV_ARTICULOS");
    d.Campos = QStringLiteral("Id_ARTICULO,CODIGO,NOMBRE,ID_FAMILIA,PRECIO_1,COMPUESTO");
    d.FiltroInicial = QStringLiteral("NOMBRE");
    d.Resultados[0] = QStringLiteral("ID_ARTICULO");
    d.Resultados[1] = QStringLiteral("NOMBRE");
    d.Resultados[4] = QStringLiteral("NOMBRE");
    d.Filtros = {{QStringLiteral("Código Art."), QStringLiteral("CODIGO"), 11},
                 {QStringLiteral("Nombre del artículo"), QStringLiteral("NOMBRE"), 24},
                 {QStringLiteral("Familia"), QStringLiteral("ID_FAMILIA"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtNombreFamilia"), QStringLiteral("btnListaFamilias")},
                 {QStringLiteral("Precio(T1)"), QStringLiteral("PRECIO_1"), 18}};
    d.Columnas = {{QStringLiteral("Id. Art"), QStringLiteral("ID_ARTICULO"), 55},
                  {QStringLiteral("Código Artículo"), QStringLiteral("CODIGO"), 105},
                  {QStringLiteral("Nombre Artículo"), QStringLiteral("NOMBRE"), 195},
                  {QStringLiteral("Precio €"), QStringLiteral("PRECIO_1"), 70},
                  {QStringLiteral("Id. Fam"), QStringLiteral("ID_FAMILIA"), 55},
                  {QStringLiteral("Familia"), QStringLiteral("NombreFamilia"), 115},
                  {QStringLiteral("Comp."), QStringLiteral("COMPUESTO"), 45}};
    // NombreFamilia is not a column of PV_ARTICULOS: it is filled with the NOMBRE of the
    // PV_FAMILIAS row whose ID_FAMILIA equals the row's ID_FAMILIA.
    d.Buscados = {{QStringLiteral("NombreFamilia"), QStringLiteral("ID_FAMILIA"), QStringLiteral("PV_FAMILIAS"),
                   QStringLiteral("ID_FAMILIA"), QStringLiteral("NOMBRE")}};
    d.CamposSiNo = {QStringLiteral("COMPUESTO")};
    // A grouped number with two decimals for the price column.
    d.Formatos = {{QStringLiteral("PRECIO_1"), QStringLiteral("#,##0.00")}};
    return d;
}

}  // namespace

// These members are looked up by name among the widgets the base built from the definition, so the
// names must match Filtros.
TfrmBusquedaArticulos::TfrmBusquedaArticulos(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      ID_FAMILIA(Edit(QStringLiteral("ID_FAMILIA"))),
      edtNombreFamilia(Edit(QStringLiteral("edtNombreFamilia"))),
      btnListaFamilias(Boton(QStringLiteral("btnListaFamilias"))) {
    connect(btnListaFamilias, &QToolButton::clicked, this, &TfrmBusquedaArticulos::btnListaFamiliasClick);
    AlSalir(ID_FAMILIA, [this] { ID_FAMILIAExit(); });
    Iniciar();
}

void TfrmBusquedaArticulos::btnListaFamiliasClick() {
    // The first callback prepares the family search (nothing here). The second runs with the
    // chosen family and copies its code and name into the two edits.
    AbrirSelector(frmBusquedaFamilias, this, [](TfrmBusquedaFamilias&) {}, [this](TfrmBusquedaFamilias& f) {
        Rellenar(ID_FAMILIA, f.GetCodClave(), edtNombreFamilia, f.GetCodClave2());
    });
}

void TfrmBusquedaArticulos::ID_FAMILIAExit() {
    // Only an emptied code clears the name, which keeps a stale family name from staying beside a
    // blank code. A typed code is not looked up here.
    if (ID_FAMILIA->text().isEmpty()) edtNombreFamilia->clear();
}
