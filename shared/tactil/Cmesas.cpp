// TMesas: one table of a room, shown, picked or edited.
#include "shared/tactil/Cmesas.h"

#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formpropiedadesmesa.h"
#include "shared/tactil/Formseleccionarmesa.h"
#include "shared/tactil/Modales.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Side of the square control in pixels; PrepararVista fixes the size to 90 x 90, and both the
// picture fitting in paintEvent and the drag clamp in MouseMove work from that size.
constexpr int kLado = 90;
// Modal result of the properties dialog that counts as accepted; any other result leaves the table
// as it was.
constexpr int kAceptado = 1;

// Matches the owner by its Qt class name, ignoring case, so the owner's header is not needed here;
// a null object never matches.
bool MismaClase(const QObject* o, const char* clase) {
    return o && QString::fromLatin1(o->metaObject()->className()).compare(QLatin1String(clase), Qt::CaseInsensitive) == 0;
}

// Looks the button up by object name among the designer's descendants; a button that is missing
// counts as not down.
bool Pulsado(const QWidget& disenador, const char* nombre) {
    const auto* b = disenador.findChild<QAbstractButton*>(QLatin1String(nombre));
    return b && b->isChecked();
}

// Runs one statement of the control on its owner's update query.
void Ejecutar(plataforma::bd::Query* q, const QString& sql, const plataforma::bd::Params& params) {
    // With no update query, every statement of the control is skipped, while the on-screen change
    // still happens.
    if (!q) return;
    q->close();
    q->clearParams();
    q->setSQL(sql);
    for (const plataforma::bd::Param& p : params) q->setParam(p.name, p.value);
    q->execSQL();
}

}  // namespace

// A designer lacking one of these buttons never yields that tool; with none down the press does
// nothing.
HerramientaMesa HerramientaDelDisenador(const QWidget& disenador) {
    if (Pulsado(disenador, "btnMoverMesa")) return HerramientaMesa::Mover;
    if (Pulsado(disenador, "btnNuevaMesa")) return HerramientaMesa::Nueva;
    if (Pulsado(disenador, "btnPropiedadesMesa")) return HerramientaMesa::Propiedades;
    if (Pulsado(disenador, "btnBorrarMesa")) return HerramientaMesa::Borrar;
    return HerramientaMesa::Ninguna;
}

QString FicheroImagenMesa(const QString& rutaImagenes, const QString& imagen, const QString& sufijo) {
    // Any separator rejects the name before the lookup, which yields an empty name, so
    // CargarImagen falls back to green; e.g. imagen "Redonda", sufijo "L.bmp" is looked up as
    // "Mesas\RedondaL.bmp" under rutaImagenes.
    if (imagen.contains(QLatin1Char('/')) || imagen.contains(QLatin1Char('\\'))) return QString();
    return plataforma::ui::findPictureFile(rutaImagenes, QStringLiteral("Mesas\\") + imagen + sufijo);
}

// ---------------------------------------------------------------------------
// Construction

TMesas::TMesas(QWidget* owner, const QString& rutaImagenes, plataforma::bd::Query* qry)
    : QWidget(owner), RutaImagenes(rutaImagenes), qryActualizar(qry) {
    setObjectName(QStringLiteral("Mesa"));
    // Must run before PrepararVista and SufijoOcupacion, which both read Selector; the other
    // constructors delegate here, so it always runs first.
    ReconocerPropietario(owner);
}

TMesas::TMesas(QWidget* owner, const QString& rutaImagenes, plataforma::bd::Query* qry, int idSala,
               const QPoint& posicion)
    : TMesas(owner, rutaImagenes, qry) {
    conFormulario(frmPropiedadesMesa, owner ? owner->window() : nullptr, [&](TfrmPropiedadesMesa& d) {
        d.PonerSala(idSala);
        d.PonerPosicion(posicion);
        // Cancelled, Id_Mesa stays 0 and PrepararVista never runs, so the control keeps its
        // default size, with no tooltip and no hover.
        if (plataforma::ui::execModal(d) != kAceptado) return;
        // Set before TomarDatos, because the picture it loads takes its suffix from Estado.
        Estado = MesaLibre;
        TomarDatos(d);
        // The room comes from the argument, not from the dialog.
        Id_Sala = idSala;
        PrepararVista();
    });
}

