/*
 * Builds the window that edits PV_FAMILIAS, with PV_GRUPOS opened on the same connection to supply
 * both the grid's group-name column and the group combo. FiltrarGrupo narrows the rows to one
 * group and remembers it in GrupoFiltrado. InicializarNuevo then presets new rows to that group,
 * and AplicarFiltro forgets it. The articles action opens the articles window modally, filtered to
 * the current family. ALFamiliaUpdate recomputes whether that action is usable whenever focus
 * moves or the main dataset changes state or data.
 */
#include "admin/maestros/Formfamilias.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Formbusquedafamilias.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmFamilias* frmFamilias = nullptr;

TfrmFamilias::TfrmFamilias(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmFamilias"));
    setWindowTitle(QStringLiteral("Gestión de Familias"));
    Tabla(QStringLiteral("PV_FAMILIAS"));
    RutaImagenes = CarpetaImagenesDelPuesto();
    // The groups table must share the main table's connection and be wired before the lookup field
    // below, which turns each row's ID_GRUPO into the matching PV_GRUPOS NOMBRE as the NombreGrupo
    // column.
    tblGrupos.setConnection(tblPrincipal.connection());
    tblGrupos.setTableName(QStringLiteral("PV_GRUPOS"));
    tblGrupos.setIndexFieldNames(QStringLiteral("NOMBRE"));
    dsGrupos.setDataSet(&tblGrupos);
    tblPrincipal.addLookupField(QStringLiteral("NombreGrupo"), QStringLiteral("ID_GRUPO"), &tblGrupos,
                                QStringLiteral("ID_GRUPO"), QStringLiteral("NOMBRE"));

    // The first grid column is the NombreGrupo lookup, so it only has names once tblGrupos is
    // open.
    Clave = ConstruirClaveCatalogo(*this, QStringLiteral("Id Familia:"), QStringLiteral("ID_FAMILIA"),
                                   {{QStringLiteral("NombreGrupo"), QStringLiteral("Nombre Grupo"), 170},
                                    {QStringLiteral("CODIGO"), QStringLiteral("Código"), 110},
                                    {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 240}});
    DeclararBusqueda<TfrmBusquedaFamilias>(Clave.Id, 1);

    const DatosCatalogo datos = ConstruirDatosCatalogo(*this, RutaImagenes);
    edtCodigo = datos.Codigo;
    edtNombre = datos.Nombre;
    chkActivo = datos.Activo;
    Imagen = datos.Imagen;
    // The combo stores ID_GRUPO in the family and lists the NOMBRE of each row of dsGrupos.
    DBLUCBGrupos = Enlazar(new DBLookupComboBox(PanelDatos), QStringLiteral("ID_GRUPO"));
    DBLUCBGrupos->setObjectName(QStringLiteral("DBLUCBGrupos"));
    DBLUCBGrupos->setListSource(&dsGrupos);
    DBLUCBGrupos->setKeyField(QStringLiteral("ID_GRUPO"));
    DBLUCBGrupos->setListField(QStringLiteral("NOMBRE"));
    DBLUCBGrupos->setMinimumWidth(220);
    edtOrden = Enlazar(new DBEdit(PanelDatos), QStringLiteral("ORDEN"));
    edtOrden->setMaximumWidth(70);
    auto* grupo = new QLabel(QStringLiteral("Grupo:"), PanelDatos);
    grupo->setBuddy(DBLUCBGrupos);
    auto* orden = new QLabel(QStringLiteral("Orden:"), PanelDatos);
    orden->setBuddy(edtOrden);
    // Group and order go on row 2 of the grid layout returned by ConstruirDatosCatalogo, beside
    // the code and name it placed.
    datos.Filas->addWidget(grupo, 2, 0, Qt::AlignRight);
    datos.Filas->addWidget(DBLUCBGrupos, 2, 1);
    datos.Filas->addWidget(orden, 2, 2, Qt::AlignRight);
    datos.Filas->addWidget(edtOrden, 2, 3, Qt::AlignLeft);
    setTabOrder(edtNombre, DBLUCBGrupos);
    setTabOrder(DBLUCBGrupos, edtOrden);
    // The tab chain runs on from the order box into the picture's path box.
    setTabOrder(edtOrden, Imagen->edtImagen);

    ALFamilia = AccionBarra(*this, "ALFamilia", QStringLiteral("ALArticulos"), QStringLiteral("Artículos"),
                            QStringLiteral("Ver artículos de la familia"));
    connect(ALFamilia, &QAction::triggered, this, [this] { runShowingErrors([this] { bhArticulosClick(); }); });
    // Whether an articles window is open changes as windows come and go.
    connect(qApp, &QApplication::focusChanged, this, [this] { ALFamiliaUpdate(); });
    // Moving, editing, inserting or emptying the table all change whether the articles action
    // applies.
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { ALFamiliaUpdate(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this] { ALFamiliaUpdate(); });
    ALFamiliaUpdate();
}

