// TfrmBusModificadoresKVO: a modifier of the ticket line's article, by touch.
#include "shared/tactil/Formbusmodificadoreskvo.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/datos/Czulsql.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formkeyboard.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBusModificadoresKVO* frmBusModificadoresKVO = nullptr;

namespace {

using plataforma::ui::TileGrid;

const QSize kPanel(215, 75);

}  // namespace

bool EsModificadorElegido(const QString& codClave, int idModificador) {
    if (codClave.isEmpty()) return false;
    bool ok = false;
    const int id = codClave.trimmed().toInt(&ok);
    return ok && id == idModificador;
}

QString CondicionFamilia(const QString& familia) {
    if (familia.isEmpty()) return QString();
    bool ok = false;
    const int id = familia.trimmed().toInt(&ok);
    return QStringLiteral("ID_FAMILIA = ") + (ok ? QString::number(id) : QStringLiteral("NULL"));
}

TfrmBusModificadoresKVO::TfrmBusModificadoresKVO(QWidget* owner) : TfrmBusqueda(owner) {
    setObjectName(QStringLiteral("frmBusModificadoresKVO"));
    setWindowTitle(QStringLiteral("Modificadores de artículos"));

    lblCodClave->setFieldName(QStringLiteral("ID_MODIFICADOR"));
    lblCodClave2->setFieldName(QStringLiteral("CODIGO"));
    lblDescripcion->setFieldName(QStringLiteral("NOMBRE"));
    lblCodClave3->setFieldName(QStringLiteral("IMPRIMIR"));
    lblCodClave4->setFieldName(QStringLiteral("IMPRIMIR_REMOTAS"));
    // The cards take the table grid's place.
    DBGClientes->hide();

    // Filters: code from the number typed up, name containing the text typed.
    QFont letraEdit = font();
    letraEdit.setPixelSize(22);
    QFont letraEtiqueta = font();
    letraEtiqueta.setPixelSize(15);
    letraEtiqueta.setBold(true);
    const auto filtro = [&](const QString& nombre, const QString& etiqueta, int tag, QBoxLayout* fila, int estirar) {
        auto* edit = new QLineEdit(PanelFiltro);
        AnadirFiltroEdit(edit, nombre, tag);
        edit->setFont(letraEdit);
        edit->setMinimumHeight(46);
        auto* l = new QLabel(etiqueta, PanelFiltro);
        l->setFont(letraEtiqueta);
        l->setBuddy(edit);
        auto* columna = new QVBoxLayout;
        columna->setSpacing(2);
        columna->addWidget(l);
        columna->addWidget(edit);
        fila->addLayout(columna, estirar);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { DatoChange(edit); });
        return edit;
    };
    auto* filaFiltros = new QHBoxLayout(PanelFiltro);
    filaFiltros->setContentsMargins(8, 4, 8, 6);
    filaFiltros->setSpacing(10);
    CODIGO = filtro(QStringLiteral("CODIGO"), QStringLiteral("Código"), 27, filaFiltros, 0);
    CODIGO->setFixedWidth(150);
    NOMBRE = filtro(QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 24, filaFiltros, 1);
    LMDButton1 = new BotonTactil(QStringLiteral("Teclado"), PanelFiltro);
    LMDButton1->setFixedSize(150, 64);
    filaFiltros->addWidget(LMDButton1, 0, Qt::AlignBottom);
    connect(this, &TfrmBusqueda::FiltroEntrado, this, &TfrmBusModificadoresKVO::EditKVO);
    connect(LMDButton1, &QPushButton::clicked, this, &TfrmBusModificadoresKVO::LMDButton1Click);

    // Nine cards a page, with the page buttons beside them.
    DBCtrlgrd = new TileGrid(Panel1);
    DBCtrlgrd->setObjectName(QStringLiteral("DBCtrlgrd"));
    DBCtrlgrd->setGrid(3, 3);
    DBCtrlgrd->setTileSize(kPanel);
    DBCtrlgrd->setTileColors(Qt::black, Qt::white);
    DBCtrlgrd->setHighlightColors(Qt::blue, ColorTColor(15519408));
    DBCtrlgrd->setHighlightedRecord(0);
    DBCtrlgrd->setTilePainter(
        [this](QPainter* p, const QRect& dentro, int registro, bool) { return PintarPanel(p, dentro, registro); });
    DBCtrlgrd->setDataSource(&dsqryConsulta);
    DBCtrlgrd->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBCtrlgrd, &TileGrid::tileClicked, this, [this] { DBCtrlgrdClick(); });
    connect(DBCtrlgrd, &QWidget::customContextMenuRequested, this, &TfrmBusModificadoresKVO::shpClienteContextPopup);
    connect(DBCtrlgrd, &TileGrid::pageChanged, this, &TfrmBusModificadoresKVO::ActualizarPaginas);
    // A new search leaves no card marked.
    connect(&qryConsulta, &plataforma::bd::Dataset::opened, DBCtrlgrd, [this] { DBCtrlgrd->setHighlightedRecord(0); });

    btnArriba = new BotonTactil(QString(), Panel1);
    btnArriba->setIcon(PintarIcono(IconoTactil::Arriba, 40));
    btnArriba->setIconSize(QSize(40, 40));
    btnAbajo = new BotonTactil(QString(), Panel1);
    btnAbajo->setIcon(PintarIcono(IconoTactil::Abajo, 40));
    btnAbajo->setIconSize(QSize(40, 40));
    for (BotonTactil* b : {btnArriba, btnAbajo}) {
        b->setFixedWidth(72);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    connect(btnArriba, &QPushButton::clicked, this, &TfrmBusModificadoresKVO::btnArribaClick);
    connect(btnAbajo, &QPushButton::clicked, this, &TfrmBusModificadoresKVO::btnAbajoClick);
    auto* flechas = new QVBoxLayout;
    flechas->setSpacing(8);
    flechas->addWidget(btnArriba, 1);
    flechas->addWidget(btnAbajo, 1);
    auto* tarjetas = new QHBoxLayout;
    tarjetas->setSpacing(6);
    tarjetas->addWidget(DBCtrlgrd, 1);
    tarjetas->addLayout(flechas);
    if (auto* columna = qobject_cast<QVBoxLayout*>(Panel1->layout()))
        columna->insertLayout(columna->indexOf(DBGClientes) + 1, tarjetas, 1);

    // The base form's buttons, for a finger and like the others.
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
    resize(743, 394);

    SetCampos(QStringLiteral("CODIGO,NOMBRE,ID_MODIFICADOR,IMPRIMIR,IMPRIMIR_REMOTAS,ACTIVO"));
    SetTabla(QStringLiteral("PV_MODIFICADORES"));
    SetOrden(QStringLiteral("Orden"));
    // Only active modifiers, whatever the search reads.
    qryConsulta.setFilter(QStringLiteral("activo = ") + BD->BooleanoSQL(true));
    qryConsulta.setFiltered(true);
    ActivarCampoFiltro(NOMBRE, QStringLiteral("NOMBRE"));
    CampoActivo = NOMBRE;
    NOMBRE->setFocus();  // the filter the dialog opens on
    ActualizarPaginas();
}