TMesas::TMesas(QWidget* owner, const QString& rutaImagenes, const plataforma::bd::Dataset& datos,
               plataforma::bd::Query* qry)
    : TMesas(owner, rutaImagenes, qry) {
    // Both helpers read columns of the dataset's current row by name.
    const auto entero = [&](const char* c) { return datos.fieldByName(QLatin1String(c))->asInteger(); };
    const auto texto = [&](const char* c) { return datos.fieldByName(QLatin1String(c))->asString(); };
    Id_Mesa = entero("Id_Mesa");
    Codigo = texto("Codigo");
    Id_Sala = entero("Id_Sala");
    Nombre = texto("Nombre");
    // Read before the picture, so on the table map an occupied table loads its "O.bmp" picture.
    Estado = entero("estado");
    Comensales = entero("comensales");
    Imagen = texto("Imagen");
    // Transparency is turned on only after a picture loads; a failed load leaves the control
    // opaque and green.
    if (CargarImagen(FicheroImagenMesa(RutaImagenes, Imagen, SufijoOcupacion()))) PonerTransparente(true);
    IDTarifa = entero("IDTarifa");
    PrepararVista();
    // Placed after PrepararVista has fixed the size.
    move(entero("POSX"), entero("POSY"));
}

// What the properties dialog accepted, and the picture of the type chosen.
void TMesas::TomarDatos(const TfrmPropiedadesMesa& d) {
    Codigo = d.Codigo();
    Nombre = d.Nombre();
    Comensales = d.Comensales();
    Imagen = d.Imagen();
    // The load's result is ignored: a success keeps the transparency the control had, a failure
    // turns it off.
    CargarImagen(FicheroImagenMesa(RutaImagenes, Imagen, SufijoOcupacion()));
    IDTarifa = d.IdTarifa();
    // The id is taken from the dialog, so a table just created there gets the id that MoverA,
    // ModificarDatos and BorrarMesa key on.
    Id_Mesa = d.IdMesa();
}

void TMesas::ReconocerPropietario(QWidget* owner) {
    if (MismaClase(owner, "TfrmGraficoMesas")) Disenador = owner;
    // The cast relies on the class-name match just made; an owner of any other class sets neither
    // pointer, and presses do nothing.
    if (MismaClase(owner, "TfrmSeleccionarMesa")) Selector = static_cast<TfrmSeleccionarMesa*>(owner);
}

void TMesas::PrepararVista() {
    setFixedSize(kLado, kLado);
    setToolTip(Nombre);
    setAttribute(Qt::WA_Hover);
    // Only on the table map, where a tap chooses the table.
    if (Selector) setCursor(Qt::PointingHandCursor);
    update();
}

bool TMesas::CargarImagen(const QString& fichero) {
    // Both pixmaps are cleared first, so a failed load never leaves the previous picture showing.
    imagen_ = QPixmap();
    mascara_ = QPixmap();
    // An empty name, which is what FicheroImagenMesa returns when there is no file, skips the read
    // and takes the failure path.
    const QImage leida = fichero.isEmpty() ? QImage() : plataforma::ui::loadImageFile(fichero);
    if (leida.isNull()) {
        // Opaque, so the green fill shows; color_ is not reset on success, but paintEvent ignores
        // it while there is a picture.
        transparente_ = false;
        color_ = QColor(0, 128, 0);  // clGreen
        update();
        return false;
    }
    imagen_ = QPixmap::fromImage(leida);
    // The mask is the same bitmap with its bottom-left pixel colour made transparent; paintEvent
    // draws it when transparent_ is set.
    mascara_ = GlifoDeBitmap(leida);
    update();
    return true;
}

void TMesas::PonerTransparente(bool transparente) {
    transparente_ = transparente;
    update();
}

// ---------------------------------------------------------------------------
// Operations

