/*
 * Declares the countries search over ZULPaises as data and adds ElegirPais, the picker other
 * filter dialogs open to fill a country code and its abbreviation. definicion() builds the
 * DefinicionBusqueda that the constructor passes to TfrmBusquedaDefinida before Iniciar.
 */
#include "admin/principal/Formbusquedapaises.h"

#include "shared/datos/Czulsql.h"

TfrmBusquedaPaises* frmBusquedaPaises = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaPaises");
    d.Titulo = QStringLiteral("Busqueda de países");
    d.Tabla = QStringLiteral("ZULPaises");
    d.Campos = QStringLiteral("CODIGO,NOMBRE,ABREVIATURA,CEE");
    d.FiltroInicial = QStringLiteral("Nombre");
    d.Resultados[0] = QStringLiteral("Codigo");
    d.Resultados[1] = QStringLiteral("Abreviatura");
    d.Resultados[4] = QStringLiteral("Nombre");
    // The C.E.E. filter is a check box that carries its own condition: the CEE column compared
    // with true, spelled as BD->BooleanoSQL gives it for the database.
    d.Filtros = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 17},
                 {QStringLiteral("Nombre del país"), QStringLiteral("Nombre"), 14},
                 FiltroBusqueda(QStringLiteral("Abrev."), QStringLiteral("Abreviatura"), 14).conAncho(80),
                 {QStringLiteral("C.E.E."), QStringLiteral("CEE"), 1, FiltroBusqueda::Clase::Check,
                  QStringLiteral("CEE = ") + BD->BooleanoSQL(true)}};
    d.Columnas = {{QString(), QStringLiteral("Codigo"), 70},
                  {QStringLiteral("País"), QStringLiteral("Nombre"), 330},
                  {QString(), QStringLiteral("Abreviatura"), 100},
                  {QString(), QStringLiteral("CEE"), 60}};
    d.CamposSiNo = {QStringLiteral("CEE")};
    return d;
}

}  // namespace

TfrmBusquedaPaises::TfrmBusquedaPaises(QWidget* owner) : TfrmBusquedaDefinida(definicion(), owner) { Iniciar(); }

void ElegirPais(QWidget* owner, QLineEdit* pais, QLineEdit* abreviatura) {
    // Nothing is preset on the dialog; the chosen row's GetCodClave and GetCodClave2 go to `pais`
    // and `abreviatura`, matching result slots 0 (Codigo) and 1 (Abreviatura).
    AbrirSelector(frmBusquedaPaises, owner, [](TfrmBusquedaPaises&) {}, [=](TfrmBusquedaPaises& p) {
        TfrmBusquedaDefinida::Rellenar(pais, p.GetCodClave(), abreviatura, p.GetCodClave2());
    });
}
