// TfrmElegirCamarero: a waiter chooses himself by his photo.
#include "shared/tactil/Formelegircamarero.h"

#include "plataforma/bd/RecordStore.h"
#include "plataforma/ui/Imagenes.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

TfrmElegirCamarero* frmElegirCamarero = nullptr;

namespace {

using plataforma::ui::TileGrid;

// The modal codes: 1 when a photo is chosen, 2 when the dialog is cancelled.
constexpr int kAceptado = 1;
constexpr int kCancelado = 2;
// kPanel is the size of one tile in the grid. kAltoFoto is the height of the photo area at the top
// of each tile.
const QSize kPanel(145, 153);
constexpr int kAltoFoto = 88;

// A grey bust for a user without a photo.
void PintarSilueta(QPainter* p, const QRectF& r) {
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(226, 229, 233));
    p->drawRoundedRect(r, 8, 8);
    p->setClipRect(r);
    p->setBrush(QColor(160, 168, 178));
    const qreal lado = std::min(r.width(), r.height());
    const QPointF c(r.center().x(), r.top() + r.height() * 0.40);
    p->drawEllipse(c, lado * 0.2, lado * 0.2);
    p->drawEllipse(QPointF(c.x(), r.bottom() + lado * 0.12), lado * 0.42, lado * 0.42);
    p->restore();
}

}  // namespace

// For verdadero = "1" this gives "Usuario_PV = 1 AND Activo = 1".
QString FiltroCamareros(const QString& verdadero) {
    return QStringLiteral("Usuario_PV = ") + verdadero + QStringLiteral(" AND Activo = ") + verdadero;
}

TfrmElegirCamarero::TfrmElegirCamarero(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), tblUsuarios(&ModDatos->ADOConexion), dsUsuarios(&tblUsuarios) {
    setObjectName(QStringLiteral("frmElegirCamarero"));
    setWindowTitle(QStringLiteral("Elegir Camarero"));
    PonerFondo(this, ColorTColor(8684799));

    DBCtrlGridUsuarios = new TileGrid(this);
    DBCtrlGridUsuarios->setGrid(1, CamarerosPorPagina);
    DBCtrlGridUsuarios->setTileSize(kPanel);
    DBCtrlGridUsuarios->setHighlightedRecord(0);
    DBCtrlGridUsuarios->setTileColors(QColor(92, 60, 60), Qt::white);
    DBCtrlGridUsuarios->setTilePainter(
        [this](QPainter* p, const QRect& dentro, int registro, bool) { return PintarPanel(p, dentro, registro); });

    lblUsuario = new QLabel(this);
    // These hidden labels hold the chosen user's name and key; Usuario and IdUsuario read them
    // back.
    lblUsuario->hide();
    lblIdUsuario = new QLabel(this);
    lblIdUsuario->hide();

    btnArriba = new BotonTactil(QString(), this);
    btnArriba->setIcon(PintarIcono(IconoTactil::Arriba, 40));
    btnArriba->setIconSize(QSize(40, 40));
    btnArriba->setFixedSize(96, 70);
    btnAbajo = new BotonTactil(QString(), this);
    btnAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 40));
    btnAbajo->setIconSize(QSize(40, 40));
    btnAbajo->setFixedSize(96, 70);
    LMDButton3 = new BotonTactil(QStringLiteral("CANCELAR"), this);
    LMDButton3->setIcon(PintarIcono(IconoTactil::Cancelar, 36));
    LMDButton3->setIconSize(QSize(36, 36));
    LMDButton3->setIconoAlLado(true);
    LMDButton3->setFixedSize(200, 70);

    // The caption, which the borderless window does not show otherwise.
    auto* titulo = new QLabel(windowTitle(), this);
    QFont letra = titulo->font();
    letra.setBold(true);
    letra.setPixelSize(24);
    titulo->setFont(letra);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("color: white;"));

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    botones->addWidget(btnArriba);
    botones->addWidget(btnAbajo);
    botones->addWidget(titulo, 1);
    botones->addWidget(LMDButton3);
    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(4, 4, 8, 6);
    forma->setSpacing(8);
    forma->addWidget(DBCtrlGridUsuarios);
    forma->addLayout(botones);
    resize(734, 244);

    connect(DBCtrlGridUsuarios, &TileGrid::tileClicked, this, &TfrmElegirCamarero::DBImagenClick);
    connect(btnArriba, &QPushButton::clicked, this, &TfrmElegirCamarero::btnArribaClick);
    connect(btnAbajo, &QPushButton::clicked, this, &TfrmElegirCamarero::btnAbajoClick);
    connect(LMDButton3, &QPushButton::clicked, this, &TfrmElegirCamarero::LMDButton3Click);

    // The users in the order of their key; only the terminal's active ones.
    tblUsuarios.setTableName(QStringLiteral("PV_USUARIOS"));
    tblUsuarios.setIndexFieldNames(QStringLiteral("ID_USUARIO"));
    tblUsuarios.setFilter(FiltroCamareros(BD->BooleanoSQL(true)));
    tblUsuarios.setFiltered(true);
    tblUsuarios.open();
    DBCtrlGridUsuarios->setDataSource(&dsUsuarios);
    // The count is read once after open, and the page arrows depend on it.
    TotalCamareros = tblUsuarios.recordCount();
    PrimeroVisible = 1;
    Cancelado = false;
    // With 3 users both arrows start disabled: 3 >= 1 + 5 is false and PrimeroVisible is not above
    // 1.
    ActualizarAcciones();
}

