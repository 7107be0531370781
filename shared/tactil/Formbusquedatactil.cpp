// TfrmBusquedaTactil: the search form as cards for a finger.
#include "shared/tactil/Formbusquedatactil.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"
#include "shared/tactil/Modales.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using plataforma::ui::TileGrid;

// E.g. "" is false; " 7" with clave 7 is true; "7a" is false.
bool EsTarjetaElegida(const QString& codClave, int clave) {
    if (codClave.isEmpty()) return false;
    bool ok = false;
    const int id = codClave.trimmed().toInt(&ok);
    return ok && id == clave;
}

TfrmBusquedaTactil::TfrmBusquedaTactil(QWidget* owner, const QString& campoClave, const QSize& tarjeta)
    : TfrmBusqueda(owner), campoClave_(campoClave) {
    // The cards take the table grid's place.
    DBGClientes->hide();

    // Filters in rows on the left, the keyboard button on the right.
    auto* panel = new QHBoxLayout(PanelFiltro);
    panel->setContentsMargins(8, 4, 8, 6);
    panel->setSpacing(10);
    filtros_ = new QVBoxLayout;
    filtros_->setSpacing(4);
    panel->addLayout(filtros_, 1);
    LMDButton1 = new BotonTactil(QStringLiteral("Teclado"), PanelFiltro);
    LMDButton1->setObjectName(QStringLiteral("LMDButton1"));
    LMDButton1->setFixedSize(150, 64);
    panel->addWidget(LMDButton1, 0, Qt::AlignBottom);
    // Remembers which filter was last entered, so the keyboard writes into it.
    connect(this, &TfrmBusqueda::FiltroEntrado, this, &TfrmBusquedaTactil::EditKVO);
    connect(LMDButton1, &QPushButton::clicked, this, &TfrmBusquedaTactil::LMDButton1Click);

    // Nine cards a page, with the page buttons beside them.
    DBCtrlgrd = new TileGrid(Panel1);
    DBCtrlgrd->setObjectName(QStringLiteral("DBCtrlgrd"));
    // Three by three: nine cards a page.
    DBCtrlgrd->setGrid(3, 3);
    DBCtrlgrd->setTileSize(tarjeta);
    DBCtrlgrd->setTileColors(Qt::black, Qt::white);
    DBCtrlgrd->setHighlightColors(Qt::blue, ColorTColor(15519408));
    // Record numbers start at 1, so 0 marks no card.
    DBCtrlgrd->setHighlightedRecord(0);
    // Each card is drawn by the virtual PintarTarjeta, so every search dialog chooses what its
    // cards show.
    DBCtrlgrd->setTilePainter([this](QPainter* p, const QRect& dentro, int registro, bool) {
        PintarTarjeta(p, dentro, registro);
        return true;
    });
    DBCtrlgrd->setDataSource(&dsqryConsulta);
    DBCtrlgrd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBCtrlgrd, &TileGrid::tileClicked, this, [this] { DBCtrlgrdClick(); });
    connect(DBCtrlgrd, &QWidget::customContextMenuRequested, this, &TfrmBusquedaTactil::shpClienteContextPopup);
    // Turning a page re-enables the arrows from what the grid says lies before and after.
    connect(DBCtrlgrd, &TileGrid::pageChanged, this, &TfrmBusquedaTactil::ActualizarPaginas);
    // A new search leaves no card marked.
    connect(&qryConsulta, &plataforma::bd::Dataset::opened, DBCtrlgrd, [this] { DBCtrlgrd->setHighlightedRecord(0); });

    btnArriba = new BotonTactil(QString(), Panel1);
    btnArriba->setObjectName(QStringLiteral("btnArriba"));
    btnArriba->setIcon(PintarIcono(IconoTactil::Arriba, 40));
    btnAbajo = new BotonTactil(QString(), Panel1);
    btnAbajo->setObjectName(QStringLiteral("btnAbajo"));
    btnAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 40));
    for (BotonTactil* b : {btnArriba, btnAbajo}) {
        b->setIconSize(QSize(40, 40));
        b->setFixedWidth(72);
        // Expanding vertically, so the two arrows share the height beside the cards.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    connect(btnArriba, &QPushButton::clicked, this, &TfrmBusquedaTactil::btnArribaClick);
    connect(btnAbajo, &QPushButton::clicked, this, &TfrmBusquedaTactil::btnAbajoClick);
    auto* flechas = new QVBoxLayout;
    flechas->setSpacing(8);
    flechas->addWidget(btnArriba, 1);
    flechas->addWidget(btnAbajo, 1);
    auto* tarjetas = new QHBoxLayout;
    tarjetas->setSpacing(6);
    tarjetas->addWidget(DBCtrlgrd, 1);
    tarjetas->addLayout(flechas);
    // The cards go right after the hidden grid in Panel1's column; if Panel1's layout is not a
    // QVBoxLayout they are not inserted.
    if (auto* columna = qobject_cast<QVBoxLayout*>(Panel1->layout()))
        columna->insertLayout(columna->indexOf(DBGClientes) + 1, tarjetas, 1);

    // The base form's buttons, for a finger.
    QFont letraBoton = font();
    letraBoton.setPixelSize(18);
    letraBoton.setBold(true);
    btnAceptar->setIcon(PintarIcono(IconoTactil::Aceptar, 32));
    btnCancelar->setIcon(PintarIcono(IconoTactil::Cancelar, 32));
    for (QPushButton* b : {btnAceptar, btnCancelar}) {
        b->setFont(letraBoton);
        b->setIconSize(QSize(32, 32));
        b->setMinimumSize(170, 56);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: #1a1e24; border: 1px solid #484e56; border-bottom: 3px solid #2e3338;"
            " border-radius: 10px; padding: 4px 14px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.55 #f0f2f4, stop:1 #d0d5da); }"
            "QPushButton:pressed { border-bottom-width: 1px; margin-top: 2px;"
            " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c4cad0, stop:1 #e2e5e8); }"
            "QPushButton:disabled { color: #969696; border-color: #aaaaaa; background: #ececec; }"));
    }
}

