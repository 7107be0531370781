/*
 * Builds the room designer dialog, with a toolbar of four checkable tools plus close, the map
 * widget and a status bar, and lets the user place, move, delete and edit table controls on the
 * map. CargarSala reads the room's row to size the window. CargarMesas rebuilds one TMesas child
 * of the map for each PV_MESAS row. The map and every table send their events to the dialog's
 * eventFilter. The Cargando flag is cleared only after the room is loaded, the window is shown and
 * the map has been painted once, so FormResize never writes the sizes the code sets itself back to
 * PV_SALAS. MostrarEstado refreshes the help label and the size and count label after each change.
 */
#include "admin/maestros/Formgraficomesas.h"

#include "admin/principal/FormcabeceraIconos.h"
#include "plataforma/bd/Connection.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Cmesas.h"
#include "shared/tactil/Formseleccionarmesa.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TfrmGraficoMesas* frmGraficoMesas = nullptr;

namespace {

const QSize kPlanoInicial(600, 400);  // the map before a room is loaded
// Side in pixels taken by one table: new tables are clamped so this square fits inside the map,
// and the map is never made smaller than it.
constexpr int kLadoMesa = 90;

// Only chooses which badge IconoHerramienta draws over the table picture.
enum class Herramienta { Nueva, Mover, Borrar, Propiedades };

// Solid pen with round caps and joins, so the short strokes of the 32-pixel icons end rounded.
QPen Trazo(const QColor& c, qreal ancho) { return QPen(c, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A round table seen from above with four chairs, and the tool's sign over it.
QIcon IconoHerramienta(Herramienta h) {
    // A transparent 32 × 32 canvas, the same as the toolbar's icon size set in the constructor.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Trazo(QColor(96, 60, 24), 1));
    p.setBrush(QColor(214, 170, 112));
    // Four chairs, each 9.5 pixels above, below, left or right of the table's centre (14, 14).
    for (const QPointF c : {QPointF(14, 4.5), QPointF(14, 23.5), QPointF(4.5, 14), QPointF(23.5, 14)})
        p.drawEllipse(c, 3.2, 3.2);
    // The table top is a disc of radius 8.5 shaded from its upper left, so the badge centred at
    // (24, 24) overlaps its lower right.
    QRadialGradient madera(QPointF(11, 11), 12);
    madera.setColorAt(0, QColor(222, 168, 100));
    madera.setColorAt(1, QColor(170, 112, 52));
    p.setBrush(madera);
    p.setPen(Trazo(QColor(96, 60, 24), 1.3));
    p.drawEllipse(QPointF(14, 14), 8.5, 8.5);
    // A round badge at the bottom right, with two white strokes.
    const auto insignia = [&p](const QColor& color, QLineF a, QLineF b) {
        p.setPen(Trazo(color.darker(140), 1));
        p.setBrush(color);
        p.drawEllipse(QPointF(24, 24), 7, 7);
        p.setPen(Trazo(Qt::white, 2.4));
        p.drawLine(a);
        p.drawLine(b);
    };
    switch (h) {
    // Nueva: a green badge with a plus made of one vertical and one horizontal stroke crossing at
    // the badge centre.
    case Herramienta::Nueva: insignia(QColor(46, 155, 74), {24, 20, 24, 28}, {20, 24, 28, 24}); break;
    case Herramienta::Mover: {
        p.setPen(Trazo(QColor(47, 109, 181), 2.2));
        const QPointF c(24, 24);
        // Four arrows of length 7 leave the centre. lado is d with its coordinates swapped, so for
        // d = (1, 0) the tip is (31, 24) and the two head strokes end at (28, 27) and (28, 21).
        for (const QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            const QPointF punta = c + d * 7;
            p.drawLine(c, punta);
            const QPointF lado(d.y(), d.x());
            p.drawLine(punta, punta - d * 3 + lado * 3);
            p.drawLine(punta, punta - d * 3 - lado * 3);
        }
        break;
    }
    // Borrar: a red badge with an X, two diagonals crossing at (24, 24).
    case Herramienta::Borrar: insignia(QColor(200, 58, 50), {21, 21, 27, 27}, {27, 21, 21, 27}); break;
    case Herramienta::Propiedades: {
        // A pencil.
        p.setPen(Trazo(QColor(60, 60, 60), 1));
        QPainterPath lapiz;
        lapiz.moveTo(17, 31);
        lapiz.lineTo(18.5, 25.5);
        lapiz.lineTo(27.5, 16.5);
        lapiz.lineTo(31, 20);
        lapiz.lineTo(22, 29);
        lapiz.closeSubpath();
        p.setBrush(QColor(242, 190, 40));
        p.drawPath(lapiz);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(18, 30), 1.2, 1.2);
        break;
    }
    }
    return QIcon(pm);
}

// The status-bar help is the text of whichever tool is down, or empty when none is checked.
QString AyudaDe(const TfrmGraficoMesas& d) {
    if (d.btnNuevaMesa->isChecked()) return QStringLiteral("Clic en un sitio libre: mesa nueva.");
    if (d.btnMoverMesa->isChecked())
        return QStringLiteral("Arrastre las mesas. Botón derecho: sus datos.");
    if (d.btnBorrarMesa->isChecked()) return QStringLiteral("Clic en la mesa que quiera borrar.");
    if (d.btnPropiedadesMesa->isChecked()) return QStringLiteral("Clic en una mesa: sus datos.");
    return QString();
}

}  // namespace

// Both queries run on the shared ModDatos connection. qryUpdate is handed to every table control,
// and qryConsulta is reused to read the room and then its tables.
TfrmGraficoMesas::TfrmGraficoMesas(QWidget* owner)
    : QDialog(owner), qryConsulta(&ModDatos->ADOConexion), qryUpdate(&ModDatos->ADOConexion) {
    setObjectName(QStringLiteral("frmGraficoMesas"));
    setWindowTitle(QStringLiteral("Gestión gráfica de Mesas"));
    // Removes the title bar's help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    BarraHerramientas = new QToolBar(this);
    BarraHerramientas->setObjectName(QStringLiteral("BarraHerramientas"));
    BarraHerramientas->setIconSize(QSize(32, 32));
    BarraHerramientas->setMovable(false);
    BarraHerramientas->setFloatable(false);
    // Makes one toolbar button. herramienta makes it checkable, so only the four tools toggle and
    // close stays a plain push button; NoFocus keeps a click from taking the keyboard focus.
    const auto boton = [this](const char* nombre, const QString& texto, const QString& pista, const QIcon& icono,
                              bool herramienta) {
        auto* b = new QToolButton(BarraHerramientas);
        b->setObjectName(QLatin1String(nombre));
        b->setText(texto);
        b->setToolTip(pista);
        b->setIcon(icono);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setCheckable(herramienta);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(64);
        BarraHerramientas->addWidget(b);
        return b;
    };
    ToolButton1 = boton("ToolButton1", QStringLiteral("Cerrar"), QStringLiteral("Cerrar el diseño de la sala"),
                        IconoCabecera(Icono::Salir), false);
    BarraHerramientas->addSeparator();
    btnNuevaMesa = boton("btnNuevaMesa", QStringLiteral("Nueva"), QStringLiteral("Poner una mesa nueva"),
                         IconoHerramienta(Herramienta::Nueva), true);
    btnMoverMesa = boton("btnMoverMesa", QStringLiteral("Mover"), QStringLiteral("Mover las mesas"),
                         IconoHerramienta(Herramienta::Mover), true);
    btnBorrarMesa = boton("btnBorrarMesa", QStringLiteral("Borrar"), QStringLiteral("Borrar una mesa"),
                          IconoHerramienta(Herramienta::Borrar), true);
    btnPropiedadesMesa = boton("btnPropiedadesMesa", QStringLiteral("Propiedades"),
                               QStringLiteral("Cambiar los datos de una mesa"),
                               IconoHerramienta(Herramienta::Propiedades), true);

    Plano = new PlanoSala(QStringLiteral("Sala sin mesas.\nPulse «Nueva» y haga clic en el plano donde quiera "
                                         "poner cada mesa."),
                          this);
    Plano->setObjectName(QStringLiteral("Plano"));
    // Never smaller than one table, which keeps the upper bound of NuevaMesa's clamp at zero or
    // above.
    Plano->setMinimumSize(kLadoMesa, kLadoMesa);
    // The dialog handles the map's resize, mouse-release and paint events in eventFilter.
    Plano->installEventFilter(this);

    BarraEstado = new QStatusBar(this);
    BarraEstado->setObjectName(QStringLiteral("BarraEstado"));
    BarraEstado->setSizeGripEnabled(true);
    lblAyuda = new QLabel(BarraEstado);
    // An ignored horizontal size policy with a minimum width of 1 lets a long help text be cut off
    // instead of widening the window.
    lblAyuda->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblAyuda->setMinimumWidth(1);
    lblSala = new QLabel(BarraEstado);
    lblSala->setToolTip(QStringLiteral("El plano de la sala es la ventana bajo la barra de herramientas: al cambiar el "
                                       "tamaño de la ventana cambia el de la sala."));
    BarraEstado->addWidget(lblAyuda, 1);
    BarraEstado->addPermanentWidget(lblSala);

    auto* forma = new QVBoxLayout(this);
    // No margins or spacing, so the window's height is exactly toolbar plus map plus status bar;
    // PonerTamanoPlano relies on this to give the map the room's size.
    forma->setContentsMargins(0, 0, 0, 0);
    forma->setSpacing(0);
    forma->addWidget(BarraHerramientas);
    forma->addWidget(Plano, 1);
    forma->addWidget(BarraEstado);

    // Each tool's click goes through SeleccionarHerramienta, which sets every checked state
    // itself.
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmGraficoMesas::ToolButton1Click);
    connect(btnNuevaMesa, &QToolButton::clicked, this, &TfrmGraficoMesas::btnNuevaMesaClick);
    connect(btnMoverMesa, &QToolButton::clicked, this, &TfrmGraficoMesas::btnMoverMesaClick);
    connect(btnBorrarMesa, &QToolButton::clicked, this, &TfrmGraficoMesas::btnBorrarMesaClick);
    connect(btnPropiedadesMesa, &QToolButton::clicked, this, &TfrmGraficoMesas::btnPropiedadesMesaClick);

