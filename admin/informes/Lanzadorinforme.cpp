#include "admin/informes/Lanzadorinforme.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/principal/Formcabecera.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "admin/principal/VentanaMDI.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/Dialogos.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The hints of the standard buttons (one line each: the picture's name, then what it does).
const char* const kPistaSalir = "SALIR\nCierra esta ventana";
const char* const kPistaPrevisualizar =
    "PREVISUALIZAR\nVer el informe en pantalla. - Posteriormente se puede imprimir - ";
const char* const kPistaImprimir = "IMPRIMIR\nImprime el documento directamente.";
const char* const kPistaConfigImpresora = "CONFIGURAR IMPRESORA\nPosibilidad de cambiar de impresora";

}  // namespace

TfrmLanzadorInforme::TfrmLanzadorInforme(QWidget* owner) : QDialog(owner) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ColoresCabecera::Fondo);
    setPalette(p);
    setSizeGripEnabled(false);

    auto* fondo = new QVBoxLayout(this);
    fondo->setContentsMargins(4, 2, 4, 8);
    fondo->setSpacing(6);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(32, 32));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    fondo->addWidget(ToolBar1);
    auto* linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    fondo->addWidget(linea);
    Cuerpo = new QVBoxLayout;
    Cuerpo->setContentsMargins(8, 4, 8, 0);
    Cuerpo->setSpacing(8);
    fondo->addLayout(Cuerpo);
    fondo->addStretch(1);

    Barra({Boton::Salir, Boton::Previsualizar, Boton::Imprimir, Boton::ConfigImpresora});
}

TfrmLanzadorInforme::~TfrmLanzadorInforme() {
    if (vaciarGlobal_) vaciarGlobal_();
}

// ---- Toolbar ----------------------------------------------------------------------------------

QAction* TfrmLanzadorInforme::AccionDe(const QToolButton* boton) const {
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == boton) return a;
    return nullptr;
}

QToolButton* TfrmLanzadorInforme::NuevoBoton(const QString& nombre, const QIcon& icono, const QString& pista,
                                            QAction* antes) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(nombre);
    b->setIcon(icono);
    b->setToolTip(pista);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(44, 42);
    if (antes)
        ToolBar1->insertWidget(antes, b);
    else
        ToolBar1->addWidget(b);
    return b;
}

void TfrmLanzadorInforme::Barra(std::initializer_list<Boton> botones) {
    struct Estandar {
        Boton boton;
        QToolButton*& miembro;
        const char* nombre;
        Icono icono;
        const char* pista;
        void (TfrmLanzadorInforme::*click)();
    };
    const Estandar estandar[] = {
        {Boton::Salir, bhSalir, "bhSalir", Icono::Salir, kPistaSalir, &TfrmLanzadorInforme::bhSalirClick},
        {Boton::Previsualizar, bhPrevisualizar, "bhPrevisualizar", Icono::Previsualizar, kPistaPrevisualizar,
         &TfrmLanzadorInforme::bhPrevisualizarClick},
        {Boton::Imprimir, bhImprimir, "bhImprimir", Icono::Imprimir, kPistaImprimir,
         &TfrmLanzadorInforme::bhImprimirClick},
        {Boton::ConfigImpresora, btnConfigImpresora, "btnConfigImpresora", Icono::ConfigImpresora,
         kPistaConfigImpresora, &TfrmLanzadorInforme::btnConfigImpresoraClick},
    };
    // Made again in the order given, before the launcher's own buttons.
    for (const Estandar& e : estandar) {
        if (!e.miembro) continue;
        delete AccionDe(e.miembro);  // with its button
        e.miembro = nullptr;
    }
    QAction* propia = ToolBar1->actions().value(0);
    for (const Boton boton : botones)
        for (const Estandar& e : estandar) {
            if (e.boton != boton) continue;
            e.miembro = NuevoBoton(QLatin1String(e.nombre), IconoCabecera(e.icono), QString::fromUtf8(e.pista), propia);
            const auto click = e.click;
            connect(e.miembro, &QToolButton::clicked, this,
                    [this, click] { plataforma::ui::runShowingErrors([this, click] { (this->*click)(); }); });
        }
}

QToolButton* TfrmLanzadorInforme::BotonBarra(const QString& nombre, const QIcon& icono, const QString& pista) {
    return NuevoBoton(nombre, icono, pista, nullptr);
}

QToolButton* TfrmLanzadorInforme::BotonAyuda(const QString& nombre, int tema) {
    QToolButton* b = BotonBarra(nombre, QIcon());
    b->setProperty("TemaAyuda", tema);
    AccionDe(b)->setVisible(false);
    return b;
}

void TfrmLanzadorInforme::bhSalirClick() { close(); }