QLineEdit* TfrmBusquedaTactil::AnadirFiltroTactil(const QString& columna, const QString& etiqueta, int tag, int fila,
                                                  int ancho) {
    // Creates every missing row up to fila; e.g. fila 2 with none yet makes three.
    while (static_cast<int>(filas_.size()) <= fila) {
        auto* f = new QHBoxLayout;
        f->setSpacing(10);
        filtros_->addLayout(f);
        filas_.push_back(f);
    }
    QFont letraEdit = font();
    letraEdit.setPixelSize(22);
    QFont letraEtiqueta = font();
    letraEtiqueta.setPixelSize(15);
    letraEtiqueta.setBold(true);

    auto* edit = new QLineEdit(PanelFiltro);
    AnadirFiltroEdit(edit, columna, tag);
    edit->setFont(letraEdit);
    edit->setMinimumHeight(46);
    if (ancho > 0) edit->setFixedWidth(ancho);
    auto* l = new QLabel(etiqueta, PanelFiltro);
    l->setFont(letraEtiqueta);
    l->setBuddy(edit);
    auto* pila = new QVBoxLayout;
    pila->setSpacing(2);
    pila->addWidget(l);
    pila->addWidget(edit);
    // A fixed-width filter takes no stretch; the others share what is left of the row.
    filas_[static_cast<size_t>(fila)]->addLayout(pila, ancho > 0 ? 0 : 1);
    // Every change to the text filters again through DatoChange.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { DatoChange(edit); });
    return edit;
}

void TfrmBusquedaTactil::EmpezarBusqueda(QLineEdit* edit, const QString& columna) {
    ActivarCampoFiltro(edit, columna);
    // The opening filter is where the keyboard writes until another filter is entered.
    CampoActivo = edit;
    edit->setFocus();  // the filter the dialog opens on
    // After the first search, so the arrows match its pages.
    ActualizarPaginas();
}

void TfrmBusquedaTactil::EditKVO(QObject* sender) {
    // Only a line edit becomes the keyboard's target; any sender still goes on to DatoClick.
    if (auto* edit = qobject_cast<QLineEdit*>(sender)) CampoActivo = edit;
    DatoClick(sender);
}

void TfrmBusquedaTactil::LMDButton1Click() {
    conFormulario(frmKeyBoard, this, [this](TfrmKeyBoard& teclado) {
        // Writes only on result 1 and with a target; setText fires textChanged, so the search runs
        // again.
        if (plataforma::ui::execModal(teclado) == 1 && CampoActivo) CampoActivo->setText(teclado.Resultado());
    });
}

