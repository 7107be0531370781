/*
 * Builds the rooms window over PV_SALAS: the id in the key panel above the grid, then name, type,
 * map width and length, and a picture box whose button opens a file chooser in the cash desk's
 * images folder. The label beside the type combo is kept in step by DBCBTipoChange. It runs when
 * the Tipo field changes, when a data change arrives with no field, and on every change of the
 * dataset's state. DescripcionTipoSala turns the type's first letter into the text that label
 * shows.
 */
#include "admin/maestros/Formsalas.h"

#include "plataforma/texto/Rutas.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "shared/datos/Mdatos.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

using namespace plataforma::ui;

TfrmSalas* frmSalas = nullptr;

QString DescripcionTipoSala(const QString& tipo) {
    // Only the first character counts, upper-cased, so "b" and "Bar" both give "Barra". An empty
    // type switches on '\0' and falls into the default text.
    switch (tipo.isEmpty() ? u'\0' : tipo.front().toUpper().unicode()) {
    case u'B': return QStringLiteral("Barra");
    case u'S': return QStringLiteral("Salas / Terrazas/ Mesas");
    case u'H': return QStringLiteral("Hotel / Habitaciones");
    default: return QStringLiteral("Sin Descripcion");
    }
}

TfrmSalas::TfrmSalas(QWidget* owner) : TfrmCabeceraGrid(owner) {
    setObjectName(QStringLiteral("frmSalas"));
    setWindowTitle(QStringLiteral("Gestión de Salas"));
    Tabla(QStringLiteral("PV_SALAS"));
    RutaImagenes = ModDatos->RutaImagenes(ModDatos->IdCaja);

    DBedtIdSala = Campo<DBEdit>(PanelClave, QStringLiteral("Id Sala"), QStringLiteral("ID_SALA"));
    DBedtIdSala->setMaximumWidth(80);
    DBedtIdSala->setAlignment(Qt::AlignRight);
    DBGridPrincipal->setColumns({{QStringLiteral("ID_SALA"), QStringLiteral("Id Sala"), 60},
                                 {QStringLiteral("Descripción"), QStringLiteral("Nombre"), 240},
                                 {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 50},
                                 {QStringLiteral("Ancho"), QStringLiteral("Ancho"), 70},
                                 {QStringLiteral("Largo"), QStringLiteral("Largo"), 70}});
    // The name takes the width left: the sizes stay beside their titles.
    DBGridPrincipal->horizontalHeader()->setStretchLastSection(false);
    // Section 1 is the name column. With last-section stretch off, Largo keeps its 70 and the name
    // takes any width left.
    DBGridPrincipal->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    // ---- Data panel: name, type and size at the left, the picture at the right.
    DBedtNombre = Campo<DBEdit>(PanelDatos, QStringLiteral("Nombre"), QStringLiteral("Descripción"));
    DBedtNombre->setMinimumWidth(280);
    DBCBTipo = Campo<DBComboBox>(PanelDatos, QStringLiteral("Tipo"), QStringLiteral("Tipo"));
    DBCBTipo->setObjectName(QStringLiteral("DBCBTipo"));
    // The combo offers just the three letters DescripcionTipoSala describes; any other stored
    // value shows "Sin Descripcion".
    DBCBTipo->setItems({QStringLiteral("B"), QStringLiteral("S"), QStringLiteral("H")});
    DBCBTipo->setMinimumWidth(60);
    lblTipo = new QLabel(PanelDatos);
    lblTipo->setObjectName(QStringLiteral("lblTipo"));
    lblTipo->setMinimumWidth(190);
    lblTipo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblTipo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The description label takes no caption of its own and is placed against DBCBTipo.
    Colocar(PanelDatos, QString(), lblTipo, DBCBTipo);
    DBedtAncho = Campo<DBEdit>(PanelDatos, QStringLiteral("ancho"), QStringLiteral("Ancho"));
    DBedtAncho->setMaximumWidth(80);
    DBedtAncho->setAlignment(Qt::AlignRight);
    DBedtAncho->setToolTip(QStringLiteral("Ancho del plano de la sala, en puntos"));
    DBedtLargo = Campo<DBEdit>(PanelDatos, QStringLiteral("Largo"), QStringLiteral("Largo"), 1, DBedtAncho);
    DBedtLargo->setMaximumWidth(80);
    DBedtLargo->setAlignment(Qt::AlignRight);
    DBedtLargo->setToolTip(QStringLiteral("Alto del plano de la sala, en puntos"));

    // The picture, with its button under it, at the right of the form.
    auto* marco = new QGroupBox(QStringLiteral("Imagen"), PanelDatos);
    PonerTag(marco, 1);
    auto* columna = new QVBoxLayout(marco);
    columna->setSpacing(4);
    DBImagen = Enlazar(new DBImage(marco), QStringLiteral("Imagen"));
    DBImagen->setObjectName(QStringLiteral("DBImagen"));
    DBImagen->setFixedSize(192, 128);
    DBImagen->setStretch(true);
    DBImagen->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without auto-fill the palette's Window colour is not painted, and an empty or narrow picture
    // would show the panel's colour instead of white.
    DBImagen->setAutoFillBackground(true);
    {
        QPalette p = DBImagen->palette();
        p.setColor(QPalette::Window, Qt::white);
        DBImagen->setPalette(p);
    }
    btnBuscarImagen = new QToolButton(marco);
    btnBuscarImagen->setObjectName(QStringLiteral("btnBuscarImagen"));
    btnBuscarImagen->setText(QStringLiteral("Imagen"));
    btnBuscarImagen->setToolTip(QStringLiteral("Click para seleccionar la imagen"));
    btnBuscarImagen->setFocusPolicy(Qt::NoFocus);
    btnBuscarImagen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PonerTag(btnBuscarImagen, 1);
    columna->addWidget(DBImagen);
    columna->addWidget(btnBuscarImagen);
    // The group sits in column 2 from row 0 across every existing row plus one extra row. That
    // extra row gets all the spare height, so the fields stay packed at the top. For example, with
    // 4 rows the group spans rows 0 to 4 and row 4 stretches. The column keeps the group's hinted
    // width plus 12.
    if (auto* formulario = PanelDatos->layout()->findChild<QGridLayout*>(QStringLiteral("formulario"))) {
        const int filas = formulario->rowCount();
        formulario->addWidget(marco, 0, 2, filas + 1, 1, Qt::AlignTop);
        formulario->setRowStretch(filas, 1);
        formulario->setColumnMinimumWidth(2, marco->sizeHint().width() + 12);
    }

    // An error raised while choosing the picture is shown by runShowingErrors rather than leaving
    // the slot.
    connect(btnBuscarImagen, &QToolButton::clicked, this, [this] { runShowingErrors([this] { btnBuscarImagenClick(); }); });
    connect(&dsPrincipal, &plataforma::bd::DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        // A null field is taken as a change of the whole record, such as moving to another row, so
        // the label is refreshed as well.
        if (!f || f->fieldName().compare(QLatin1String("Tipo"), Qt::CaseInsensitive) == 0) DBCBTipoChange();
    });
    connect(&dsPrincipal, &plataforma::bd::DataSource::stateChanged, this, [this] { DBCBTipoChange(); });
    resize(660, 560);
}

TfrmSalas::~TfrmSalas() = default;

void TfrmSalas::DBCBTipoChange() {
    // There is something to describe when the table is open and either has rows or is inserting.
    // An empty table in Insert still has the new row. Closed, or empty while browsing, the label
    // is cleared.
    const bool hayRegistro = tblPrincipal.active() && (!tblPrincipal.isEmpty() ||
                                                      tblPrincipal.state() == plataforma::bd::DatasetState::Insert);
    lblTipo->setText(hayRegistro ? DescripcionTipoSala(tblPrincipal.fieldByName(QStringLiteral("Tipo"))->asString())
                                 : QString());
}

void TfrmSalas::btnBuscarImagenClick() {
    // The chooser starts in the images folder, turned into a local path by localPath.
    CargarImagen(DBImagen, QStringLiteral("Seleccionar ruta ..."), plataforma::texto::localPath(RutaImagenes));
}
