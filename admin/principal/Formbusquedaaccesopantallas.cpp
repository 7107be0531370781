/*
 * Searches the access rows of the profiles joined to the screens table. The numeric access level
 * is shown as text through the calculated field NombreAcceso, which qryConsultaCalcFields fills
 * for each row. The profile filter is not activated on entry, and a caller can preset it with
 * SetPerfil.
 */
#include "admin/principal/Formbusquedaaccesopantallas.h"

#include <QLineEdit>

TfrmBusquedaAccesoPantallas* frmBusquedaAccesoPantallas = nullptr;

namespace {

DefinicionBusqueda definicion() {
    DefinicionBusqueda d;
    d.Clase = QStringLiteral("TfrmBusquedaAccesoPantallas");
    d.Titulo = QStringLiteral("Busqueda de Acceso a Pantallas");
    // Both tables go into the FROM list, and CondicionFija pairs each access row with its screen.
    // Without that condition every access row would be combined with every screen.
    d.Tabla = QStringLiteral("GUACCESOPERFILES, GUPANTALLAS");
    d.CondicionFija = QStringLiteral(" GUACCESOPERFILES.Formulario = GUPANTALLAS.PANTALLA ");
    d.Campos = QStringLiteral("Perfil,Formulario,Descripcion,Acceso");
    d.FiltroInicial = QStringLiteral("FORMULARIO");
    d.Resultados[0] = QStringLiteral("Perfil");
    d.Resultados[1] = QStringLiteral("Formulario");
    d.Resultados[2] = QStringLiteral("Acceso");
    // A calculated field rather than a column, so a result can return the level's name as well as
    // its number (slot 2).
    d.Resultados[3] = QStringLiteral("NombreAcceso");
    d.Resultados[4] = QStringLiteral("Descripcion");
    FiltroBusqueda perfil{QStringLiteral("Perfil"), QStringLiteral("PERFIL"), 24};
    // Unlike the other two filters, this one starts inactive.
    perfil.ActivaAlEntrar = false;
    d.Filtros = {perfil,
                 {QStringLiteral("Pantalla"), QStringLiteral("FORMULARIO"), 24},
                 {QStringLiteral("Descripción"), QStringLiteral("DESCRIPCION"), 24}};
    d.Columnas = {{QString(), QStringLiteral("Perfil"), 120},
                  {QStringLiteral("Pantalla"), QStringLiteral("Formulario"), 160},
                  {QStringLiteral("Descripción"), QStringLiteral("Descripcion"), 230},
                  {QStringLiteral("Permisos"), QStringLiteral("NombreAcceso"), 110}};
    // Declared as calculated, so it is not read from the tables; the Permisos column shows it.
    d.Calculados = {{QStringLiteral("NombreAcceso")}};
    return d;
}

}  // namespace

// A level of 2 gives "Modificación"; a level of 7 or -1 gives an empty text.
QString NombreAcceso(int acceso) {
    switch (acceso) {
    case 0: return QStringLiteral("Sin Acceso");
    case 1: return QStringLiteral("Solo lectura");
    case 2: return QStringLiteral("Modificación");
    case 3: return QStringLiteral("Acceso Total");
    default: return QString();
    }
}

TfrmBusquedaAccesoPantallas::TfrmBusquedaAccesoPantallas(QWidget* owner)
    : TfrmBusquedaDefinida(definicion(), owner), PERFIL(Edit(QStringLiteral("PERFIL"))) {
    // The hook is set before Iniciar is called.
    qryConsulta.onCalcFields = [this](plataforma::bd::Dataset& ds) { qryConsultaCalcFields(ds); };
    Iniciar();
}

void TfrmBusquedaAccesoPantallas::SetPerfil(const QString& perfil) {
    // An empty profile is written as a single blank, so the edit never ends up empty.
    PERFIL->setText(perfil.isEmpty() ? QStringLiteral(" ") : perfil);
}

void TfrmBusquedaAccesoPantallas::qryConsultaCalcFields(plataforma::bd::Dataset& ds) {
    // Takes the Acceso of the row being calculated as an integer and stores its name in the same
    // row.
    ds.fieldByName(QStringLiteral("NombreAcceso"))
        ->setValue(NombreAcceso(ds.fieldByName(QStringLiteral("Acceso"))->asInteger()));
}
