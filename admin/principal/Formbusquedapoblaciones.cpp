/*
 * Declares the towns search over ZULPoblaciones, with province and country filters that are filled
 * through pickers; each of those filter edits has a display edit and a button beside it, named in
 * the definition. The constructor binds those controls by those names and wires the buttons to
 * ElegirProvincia and ElegirPais. SetPais and SetProvincia preset the filters for a caller, and
 * the country must come first because the province's name is read for the country already in its
 * edit.
 */
#include "admin/principal/Formbusquedapoblaciones.h"

#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedaprovincias.h"

#include <QLineEdit>
#include <QToolButton>

TfrmBusquedaPoblaciones* frmBusquedaPoblaciones = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaPoblaciones");
    d.Titulo = QStringLiteral("Búsqueda de Poblaciones");
    d.Tabla = QStringLiteral("ZULPoblaciones");
    d.Campos = QStringLiteral("CODIGO,NOMBRE,identificativo,Provincia,Pais");
    d.FiltroInicial = QStringLiteral("Nombre");
    d.Resultados[0] = QStringLiteral("Codigo");
    // Besides the town's code (slot 0) and name (slot 4), the chosen row returns its province in
    // slot 1 and its country in slot 2.
    d.Resultados[1] = QStringLiteral("Provincia");
    d.Resultados[2] = QStringLiteral("Pais");
    d.Resultados[4] = QStringLiteral("Nombre");
    d.Filtros = {{QStringLiteral("Cód."), QStringLiteral("Codigo"), 17},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 14},
                 {QStringLiteral("Provincia"), QStringLiteral("Provincia"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtProvincia"), QStringLiteral("SpeedButton1")},
                 {QStringLiteral("País"), QStringLiteral("Pais"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtAbrPais"), QStringLiteral("SpeedButton2")}};
    d.Columnas = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 70},
                  {QStringLiteral("Población"), QStringLiteral("Nombre"), 300},
                  {QStringLiteral("Provincia"), QStringLiteral("NombreProvincia"), 240}};
    // The grid's province name is looked up in ZULProvincias by matching the town's Pais and
    // Provincia to CodPais and Codigo, in that order: a town with Pais 34 and Provincia 28 shows
    // the Nombre of the row with CodPais 34 and Codigo 28.
    d.Buscados = {{QStringLiteral("NombreProvincia"), QStringLiteral("Pais;Provincia"), QStringLiteral("ZULProvincias"),
                   QStringLiteral("CodPais;Codigo"), QStringLiteral("Nombre")}};
    return d;
}

}  // namespace

// Each member is found by the name its filter gives it, so this runs only after the base has built
// the filters from the definition; Iniciar comes last, once the buttons are wired.
TfrmBusquedaPoblaciones::TfrmBusquedaPoblaciones(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      Provincia(Edit(QStringLiteral("Provincia"))),
      edtProvincia(Edit(QStringLiteral("edtProvincia"))),
      Pais(Edit(QStringLiteral("Pais"))),
      edtAbrPais(Edit(QStringLiteral("edtAbrPais"))),
      SpeedButton1(Boton(QStringLiteral("SpeedButton1"))),
      SpeedButton2(Boton(QStringLiteral("SpeedButton2"))) {
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmBusquedaPoblaciones::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmBusquedaPoblaciones::SpeedButton2Click);
    Iniciar();
}

void TfrmBusquedaPoblaciones::SetPais(const QString& codigo) { PonerPais(Pais, edtAbrPais, codigo); }

void TfrmBusquedaPoblaciones::SetProvincia(const QString& codigo) {
    const std::optional<int> provincia = PresetCodigo(Provincia, codigo);
    const std::optional<int> pais = CodigoEntero(Pais->text());
    QString nombre;
    // The name is read only when both codes are whole numbers; otherwise, or when that country has
    // no such province, the display is cleared.
    if (provincia && pais) {
        // qryLike is reused: it is closed before its SQL is replaced and closed again once the
        // name has been read.
        qryLike.close();
        qryLike.setSQL(QStringLiteral("Select Nombre from ZULProvincias Where CodPais = :pais AND Codigo = :codigo"));
        qryLike.setParam(QStringLiteral("pais"), *pais);
        qryLike.setParam(QStringLiteral("codigo"), *provincia);
        qryLike.open();
        if (!qryLike.isEmpty()) nombre = qryLike.fieldByName(QStringLiteral("Nombre"))->asString();
        qryLike.close();
    }
    edtProvincia->setText(nombre);
    DatoClick(Provincia);
}

// The province picker is given the country edit, so it opens with that country preset.
void TfrmBusquedaPoblaciones::SpeedButton1Click() {
    ElegirProvincia(this, Pais, Provincia, edtProvincia);
}

void TfrmBusquedaPoblaciones::SpeedButton2Click() {
    ElegirPais(this, Pais, edtAbrPais);
}