TfrmElegirCamarero::~TfrmElegirCamarero() = default;

QString TfrmElegirCamarero::Usuario() const { return lblUsuario->text(); }

int TfrmElegirCamarero::IdUsuario() const {
    bool ok = false;
    const int id = lblIdUsuario->text().trimmed().toInt(&ok);
    return ok ? id : -1;
}

void TfrmElegirCamarero::DBImagenClick(int registro) {
    // The record number is 1-based. A number out of range, or a closed table, is ignored and the
    // dialog stays open.
    if (!tblUsuarios.active() || registro < 1 || registro > tblUsuarios.recordCount()) return;
    tblUsuarios.setRecNo(registro);
    Cancelado = false;
    lblUsuario->setText(tblUsuarios.fieldByName(QStringLiteral("USUARIO"))->asString());
    lblIdUsuario->setText(tblUsuarios.fieldByName(QStringLiteral("ID_USUARIO"))->asString());
    done(kAceptado);
}

void TfrmElegirCamarero::LMDButton3Click() {
    Cancelado = true;
    done(kCancelado);
}

void TfrmElegirCamarero::btnArribaClick() {
    // The grid's page and PrimeroVisible move together by CamarerosPorPagina and must stay in
    // step. With 12 users, PrimeroVisible goes 1, 6, 11, and at 11 Abajo stops because 12 >= 16 is
    // false.
    if (!ArribaHabilitado(PrimeroVisible)) return;
    DBCtrlGridUsuarios->priorPage();
    PrimeroVisible -= CamarerosPorPagina;
    ActualizarAcciones();
}

void TfrmElegirCamarero::btnAbajoClick() {
    if (!AbajoHabilitado(TotalCamareros, PrimeroVisible)) return;
    DBCtrlGridUsuarios->nextPage();
    PrimeroVisible += CamarerosPorPagina;
    ActualizarAcciones();
}

void TfrmElegirCamarero::ActualizarAcciones() {
    btnArriba->setEnabled(ArribaHabilitado(PrimeroVisible));
    btnAbajo->setEnabled(AbajoHabilitado(TotalCamareros, PrimeroVisible));
}

// Closing, whatever closes it: the users are released and the result says
// whether a photo was chosen.
void TfrmElegirCamarero::done(int) {
    tblUsuarios.close();
    QDialog::done(Cancelado ? kCancelado : kAceptado);
}