void TfrmBusModificadoresKVO::FiltrarFamilia(const QString& familia) {
    CondicionFija = CondicionFamilia(familia);
    ActivarCampoFiltro(NOMBRE, QStringLiteral("NOMBRE"));
}

void TfrmBusModificadoresKVO::EditKVO(QObject* sender) {
    if (auto* edit = qobject_cast<QLineEdit*>(sender)) CampoActivo = edit;
    DatoClick(sender);
}

void TfrmBusModificadoresKVO::LMDButton1Click() {
    struct Liberar {
        ~Liberar() {
            delete frmKeyBoard;
            frmKeyBoard = nullptr;
        }
    } liberar;
    if (!frmKeyBoard) frmKeyBoard = new TfrmKeyBoard(this);
    if (plataforma::ui::execModal(*frmKeyBoard) == 1) CampoActivo->setText(frmKeyBoard->Resultado());
}

void TfrmBusModificadoresKVO::MarcarSeleccion(bool resaltar) {
    const plataforma::bd::Field* id = qryConsulta.active() ? qryConsulta.findField(QStringLiteral("ID_MODIFICADOR")) : nullptr;
    const int registro = qryConsulta.active() ? qryConsulta.recNo() : 0;
    const bool elegido = id && registro > 0 && EsModificadorElegido(lblCodClave->text(), id->asInteger());
    if (!elegido)
        DBCtrlgrd->setHighlightedRecord(0);
    else if (resaltar)
        DBCtrlgrd->setHighlightedRecord(registro);
}

// A tap on a card makes its modifier the current row, marks it and accepts it.
void TfrmBusModificadoresKVO::DBCtrlgrdClick() {
    DBCtrlgrd->update();
    MarcarSeleccion(true);
    ALAceptarExecute();
}

// A right click or a long press on a card only marks it.
void TfrmBusModificadoresKVO::shpClienteContextPopup(const QPoint& pos) {
    const int registro = DBCtrlgrd->recordAt(pos);
    if (registro == 0) return;
    qryConsulta.setRecNo(registro);
    MarcarSeleccion(true);
}

void TfrmBusModificadoresKVO::btnArribaClick() { DBCtrlgrd->priorPage(); }

void TfrmBusModificadoresKVO::btnAbajoClick() { DBCtrlgrd->nextPage(); }

void TfrmBusModificadoresKVO::ActualizarPaginas() {
    btnArriba->setEnabled(DBCtrlgrd->hasPriorPage());
    btnAbajo->setEnabled(DBCtrlgrd->hasNextPage());
}

// A card: the code small over the name.
bool TfrmBusModificadoresKVO::PintarPanel(QPainter* p, const QRect& dentro, int registro) {
    const int fila = qryConsulta.rowAt(registro - 1);
    const auto texto = [&](const char* campo) {
        const plataforma::bd::Field* f = qryConsulta.findField(QString::fromLatin1(campo));
        return f ? f->displayTextAt(fila).trimmed() : QString();
    };
    const QRect r = dentro.adjusted(4, 0, -4, 0);
    QFont codigo = font();
    codigo.setPixelSize(13);
    const int altoCodigo = QFontMetrics(codigo).height();
    p->setFont(codigo);
    p->setPen(QColor(96, 96, 96));
    p->drawText(QRect(r.left(), r.top(), r.width(), altoCodigo), Qt::AlignLeft | Qt::AlignVCenter, texto("CODIGO"));
    QFont nombre = font();
    nombre.setPixelSize(18);
    nombre.setBold(true);
    const QRect rNombre(r.left(), r.top() + altoCodigo, r.width(), r.height() - altoCodigo);
    // The name on up to two lines, smaller when it needs more.
    while (nombre.pixelSize() > 12 &&
           QFontMetrics(nombre).boundingRect(QRect(0, 0, rNombre.width(), 1000), Qt::TextWordWrap, texto("NOMBRE")).height() >
               rNombre.height())
        nombre.setPixelSize(nombre.pixelSize() - 1);
    p->setFont(nombre);
    p->setPen(QColor(20, 20, 20));
    p->drawText(rNombre, Qt::AlignCenter | Qt::TextWordWrap, texto("NOMBRE"));
    return true;
}
