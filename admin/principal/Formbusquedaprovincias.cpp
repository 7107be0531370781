/*
 * Declares the provinces search over ZULPROVINCIAS, with region and country filters filled through
 * pickers, and adds ElegirProvincia for other dialogs. The constructor binds the filter edits, the
 * display edits and the buttons by the names the definition gives them, wires the buttons to the
 * region and country pickers and hooks the moment the user leaves each code edit. SetPais presets
 * the country, and ElegirProvincia calls it before the dialog shows.
 */
#include "admin/principal/Formbusquedaprovincias.h"

#include "admin/principal/Formbusquedaautonomias.h"
#include "admin/principal/Formbusquedapaises.h"

#include <QLineEdit>
#include <QToolButton>

TfrmBusquedaProvincias* frmBusquedaProvincias = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaProvincias");
    d.Titulo = QStringLiteral("Búsqueda de Provincias");
    d.Tabla = QStringLiteral("ZULPROVINCIAS");
    d.Campos = QStringLiteral("CODIGO,NOMBRE,CodAutonomia,CodPais");
    d.FiltroInicial = QStringLiteral("Nombre");
    d.Resultados[0] = QStringLiteral("Codigo");
    // The chosen province returns its region code in slot 1 and its country code in slot 2, beside
    // its code (slot 0) and its name (slot 4).
    d.Resultados[1] = QStringLiteral("CodAutonomia");
    d.Resultados[2] = QStringLiteral("CodPais");
    d.Resultados[4] = QStringLiteral("Nombre");
    d.Filtros = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 17},
                 {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 14},
                 {QStringLiteral("Autonomía"), QStringLiteral("CodAutonomia"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtNombreAutonomia"), QStringLiteral("SpeedButton1")},
                 {QStringLiteral("País"), QStringLiteral("CodPais"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtAbrPais"), QStringLiteral("SpeedButton2")}};
    d.Columnas = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 70},
                  {QStringLiteral("Provincia"), QStringLiteral("Nombre"), 280},
                  {QStringLiteral("Autonomía"), QStringLiteral("NombreAutonomia"), 260}};
    // A region is one of its country's: looked up by country and code.
    d.Buscados = {{QStringLiteral("NombreAutonomia"), QStringLiteral("CodPais;CodAutonomia"),
                   QStringLiteral("ZULAutonomias"), QStringLiteral("Pais;Codigo"), QStringLiteral("Nombre")}};
    return d;
}

}  // namespace

TfrmBusquedaProvincias::TfrmBusquedaProvincias(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      CodAutonomia(Edit(QStringLiteral("CodAutonomia"))),
      edtNombreAutonomia(Edit(QStringLiteral("edtNombreAutonomia"))),
      CodPais(Edit(QStringLiteral("CodPais"))),
      edtAbrPais(Edit(QStringLiteral("edtAbrPais"))),
      SpeedButton1(Boton(QStringLiteral("SpeedButton1"))),
      SpeedButton2(Boton(QStringLiteral("SpeedButton2"))) {
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmBusquedaProvincias::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmBusquedaProvincias::SpeedButton2Click);
    // Leaving the region code clears its name once it is emptied; leaving the country code runs
    // SetPais again on whatever was typed.
    AlSalir(CodAutonomia, [this] { CodAutonomiaExit(); });
    AlSalir(CodPais, [this] { CodPaisExit(); });
    Iniciar();
}

void TfrmBusquedaProvincias::SetPais(const QString& codigo) { PonerPais(CodPais, edtAbrPais, codigo); }

void TfrmBusquedaProvincias::SpeedButton1Click() {
    // The region picker opens with nothing preset; the chosen region's key and description fill
    // the code edit and the name beside it.
    AbrirSelector(frmBusquedaAutonomias, this, [](TfrmBusquedaAutonomias&) {}, [this](TfrmBusquedaAutonomias& a) {
        Rellenar(CodAutonomia, a.GetCodClave(), edtNombreAutonomia, a.GetDescripcion());
    });
}

void TfrmBusquedaProvincias::SpeedButton2Click() {
    ElegirPais(this, CodPais, edtAbrPais);
}

// Only an emptied code clears the name; any other text leaves the display as it was.
void TfrmBusquedaProvincias::CodAutonomiaExit() {
    if (CodAutonomia->text().isEmpty()) edtNombreAutonomia->clear();
}

void TfrmBusquedaProvincias::CodPaisExit() { SetPais(CodPais->text()); }

void ElegirProvincia(QWidget* owner, const QLineEdit* pais, QLineEdit* provincia, QLineEdit* nombre) {
    // The dialog's country is preset from the `pais` edit before it shows; the chosen province's
    // key and description then go to `provincia` and `nombre`.
    AbrirSelector(
        frmBusquedaProvincias, owner, [pais](TfrmBusquedaProvincias& p) { p.SetPais(pais->text()); },
        [=](TfrmBusquedaProvincias& p) {
            TfrmBusquedaDefinida::Rellenar(provincia, p.GetCodClave(), nombre, p.GetDescripcion());
        });
}