// Esc is handled as a tap on CANCELAR.
void TfrmElegirCamarero::reject() { LMDButton3Click(); }

// A panel: the photo, the user name in bold and the full name under it.
bool TfrmElegirCamarero::PintarPanel(QPainter* p, const QRect& dentro, int registro) {
    // The grid's record numbers start at 1, while store rows start at 0.
    const int fila = tblUsuarios.rowAt(registro - 1);
    const auto texto = [&](const char* campo) {
        const plataforma::bd::Field* f = tblUsuarios.findField(QString::fromLatin1(campo));
        return f ? f->displayTextAt(fila).trimmed() : QString();
    };
    const QRect zonaFoto(dentro.left() + 4, dentro.top() + 2, dentro.width() - 8, kAltoFoto);
    const QImage foto = Foto(fila, zonaFoto.size());
    if (foto.isNull()) {
        const int lado = std::min(zonaFoto.width(), zonaFoto.height());
        // With no photo, a 5:6 bust is centred in the photo area. An 88-high area gives a bust 73
        // x 88.
        QRect r(0, 0, lado * 5 / 6, lado);
        r.moveCenter(zonaFoto.center());
        PintarSilueta(p, r);
    } else {
        QRect r(QPoint(), foto.size());
        r.moveCenter(zonaFoto.center());
        // The photo is clipped to rounded corners, and the painter's state is restored afterwards.
        QPainterPath marco;
        marco.addRoundedRect(r, 6, 6);
        p->save();
        p->setClipPath(marco, Qt::IntersectClip);
        p->drawImage(r, foto);
        p->restore();
    }

    // The bold user name sits just under the photo, cut with an ellipsis to the tile width. The
    // full name word-wraps in the space left below it.
    const int y = zonaFoto.bottom() + 5;
    QFont usuario = font();
    usuario.setBold(true);
    usuario.setPixelSize(16);
    const int altoUsuario = QFontMetrics(usuario).height();
    p->setFont(usuario);
    p->setPen(QColor(30, 30, 30));
    const QRect rUsuario(dentro.left(), y, dentro.width(), altoUsuario);
    p->drawText(rUsuario, Qt::AlignCenter,
                QFontMetrics(usuario).elidedText(texto("USUARIO"), Qt::ElideRight, dentro.width()));
    QFont nombre = font();
    nombre.setPixelSize(12);
    p->setFont(nombre);
    p->setPen(QColor(80, 80, 80));
    p->drawText(QRect(dentro.left(), rUsuario.bottom() + 1, dentro.width(), dentro.bottom() - rUsuario.bottom()),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texto("NOMBRE"));
    return true;
}

QImage TfrmElegirCamarero::Foto(int fila, const QSize& tamano) {
    // A cached image is returned as is, sized by the first call for that row, whatever tamano is
    // now.
    const auto hecho = fotos_.constFind(fila);
    if (hecho != fotos_.cend()) return *hecho;
    QImage foto;
    const plataforma::bd::Field* f = tblUsuarios.findField(QStringLiteral("FOTOGRAFIA"));
    const plataforma::bd::RecordStore* s = tblUsuarios.store();
    using Kind = plataforma::bd::RecordStore::Kind;
    // A missing field, missing store or negative row counts as Null, and nothing is decoded.
    const Kind tipo = f && s && fila >= 0 && f->index() >= 0 ? s->kind(fila, f->index()) : Kind::Null;
    if (tipo == Kind::Blob || tipo == Kind::Text) {
        const std::string_view b = s->bytesAt(fila, f->index());
        foto = plataforma::ui::decodeImage(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
        // The image is scaled once, keeping its aspect ratio, to fit inside tamano.
        if (!foto.isNull()) foto = foto.scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // A null image is cached too, so a row with no photo or an undecodable one is not read again.
    fotos_.insert(fila, foto);
    return foto;
}
