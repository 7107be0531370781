// TfrmSeleccionarMesa: the room map from which a table is chosen.
#include "shared/tactil/Formseleccionarmesa.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Cmesas.h"
#include "shared/tactil/Formseleccionarsalas.h"
#include "shared/tactil/Modales.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

// Starts null. Whatever opens the map fills it, and the deleting conFormulario call resets it to
// null.
TfrmSeleccionarMesa* frmSeleccionarMesa = nullptr;

namespace {

// These are the only two results the dialog ends with: done ignores the code it is given and picks
// 1 or 2 from Elegida.
constexpr int kAceptado = 1;
constexpr int kCancelado = 2;
const QColor kCrema(255, 251, 240);        // clCream
const QColor kVerdeDinero(192, 220, 192);  // clMoneyGreen
// This is the toolbar's fixed height, and AjustarTamano adds it to the map's height when sizing
// the window.
constexpr int kAltoBarra = 76;
constexpr int kAnchoMinimo = 560;
// The spacing in pixels of the floor's grid lines. Lines start one tile in, so no line is drawn
// along the top or left edge.
constexpr int kBaldosa = 30;

// A room seen from above, for the button that changes the room.
QPixmap IconoSalas(int lado) {
    // Every measure is a fraction of lado. With lado 40 the frame pen is 2 px wide and each table
    // is a circle of radius 4.8 px.
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = lado;
    p.setPen(QPen(QColor(60, 52, 40), s * 0.05));
    p.setBrush(QColor(250, 240, 214));
    p.drawRoundedRect(QRectF(s * 0.06, s * 0.1, s * 0.88, s * 0.8), s * 0.08, s * 0.08);
    p.setPen(QPen(QColor(96, 60, 24), s * 0.03));
    p.setBrush(QColor(196, 140, 82));
    // Four tables at fixed fractions of the side. At lado 40, (0.3, 0.35) lands at (12, 14).
    for (const QPointF c : {QPointF(0.3, 0.35), QPointF(0.7, 0.35), QPointF(0.3, 0.66), QPointF(0.7, 0.66)})
        p.drawEllipse(QPointF(c.x() * s, c.y() * s), s * 0.12, s * 0.12);
    return pm;
}

// Any value other than the free or occupied modes, including ModoTodasLasMesas and unknown
// numbers, gets the general hint.
QString TextoModo(int modo) {
    switch (modo) {
    case ModoMesasLibres: return QStringLiteral("Toque una mesa libre");
    case ModoMesasOcupadas: return QStringLiteral("Toque una mesa ocupada");
    default: return QStringLiteral("Toque una mesa");
    }
}

}  // namespace

PlanoSala::PlanoSala(const QString& textoVacia, QWidget* parent) : QWidget(parent), textoVacia_(textoVacia) {}

// Fills the floor, then draws lines every kBaldosa pixels (for a 560-wide map: 30, 60, …, 540).
// The empty-room text is drawn only when no direct TMesas child is visible, so one shown table
// hides it.
void PlanoSala::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kCrema);
    p.setPen(QPen(QColor(232, 224, 204), 1));
    for (int x = kBaldosa; x < width(); x += kBaldosa) p.drawLine(x, 0, x, height());
    for (int y = kBaldosa; y < height(); y += kBaldosa) p.drawLine(0, y, width(), y);
    const QList<TMesas*> mesas = findChildren<TMesas*>(Qt::FindDirectChildrenOnly);
    if (std::any_of(mesas.begin(), mesas.end(), [](const TMesas* m) { return !m->isHidden(); })) return;
    QFont f = font();
    f.setPixelSize(22);
    p.setFont(f);
    p.setPen(QColor(120, 110, 90));
    p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, textoVacia_);
}

