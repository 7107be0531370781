/*
 * Sets up the groups catalogue window over PV_GRUPOS, with its key, search, code, name, active
 * flag and picture, plus a toolbar action that opens the families window filtered on the current
 * group. The action is enabled only while the table is browsing a non-empty set; the data source's
 * state and data signals keep this up to date.
 */
#include "admin/maestros/Formgrupos.h"

#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Formbusquedagrupos.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace plataforma::ui;

TfrmGrupos* frmGrupos = nullptr;

TfrmGrupos::TfrmGrupos(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmGrupos"));
    setWindowTitle(QStringLiteral("Gestión de Grupos"));
    Tabla(QStringLiteral("PV_GRUPOS"));
    RutaImagenes = CarpetaImagenesDelPuesto();

    Clave = ConstruirClaveCatalogo(*this, QStringLiteral("Id Grupo:"), QStringLiteral("ID_GRUPO"),
                                   {{QStringLiteral("ID_GRUPO"), QStringLiteral("Id Grupo"), 70},
                                    {QStringLiteral("CODIGO"), QStringLiteral("Código"), 120},
                                    {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 260}});
    DeclararBusqueda<TfrmBusquedaGrupos>(Clave.Id, 1);

    const DatosCatalogo datos = ConstruirDatosCatalogo(*this, RutaImagenes);
    edtCodigo = datos.Codigo;
    edtNombre = datos.Nombre;
    chkActivo = datos.Activo;
    Imagen = datos.Imagen;

    bhFamilias = AccionBarra(*this, "bhFamilias", QStringLiteral("ALFamilias"), QStringLiteral("Familias"),
                             QStringLiteral("Ver familias del grupo"));
    connect(bhFamilias, &QAction::triggered, this, [this] { runShowingErrors([this] { bhFamiliasClick(); }); });
    const auto habilitar = [this] {
        // Disabled while editing or inserting and on an empty table, so bhFamiliasClick reads a
        // saved row. It is run once at the end for the starting state.
        bhFamilias->setEnabled(tblPrincipal.state() == plataforma::bd::DatasetState::Browse && !tblPrincipal.isEmpty());
    };
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, habilitar);
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, habilitar);
    habilitar();
}

// A new record starts with no picture shown.
void TfrmGrupos::DespuesNuevo(QObject*, bool) { Imagen->Imagen->clear(); }

void TfrmGrupos::MostrarImagen() { Imagen->Mostrar(); }

void TfrmGrupos::btnBuscarImagenClick() { Imagen->Elegir(); }

void TfrmGrupos::bhFamiliasClick() {
    if (tblPrincipal.isEmpty()) return;
    // The id and name are read before the families window is created or filtered.
    const int id = tblPrincipal.fieldByName(QStringLiteral("ID_GRUPO"))->asInteger();
    const QString nombre = tblPrincipal.fieldByName(QStringLiteral("NOMBRE"))->asString();
    // The families window is one global, made and opened on first use and reused after that.
    if (!frmFamilias) {
        CrearEnGlobal(frmFamilias);
        frmFamilias->Abrir();
    }
    // The group's name goes into the families title only when the filter was applied.
    if (frmFamilias->FiltrarGrupo(QString::number(id))) frmFamilias->TituloGrupo(nombre);
    // Shown in the same MDI area as this window when this window is a subwindow, otherwise as a
    // window of its own.
    QMdiArea* area = SubVentana() ? SubVentana()->mdiArea() : nullptr;
    if (area)
        frmFamilias->MostrarEnMDI(area);
    else
        frmFamilias->show();
}