    // The table pictures are those of cash desk 1, whatever desk this is.
    RutaImagenes = ModDatos->RutaImagenes(QStringLiteral("1"));
    // Move is the starting tool. These calls come last because they use the map and both labels.
    // The resize to 600 × 400 happens while Cargando is true, so FormResize does not store it.
    SeleccionarHerramienta(btnMoverMesa);
    Cargando = true;
    PonerTamanoPlano(kPlanoInicial);
    MostrarEstado();
}

TfrmGraficoMesas::~TfrmGraficoMesas() = default;

// ---------------------------------------------------------------------------
// The room and its tables

void TfrmGraficoMesas::CargarSala(int idSala) {
    // The id is kept first because CargarMesas and FormResize read it.
    IdSala = idSala;
    nombreSala_.clear();
    qryConsulta.close();
    qryConsulta.clearParams();
    qryConsulta.setSQL(QStringLiteral(" SELECT * FROM PV_SALAS WHERE ID_SALA = :sala"));
    qryConsulta.setParam(QStringLiteral("sala"), idSala);
    qryConsulta.open();
    // With no row for the room, the map keeps its current size (600 × 400 on a new dialog) and the
    // name stays empty.
    if (!qryConsulta.isEmpty()) {
        const int ancho = qryConsulta.fieldByName(QStringLiteral("Ancho"))->asInteger();
        const int largo = qryConsulta.fieldByName(QStringLiteral("Largo"))->asInteger();
        // A zero or negative stored size is ignored in the same way. Ancho 800 and Largo 500 make
        // the map 800 wide and 500 high.
        if (ancho > 0 && largo > 0) PonerTamanoPlano(QSize(ancho, largo));
        // findField lets a room table without this column leave the name empty; the status bar
        // then falls back to the window title.
        if (const plataforma::bd::Field* d = qryConsulta.findField(QStringLiteral("Descripción")))
            nombreSala_ = d->asString().trimmed();
    }
    qryConsulta.close();
    CargarMesas();
    // Set after loading, so MostrarEstado below shows "SALA : n" when the room has no description.
    setWindowTitle(QStringLiteral(" SALA : ") + QString::number(idSala));
    // Marks the load as done, so the first paint after the window is shown can clear Cargando
    // through TerminarCarga.
    salaCargada_ = true;
    // Shown already: the size just set is laid out before the user's resizes count.
    if (isVisible()) {
        esperandoPintado_ = true;
        Plano->update();
    }
    MostrarEstado();
}

