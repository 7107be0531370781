/*
 * Defines the postcode search over ZULCodPos. The definition adds country, province and town
 * filters, each with a read-only name edit and a picker button, plus two grid columns looked up
 * from ZULProvincias and ZULPoblaciones. The constructor fetches those controls by the names the
 * definition gave them and wires the buttons to the pickers. Only then does it run the first
 * search. A choice made in a picker writes a code into a filter edit, and that code narrows the
 * search.
 */
#include "admin/principal/Formbusquedacodpos.h"

#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedapoblaciones.h"
#include "admin/principal/Formbusquedaprovincias.h"

#include <QLineEdit>
#include <QToolButton>

TfrmBusquedaCodPos* frmBusquedaCodPos = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaCodPos");
    d.Titulo = QStringLiteral("Búsqueda de Códigos Postales");
    d.Tabla = QStringLiteral("ZULCodPos");
    d.Campos = QStringLiteral("CODIGO,Barrio,Provincia,Pais,Poblacion,NombreBarrio,Identificativo");
    d.FiltroInicial = QStringLiteral("Codigo");
    d.Resultados[0] = QStringLiteral("Codigo");
    d.Resultados[1] = QStringLiteral("Poblacion");
    d.Resultados[4] = QStringLiteral("Barrio");
    // The three tag-29 filters each have a display edit, so each code edit is fixed at 60 pixels
    // and its column stretches by 3, while the postcode filter stays at 90 pixels.
    d.Filtros = {{QStringLiteral("Cód. Pos."), QStringLiteral("Codigo"), 17},
                 {QStringLiteral("País"), QStringLiteral("Pais"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtAbrPais"), QStringLiteral("SpeedButton2")},
                 {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtProvincia"), QStringLiteral("SpeedButton1")},
                 {QStringLiteral("Población"), QStringLiteral("Poblacion"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtPoblacion"), QStringLiteral("SpeedButton3")}};
    d.Columnas = {{QStringLiteral("Provincia"), QStringLiteral("NombreProvincia"), 170},
                  {QStringLiteral("Poblacion"), QStringLiteral("NombrePoblacion"), 200},
                  {QString(), QStringLiteral("Codigo"), 70},
                  {QStringLiteral("Barrio"), QStringLiteral("NombreBarrio"), 170}};
    // NombreProvincia takes the Nombre of the ZULProvincias row whose CodPais and Codigo equal
    // this row's Pais and Provincia; NombrePoblacion matches three keys in the same way.
    d.Buscados = {{QStringLiteral("NombreProvincia"), QStringLiteral("Pais;Provincia"), QStringLiteral("ZULProvincias"),
                   QStringLiteral("CodPais;Codigo"), QStringLiteral("Nombre")},
                  {QStringLiteral("NombrePoblacion"), QStringLiteral("Pais;Provincia;Poblacion"),
                   QStringLiteral("ZULPoblaciones"), QStringLiteral("Pais;Provincia;Codigo"), QStringLiteral("Nombre")}};
    return d;
}

}  // namespace

// The members are found after the base constructor has built PanelFiltro, so each name here must
// equal a filter's Nombre, Display or Selector in the definition, or the lookup yields null.
TfrmBusquedaCodPos::TfrmBusquedaCodPos(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      Pais(Edit(QStringLiteral("Pais"))),
      edtAbrPais(Edit(QStringLiteral("edtAbrPais"))),
      Provincia(Edit(QStringLiteral("Provincia"))),
      edtProvincia(Edit(QStringLiteral("edtProvincia"))),
      Poblacion(Edit(QStringLiteral("Poblacion"))),
      edtPoblacion(Edit(QStringLiteral("edtPoblacion"))),
      SpeedButton1(Boton(QStringLiteral("SpeedButton1"))),
      SpeedButton2(Boton(QStringLiteral("SpeedButton2"))),
      SpeedButton3(Boton(QStringLiteral("SpeedButton3"))) {
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmBusquedaCodPos::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmBusquedaCodPos::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmBusquedaCodPos::SpeedButton3Click);
    // Iniciar runs last, as TfrmBusquedaDefinida expects of its subclasses, once every member is
    // set.
    Iniciar();
}

void TfrmBusquedaCodPos::SpeedButton1Click() {
    ElegirProvincia(this, Pais, Provincia, edtProvincia);
}

void TfrmBusquedaCodPos::SpeedButton2Click() {
    ElegirPais(this, Pais, edtAbrPais);
}

void TfrmBusquedaCodPos::SpeedButton3Click() {
    // The town picker opens narrowed to the country and province typed here. On acceptance its
    // code goes into Poblacion and its description into the edit beside it. The picker is freed
    // whatever the answer.
    AbrirSelector(
        frmBusquedaPoblaciones, this,
        [this](TfrmBusquedaPoblaciones& p) {
            p.SetPais(Pais->text());
            p.SetProvincia(Provincia->text());
        },
        [this](TfrmBusquedaPoblaciones& p) {
            Rellenar(Poblacion, p.GetCodClave(), edtPoblacion, p.GetDescripcion());
        });
}