void TfrmBusquedaTactil::MarcarSeleccion(bool resaltar) {
    // An inactive query has no key and record 0, which clears the mark.
    const plataforma::bd::Field* clave = qryConsulta.active() ? qryConsulta.findField(campoClave_) : nullptr;
    const int registro = qryConsulta.active() ? qryConsulta.recNo() : 0;
    const bool elegida = clave && registro > 0 && EsTarjetaElegida(lblCodClave->text(), clave->asInteger());
    // A card is marked only when the label's key equals the current row's; with resaltar false an
    // existing mark is kept.
    if (!elegida)
        DBCtrlgrd->setHighlightedRecord(0);
    else if (resaltar)
        DBCtrlgrd->setHighlightedRecord(registro);
}

// A tap on a card makes its row current and marks it; some dialogs accept it at once.
void TfrmBusquedaTactil::DBCtrlgrdClick() {
    DBCtrlgrd->update();
    MarcarSeleccion(true);
    // Only in dialogs that set AceptarAlTocar, after the card is marked.
    if (AceptarAlTocar) ALAceptarExecute();
}

// A right click or a long press on a card only marks it.
void TfrmBusquedaTactil::shpClienteContextPopup(const QPoint& pos) {
    const int registro = DBCtrlgrd->recordAt(pos);
    // Record 0 means no card lies under the point.
    if (registro == 0) return;
    // Makes the row current, as MarcarSeleccion reads the current row.
    qryConsulta.setRecNo(registro);
    MarcarSeleccion(true);
}

void TfrmBusquedaTactil::btnArribaClick() { DBCtrlgrd->priorPage(); }

void TfrmBusquedaTactil::btnAbajoClick() { DBCtrlgrd->nextPage(); }

void TfrmBusquedaTactil::ActualizarPaginas() {
    btnArriba->setEnabled(DBCtrlgrd->hasPriorPage());
    btnAbajo->setEnabled(DBCtrlgrd->hasNextPage());
}

QString TfrmBusquedaTactil::TextoTarjeta(int registro, const QString& campo) const {
    const plataforma::bd::Field* f = qryConsulta.findField(campo);
    // Cards are numbered from 1 and rows from 0; a missing field gives "".
    return f ? f->displayTextAt(qryConsulta.rowAt(registro - 1)).trimmed() : QString();
}

TfrmBusquedaTactil::BandasTarjeta TfrmBusquedaTactil::PrepararTarjeta(QPainter* p, const QRect& dentro) const {
    QFont pequena = font();
    pequena.setPixelSize(12);
    const QFontMetrics fm(pequena);
    const QRect r = dentro.adjusted(8, 2, -8, -3);
    const int alto = fm.height();
    const QRect arriba(r.left(), r.top(), r.width(), alto);
    const QRect abajo(r.left(), r.bottom() - alto + 1, r.width(), alto);
    const QRect medio(r.left(), arriba.bottom() + 1, r.width(), abajo.top() - arriba.bottom() - 1);
    // Leaves the painter on the small grey font for the caller's first band.
    p->setFont(pequena);
    p->setPen(QColor(96, 96, 96));
    return BandasTarjeta{pequena, fm, r, arriba, abajo, medio};
}

void TfrmBusquedaTactil::PintarTextoAjustado(QPainter* p, const QRect& r, const QString& texto, int pixeles, int minimo,
                                             Qt::Alignment alineacion) const {
    QFont letra = font();
    letra.setPixelSize(pixeles);
    letra.setBold(true);
    // Shrinks one pixel at a time while the wrapped text is taller than r; at minimo it draws
    // anyway. The 1000-pixel height only keeps the measurement unbounded.
    while (letra.pixelSize() > minimo &&
           QFontMetrics(letra).boundingRect(QRect(0, 0, r.width(), 1000), Qt::TextWordWrap, texto).height() > r.height())
        letra.setPixelSize(letra.pixelSize() - 1);
    p->setFont(letra);
    p->setPen(QColor(20, 20, 20));
    p->drawText(r, int(alineacion) | Qt::TextWordWrap, texto);
}
