/*
 * Defines the family search over PV_FAMILIAS, with a group filter whose id edit, name edit and
 * picker button come from the definition. The constructor looks those controls up and connects the
 * button to the group picker. It also clears the group name when the id edit is left empty. Then
 * it runs the first search on the Codigo filter.
 */
#include "admin/principal/Formbusquedafamilias.h"

#include "admin/principal/Formbusquedagrupos.h"

#include <QLineEdit>
#include <QToolButton>

TfrmBusquedaFamilias* frmBusquedaFamilias = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaFamilias");
    d.Titulo = QStringLiteral("Búsqueda de Familias");
    d.Tabla = QStringLiteral("PV_FAMILIAS");
    d.Campos = QStringLiteral("Id_familia,CODIGO,NOMBRE,ID_GRUPO");
    d.FiltroInicial = QStringLiteral("Codigo");
    d.Resultados[0] = QStringLiteral("ID_FAMILIA");
    d.Resultados[1] = QStringLiteral("NOMBRE");
    d.Resultados[4] = QStringLiteral("NOMBRE");
    // The Id filter is fixed at 70 pixels by conAncho, while the tag-29 group filter gets a
    // 60-pixel code edit beside its name display.
    d.Filtros = {FiltroBusqueda(QStringLiteral("Id"), QStringLiteral("Id_familia"), 14).conAncho(70),
                 {QStringLiteral("Código Familia"), QStringLiteral("Codigo"), 11},
                 {QStringLiteral("Nombre Familia"), QStringLiteral("Nombre"), 14},
                 {QStringLiteral("Grupo"), QStringLiteral("Id_Grupo"), 29, FiltroBusqueda::Clase::Edit, QString(),
                  QStringLiteral("edtGrupo"), QStringLiteral("SpeedButton1")}};
    d.Columnas = {{QStringLiteral("Id. Fam"), QStringLiteral("ID_FAMILIA"), 60},
                  {QStringLiteral("Cód. Familia"), QStringLiteral("CODIGO"), 100},
                  {QStringLiteral("Nombre"), QStringLiteral("NOMBRE"), 240},
                  {QStringLiteral("Id. Gr"), QStringLiteral("ID_GRUPO"), 55},
                  {QStringLiteral("Grupo"), QStringLiteral("NombreGrupo"), 160}};
    // NombreGrupo shows the NOMBRE of the PV_GRUPOS row with this row's ID_GRUPO.
    d.Buscados = {{QStringLiteral("NombreGrupo"), QStringLiteral("ID_GRUPO"), QStringLiteral("PV_GRUPOS"),
                   QStringLiteral("ID_GRUPO"), QStringLiteral("NOMBRE")}};
    return d;
}

}  // namespace

TfrmBusquedaFamilias::TfrmBusquedaFamilias(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner),
      Id_Grupo(Edit(QStringLiteral("Id_Grupo"))),
      edtGrupo(Edit(QStringLiteral("edtGrupo"))),
      SpeedButton1(Boton(QStringLiteral("SpeedButton1"))) {
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmBusquedaFamilias::SpeedButton1Click);
    AlSalir(Id_Grupo, [this] { Id_GrupoExit(); });
    Iniciar();
}

void TfrmBusquedaFamilias::SpeedButton1Click() {
    // The group picker opens with no preset. On acceptance GetCodClave fills Id_Grupo and
    // GetCodClave2 fills edtGrupo, then the focus returns to Id_Grupo.
    AbrirSelector(frmBusquedaGrupos, this, [](TfrmBusquedaGrupos&) {}, [this](TfrmBusquedaGrupos& g) {
        Rellenar(Id_Grupo, g.GetCodClave(), edtGrupo, g.GetCodClave2());
        Id_Grupo->setFocus();
    });
}

void TfrmBusquedaFamilias::Id_GrupoExit() {
    // A typed id keeps whatever name was last shown; only an empty id clears it.
    if (Id_Grupo->text().isEmpty()) edtGrupo->clear();
}
