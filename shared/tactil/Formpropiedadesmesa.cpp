// TfrmPropiedadesMesa: code, name, diners, picture and rate of a table.
#include "shared/tactil/Formpropiedadesmesa.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/Imagenes.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Cmesas.h"
#include "shared/tactil/Formelegirtarifa.h"
#include "shared/tactil/Modales.h"

#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TfrmPropiedadesMesa* frmPropiedadesMesa = nullptr;

namespace {

using plataforma::ui::TileGrid;

// These are the modal results this dialog gives and the one it expects from the rate picker.
constexpr int kAceptado = 1;
constexpr int kCancelado = 2;
const QColor kFondo(192, 220, 192);  // clMoneyGreen, as the table map
const QColor kTexto(30, 58, 34);
constexpr int kLadoImagen = 120;
constexpr int kGlifo = 40;
constexpr int kAltoFila = 50;

// Copies the widget's font with only the pixel size and weight changed.
QFont Letra(const QWidget* w, int pixeles, bool negrita) {
    QFont f = w->font();
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// The line edit is capped by limitChars: 40 characters for the code, 100 for the name and 4 for
// the diners.
QLineEdit* Edicion(QWidget* padre, int caracteres) {
    auto* e = new QLineEdit(padre);
    e->setFont(Letra(e, 20, false));
    e->setMinimumHeight(kAltoFila);
    e->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 2px solid #6f8f72; border-radius: 8px; "
                                    "padding: 2px 8px; } QLineEdit:focus { border-color: #1e5aa8; }"));
    plataforma::ui::limitChars(e, caracteres);
    return e;
}

QLabel* Etiqueta(const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setFont(Letra(l, 18, true));
    l->setMinimumHeight(kAltoFila);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("color: #1e3a22;"));
    return l;
}

// The picture of a type fitted to a square; green with the type's name when
// the file is missing or unreadable, as the table itself shows then.
QPixmap CuadroImagen(const QString& fichero, const QString& tipo, int lado) {
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // An empty file name skips loading and goes straight to the green fallback.
    const QImage imagen = fichero.isEmpty() ? QImage() : plataforma::ui::loadImageFile(fichero);
    if (imagen.isNull()) {
        p.fillRect(pm.rect(), QColor(0, 128, 0));
        QFont f;
        f.setPixelSize(14);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(pm.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, tipo);
        return pm;
    }
    const QPixmap glifo = GlifoDeBitmap(imagen);
    // The glyph is scaled to fit while keeping its aspect ratio, then centred: a 200x100 glyph in
    // a 120 square becomes 120x60, with transparent bands of 30 px above and below.
    QRect r(QPoint(), glifo.size().scaled(pm.size(), Qt::KeepAspectRatio));
    r.moveCenter(pm.rect().center());
    p.drawPixmap(r, glifo);
    return pm;
}

}  // namespace