void TfrmGraficoMesas::CargarMesas() {
    // Deletes every table control on the map, hidden ones included, before reading the rows again,
    // so a reload never duplicates tables.
    qDeleteAll(Mesas());
    qryConsulta.close();
    qryConsulta.clearParams();
    qryConsulta.setSQL(QStringLiteral(" SELECT * FROM PV_MESAS WHERE ID_SALA = :sala"));
    qryConsulta.setParam(QStringLiteral("sala"), IdSala);
    qryConsulta.open();
    // One control for each of the room's rows, each built from the current row of qryConsulta.
    for (qryConsulta.first(); !qryConsulta.eof(); qryConsulta.next()) AgregarMesa(qryConsulta);
    qryConsulta.close();
    Plano->update();
}

void TfrmGraficoMesas::AgregarMesa(const plataforma::bd::Dataset& datos) {
    // The control gets the row and qryUpdate, through which it writes its own changes.
    auto* mesa = new TMesas(this, RutaImagenes, datos, &qryUpdate);
    mesa->PonerTransparente(true);
    // It must be a direct child of the map for Mesas() to find it. setParent hides a widget, hence
    // the show() at the end.
    mesa->setParent(Plano);
    // Lets eventFilter see the control's Hide event when it is deleted from the map.
    mesa->installEventFilter(this);
    mesa->show();
}