QString TMesas::SufijoOcupacion() const {
    // Occupied pictures only on the table map: in the designer a table with Estado 1 still gets
    // "L.bmp".
    return Selector && Estado == MesaOcupada ? QStringLiteral("O.bmp") : QStringLiteral("L.bmp");
}

void TMesas::SetTipoMesa(int tipo, const QString& nombre) {
    // Takes a fixed folder rather than RutaImagenes; e.g. tipo 3, nombre "Redonda" on the designer
    // looks up "Mesas\3RedondaL.bmp" under ".\Imagenes\".
    CargarImagen(FicheroImagenMesa(QStringLiteral(".\\Imagenes\\"), QString::number(tipo) + nombre, SufijoOcupacion()));
}

void TMesas::LLamarPropiedades() {
    conFormulario(frmPropiedadesMesa, window(), [this](TfrmPropiedadesMesa& d) {
        d.PonerModoEdicion();
        d.PonerIdMesa(Id_Mesa);
        d.PonerCodigo(Codigo);
        d.PonerNombre(Nombre);
        d.PonerComensales(Comensales);
        d.PonerImagen(Imagen);
        d.PonerTarifa(IDTarifa);
        // Cancelled, nothing changes and nothing is written.
        if (plataforma::ui::execModal(d) != kAceptado) return;
        TomarDatos(d);
        setToolTip(Nombre);
        update();
        // After TomarDatos, so the row is keyed on the id the dialog returned; with id 0 nothing
        // is written.
        ModificarDatos();
    });
}

// A control without a table (a cancelled new one) writes nothing.
void TMesas::MoverA(int x, int y) {
    // The control moves even when nothing is stored.
    if (Id_Mesa != 0)
        Ejecutar(qryActualizar, QStringLiteral("UPDATE PV_MESAS SET POSX = :x , POSY = :y WHERE ID_MESA = :id"),
                 {{QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("id"), Id_Mesa}});
    move(x, y);
}

void TMesas::ModificarDatos() {
    if (Id_Mesa == 0) return;
    Ejecutar(qryActualizar,
             QStringLiteral("UPDATE PV_MESAS SET Codigo = :codigo, Nombre = :nombre, Imagen = :imagen, "
                            "Comensales = :comensales, IdTarifa = :tarifa, Id_Sala = :sala WHERE ID_MESA = :id"),
             {{QStringLiteral("codigo"), Codigo},
              {QStringLiteral("nombre"), Nombre},
              {QStringLiteral("imagen"), Imagen},
              {QStringLiteral("comensales"), Comensales},
              {QStringLiteral("tarifa"), IDTarifa},
              {QStringLiteral("sala"), Id_Sala},
              {QStringLiteral("id"), Id_Mesa}});
}

void TMesas::BorrarMesa() {
    if (Id_Mesa != 0)
        Ejecutar(qryActualizar, QStringLiteral("DELETE FROM PV_MESAS WHERE ID_MESA = :id"),
                 {{QStringLiteral("id"), Id_Mesa}});
    // The control is hidden, not destroyed, and stays a child of its owner.
    hide();
}

// ---------------------------------------------------------------------------
// The mouse

void TMesas::MouseDown(Qt::MouseButton boton, Qt::KeyboardModifiers, int x, int y) {
    if (Disenador) {
        // In the designer a right click opens the properties whatever tool is down.
        if (boton == Qt::RightButton) {
            LLamarPropiedades();
            return;
        }
        if (boton != Qt::LeftButton) return;
        switch (HerramientaDelDisenador(*Disenador)) {
        case HerramientaMesa::Mover:
        case HerramientaMesa::Nueva:
            // The grab point in the control's own coordinates; MouseMove keeps it under the
            // pointer. The Nueva tool drags as well.
            XInicial = x;
            YInicial = y;
            Arrastrando = true;
            raise();  // dragged over the other tables
            break;
        case HerramientaMesa::Propiedades: LLamarPropiedades(); break;
        case HerramientaMesa::Borrar:
            // Deletes only on Yes; any other answer leaves row and control.
            if (plataforma::ui::askYesNo(QStringLiteral(" ¿Seguro que desea borrar la mesa '") + Nombre +
                                             QStringLiteral("' ?"),
                                         QStringLiteral("Confirmación")) == plataforma::ui::Answer::Yes)
                BorrarMesa();
            break;
        case HerramientaMesa::Ninguna: break;
        }
        return;
    }
    if (Selector) {
        // Mode and state must agree unless the map shows every table; e.g. in the free-tables mode
        // a table with Estado 1 is not chosen.
        if ((Selector->EsModoLibres() && Estado == MesaLibre) || (Selector->EsModoOcupadas() && Estado == MesaOcupada) ||
            Selector->EsModoTodas())
            Selector->ElegirMesa(Id_Mesa, IDTarifa);
    }
}

