// TfrmSeleccionarSalas: a room chosen by its picture.
#include "shared/tactil/Formseleccionarsalas.h"

#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Starts null. bhSelSalasClick creates it through conFormulario, then deletes it and resets it
// after its modal run.
TfrmSeleccionarSalas* frmSeleccionarSalas = nullptr;

namespace {

using plataforma::ui::TileGrid;

// done maps any code to these two through Elegida, so they are the only results this form ends
// with.
constexpr int kAceptado = 1;
constexpr int kCancelado = 2;
// With the 2 x 3 grid set below, six tiles of this size make a page.
const QSize kPanel(240, 192);  // landscape, as the rooms' pictures
const QColor kFondo(192, 220, 192);  // clMoneyGreen, as the table map's toolbar

// An icon-only page arrow of fixed size. The caller sets its object name.
BotonTactil* BotonFlecha(IconoTactil icono, QWidget* padre) {
    auto* b = new BotonTactil(QString(), padre);
    b->setIcon(PintarIcono(icono, 44));
    b->setIconSize(QSize(44, 44));
    b->setFixedSize(130, 96);
    return b;
}

}  // namespace

TfrmSeleccionarSalas::TfrmSeleccionarSalas(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), tblSalones(&ModDatos->ADOConexion), dsSalones(&tblSalones) {
    setObjectName(QStringLiteral("frmSeleccionarSalas"));
    setWindowTitle(QStringLiteral("Selección de salas"));
    PonerFondo(this, kFondo);

    DBCtrlGrid = new TileGrid(this);
    DBCtrlGrid->setObjectName(QStringLiteral("DBCtrlGrid"));
    DBCtrlGrid->setGrid(2, 3);
    DBCtrlGrid->setTileSize(kPanel);
    DBCtrlGrid->setPictureField(QStringLiteral("Imagen"), TileGrid::PictureSource::Blob);
    DBCtrlGrid->setCaptionField(QStringLiteral("Descripción"));
    DBCtrlGrid->setHighlightedRecord(0);
    DBCtrlGrid->setTileColors(QColor(54, 82, 58), QColor(255, 251, 240));
    QFont nombres = DBCtrlGrid->font();
    nombres.setPixelSize(18);
    DBCtrlGrid->setFont(nombres);
    DBCtrlGrid->setDataSource(&dsSalones);

    // Copies the window title set above, so the title must be set before this line.
    auto* titulo = new QLabel(windowTitle(), this);
    QFont letra = titulo->font();
    letra.setBold(true);
    letra.setPixelSize(24);
    titulo->setFont(letra);
    titulo->setStyleSheet(QStringLiteral("color: #1e3a22;"));

    btnArriba = BotonFlecha(IconoTactil::Arriba, this);
    btnArriba->setObjectName(QStringLiteral("btnArriba"));
    btnAbajo = BotonFlecha(IconoTactil::Abajo, this);
    btnAbajo->setObjectName(QStringLiteral("btnAbajo"));
    btnSalir = new BotonTactil(QStringLiteral("SALIR"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    btnSalir->setIcon(PintarIcono(IconoTactil::Cancelar, 44));
    btnSalir->setIconSize(QSize(44, 44));
    btnSalir->setFixedSize(130, 110);

    auto* botones = new QVBoxLayout;
    botones->setSpacing(10);
    botones->addWidget(btnArriba);
    botones->addWidget(btnAbajo);
    botones->addStretch();
    botones->addWidget(btnSalir);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(12);
    cuerpo->addWidget(DBCtrlGrid);
    cuerpo->addLayout(botones);
    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(12, 8, 12, 12);
    forma->setSpacing(8);
    forma->addWidget(titulo);
    forma->addLayout(cuerpo);

    // tileClicked passes the tapped record's number. pageChanged keeps the arrows in step with the
    // visible page.
    connect(DBCtrlGrid, &TileGrid::tileClicked, this, &TfrmSeleccionarSalas::DBImage1Click);
    connect(DBCtrlGrid, &TileGrid::pageChanged, this, &TfrmSeleccionarSalas::ActualizarBotones);
    connect(btnArriba, &QPushButton::clicked, this, &TfrmSeleccionarSalas::btnArribaClick);
    connect(btnAbajo, &QPushButton::clicked, this, &TfrmSeleccionarSalas::btnAbajoClick);
    connect(btnSalir, &QPushButton::clicked, this, &TfrmSeleccionarSalas::btnSalirClick);

    // Ordered by ID_SALA, so tiles run in room-number order.
    tblSalones.setTableName(QStringLiteral("PV_SALAS"));
    tblSalones.setIndexFieldNames(QStringLiteral("ID_SALA"));
    tblSalones.open();
    Elegida = false;
    // Run after the table opens, so the arrows match the first page.
    ActualizarBotones();
}

TfrmSeleccionarSalas::~TfrmSeleccionarSalas() = default;

void TfrmSeleccionarSalas::AbrirSalas() {
    // An open table is not read again, so rooms added meanwhile show only after the table is
    // closed.
    if (!tblSalones.active()) tblSalones.open();
    ActualizarBotones();
}

void TfrmSeleccionarSalas::DBImage1Click(int registro) {
    // Record numbers start at 1. With four rooms a tap reporting 5 or 0 is ignored, as is any tap
    // while the table is closed.
    if (!tblSalones.active() || registro < 1 || registro > tblSalones.recordCount()) return;
    // The cursor must be on the tapped row before ID_SALA is read.
    tblSalones.setRecNo(registro);
    SalaElegida = tblSalones.fieldByName(QStringLiteral("ID_SALA"))->asInteger();
    // Set before done, so done ends with 1.
    Elegida = true;
    done(kAceptado);
}

void TfrmSeleccionarSalas::btnArribaClick() { DBCtrlGrid->priorPage(); }

void TfrmSeleccionarSalas::btnAbajoClick() { DBCtrlGrid->nextPage(); }

void TfrmSeleccionarSalas::btnSalirClick() { done(kCancelado); }

void TfrmSeleccionarSalas::ActualizarBotones() {
    // Each arrow is enabled only while the grid has a page that way.
    btnArriba->setEnabled(DBCtrlGrid->hasPriorPage());
    btnAbajo->setEnabled(DBCtrlGrid->hasNextPage());
}

// The given code is ignored: 1 after a room was tapped, 2 otherwise.
void TfrmSeleccionarSalas::done(int) { QDialog::done(Elegida ? kAceptado : kCancelado); }

// Escape and the window's close act as SALIR.
void TfrmSeleccionarSalas::reject() { btnSalirClick(); }