// Both queries use the ModDatos connection. qryConsulta reads rooms and tables here, and qryUpdate
// is handed to every table control for its own writes.
TfrmSeleccionarMesa::TfrmSeleccionarMesa(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      qryConsulta(&ModDatos->ADOConexion),
      qryUpdate(&ModDatos->ADOConexion) {
    setObjectName(QStringLiteral("frmSeleccionarMesa"));
    setWindowTitle(QStringLiteral("Selecciona una mesa"));
    PonerFondo(this, kCrema);

    BarraHerramientas = new QWidget(this);
    BarraHerramientas->setObjectName(QStringLiteral("BarraHerramientas"));
    PonerFondo(BarraHerramientas, kVerdeDinero);
    BarraHerramientas->setFixedHeight(kAltoBarra);
    ToolButton1 = new BotonTactil(QStringLiteral("Cerrar"), BarraHerramientas);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setIcon(PintarIcono(IconoTactil::Cancelar, 36));
    ToolButton1->setIconSize(QSize(36, 36));
    ToolButton1->setIconoAlLado(true);
    ToolButton1->setFixedSize(150, 64);
    bhSelSalas = new BotonTactil(QStringLiteral("Salas"), BarraHerramientas);
    bhSelSalas->setObjectName(QStringLiteral("bhSelSalas"));
    bhSelSalas->setIcon(IconoSalas(40));
    bhSelSalas->setIconSize(QSize(40, 40));
    bhSelSalas->setIconoAlLado(true);
    bhSelSalas->setFixedSize(150, 64);

    lblSala = new QLabel(BarraHerramientas);
    QFont grande = lblSala->font();
    grande.setBold(true);
    grande.setPixelSize(24);
    lblSala->setFont(grande);
    lblSala->setStyleSheet(QStringLiteral("color: #1e3a22;"));
    // The hint starts from Modo's initial value, all tables. PonerModo replaces it later.
    lblModo = new QLabel(TextoModo(Modo), BarraHerramientas);
    QFont chica = lblModo->font();
    chica.setPixelSize(15);
    lblModo->setFont(chica);
    lblModo->setStyleSheet(QStringLiteral("color: #36523a;"));
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addStretch();
    titulos->addWidget(lblSala);
    titulos->addWidget(lblModo);
    titulos->addStretch();
    auto* barra = new QHBoxLayout(BarraHerramientas);
    barra->setContentsMargins(6, 6, 6, 6);
    barra->setSpacing(8);
    barra->addWidget(ToolButton1);
    barra->addWidget(bhSelSalas);
    barra->addSpacing(10);
    barra->addLayout(titulos, 1);

    // Created without a parent: setWidget below makes the scroll area its owner. It keeps this 560
    // x 400 size until a room with a positive Ancho and Largo is shown.
    Plano = new PlanoSala(QStringLiteral("No hay mesas en esta sala.\nPulse «Salas» para elegir otra."));
    Plano->setObjectName(QStringLiteral("Plano"));
    Plano->resize(kAnchoMinimo, 400);
    Desplazamiento = new QScrollArea(this);
    Desplazamiento->setFrameShape(QFrame::NoFrame);
    Desplazamiento->setWidget(Plano);
    // Not resizable, so the map keeps the room's own size and scrolls inside the viewport instead
    // of being stretched to it.
    Desplazamiento->setWidgetResizable(false);
    Desplazamiento->setAlignment(Qt::AlignCenter);
    PonerFondo(Desplazamiento->viewport(), kCrema);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(0);
    forma->addWidget(BarraHerramientas);
    forma->addWidget(Desplazamiento, 1);

    connect(ToolButton1, &QPushButton::clicked, this, &TfrmSeleccionarMesa::ToolButton1Click);
    connect(bhSelSalas, &QPushButton::clicked, this, &TfrmSeleccionarMesa::bhSelSalasClick);

    // The table pictures are those of cash desk 1, whatever desk this is.
    RutaImagenes = ModDatos->RutaImagenes(QStringLiteral("1"));
    Elegida = false;
    // Sizes the window to the initial map: 560 wide and 400 + 76 = 476 high, within the screen.
    AjustarTamano();
}

TfrmSeleccionarMesa::~TfrmSeleccionarMesa() = default;

void TfrmSeleccionarMesa::MostrarSala(int sala) {
    Sala = sala;
    QString nombre;
    qryConsulta.close();
    // Clears whatever parameters an earlier call left before the room query sets :sala.
    qryConsulta.clearParams();
    qryConsulta.setSQL(QStringLiteral(" SELECT * FROM PV_SALAS WHERE ID_SALA = :sala"));
    qryConsulta.setParam(QStringLiteral("sala"), sala);
    qryConsulta.open();
    if (!qryConsulta.isEmpty()) {
        const int ancho = qryConsulta.fieldByName(QStringLiteral("Ancho"))->asInteger();
        const int largo = qryConsulta.fieldByName(QStringLiteral("Largo"))->asInteger();
        // Both sizes must be positive. A room with either at 0 keeps the map at its previous size.
        if (ancho > 0 && largo > 0) Plano->resize(ancho, largo);
        // The description column is looked up, not required. Without it, or with a blank value,
        // the label falls back to the room number.
        if (const plataforma::bd::Field* d = qryConsulta.findField(QStringLiteral("Descripción")))
            nombre = d->asString().trimmed();
    }

    // Deletes the previous room's table controls before creating the new ones, so Mesas and the
    // empty-room check see only the room shown.
    qDeleteAll(Mesas());
    qryConsulta.close();
    // No parameter is set again here. This query relies on the :sala value set above.
    qryConsulta.setSQL(QStringLiteral(" SELECT * FROM PV_MESAS WHERE ID_SALA = :sala"));
    qryConsulta.open();
    for (qryConsulta.first(); !qryConsulta.eof(); qryConsulta.next()) {
        // Each control is built from the current row of qryConsulta. Reparenting it to Plano
        // places it on the map and lets Mesas find it.
        auto* mesa = new TMesas(this, RutaImagenes, qryConsulta, &qryUpdate);
        mesa->setParent(Plano);
        mesa->show();
    }
    qryConsulta.close();

    setWindowTitle(QStringLiteral(" SALA : ") + QString::number(sala));
    // Room 3 without a description shows "SALA : 3", the trimmed title. Room 0 or below shows
    // "Ninguna sala".
    lblSala->setText(!nombre.isEmpty() ? nombre : sala > 0 ? windowTitle().trimmed() : QStringLiteral("Ninguna sala"));
    // Repaints the floor so the empty-room text appears or goes away with the new tables.
    Plano->update();
    AjustarTamano();
}

void TfrmSeleccionarMesa::PonerModo(int modo) {
    Modo = modo;
    lblModo->setText(TextoModo(modo));
}

void TfrmSeleccionarMesa::ElegirMesa(int mesa, int tarifa) {
    // Only the first choice counts. Elegida is set before done so that done ends the dialog with
    // 1.
    if (Elegida) return;
    MesaElegida = mesa;
    TarifaElegida = tarifa;
    Elegida = true;
    done(kAceptado);
}

QList<TMesas*> TfrmSeleccionarMesa::Mesas() const { return Plano->findChildren<TMesas*>(Qt::FindDirectChildrenOnly); }

// Ends with 2 unless a table was already chosen, since done looks only at Elegida.
void TfrmSeleccionarMesa::ToolButton1Click() { done(kCancelado); }

void TfrmSeleccionarMesa::bhSelSalasClick() {
    // conFormulario creates the rooms form owned by this map when its global is null. It deletes
    // the form and nulls the global once the lambda returns, even if it throws.
    conFormulario(frmSeleccionarSalas, this, [this](TfrmSeleccionarSalas& salas) {
        salas.AbrirSalas();
        plataforma::ui::execModal(salas);
        // Closed without a choice: the room on show stays.
        if (salas.Elegida) MostrarSala(salas.IdSala());
    });
}

// The argument is ignored: any close ends with 1 when a table was chosen and 2 otherwise.
void TfrmSeleccionarMesa::done(int) { QDialog::done(Elegida ? kAceptado : kCancelado); }

// Escape and the window's close go through the Cerrar path.
void TfrmSeleccionarMesa::reject() { ToolButton1Click(); }

// The window holds the toolbar over the whole room, within the screen; a room
// larger than the screen scrolls.
void TfrmSeleccionarMesa::AjustarTamano() {
    // A 400 x 300 room asks for 560 x 376. A 1200 x 2000 room on a 1280 x 1024 work area gets 1200
    // x 1024 and scrolls. With no screen at all the size is not bounded.
    QSize deseado(std::max(Plano->width(), kAnchoMinimo), Plano->height() + kAltoBarra);
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
        deseado = deseado.boundedTo(pantalla->availableGeometry().size());
    resize(deseado);
}