// In the designer a table stays on its room's map: one dropped outside it could
// not be reached on the terminal's map.
void TMesas::MouseMove(Qt::KeyboardModifiers, int x, int y) {
    if (!Arrastrando) return;
    // Pointer coordinates are relative to the control, which moves with them; e.g. at (100,50),
    // grabbed at (10,10), pointer at (30,5) gives (120,45).
    QPoint destino(this->x() + x - XInicial, this->y() + y - YInicial);
    // Clamped only in the designer; the max with 0 keeps the upper bound no lower than 0, as
    // std::clamp needs. E.g. a map 800 wide gives x in 0..710, so 750 becomes 710.
    if (const QWidget* plano = Disenador ? parentWidget() : nullptr)
        destino = QPoint(std::clamp(destino.x(), 0, std::max(0, plano->width() - width())),
                         std::clamp(destino.y(), 0, std::max(0, plano->height() - height())));
    move(destino);
}

void TMesas::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    // A release without a drag does nothing.
    if (!Arrastrando) return;
    XInicial = 0;
    YInicial = 0;
    Arrastrando = false;
    // The position is stored once, on release, not on every move.
    MoverA(this->x(), this->y());
}

void TMesas::mousePressEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    MouseDown(e->button(), e->modifiers(), p.x(), p.y());
}

void TMesas::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    MouseMove(e->modifiers(), p.x(), p.y());
}

void TMesas::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    MouseUp(e->button(), e->modifiers(), p.x(), p.y());
}

// ---------------------------------------------------------------------------
// Drawing: the picture fitted keeping its proportions (its corner colour left
// out when transparent), or the plain colour; the code over it.

void TMesas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    if (imagen_.isNull()) {
        // color_ is invalid until a failed load, so a control never loaded takes the palette's
        // window colour.
        p.fillRect(rect(), color_.isValid() ? color_ : palette().color(QPalette::Window));
    } else {
        const QPixmap& dibujo = transparente_ ? mascara_ : imagen_;
        // Fitted keeping proportions and centred; e.g. a 120 x 60 picture becomes 90 x 45 and is
        // drawn from y 22 to 66.
        QRect r(QPoint(), dibujo.size().scaled(size(), Qt::KeepAspectRatio));
        r.moveCenter(rect().center());
        p.drawPixmap(r, dibujo);
    }
    if (Codigo.isEmpty()) return;
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(20);
    // Elided with an ellipsis to 84 pixels, the width less 6.
    const QString texto = QFontMetrics(f).elidedText(Codigo, Qt::ElideRight, width() - 6);
    QPainterPath trazo;
    const QFontMetrics fm(f);
    // The x centres the text's advance; the y puts the baseline so the glyphs sit centred, e.g.
    // height 90, ascent 19, descent 5 gives 52.
    trazo.addText(QPointF((width() - fm.horizontalAdvance(texto)) / 2.0, (height() + fm.ascent() - fm.descent()) / 2.0),
                  f, texto);
    // A dark 4-pixel stroke first, then the white fill over it, leaving a dark outline that keeps
    // the code readable on any picture; swapping the passes would cover the white.
    p.setPen(QPen(QColor(20, 20, 20, 220), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trazo);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(trazo);
}
