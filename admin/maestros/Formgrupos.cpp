#include "admin/maestros/Formgrupos.h"

#include "admin/maestros/Formfamilias.h"
#include "admin/maestros/Imagencatalogo.h"
#include "admin/principal/Formbusquedagrupos.h"
#include "admin/principal/Iconosbarra.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using namespace plataforma::ui;

TfrmGrupos* frmGrupos = nullptr;

TfrmGrupos::TfrmGrupos(QWidget* owner) : TfrmCabecera(owner) {
    setObjectName(QStringLiteral("frmGrupos"));
    setWindowTitle(QStringLiteral("Gestión de Grupos"));
    Tabla(QStringLiteral("PV_GRUPOS"));
    RutaImagenes = ModDatos ? ModDatos->RutaImagenes(ModDatos->IdCaja) : QStringLiteral(".\\Imagenes\\");

    Clave = ConstruirClaveCatalogo(*this, QStringLiteral("Id Grupo:"), QStringLiteral("ID_GRUPO"),
                                   {{QStringLiteral("ID_GRUPO"), QStringLiteral("Id Grupo"), 70},
                                    {QStringLiteral("CODIGO"), QStringLiteral("Código"), 120},
                                    {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 260}});
    DeclararBusqueda<TfrmBusquedaGrupos>(Clave.Id, 1);

    auto* datos = new QGridLayout;
    datos->setHorizontalSpacing(8);
    datos->setVerticalSpacing(5);
    edtCodigo = Enlazar(new DBEdit(PanelDatos), QStringLiteral("CODIGO"));
    edtCodigo->setMaximumWidth(220);
    edtNombre = Enlazar(new DBEdit(PanelDatos), QStringLiteral("NOMBRE"));
    chkActivo = Enlazar(new DBCheckBox(QStringLiteral("Activo"), PanelDatos), QStringLiteral("ACTIVO"));
    Imagen = new ImagenCatalogo(*this, PanelDatos, RutaImagenes);
    const auto rotulo = [this](const QString& t, QWidget* c) {
        auto* l = new QLabel(t, PanelDatos);
        l->setBuddy(c);
        return l;
    };
    datos->addWidget(rotulo(QStringLiteral("Código:"), edtCodigo), 0, 0, Qt::AlignRight);
    datos->addWidget(edtCodigo, 0, 1);
    datos->addWidget(rotulo(QStringLiteral("Nombre:"), edtNombre), 1, 0, Qt::AlignRight);
    datos->addWidget(edtNombre, 1, 1, 1, 2);
    datos->addWidget(chkActivo, 2, 1);
    datos->addWidget(rotulo(QStringLiteral("Imagen:"), Imagen->edtImagen), 3, 0, Qt::AlignRight);
    datos->addWidget(Imagen->edtImagen, 3, 1, 1, 2);
    datos->addWidget(Imagen->btnImagen, 3, 3);
    datos->addWidget(Imagen->Imagen, 0, 4, 4, 1, Qt::AlignRight | Qt::AlignTop);
    datos->setColumnStretch(2, 1);
    datos->setColumnMinimumWidth(3, 20);
    auto* columna = static_cast<QBoxLayout*>(PanelDatos->layout());
    columna->insertLayout(columna->count() - 1, datos);

    bhFamilias = new QAction(IconoBarra(QStringLiteral("ALFamilias")), QStringLiteral("Familias"), this);
    bhFamilias->setObjectName(QStringLiteral("bhFamilias"));
    bhFamilias->setToolTip(QStringLiteral("Ver familias del grupo"));
    auto* boton = new QToolButton(ToolBar1);
    boton->setDefaultAction(bhFamilias);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    boton->setAutoRaise(true);
    boton->setFocusPolicy(Qt::NoFocus);
    boton->setMinimumWidth(58);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(boton);
    ToolBar1->setMinimumWidth(ToolBar1->sizeHint().width());
    connect(bhFamilias, &QAction::triggered, this, [this] { runShowingErrors([this] { bhFamiliasClick(); }); });
    const auto habilitar = [this] {
        bhFamilias->setEnabled(tblPrincipal.state() == plataforma::bd::DatasetState::Browse && !tblPrincipal.isEmpty());
    };
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, habilitar);
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, habilitar);
    habilitar();
    resize(640, 560);
}

void TfrmGrupos::DespuesNuevo(QObject*, bool) { Imagen->Imagen->clear(); }

void TfrmGrupos::MostrarImagen() { Imagen->Mostrar(false); }

void TfrmGrupos::btnBuscarImagenClick() { Imagen->Elegir(); }

void TfrmGrupos::bhFamiliasClick() {
    if (tblPrincipal.isEmpty()) return;
    const int id = tblPrincipal.fieldByName(QStringLiteral("ID_GRUPO"))->asInteger();
    const QString nombre = tblPrincipal.fieldByName(QStringLiteral("NOMBRE"))->asString();
    if (!frmFamilias) {
        CrearEnGlobal(frmFamilias);
        frmFamilias->Abrir();
    }
    if (frmFamilias->FiltrarGrupo(QString::number(id))) frmFamilias->TituloGrupo(nombre);
    QMdiArea* area = SubVentana() ? SubVentana()->mdiArea() : nullptr;
    if (area)
        frmFamilias->MostrarEnMDI(area);
    else
        frmFamilias->show();
}