void TfrmLanzadorInforme::btnConfigImpresoraClick() { ConfigurarImpresoraInformes(); }

// ---- The date pair ----------------------------------------------------------------------------

void TfrmLanzadorInforme::ParFechas(const QDate& desde, const QDate& hasta, bool desdeIgualaHasta) {
    GrupoFechas = new QGroupBox(QStringLiteral("  Fechas "), this);
    GrupoFechas->setObjectName(QStringLiteral("GrupoFechas"));
    auto* rejilla = new QGridLayout(GrupoFechas);
    rejilla->setHorizontalSpacing(8);
    dtpFecha1 = SelectorFecha(GrupoFechas, QStringLiteral("dtpFecha1"), desde);
    dtpFecha2 = SelectorFecha(GrupoFechas, QStringLiteral("dtpFecha2"), hasta);
    rejilla->addWidget(new QLabel(QStringLiteral("Desde el"), GrupoFechas), 0, 0);
    rejilla->addWidget(dtpFecha1, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Hasta  el"), GrupoFechas), 0, 2);
    rejilla->addWidget(dtpFecha2, 0, 3);
    rejilla->setColumnStretch(4, 1);
    Cuerpo->addWidget(GrupoFechas);
    if (desdeIgualaHasta) connect(dtpFecha1, &QDateEdit::dateChanged, this, [this] { dtpFecha1Change(); });
}

QDateEdit* TfrmLanzadorInforme::SelectorFecha(QWidget* padre, const QString& nombre, const QDate& fecha) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));  // the calendar's names
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setDate(fecha);
    d->setMinimumWidth(110);
    return d;
}

void TfrmLanzadorInforme::dtpFecha1Change() { dtpFecha2->setDate(dtpFecha1->date()); }

// ---- Hosting ----------------------------------------------------------------------------------

QMdiSubWindow* TfrmLanzadorInforme::SubVentana() const { return sub_; }

void TfrmLanzadorInforme::AjustarAncho() {
    // Wide enough for its caption: a launcher is told apart by it.
    const int titulo = fontMetrics().horizontalAdvance(windowTitle()) + 120;
    setMinimumWidth(std::max(minimumSizeHint().width(), std::min(titulo, 760)));
}

void TfrmLanzadorInforme::MostrarEnMDI(QMdiArea* area) {
    if (!sub_) {
        AjustarAncho();
        sub_ = AlojarEnMDI(*this, *area, windowIcon().isNull() ? IconoCabecera(Icono::Ventana) : windowIcon());
        const QSize libre = area->viewport()->size() - sub_->size();
        sub_->move(std::max(0, libre.width() / 2), std::max(0, libre.height() / 2));
    }
    TraerAlFrente(*sub_, *area);
}

int TfrmLanzadorInforme::MostrarModal(QWidget* owner) {
    SacarDeMDI(sub_);
    setParent(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    AjustarAncho();
    adjustSize();
    return plataforma::ui::execModal(*this);
}

void TfrmLanzadorInforme::MostrarPropia(QWidget* owner) {
    if (!propia_) {
        SacarDeMDI(sub_);
        setParent(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint);
        AjustarAncho();
        adjustSize();
        if (owner) move(owner->geometry().center() - rect().center());
        propia_ = true;
    }
    showNormal();
    raise();
    activateWindow();
}

void TfrmLanzadorInforme::closeEvent(QCloseEvent* event) {
    event->accept();
    if (sub_) {
        sub_->close();  // the frame goes with the launcher (it deletes both)
        return;
    }
    QDialog::done(QDialog::Rejected);  // hidden; a modal showing ends
}

void TfrmLanzadorInforme::reject() {
    // Esc leaves a dialog or a window of its own; inside the main window it does nothing.
    if (!sub_) close();
}

// ---- Day ranges -------------------------------------------------------------------------------

RangoDias RangoDeDias(const QDate& desde, const QDate& hasta) {
    using plataforma::texto::toOleDate;
    return {static_cast<qint64>(toOleDate(desde)), static_cast<qint64>(toOleDate(hasta)) + 1};
}

QString RangoDias::Condicion(const QString& columna, const QString& prefijo) const {
    return QStringLiteral("%1 >= :%2Desde AND %1 < :%2Hasta").arg(columna, prefijo);
}

plataforma::bd::Params RangoDias::Parametros(const QString& prefijo) const {
    return {{prefijo + QStringLiteral("Desde"), desde}, {prefijo + QStringLiteral("Hasta"), hasta}};
}

QString TextoRango(const QDate& desde, const QDate& hasta, const QString& unDia, const QString& varios) {
    using plataforma::texto::dateToStr;
    if (desde == hasta) return unDia + dateToStr(desde);
    return varios + dateToStr(desde) + QStringLiteral(" hasta el ") + dateToStr(hasta);
}