// On a 600 × 400 map, a click at (580, 20) gives the corner (510, 20). std::max keeps the upper
// bound from going below 0, which std::clamp requires.
void TfrmGraficoMesas::NuevaMesa(int x, int y) {
    // The whole table on the map.
    const QPoint punto(std::clamp(x, 0, std::max(0, Plano->width() - kLadoMesa)),
                       std::clamp(y, 0, std::max(0, Plano->height() - kLadoMesa)));
    auto* mesa = new TMesas(this, RutaImagenes, &qryUpdate, IdSala, punto);
    // If Id_Mesa is still 0 after construction, no table row was made, so the control is discarded
    // and the map is left unchanged.
    if (mesa->Id_Mesa == 0) {
        delete mesa;
        return;
    }
    mesa->setParent(Plano);
    mesa->move(punto);
    mesa->PonerTransparente(true);
    mesa->installEventFilter(this);
    mesa->show();
    Plano->update();
    MostrarEstado();
}

// Only direct children are returned, so widgets inside a table control are not counted as tables.
QList<TMesas*> TfrmGraficoMesas::Mesas() const { return Plano->findChildren<TMesas*>(Qt::FindDirectChildrenOnly); }

// ---------------------------------------------------------------------------
// Tools, size and mouse

void TfrmGraficoMesas::SeleccionarHerramienta(QToolButton* boton) {
    // Checks the chosen tool and unchecks the rest. Clicking the tool already down first toggles
    // it off, and this puts it back, so the chosen tool stays down.
    for (QToolButton* b : {btnNuevaMesa, btnMoverMesa, btnBorrarMesa, btnPropiedadesMesa}) b->setChecked(b == boton);
    // The crosshair is shown only while placing new tables.
    Plano->setCursor(boton == btnNuevaMesa ? Qt::CrossCursor : Qt::ArrowCursor);
    MostrarEstado();
}

void TfrmGraficoMesas::btnNuevaMesaClick() { SeleccionarHerramienta(btnNuevaMesa); }
void TfrmGraficoMesas::btnMoverMesaClick() { SeleccionarHerramienta(btnMoverMesa); }
void TfrmGraficoMesas::btnBorrarMesaClick() { SeleccionarHerramienta(btnBorrarMesa); }
void TfrmGraficoMesas::btnPropiedadesMesaClick() { SeleccionarHerramienta(btnPropiedadesMesa); }
void TfrmGraficoMesas::ToolButton1Click() { close(); }

