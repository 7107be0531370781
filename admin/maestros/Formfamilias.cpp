#include "admin/maestros/Formfamilias.h"

#include "admin/maestros/Formarticulos.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Formbusquedafamilias.h"
#include "admin/principal/Iconosbarra.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBListas.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::ui;
using plataforma::bd::DatasetState;

TfrmFamilias* frmFamilias = nullptr;

TfrmFamilias::TfrmFamilias(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmFamilias"));
    setWindowTitle(QStringLiteral("Gestión de Familias"));
    Tabla(QStringLiteral("PV_FAMILIAS"));
    RutaImagenes = ModDatos ? ModDatos->RutaImagenes(ModDatos->IdCaja) : QStringLiteral(".\\Imagenes\\");
    tblGrupos.setConnection(tblPrincipal.connection());
    tblGrupos.setTableName(QStringLiteral("PV_GRUPOS"));
    tblGrupos.setIndexFieldNames(QStringLiteral("NOMBRE"));
    dsGrupos.setDataSet(&tblGrupos);
    tblPrincipal.addLookupField(QStringLiteral("NombreGrupo"), QStringLiteral("ID_GRUPO"), &tblGrupos,
                                QStringLiteral("ID_GRUPO"), QStringLiteral("NOMBRE"));

    Clave = ConstruirClaveCatalogo(*this, QStringLiteral("Id Familia:"), QStringLiteral("ID_FAMILIA"),
                                   {{QStringLiteral("NombreGrupo"), QStringLiteral("Nombre Grupo"), 170},
                                    {QStringLiteral("CODIGO"), QStringLiteral("Código"), 110},
                                    {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 240}});
    DeclararBusqueda<TfrmBusquedaFamilias>(Clave.Id, 1);

    auto* datos = new QGridLayout;
    datos->setHorizontalSpacing(8);
    datos->setVerticalSpacing(5);
    edtCodigo = Enlazar(new DBEdit(PanelDatos), QStringLiteral("CODIGO"));
    edtCodigo->setMaximumWidth(220);
    edtNombre = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE"));
    DBLUCBGrupos = Enlazar(new DBLookupComboBox(PanelDatos), QStringLiteral("ID_GRUPO"));
    DBLUCBGrupos->setObjectName(QStringLiteral("DBLUCBGrupos"));
    DBLUCBGrupos->setListSource(&dsGrupos);
    DBLUCBGrupos->setKeyField(QStringLiteral("ID_GRUPO"));
    DBLUCBGrupos->setListField(QStringLiteral("NOMBRE"));
    DBLUCBGrupos->setMinimumWidth(220);
    chkActivo = Enlazar(new DBCheckBox(QStringLiteral("Activo"), PanelDatos), QStringLiteral("ACTIVO"));
    edtOrden = Enlazar(new DBEdit(PanelDatos), QStringLiteral("ORDEN"));
    edtOrden->setMaximumWidth(70);
    Imagen = new ImagenCatalogo(*this, PanelDatos, RutaImagenes);
    const auto rotulo = [this](const QString& t, QWidget* c) {
        auto* l = new QLabel(t, PanelDatos);
        l->setBuddy(c);
        return l;
    };
    datos->addWidget(rotulo(QStringLiteral("Código:"), edtCodigo), 0, 0, Qt::AlignRight);
    datos->addWidget(edtCodigo, 0, 1);
    datos->addWidget(chkActivo, 0, 2);
    datos->addWidget(rotulo(QStringLiteral("Nombre:"), edtNombre), 1, 0, Qt::AlignRight);
    datos->addWidget(edtNombre, 1, 1, 1, 3);
    datos->addWidget(rotulo(QStringLiteral("Grupo:"), DBLUCBGrupos), 2, 0, Qt::AlignRight);
    datos->addWidget(DBLUCBGrupos, 2, 1);
    datos->addWidget(rotulo(QStringLiteral("Orden:"), edtOrden), 2, 2, Qt::AlignRight);
    datos->addWidget(edtOrden, 2, 3, Qt::AlignLeft);
    datos->addWidget(rotulo(QStringLiteral("Imagen:"), Imagen->edtImagen), 3, 0, Qt::AlignRight);
    datos->addWidget(Imagen->edtImagen, 3, 1, 1, 3);
    datos->addWidget(Imagen->btnImagen, 3, 4);
    datos->addWidget(Imagen->Imagen, 0, 5, 4, 1, Qt::AlignRight | Qt::AlignTop);
    datos->setColumnStretch(3, 1);
    auto* columna = static_cast<QBoxLayout*>(PanelDatos->layout());
    columna->insertLayout(columna->count() - 1, datos);

    ALFamilia = new QAction(IconoBarra(QStringLiteral("ALArticulos")), QStringLiteral("Artículos"), this);
    ALFamilia->setObjectName(QStringLiteral("ALFamilia"));
    ALFamilia->setToolTip(QStringLiteral("Ver artículos de la familia"));
    auto* boton = new QToolButton(ToolBar1);
    boton->setObjectName(QStringLiteral("bhArticulos"));
    boton->setDefaultAction(ALFamilia);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setAutoRaise(true);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setMinimumWidth(58);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(boton);
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
    connect(ALFamilia, &QAction::triggered, this, [this] { runShowingErrors([this] { bhArticulosClick(); }); });
    // Whether an articles window is open changes as windows come and go.
    connect(qApp, &QApplication::focusChanged, this, [this] { ALFamiliaUpdate(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { ALFamiliaUpdate(); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this] { ALFamiliaUpdate(); });
    ALFamiliaUpdate();
    resize(680, 580);
}

void TfrmFamilias::AbrirTablasAuxiliares() {
    tblGrupos.open();
    tblPrincipal.refresh();  // the group names of the rows already read
}

void TfrmFamilias::InicializarNuevo() {
    tblPrincipal.fieldByName(QStringLiteral("ACTIVO"))->setAsBoolean(true);
    if (!GrupoFiltrado.isEmpty()) tblPrincipal.fieldByName(QStringLiteral("ID_GRUPO"))->setAsString(GrupoFiltrado);
}

bool TfrmFamilias::AntesRefrescar(QObject*) {
    tblGrupos.refresh();
    return true;
}

void TfrmFamilias::AplicarFiltro() {
    TfrmCabecera::AplicarFiltro();
    GrupoFiltrado.clear();
    setWindowTitle(QStringLiteral("Gestión de Familias"));
}

bool TfrmFamilias::FiltrarGrupo(const QString& id) {
    bool ok = false;
    const int grupo = id.trimmed().toInt(&ok);
    if (!ok) return false;
    if (!ResolverEdicionPendiente(QStringLiteral("La ventana de familias tiene cambios sin guardar.\n"
                                                 "¿Desea guardarlos antes de ver las familias de otro grupo?"),
                                  QStringLiteral("AVISO")))
        return false;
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

void TfrmFamilias::MostrarImagen() { Imagen->Mostrar(false); }

void TfrmFamilias::btnBuscarImagenClick() { Imagen->Elegir(); }

void TfrmFamilias::ALFamiliaUpdate() {
    ALFamilia->setEnabled(!frmArticulos && tblPrincipal.state() == DatasetState::Browse && !tblPrincipal.isEmpty());
}

void TfrmFamilias::bhArticulosClick() {
    ALFamiliaUpdate();
    if (!ALFamilia->isEnabled()) return;
    const QString id = QString::number(tblPrincipal.fieldByName(QStringLiteral("ID_FAMILIA"))->asInteger());
    const QString nombre = tblPrincipal.fieldByName(QStringLiteral("NOMBRE"))->asString();
    AbrirModal(frmArticulos, this, std::function<void(TfrmArticulos&)>([&](TfrmArticulos& a) {
                   a.FiltrarFamilia(id);
                   a.TituloFamilia(nombre);
               }));
    ALFamiliaUpdate();
}