void TfrmFamilias::AbrirTablasAuxiliares() {
    // The groups must be open before the refresh below, or the lookups would resolve against a
    // closed table.
    tblGrupos.open();
    tblPrincipal.refresh();  // the group names of the rows already read
}

void TfrmFamilias::InicializarNuevo() {
    tblPrincipal.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
    // A family created while one group is shown starts in that group; with every family shown,
    // ID_GRUPO is left for the user.
    if (!GrupoFiltrado.isEmpty()) tblPrincipal.fieldByName(QStringLiteral("ID_GRUPO"))->setAsString(GrupoFiltrado);
}

bool TfrmFamilias::AntesRefrescar(QObject*) {
    // Rereads the groups so names and list entries edited elsewhere appear; always returns true.
    tblGrupos.refresh();
    return true;
}

void TfrmFamilias::AplicarFiltro() {
    TfrmCabecera::AplicarFiltro();
    // Clearing the group stops new rows from being preset and puts back the general title.
    GrupoFiltrado.clear();
    setWindowTitle(QStringLiteral("Gestión de Familias"));
}

bool TfrmFamilias::FiltrarGrupo(const QString& id) {
    bool ok = false;
    // " 7 " parses to 7; an empty or non-numeric id returns false before the pending edit is
    // touched.
    const int grupo = id.trimmed().toInt(&ok);
    if (!ok) return false;
    if (!ResolverEdicionPendiente(QStringLiteral("La ventana de familias tiene cambios sin guardar.\n"
                                                 "¿Desea guardarlos antes de ver las familias de otro grupo?"),
                                  QStringLiteral("AVISO")))
        return false;
    // The filter is set between close and open so the reopened table reads only the group's rows,
    // e.g. " Id_Grupo = 7", and GrupoFiltrado becomes "7" even when the id was " 007 ".
    tblPrincipal.close();
    tblPrincipal.setFilter(QStringLiteral(" Id_Grupo = ") + QString::number(grupo));
    tblPrincipal.setFiltered(true);
    tblPrincipal.open();
    GrupoFiltrado = QString::number(grupo);
    EjecutarAccion(&tblPrincipal, nullptr);
    return true;
}

void TfrmFamilias::TituloGrupo(const QString& nombre) {
    setWindowTitle(QStringLiteral("Familias del grupo: ") + nombre);
}

void TfrmFamilias::MostrarImagen() { Imagen->Mostrar(); }

void TfrmFamilias::btnBuscarImagenClick() { Imagen->Elegir(); }

void TfrmFamilias::ALFamiliaUpdate() {
    // Usable only while no articles window exists, the table is browsing rather than editing, and
    // it holds at least one row.
    ALFamilia->setEnabled(!frmArticulos && tblPrincipal.state() == DatasetState::Browse && !tblPrincipal.isEmpty());
}

void TfrmFamilias::bhArticulosClick() {
    // Rechecked here because the trigger can come after the state changed.
    ALFamiliaUpdate();
    if (!ALFamilia->isEnabled()) return;
    // Id and name are read before the modal opens; the lambda captures these locals by reference,
    // which holds only while AbrirModal is running.
    const QString id = QString::number(tblPrincipal.fieldByName(QStringLiteral("ID_FAMILIA"))->asInteger());
    const QString nombre = tblPrincipal.fieldByName(QStringLiteral("NOMBRE"))->asString();
    AbrirModal(frmArticulos, this, std::function<void(TfrmArticulos&)>([&](TfrmArticulos& a) {
                   a.FiltrarFamilia(id);
                   a.TituloFamilia(nombre);
               }));
    // The articles window may have closed by now, so the action's state is recomputed.
    ALFamiliaUpdate();
}