void TfrmGraficoMesas::FormResize() {
    // Skipped while loading, so the sizes set by the constructor and CargarSala are not written
    // back as the user's.
    if (Cargando) return;
    // The map's height goes to Largo and its width to Ancho, the same pairing CargarSala reads.
    ModDatos->ADOConexion.execute(
        QStringLiteral(" Update  PV_SALAS SET Largo = :largo , Ancho = :ancho WHERE ID_SALA = :sala"),
        {{QStringLiteral("largo"), Plano->height()},
         {QStringLiteral("ancho"), Plano->width()},
         {QStringLiteral("sala"), IdSala}});
}

void TfrmGraficoMesas::FormMouseUp(Qt::MouseButton boton, const QPoint& punto) {
    // Only a left-button release with the Nueva tool adds a table; the point is in map
    // coordinates.
    if (boton == Qt::LeftButton && btnNuevaMesa->isChecked()) NuevaMesa(punto.x(), punto.y());
}

void TfrmGraficoMesas::PonerTamanoPlano(const QSize& tamano) {
    // Adds the preferred heights of the toolbar and the status bar to the map size. An 800 × 500
    // room with a 58-pixel toolbar and a 22-pixel status bar asks for 800 × 580.
    QSize ventana(tamano.width(), tamano.height() + BarraHerramientas->sizeHint().height() +
                                      BarraEstado->sizeHint().height());
    // Uses the window's screen, or the primary screen before the window has one. The size is cut
    // to the available area, so on a smaller screen the map comes out smaller than the room.
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen())
        ventana = ventana.boundedTo(pantalla->availableGeometry().size());
    resize(ventana);
}

void TfrmGraficoMesas::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // When the window is shown before loading has finished, the next paint of the map starts the
    // step that ends loading.
    if (Cargando) esperandoPintado_ = true;
}

// Once the map has been painted the window is laid out: a zero timer lets the
// size changes still queued go by, and from then on they are the user's.
void TfrmGraficoMesas::TerminarCarga() {
    if (salaCargada_ && isVisible()) Cargando = false;
}

bool TfrmGraficoMesas::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == Plano) {
        switch (evento->type()) {
        case QEvent::Resize:
            // Each size change of the map is offered for storing and then shown in the status bar.
            FormResize();
            MostrarEstado();
            break;
        case QEvent::MouseButtonRelease: {
            const auto* e = static_cast<QMouseEvent*>(evento);
            // position() is relative to the map, which is what NuevaMesa expects.
            FormMouseUp(e->button(), e->position().toPoint());
            break;
        }
        case QEvent::Paint:
            // Only the first paint after a wait schedules TerminarCarga; clearing the flag keeps
            // later paints from queuing more timers.
            if (esperandoPintado_) {
                esperandoPintado_ = false;
                QTimer::singleShot(0, this, &TfrmGraficoMesas::TerminarCarga);
            }
            break;
        default: break;
        }
    } else if (evento->type() == QEvent::Hide && qobject_cast<TMesas*>(objeto)) {
        // A deleted table: the count, and the map's word when it was the last one.
        Plano->update();
        MostrarEstado();
    }
    // Every event is then passed on to QDialog's own filter.
    return QDialog::eventFilter(objeto, evento);
}

void TfrmGraficoMesas::MostrarEstado() {
    lblAyuda->setText(AyudaDe(*this));
    const QList<TMesas*> todas = Mesas();
    // Hidden controls are deleted tables still on the map, so only visible ones are counted.
    const auto mesas = std::count_if(todas.begin(), todas.end(), [](const TMesas* m) { return !m->isHidden(); });
    // With no description, the title " SALA : 3", a 600 × 400 map and 2 visible tables, the label
    // reads "SALA : 3   ·   600 × 400   ·   2 mesas ". With exactly one table the word is "mesa".
    QString sala = nombreSala_.isEmpty() ? windowTitle().trimmed() : nombreSala_;
    sala += QStringLiteral("   ·   %1 × %2   ·   %3 %4")
                .arg(Plano->width())
                .arg(Plano->height())
                .arg(mesas)
                .arg(mesas == 1 ? QStringLiteral("mesa") : QStringLiteral("mesas"));
    lblSala->setText(sala + QLatin1Char(' '));
}