// Both tables use ModDatos->ADOConexion, so ModDatos must exist before this dialog is built;
// dsTipoMesa feeds tblTipoMesa to the picture grid.
TfrmPropiedadesMesa::TfrmPropiedadesMesa(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      tblTipoMesa(&ModDatos->ADOConexion),
      dsTipoMesa(&tblTipoMesa),
      tblMesas(&ModDatos->ADOConexion) {
    setObjectName(QStringLiteral("frmPropiedadesMesa"));
    setWindowTitle(QStringLiteral("Propiedades de la nueva mesa"));
    PonerFondo(this, kFondo);

    LMDSimpleLabel1 = new QLabel(QStringLiteral("Propiedades de la Mesa"), this);
    LMDSimpleLabel1->setFont(Letra(this, 26, true));
    LMDSimpleLabel1->setStyleSheet(QStringLiteral("color: #1e3a22;"));
    lblNumero_ = new QLabel(QStringLiteral("Mesa nº"), this);
    lblNumero_->setFont(Letra(this, 15, false));
    lblIdMesa = new QLabel(QStringLiteral("0"), this);
    lblIdMesa->setObjectName(QStringLiteral("lblIdMesa"));
    lblIdMesa->setFont(Letra(this, 15, true));
    // Both labels stay hidden until PonerIdMesa receives a non-zero id.
    for (QLabel* l : {lblNumero_, lblIdMesa}) {
        l->setStyleSheet(QStringLiteral("color: #36523a;"));
        l->hide();  // a new table has no number yet
    }
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(LMDSimpleLabel1);
    cabecera->addStretch();
    cabecera->addWidget(lblNumero_);
    cabecera->addWidget(lblIdMesa);

    edtCodigo = Edicion(this, 40);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtNombre = Edicion(this, 100);
    edtNombre->setObjectName(QStringLiteral("edtNombre"));
    edtComensales = Edicion(this, 4);
    edtComensales->setObjectName(QStringLiteral("edtComensales"));
    // The validator allows 0 to 9999, matching the 4-character cap; Comensales still reads empty
    // text as 0.
    edtComensales->setValidator(new QIntValidator(0, 9999, edtComensales));
    edtComensales->setMaximumWidth(120);
    auto* datos = new QFormLayout;
    datos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    datos->setHorizontalSpacing(12);
    datos->setVerticalSpacing(14);
    datos->addRow(Etiqueta(QStringLiteral("Código"), this), edtCodigo);
    datos->addRow(Etiqueta(QStringLiteral("Nombre"), this), edtNombre);
    datos->addRow(Etiqueta(QStringLiteral("Comensales"), this), edtComensales);
    btnTarifa = new BotonTactil(QString(), this);
    btnTarifa->setObjectName(QStringLiteral("btnTarifa"));
    btnTarifa->setIconSize(QSize(kGlifo, kGlifo));
    btnTarifa->setIconoAlLado(true);
    btnTarifa->setFixedSize(190, 64);
    datos->addRow(Etiqueta(QStringLiteral("Tarifa"), this), btnTarifa);

    ImgMesa = new QLabel(this);
    ImgMesa->setObjectName(QStringLiteral("ImgMesa"));
    ImgMesa->setFixedSize(kLadoImagen + 16, kLadoImagen + 16);
    ImgMesa->setAlignment(Qt::AlignCenter);
    ImgMesa->setCursor(Qt::PointingHandCursor);
    ImgMesa->setStyleSheet(
        QStringLiteral("background: #fffbf0; border: 2px solid #365a3a; border-radius: 10px;"));
    // The event filter turns a left-button release on the picture into ImgMesaClick.
    ImgMesa->installEventFilter(this);
    btnCamiarImagen = new BotonTactil(QStringLiteral("Cambiar Imagen"), this);
    btnCamiarImagen->setObjectName(QStringLiteral("btnCamiarImagen"));
    btnCamiarImagen->setTamanoTexto(16);
    btnCamiarImagen->setFixedSize(kLadoImagen + 16, 60);
    auto* imagen = new QVBoxLayout;
    imagen->setSpacing(8);
    QLabel* etiquetaImagen = Etiqueta(QStringLiteral("Imagen :"), this);
    etiquetaImagen->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    etiquetaImagen->setMinimumHeight(0);
    imagen->addWidget(etiquetaImagen);
    imagen->addWidget(ImgMesa);
    imagen->addWidget(btnCamiarImagen);
    imagen->addStretch();

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setSpacing(24);
    cuerpo->addLayout(datos, 1);
    cuerpo->addLayout(imagen);

    btnCancelar = new BotonTactil(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAceptar = new BotonTactil(QStringLiteral("Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    // Enter presses Aceptar.
    btnAceptar->setDefault(true);
    for (auto [b, icono] : {std::pair{btnCancelar, IconoTactil::Cancelar}, std::pair{btnAceptar, IconoTactil::Aceptar}}) {
        b->setIcon(PintarIcono(icono, 40));
        b->setIconSize(QSize(40, 40));
        b->setIconoAlLado(true);
        b->setTamanoTexto(20);
        b->setFixedSize(190, 72);
    }
    auto* pie = new QHBoxLayout;
    pie->addWidget(btnCancelar);
    pie->addStretch();
    pie->addWidget(btnAceptar);

    auto* forma = new QVBoxLayout(this);
    forma->setContentsMargins(20, 14, 20, 16);
    forma->setSpacing(16);
    forma->addLayout(cabecera);
    forma->addLayout(cuerpo, 1);
    forma->addLayout(pie);

    // The picture chooser, over the whole dialog while it is open.
    PanelImagenes = new QFrame(this);
    PanelImagenes->setObjectName(QStringLiteral("PanelImagenes"));
    PanelImagenes->setAutoFillBackground(true);
    PonerFondo(PanelImagenes, QColor(54, 82, 58));
    auto* tituloPanel = new QLabel(QStringLiteral("Elija la imagen de la mesa"), PanelImagenes);
    tituloPanel->setFont(Letra(this, 22, true));
    tituloPanel->setStyleSheet(QStringLiteral("color: white;"));
    LMDSpeedButton1 = new BotonTactil(QStringLiteral("x"), PanelImagenes);
    LMDSpeedButton1->setObjectName(QStringLiteral("LMDSpeedButton1"));
    LMDSpeedButton1->setTamanoTexto(24);
    LMDSpeedButton1->setFixedSize(64, 64);
    DBCtrlGrid1 = new TileGrid(PanelImagenes);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    // Two rows by two columns means four table types per page.
    DBCtrlGrid1->setGrid(2, 2);
    DBCtrlGrid1->setTileSize(QSize(150, 150));
    DBCtrlGrid1->setHighlightedRecord(0);
    DBCtrlGrid1->setTileColors(QColor(30, 50, 34), QColor(255, 251, 240));
    // Grid records are 1-based, hence rowAt(registro - 1). The picture square is the tile's width
    // or its height less the name line and 4 px, whichever is smaller; in a 150x150 tile with an
    // 18-px line it is 128. The type's name is drawn along the bottom.
    DBCtrlGrid1->setTilePainter([this](QPainter* p, const QRect& dentro, int registro, bool) {
        const plataforma::bd::Field* f = tblTipoMesa.findField(QStringLiteral("Imagen"));
        // Without an Imagen field the type is empty, so the tile shows the green square with no
        // name.
        const QString tipo = f ? f->displayTextAt(tblTipoMesa.rowAt(registro - 1)) : QString();
        const int alto = QFontMetrics(Letra(this, 15, true)).height();
        const int lado = std::min(dentro.width(), dentro.height() - alto - 4);
        QRect r(0, 0, lado, lado);
        r.moveCenter(QPoint(dentro.center().x(), dentro.top() + lado / 2));
        p->drawPixmap(r, CuadroImagen(FicheroImagenMesa(RutaImagenes, tipo, QStringLiteral("L.bmp")), tipo, lado));
        p->setFont(Letra(this, 15, true));
        p->setPen(QColor(30, 30, 30));
        p->drawText(QRect(dentro.left(), dentro.bottom() - alto, dentro.width(), alto), Qt::AlignCenter, tipo);
        return true;
    });
    DBCtrlGrid1->setDataSource(&dsTipoMesa);
    btnImagenesArriba = new BotonTactil(QString(), PanelImagenes);
    btnImagenesArriba->setIcon(PintarIcono(IconoTactil::Arriba, 36));
    btnImagenesAbajo = new BotonTactil(QString(), PanelImagenes);
    btnImagenesAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 36));
    for (BotonTactil* b : {btnImagenesArriba, btnImagenesAbajo}) {
        b->setIconSize(QSize(36, 36));
        b->setFixedSize(80, 80);
    }
    auto* arribaPanel = new QHBoxLayout;
    arribaPanel->addWidget(tituloPanel, 1);
    arribaPanel->addWidget(LMDSpeedButton1);
    auto* paginas = new QVBoxLayout;
    paginas->addWidget(btnImagenesArriba);
    paginas->addWidget(btnImagenesAbajo);
    paginas->addStretch();
    auto* rejilla = new QHBoxLayout;
    rejilla->addWidget(DBCtrlGrid1, 1);
    rejilla->addLayout(paginas);
    auto* panel = new QVBoxLayout(PanelImagenes);
    panel->setContentsMargins(16, 12, 16, 16);
    panel->addLayout(arribaPanel);
    panel->addLayout(rejilla, 1);
    PanelImagenes->hide();

    connect(btnCamiarImagen, &QPushButton::clicked, this, &TfrmPropiedadesMesa::btnCamiarImagenClick);
    connect(btnTarifa, &QPushButton::clicked, this, &TfrmPropiedadesMesa::btnTarifaClick);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmPropiedadesMesa::btnAceptarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmPropiedadesMesa::btnCancelarClick);
    connect(LMDSpeedButton1, &QPushButton::clicked, this, &TfrmPropiedadesMesa::LMDSpeedButton1Click);
    // A tile click sends its record number to ImgMesaPanelClick; a page change refreshes the arrow
    // buttons.
    connect(DBCtrlGrid1, &TileGrid::tileClicked, this, &TfrmPropiedadesMesa::ImgMesaPanelClick);
    connect(DBCtrlGrid1, &TileGrid::pageChanged, this, &TfrmPropiedadesMesa::ActualizarPaginas);
    connect(btnImagenesArriba, &QPushButton::clicked, DBCtrlGrid1, &TileGrid::priorPage);
    connect(btnImagenesAbajo, &QPushButton::clicked, DBCtrlGrid1, &TileGrid::nextPage);

    // RutaImagenes must be set before MostrarImagenMesa and MostrarTarifa below, because both
    // build file names from it.
    RutaImagenes = ModDatos->RutaImagenes(QStringLiteral("1"));
    TarifaElegida = 1;
    tblTipoMesa.setTableName(QStringLiteral("PV_TIPOMESA"));
    // With the table ordered by Imagen, the first type in that order becomes the starting picture;
    // an empty table leaves ImagenElegida empty, which shows the green fallback.
    tblTipoMesa.setIndexFieldNames(QStringLiteral("Imagen"));
    tblTipoMesa.open();
    ImagenElegida = tblTipoMesa.isEmpty() ? QString() : tblTipoMesa.fieldByName(QStringLiteral("Imagen"))->asString();
    // PV_MESAS is only named here; it is opened when a new table is accepted.
    tblMesas.setTableName(QStringLiteral("PV_MESAS"));
    MostrarImagenMesa();
    MostrarTarifa();
    ModoEdicion = false;
    resize(680, 430);
}

TfrmPropiedadesMesa::~TfrmPropiedadesMesa() = default;

// ---------------------------------------------------------------------------
// Setting up and reading back

void TfrmPropiedadesMesa::PonerModoEdicion() { ModoEdicion = true; }

void TfrmPropiedadesMesa::PonerSala(int sala) { SalaNueva = sala; }

void TfrmPropiedadesMesa::PonerPosicion(const QPoint& posicion) { PosicionNueva = posicion; }

// An id of 0 means a new table: the number labels hide, and btnAceptarClick will insert a record.
void TfrmPropiedadesMesa::PonerIdMesa(int id) {
    IdMesaActual = id;
    lblIdMesa->setText(QString::number(id));
    lblIdMesa->setVisible(id != 0);
    lblNumero_->setVisible(id != 0);
}

void TfrmPropiedadesMesa::PonerCodigo(const QString& codigo) { edtCodigo->setText(codigo); }

void TfrmPropiedadesMesa::PonerNombre(const QString& nombre) { edtNombre->setText(nombre); }

void TfrmPropiedadesMesa::PonerComensales(int comensales) { edtComensales->setText(QString::number(comensales)); }

void TfrmPropiedadesMesa::PonerImagen(const QString& imagen) {
    ImagenElegida = imagen;
    MostrarImagenMesa();
}

void TfrmPropiedadesMesa::PonerTarifa(int tarifa) {
    TarifaElegida = tarifa;
    MostrarTarifa();
}

QString TfrmPropiedadesMesa::Codigo() const { return edtCodigo->text(); }

QString TfrmPropiedadesMesa::Nombre() const { return edtNombre->text(); }

// Empty or non-numeric text gives 0; " 6 " gives 6 because it is trimmed.
int TfrmPropiedadesMesa::Comensales() const {
    bool ok = false;
    const int n = edtComensales->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

void TfrmPropiedadesMesa::MostrarImagenMesa() {
    ImgMesa->setPixmap(CuadroImagen(FicheroImagenMesa(RutaImagenes, ImagenElegida, QStringLiteral("L.bmp")),
                                    ImagenElegida, kLadoImagen));
}

// The rate's glyph when its picture is there, and its number.
void TfrmPropiedadesMesa::MostrarTarifa() {
    // Looks for KVO\T<rate>.bmp under RutaImagenes, so rate 3 looks for KVO\T3.bmp. When nothing
    // is found, an empty image goes to GlifoDeBitmap.
    const QString glifo = plataforma::ui::findPictureFile(RutaImagenes, QStringLiteral("KVO\\T%1.bmp").arg(TarifaElegida));
    btnTarifa->setIcon(GlifoDeBitmap(glifo.isEmpty() ? QImage() : plataforma::ui::loadImageFile(glifo)));
    btnTarifa->setText(QStringLiteral("Tarifa %1").arg(TarifaElegida));
}

// ---------------------------------------------------------------------------
// The picture chooser

void TfrmPropiedadesMesa::ImgMesaClick() { MostrarImagenes(); }

void TfrmPropiedadesMesa::btnCamiarImagenClick() { MostrarImagenes(); }

void TfrmPropiedadesMesa::MostrarImagenes() {
    // OcultarImagenes closes tblTipoMesa on every close, so each new opening has to reopen it.
    if (!tblTipoMesa.active()) tblTipoMesa.open();
    // The panel covers the whole dialog; resizeEvent keeps it that way.
    PanelImagenes->setGeometry(rect());
    PanelImagenes->show();
    PanelImagenes->raise();
    PanelImagenes->setFocus();
    ActualizarPaginas();
}

void TfrmPropiedadesMesa::OcultarImagenes() {
    tblTipoMesa.close();
    PanelImagenes->hide();
}

void TfrmPropiedadesMesa::ImgMesaPanelClick(int registro) {
    // The click is ignored when the table is closed or the number lies outside 1 to recordCount,
    // for example a tile past the last type on the final page.
    if (!tblTipoMesa.active() || registro < 1 || registro > tblTipoMesa.recordCount()) return;
    tblTipoMesa.setRecNo(registro);
    const QString tipo = tblTipoMesa.fieldByName(QStringLiteral("Imagen"))->asString();
    // FicheroImagen keeps the file path, while ImagenElegida keeps the type name that is stored in
    // PV_MESAS.
    FicheroImagen = FicheroImagenMesa(RutaImagenes, tipo, QStringLiteral("L.bmp"));
    ImagenElegida = tipo;
    MostrarImagenMesa();
    OcultarImagenes();
}

void TfrmPropiedadesMesa::LMDSpeedButton1Click() { OcultarImagenes(); }

void TfrmPropiedadesMesa::ActualizarPaginas() {
    // The arrows show only when there is more than one page, and each is enabled only when a page
    // lies in its direction.
    btnImagenesArriba->setVisible(DBCtrlGrid1->hasPriorPage() || DBCtrlGrid1->hasNextPage());
    btnImagenesAbajo->setVisible(btnImagenesArriba->isVisible());
    btnImagenesArriba->setEnabled(DBCtrlGrid1->hasPriorPage());
    btnImagenesAbajo->setEnabled(DBCtrlGrid1->hasNextPage());
}

bool TfrmPropiedadesMesa::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ImgMesa && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        ImgMesaClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmPropiedadesMesa::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // The panel follows the dialog's size whether it is open or hidden.
    PanelImagenes->setGeometry(rect());
}

// ---------------------------------------------------------------------------
// The rate, accepting and cancelling

void TfrmPropiedadesMesa::btnTarifaClick() {
    conFormulario(frmElegirTarifa, this, [this](TfrmElegirTarifa& picker) {
        // Only a kAceptado result from the picker changes the rate and the button.
        if (plataforma::ui::execModal(picker) == kAceptado) PonerTarifa(picker.Tarifa());
    });
}

// A new table is inserted once, with its texts bound, and known by the
// identifier the database gave it.
void TfrmPropiedadesMesa::btnAceptarClick() {
    // A record is inserted only for a new table with no id yet; in edit mode, or once the id is
    // known, the dialog just closes with kAceptado and the values stay in its fields.
    if (!ModoEdicion && IdMesaActual == 0) {
        if (!tblMesas.active()) tblMesas.open();
        // If setting any field or posting throws, the pending record is cancelled and the
        // exception passed on, so done is not reached and the dialog stays open.
        tblMesas.append();
        try {
            tblMesas.fieldByName(QStringLiteral("codigo"))->setAsString(edtCodigo->text());
            tblMesas.fieldByName(QStringLiteral("nombre"))->setAsString(edtNombre->text());
            tblMesas.fieldByName(QStringLiteral("estado"))->setAsInteger(MesaLibre);
            tblMesas.fieldByName(QStringLiteral("Activo"))->setAsBoolean(true);
            // Unreadable diners text is stored as 0.
            tblMesas.fieldByName(QStringLiteral("Comensales"))->setAsInteger(Comensales());
            tblMesas.fieldByName(QStringLiteral("Id_Sala"))->setAsInteger(SalaNueva);
            tblMesas.fieldByName(QStringLiteral("Imagen"))->setAsString(ImagenElegida);
            tblMesas.fieldByName(QStringLiteral("IDTarifa"))->setAsInteger(TarifaElegida);
            tblMesas.fieldByName(QStringLiteral("POSX"))->setAsInteger(PosicionNueva.x());
            tblMesas.fieldByName(QStringLiteral("POSY"))->setAsInteger(PosicionNueva.y());
            tblMesas.post();
        } catch (...) {
            tblMesas.cancel();
            throw;
        }
        // The id is read from the posted record; with IdMesaActual no longer 0, another accept
        // would not insert again.
        IdMesaActual = tblMesas.fieldByName(QStringLiteral("Id_Mesa"))->asInteger();
        // The table is closed after each insert and reopened for the next one.
        tblMesas.close();
    }
    done(kAceptado);
}

void TfrmPropiedadesMesa::btnCancelarClick() { done(kCancelado); }

// Esc closes the picture chooser when it is open, else cancels.
void TfrmPropiedadesMesa::reject() {
    // Closing the chooser this way also closes tblTipoMesa; otherwise the dialog ends with
    // kCancelado.
    if (PanelImagenes->isVisible())
        OcultarImagenes();
    else
        btnCancelarClick();
}
