/*
 * Builds the report launcher: a dialog with a toolbar of standard buttons over a body into which
 * the Eleccion* builders stack blocks of choices (dates, cash desk, seller, shift, series, groups
 * and families), each added only when asked for. The blocks fill member widgets and data sets that
 * the accessors and Comprobar* checks read later; an accessor whose block was never built reads as
 * empty or false. The same launcher can be hosted in the main window's MDI area, run as an
 * application-modal dialog or shown as a window of its own. Free helpers draw the export button's
 * picture and turn a pair of dates into a whole-day SQL range and its caption text.
 */
#include "admin/informes/Lanzadorinforme.h"

#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Listatabla.h"
#include "admin/principal/Formbusquedaturnos.h"
#include "admin/principal/Formcabecera.h"
#include "admin/principal/FormcabeceraIconos.h"
#include "admin/principal/VentanaMDI.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Aplicacion.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QRadioButton>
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

// Lays out the toolbar, a sunken rule under it and the body layout Cuerpo that every later block
// is appended to; the final stretch keeps the blocks packed at the top.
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

    // The toolbar must exist first: Barra puts the standard buttons on it and can be called again
    // later to change them.
    Barra({Boton::Salir, Boton::Previsualizar, Boton::Imprimir, Boton::ConfigImpresora});
}

TfrmLanzadorInforme::~TfrmLanzadorInforme() {
    // The lists and labels go before the tables they read.
    delete lstCajas;
    delete lstUsuario;
    delete lstGrupos;
    delete lstFamilias;
    delete DBlblCaja;
    delete lblUsuario;
    delete lblGrupos;
    delete lblFamilia;
    // Runs the vaciarGlobal_ callback, if one was set, once the lists and labels are gone.
    if (vaciarGlobal_) vaciarGlobal_();
}

// ---- Toolbar ----------------------------------------------------------------------------------

QAction* TfrmLanzadorInforme::AccionDe(const QToolButton* boton) const {
    // Each widget on a QToolBar is held by an action; the button's action is found by asking the
    // toolbar which widget each action carries. Returns nullptr for a button that is not on this
    // toolbar.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == boton) return a;
    return nullptr;
}

// With an action in antes the button goes just before it; with nullptr it is appended at the end.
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

// Each row of the table binds a Boton to the member that holds its button, its object name,
// picture, hint and click handler, so one loop can drop and remake any subset.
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
        // Setting the member to nullptr leaves every standard button left out of the new list
        // reading as null.
        if (!e.miembro) continue;
        delete AccionDe(e.miembro);  // with its button
        e.miembro = nullptr;
    }
    // The first action left once the standard ones are gone is the launcher's own first button, or
    // null when there is none, in which case the new ones are appended. Inserting each one before
    // that same action keeps the order given: Barra({Salir, Imprimir}) with one own button X
    // yields Salir, Imprimir, X.
    QAction* propia = ToolBar1->actions().value(0);
    // The outer loop runs over the argument, so the order on screen is the caller's and not the
    // table's. A Boton listed twice makes two buttons, and the member keeps the later one.
    for (const Boton boton : botones)
        for (const Estandar& e : estandar) {
            if (e.boton != boton) continue;
            e.miembro = NuevoBoton(QLatin1String(e.nombre), IconoCabecera(e.icono), QString::fromUtf8(e.pista), propia);
            // The handler is copied out because e refers into a local array that is gone by the
            // time the button is clicked.
            const auto click = e.click;
            // Each click runs inside runShowingErrors, so an error raised by the handler is shown
            // to the user instead of leaving the slot.
            connect(e.miembro, &QToolButton::clicked, this,
                    [this, click] { plataforma::ui::runShowingErrors([this, click] { (this->*click)(); }); });
        }
}

// Launcher-specific buttons always go at the end, after the standard ones.
QToolButton* TfrmLanzadorInforme::BotonBarra(const QString& nombre, const QIcon& icono, const QString& pista) {
    return NuevoBoton(nombre, icono, pista, nullptr);
}

// A button with no picture whose action is hidden, so it takes no room on the toolbar; it only
// carries the help topic in its TemaAyuda property.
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
    // Fills row 0 of the group's grid: labels and editors in columns 0 to 3, with column 4
    // stretching to take the spare width. Rows 1 and 2 are left for EleccionTurno.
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
    // With desdeIgualaHasta, every change to the first date is copied into the second; the second
    // can still be moved on its own afterwards.
    if (desdeIgualaHasta) connect(dtpFecha1, &QDateEdit::dateChanged, this, [this] { dtpFecha1Change(); });
}

QDateEdit* TfrmLanzadorInforme::SelectorFecha(QWidget* padre, const QString& nombre, const QDate& fecha) {
    auto* d = new QDateEdit(padre);
    d->setObjectName(nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setDate(fecha);
    d->setMinimumWidth(110);
    return d;
}

// Makes the range a single day whenever the start date changes; it is only connected when
// ParFechas is asked to do so.
void TfrmLanzadorInforme::dtpFecha1Change() { dtpFecha2->setDate(dtpFecha1->date()); }

// ---- The choices ------------------------------------------------------------------------------

namespace {

using plataforma::bd::DataSource;
using plataforma::bd::Dataset;
using plataforma::bd::Query;
using plataforma::bd::Table;
using plataforma::ui::DBText;

// A hidden label bound to a field of the current row.
DBText* etiquetaOculta(QWidget* padre, const QString& nombre, DataSource* ds, const QString& campo) {
    // Its text follows the chosen field of the data source's current row, so reading it gives the
    // id of the row chosen in the list; it is never shown.
    auto* e = new DBText(padre);
    e->setObjectName(nombre);
    e->setDataSource(ds);
    e->setFieldName(campo);
    e->hide();
    return e;
}

// "id · código · nombre", as a text column of 35 characters keeps it.
QString textoLista(const Dataset& ds, const char* id, const char* codigo, const char* nombre) {
    // Joins the three fields with " · " and cuts the result to 35 characters. For example, id 12,
    // code C01 and name "Caja principal" give 25 characters and are kept whole; a longer name is
    // cut at the end.
    const auto campo = [&ds](const char* n) { return ds.fieldByName(QLatin1String(n))->asString(); };
    const QString punto = QStringLiteral(" · ");
    return plataforma::texto::leftChars(campo(id) + punto + campo(codigo) + punto + campo(nombre), 35);
}

QString textoId(const Dataset* ds, const char* campo) {
    // Gives an empty string for a null, closed or empty data set, so callers need no checks of
    // their own.
    return ds && ds->active() && !ds->isEmpty() ? ds->fieldByName(QLatin1String(campo))->asString() : QString();
}

// Surrounding blanks are dropped; empty or non-numeric text gives 0. Thus " 7 " gives 7 and ""
// gives 0, which is not the -1 that stands for all.
int idDeTexto(const QString& texto) {
    bool ok = false;
    const int id = texto.trimmed().toInt(&ok);
    return ok ? id : 0;
}

// Shown with the information icon under the caption "Error".
void avisoError(const char* texto) {
    plataforma::ui::showMessage(QString::fromUtf8(texto), QStringLiteral("Error"), plataforma::ui::Icon::Information);
}

}  // namespace

// Blocks appear in the body in the order their builders are called.
QGroupBox* TfrmLanzadorInforme::Caja(const QString& titulo) {
    auto* caja = new QGroupBox(titulo, this);
    Cuerpo->addWidget(caja);
    return caja;
}

// The list shows the calculated text of each desk keyed by ID_CAJA, and the hidden DBlblCaja
// follows the current desk's ID_CAJA. That label is what IdCaja returns and what the shift search
// is given.
void TfrmLanzadorInforme::EleccionCaja(bool conTodas) {
    tblCajas = std::make_unique<Table>(&ModDatos->ADOConexion);
    tblCajas->setTableName(QStringLiteral("PV_CAJAS"));
    tblCajas->setIndexFieldNames(QStringLiteral("ID_CAJA"));
    tblCajas->addCalculatedField(QStringLiteral("Calculado"), plataforma::bd::ColumnType::Text);
    tblCajas->onCalcFields = [this](Dataset& ds) { tblCajasCalcFields(ds); };
    dsCajas = std::make_unique<DataSource>(tblCajas.get());
    QGroupBox* caja = Caja(QStringLiteral("  Caja "));
    caja->setObjectName(QStringLiteral("GrupoCaja"));
    auto* fila = new QHBoxLayout(caja);
    fila->addWidget(new QLabel(QStringLiteral("Caja :"), caja));
    lstCajas = new ListaTabla(tblCajas.get(), QStringLiteral("ID_CAJA"), QStringLiteral("Calculado"), caja);
    lstCajas->setObjectName(QStringLiteral("lstCajas"));
    lstCajas->setMinimumWidth(260);
    fila->addWidget(lstCajas, 1);
    DBlblCaja = etiquetaOculta(caja, QStringLiteral("DBlblCaja"), dsCajas.get(), QStringLiteral("ID_CAJA"));
    // Without conTodas there is no checkbox, and CajasTodas stays false.
    if (conTodas) {
        CBCajasTodas = new QCheckBox(QStringLiteral("Todas"), caja);
        CBCajasTodas->setObjectName(QStringLiteral("CBCajasTodas"));
        connect(CBCajasTodas, &QCheckBox::clicked, this, [this] { CBCajasTodasClick(); });
        fila->addWidget(CBCajasTodas);
    }
    // Opened only after the calculated field's handler is set and the list and label are bound, so
    // every row read already has its text.
    tblCajas->open();
}

void TfrmLanzadorInforme::EleccionVendedor() {
    tblUsuarios = std::make_unique<Table>(&ModDatos->ADOConexion);
    tblUsuarios->setTableName(QStringLiteral("PV_USUARIOS"));
    tblUsuarios->setIndexFieldNames(QStringLiteral("ID_USUARIO"));
    tblUsuarios->addCalculatedField(QStringLiteral("Calculado"), plataforma::bd::ColumnType::Text);
    tblUsuarios->onCalcFields = [this](Dataset& ds) { tblUsuariosCalcFields(ds); };
    dsUsuarios = std::make_unique<DataSource>(tblUsuarios.get());
    QGroupBox* caja = Caja(QStringLiteral("  Vendedor "));
    caja->setObjectName(QStringLiteral("GrupoVendedor"));
    auto* fila = new QHBoxLayout(caja);
    fila->addWidget(new QLabel(QStringLiteral("Vendedor :"), caja));
    lstUsuario = new ListaTabla(tblUsuarios.get(), QStringLiteral("ID_USUARIO"), QStringLiteral("Calculado"), caja);
    lstUsuario->setObjectName(QStringLiteral("lstUsuario"));
    lstUsuario->setMinimumWidth(260);
    fila->addWidget(lstUsuario, 1);
    lblUsuario = etiquetaOculta(caja, QStringLiteral("lblUsuario"), dsUsuarios.get(), QStringLiteral("ID_USUARIO"));
    CBUsuariosTodos = new QCheckBox(QStringLiteral("Todos"), caja);
    CBUsuariosTodos->setObjectName(QStringLiteral("CBUsuariosTodos"));
    connect(CBUsuariosTodos, &QCheckBox::clicked, this, [this] { CBUsuariosTodosClick(); });
    fila->addWidget(CBUsuariosTodos);
    tblUsuarios->open();
}

// Must follow ParFechas: it adds to GrupoFechas and its grid without checking them. Both radio
// buttons share that parent, so Qt keeps exactly one of them checked. The shift fields are
// read-only and are filled only by btnTurnoClick.
void TfrmLanzadorInforme::EleccionTurno() {
    auto* rejilla = qobject_cast<QGridLayout*>(GrupoFechas->layout());
    rbFechas = new QRadioButton(QStringLiteral("Por Fechas"), GrupoFechas);
    rbFechas->setObjectName(QStringLiteral("rbFechas"));
    rbFechas->setChecked(true);
    rbTurno = new QRadioButton(QStringLiteral("Por Turno"), GrupoFechas);
    rbTurno->setObjectName(QStringLiteral("rbTurno"));
    edtTurno = new QLineEdit(GrupoFechas);
    edtTurno->setObjectName(QStringLiteral("edtTurno"));
    edtTurno->setReadOnly(true);
    edtTurno->setMaximumWidth(60);
    edtDescTurno = new QLineEdit(GrupoFechas);
    edtDescTurno->setObjectName(QStringLiteral("edtDescTurno"));
    edtDescTurno->setReadOnly(true);
    edtDescTurno->setMinimumWidth(300);
    btnTurno = new QToolButton(GrupoFechas);
    btnTurno->setObjectName(QStringLiteral("btnTurno"));
    btnTurno->setIcon(IconoCabecera(Icono::BuscarDato));
    btnTurno->setToolTip(QStringLiteral("Buscar el turno"));
    auto* turno = new QHBoxLayout;
    turno->addWidget(edtTurno);
    turno->addWidget(edtDescTurno, 1);
    turno->addWidget(btnTurno);
    // Under the dates: which of the two the report is by, and the shift.
    auto* radios = new QHBoxLayout;
    radios->addWidget(rbFechas);
    radios->addWidget(rbTurno);
    radios->addStretch(1);
    rejilla->addLayout(radios, 1, 0, 1, 5);
    rejilla->addLayout(turno, 2, 0, 1, 5);
    connect(rbFechas, &QRadioButton::clicked, this, [this] { rbFechasClick(); });
    connect(rbTurno, &QRadioButton::clicked, this, [this] { rbTurnoClick(); });
    connect(btnTurno, &QToolButton::clicked, this,
            [this] { plataforma::ui::runShowingErrors([this] { btnTurnoClick(); }); });
    // Sets the starting state: by dates, with the shift controls disabled.
    AplicarTurno();
}

void TfrmLanzadorInforme::EleccionSeries() {
    QGroupBox* caja = Caja(QStringLiteral("Series"));
    caja->setObjectName(QStringLiteral("GrupoSeries"));
    auto* fila = new QHBoxLayout(caja);
    fila->addWidget(new QLabel(QStringLiteral("Serie :"), caja));
    lstSeries = new QComboBox(caja);
    lstSeries->setObjectName(QStringLiteral("lstSeries"));
    lstSeries->setMinimumWidth(90);
    fila->addWidget(lstSeries);
    CBSeriesTodas = new QCheckBox(QStringLiteral("Todas"), caja);
    CBSeriesTodas->setObjectName(QStringLiteral("CBSeriesTodas"));
    connect(CBSeriesTodas, &QCheckBox::clicked, this, [this] { CBSeriesTodasClick(); });
    fila->addWidget(CBSeriesTodas);
    fila->addStretch(1);
    // Every series of every establishment, sorted (a code of several establishments
    // once per row); the establishment's first series chosen.
    Table tblSeries(&ModDatos->ADOConexion);
    tblSeries.setTableName(QStringLiteral("PV_SERIES"));
    tblSeries.open();
    QStringList series;
    for (tblSeries.first(); !tblSeries.eof(); tblSeries.next())
        series << tblSeries.fieldByName(QStringLiteral("SERIE"))->asString();
    tblSeries.close();
    series.sort();
    lstSeries->addItems(series);
    const Query& est = ModDatos->qryEstablecimiento;
    // The current establishment's first series, or empty when the query is closed or empty or has
    // no SERIEF1 column.
    const QString primera = est.active() && !est.isEmpty() && est.findField(QStringLiteral("SERIEF1"))
                                ? est.fieldByName(QStringLiteral("SERIEF1"))->asString()
                                : QString();
    // indexOf gives -1 for a code not in the list, which, like an empty one, leaves nothing
    // chosen; Serie() then returns an empty string.
    lstSeries->setCurrentIndex(primera.isEmpty() ? -1 : series.indexOf(primera));
}

// Groups come from a table and families from a query whose statement CargarFamilias sets; neither
// is opened here, which is left to AbrirGruposFamilias.
void TfrmLanzadorInforme::EleccionGruposFamilias() {
    tblGrupos = std::make_unique<Table>(&ModDatos->ADOConexion);
    tblGrupos->setTableName(QStringLiteral("PV_GRUPOS"));
    tblGrupos->setIndexFieldNames(QStringLiteral("ID_GRUPO"));
    dsGrupos = std::make_unique<DataSource>(tblGrupos.get());
    qryFamilias = std::make_unique<Query>(&ModDatos->ADOConexion);
    dsFamilias = std::make_unique<DataSource>(qryFamilias.get());
    auto* fila = new QHBoxLayout;
    Cuerpo->addLayout(fila);
    // Builds one box: the "all" radio button starts checked and the list starts disabled until
    // Selección is clicked; the hidden label follows the key field of the current row.
    const auto caja = [&](const QString& titulo, const QString& nombre, QRadioButton*& todos, const QString& todosTexto,
                          QRadioButton*& seleccion, ListaTabla*& lista, Dataset* filas, DataSource* ds,
                          DBText*& etiqueta, const QString& clave) {
        auto* c = new QGroupBox(titulo, this);
        c->setObjectName(nombre);
        fila->addWidget(c, 1);
        auto* r = new QGridLayout(c);
        todos = new QRadioButton(todosTexto, c);
        todos->setChecked(true);
        seleccion = new QRadioButton(QStringLiteral("Selección"), c);
        lista = new ListaTabla(filas, clave, QStringLiteral("NOMBRE"), c);
        lista->setMinimumWidth(200);
        lista->setEnabled(false);
        r->addWidget(todos, 0, 0, 1, 2);
        r->addWidget(seleccion, 1, 0);
        r->addWidget(lista, 1, 1);
        r->setColumnStretch(1, 1);
        // Made without a name; the names are given below, once both boxes exist.
        etiqueta = etiquetaOculta(c, QString(), ds, clave);
    };
    caja(QStringLiteral("  Grupos  "), QStringLiteral("GrupoGrupos"), rbtTodosG, QStringLiteral("Todos los grupos"),
         rbtSeleccionG, lstGrupos, tblGrupos.get(), dsGrupos.get(), lblGrupos, QStringLiteral("ID_GRUPO"));
    caja(QStringLiteral("  Familias  "), QStringLiteral("GrupoFamilias"), rbtTodosF,
         QStringLiteral("Todas lasFamilias"), rbtSeleccionF, lstFamilias, qryFamilias.get(), dsFamilias.get(),
         lblFamilia, QStringLiteral("ID_FAMILIA"));
    rbtTodosG->setObjectName(QStringLiteral("rbtTodosG"));
    rbtSeleccionG->setObjectName(QStringLiteral("rbtSeleccionG"));
    lstGrupos->setObjectName(QStringLiteral("lstGrupos"));
    lblGrupos->setObjectName(QStringLiteral("lblGrupos"));
    rbtTodosF->setObjectName(QStringLiteral("rbtTodosF"));
    rbtSeleccionF->setObjectName(QStringLiteral("rbtSeleccionF"));
    lstFamilias->setObjectName(QStringLiteral("lstFamilias"));
    lblFamilia->setObjectName(QStringLiteral("lblFamilia"));
    // Both radio buttons of a box call the same handler, which reads which one is checked. The
    // group handler runs under runShowingErrors because it reopens the families query.
    for (QRadioButton* r : {rbtTodosG, rbtSeleccionG})
        connect(r, &QRadioButton::clicked, this, [this] { plataforma::ui::runShowingErrors([this] { SeleccionGrupo(); }); });
    for (QRadioButton* r : {rbtTodosF, rbtSeleccionF})
        connect(r, &QRadioButton::clicked, this, [this] { SeleccionFamilia(); });
    // A group made current (chosen, or the first one when the table opens).
    connect(dsGrupos.get(), &DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        // Only a change of current row, signalled with a null field, moves the group; edits to
        // single fields are ignored.
        if (!f) plataforma::ui::runShowingErrors([this] { dsGruposDataChange(); });
    });
    connect(dsFamilias.get(), &DataSource::dataChanged, this, [this](plataforma::bd::Field* f) {
        if (!f) dsFamiliasDataChange();
    });
}

// Families are loaded only if opening the groups did not already load them through the group row
// change. The ids are then reset and recomputed from the radio buttons, so the state does not
// depend on which signal came first.
void TfrmLanzadorInforme::AbrirGruposFamilias() {
    tblGrupos->open();
    if (!qryFamilias->active()) CargarFamilias();
    IdGrupo = -1;
    IdFamilia = -1;
    SeleccionGrupo();
    SeleccionFamilia();
}

// Fills the text the desk list shows for the row being calculated.
void TfrmLanzadorInforme::tblCajasCalcFields(Dataset& ds) {
    ds.fieldByName(QStringLiteral("Calculado"))->setValue(textoLista(ds, "ID_CAJA", "CODIGO", "NOMBRE"));
}

// Fills the text the seller list shows for the row being calculated.
void TfrmLanzadorInforme::tblUsuariosCalcFields(Dataset& ds) {
    ds.fieldByName(QStringLiteral("Calculado"))->setValue(textoLista(ds, "ID_USUARIO", "USUARIO", "NOMBRE"));
}

// Choosing all desks disables the list; when a shift block exists it also forces the report back
// to dates and disables Por Turno, because the shift search is bound to the id of one chosen desk.
void TfrmLanzadorInforme::CBCajasTodasClick() {
    const bool todas = CBCajasTodas->isChecked();
    lstCajas->setEnabled(!todas);
    // Without EleccionTurno, rbTurno is null and there is no shift state to update.
    if (!rbTurno) return;
    if (todas) rbFechas->setChecked(true);
    rbTurno->setEnabled(!todas);
    AplicarTurno();
}

void TfrmLanzadorInforme::CBUsuariosTodosClick() { lstUsuario->setEnabled(!CBUsuariosTodos->isChecked()); }

void TfrmLanzadorInforme::CBSeriesTodasClick() { lstSeries->setEnabled(!CBSeriesTodas->isChecked()); }

// Needs EleccionTurno, since its three shift widgets are used unchecked; the date editors are
// checked for null. Dates and shift are enabled as opposites.
void TfrmLanzadorInforme::AplicarTurno() {
    const bool turno = rbTurno->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{btnTurno, edtTurno, edtDescTurno}) w->setEnabled(turno);
    for (QWidget* w : std::initializer_list<QWidget*>{dtpFecha1, dtpFecha2})
        if (w) w->setEnabled(!turno);
}

// The search is given the establishment and the current desk's id. Only an accepted dialog copies
// its code and description; cancelling keeps the shift chosen before.
void TfrmLanzadorInforme::btnTurnoClick() {
    conFormulario(frmBusquedaTurnos, this, [this](TfrmBusquedaTurnos& f) {
        f.SetCaja(ModDatos->IdEstablecimiento, DBlblCaja->text());
        f.BuscarInicial();
        if (plataforma::ui::execModal(f) != QDialog::Accepted) return;
        edtTurno->setText(f.GetCodClave());
        edtDescTurno->setText(f.GetDescripcion());
    });
}

void TfrmLanzadorInforme::SeleccionGrupo() {
    const bool todos = rbtTodosG->isChecked();
    lstGrupos->setEnabled(!todos);
    IdGrupo = todos ? -1 : idDeTexto(textoId(tblGrupos.get(), "ID_GRUPO"));
    CargarFamilias();
}

// The query is closed first so that its statement and parameters can be replaced.
void TfrmLanzadorInforme::CargarFamilias() {
    qryFamilias->close();
    if (IdGrupo == -1) {
        qryFamilias->setSQL(QStringLiteral("Select ID_FAMILIA,NOMBRE,ID_GRUPO from PV_FAMILIAS "));
        // The unfiltered statement has no :grupo, so the one left from a filtered load is cleared.
        qryFamilias->clearParams();
    } else {
        qryFamilias->setSQL(QStringLiteral("Select ID_FAMILIA,NOMBRE,ID_GRUPO from PV_FAMILIAS where ID_GRUPO = :grupo"));
        qryFamilias->setParam(QStringLiteral("grupo"), IdGrupo);
    }
    qryFamilias->open();
}

// Same rule as groups: -1 for all families, else the current family row's id, 0 when there is
// none.
void TfrmLanzadorInforme::SeleccionFamilia() {
    const bool todas = rbtTodosF->isChecked();
    lstFamilias->setEnabled(!todas);
    IdFamilia = todas ? -1 : idDeTexto(textoId(qryFamilias.get(), "ID_FAMILIA"));
}

void TfrmLanzadorInforme::dsGruposDataChange() {
    IdGrupo = idDeTexto(textoId(tblGrupos.get(), "ID_GRUPO"));
    CargarFamilias();
}

// Like the group handler, this ignores the radio buttons.
void TfrmLanzadorInforme::dsFamiliasDataChange() { IdFamilia = idDeTexto(textoId(qryFamilias.get(), "ID_FAMILIA")); }

// Each of these accessors checks its widget for null, so a launcher without that block reads an
// empty id, false or an empty series.
QString TfrmLanzadorInforme::IdCaja() const { return DBlblCaja ? DBlblCaja->text() : QString(); }
QString TfrmLanzadorInforme::IdUsuario() const { return lblUsuario ? lblUsuario->text() : QString(); }
bool TfrmLanzadorInforme::CajasTodas() const { return CBCajasTodas && CBCajasTodas->isChecked(); }
bool TfrmLanzadorInforme::UsuariosTodos() const { return CBUsuariosTodos && CBUsuariosTodos->isChecked(); }
bool TfrmLanzadorInforme::PorTurno() const { return rbTurno && rbTurno->isChecked(); }
bool TfrmLanzadorInforme::SeriesTodas() const { return CBSeriesTodas && CBSeriesTodas->isChecked(); }
QString TfrmLanzadorInforme::Serie() const { return lstSeries ? lstSeries->currentText() : QString(); }

// A chosen desk, or all of them, passes; otherwise the user is told and false is returned.
bool TfrmLanzadorInforme::ComprobarCaja() {
    if (!lstCajas->currentText().isEmpty() || CajasTodas()) return true;
    avisoError("Por favor, seleccione una caja");
    return false;
}

bool TfrmLanzadorInforme::ComprobarUsuario() {
    if (!lstUsuario->currentText().isEmpty() || UsuariosTodos()) return true;
    avisoError("Por favor, seleccione una usuario");
    return false;
}

// Passes at once when the report is by dates; by shift it needs a shift code that is not blank.
bool TfrmLanzadorInforme::ComprobarTurno() {
    if (!PorTurno() || !edtTurno->text().trimmed().isEmpty()) return true;
    avisoError("Por favor, seleccione un turno");
    return false;
}

// The row-change handlers set ids whatever the radio buttons say, so the "all" choices are applied
// once more just before the ids are used.
void TfrmLanzadorInforme::AplicarTodosGruposFamilias() {
    if (rbtTodosG->isChecked()) IdGrupo = -1;
    if (rbtTodosF->isChecked()) IdFamilia = -1;
}

// ---- Hosting ----------------------------------------------------------------------------------

QMdiSubWindow* TfrmLanzadorInforme::SubVentana() const { return sub_; }

void TfrmLanzadorInforme::AjustarAncho() {
    // Wide enough for its caption: a launcher is told apart by it.
    const int titulo = fontMetrics().horizontalAdvance(windowTitle()) + 120;
    setMinimumWidth(std::max(minimumSizeHint().width(), std::min(titulo, 760)));
}

// Only the first call hosts the launcher in a subwindow, centred in the area's viewport and
// clamped to the top-left corner when it is larger than the viewport; later calls just bring it to
// the front.
void TfrmLanzadorInforme::MostrarEnMDI(QMdiArea* area) {
    if (!sub_) {
        AjustarAncho();
        // Uses the window's own icon, or the generic window picture when it has none.
        sub_ = AlojarEnMDI(*this, *area, windowIcon().isNull() ? IconoCabecera(Icono::Ventana) : windowIcon());
        const QSize libre = area->viewport()->size() - sub_->size();
        sub_->move(std::max(0, libre.width() / 2), std::max(0, libre.height() / 2));
    }
    TraerAlFrente(*sub_, *area);
}

// Leaves the MDI area and becomes an application-modal dialog over owner; returns the result of
// the modal run.
int TfrmLanzadorInforme::MostrarModal(QWidget* owner) {
    SacarDeMDI(sub_);
    setParent(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    AjustarAncho();
    adjustSize();
    return plataforma::ui::execModal(*this);
}

// Only the first call reparents the launcher as a top-level window, sized and centred over owner;
// propia_ then stays true, and later calls just restore, raise and activate it.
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
    // The close is always accepted; only what closes along with it differs.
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

// ---- The export button's picture ---------------------------------------------------------------

QIcon IconoExportacion() {
    // Drawn at 32 by 32, the toolbar's icon size, on a transparent background.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A sheet with a grid of cells, its heading row green.
    p.setPen(QPen(QColor(0x8a, 0x93, 0x9e), 1.2));
    p.setBrush(QColor(0xfb, 0xfb, 0xf8));
    p.drawRect(QRectF(3, 3, 20, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2e, 0x9b, 0x4a));
    p.drawRect(QRectF(3.6, 3.6, 18.8, 5));
    p.setPen(QPen(QColor(0xb8, 0xc0, 0xc8), 1));
    // The row lines fall at y 13, 17.5, 22 and 26.5; the next step, 31, is past the sheet.
    for (qreal y = 13; y < 28; y += 4.5) p.drawLine(QPointF(4, y), QPointF(22, y));
    // Two vertical lines split the sheet into three columns below the heading.
    p.drawLine(QPointF(10, 9), QPointF(10, 27.5));
    p.drawLine(QPointF(16, 9), QPointF(16, 27.5));
    // The arrow out of it.
    QPen flecha(QColor(0x2f, 0x6d, 0xb5), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(flecha);
    // The shaft runs right to x 29, and the two head strokes meet it at its tip.
    p.drawLine(QPointF(17, 20), QPointF(29, 20));
    p.drawLine(QPointF(24, 15), QPointF(29, 20));
    p.drawLine(QPointF(24, 25), QPointF(29, 20));
    p.end();
    return QIcon(pm);
}

// ---- Day ranges -------------------------------------------------------------------------------

RangoDias RangoDeDias(const QDate& desde, const QDate& hasta) {
    using plataforma::texto::toOleDate;
    // Whole-day numbers with the end moved one day on, so the range is half-open and takes in the
    // whole last day. For example, days 45000 to 45002 give [45000, 45003), so a time of 45002.75
    // still falls inside.
    return {static_cast<qint64>(toOleDate(desde)), static_cast<qint64>(toOleDate(hasta)) + 1};
}

QString RangoDias::Condicion(const QString& columna, const QString& prefijo) const {
    // For example, column "FECHA" and prefix "f" give "FECHA >= :fDesde AND FECHA < :fHasta";
    // distinct prefixes let two ranges share one statement.
    return QStringLiteral("%1 >= :%2Desde AND %1 < :%2Hasta").arg(columna, prefijo);
}

plataforma::bd::Params RangoDias::Parametros(const QString& prefijo) const {
    // The parameter names match those written by Condicion with the same prefix.
    return {{prefijo + QStringLiteral("Desde"), desde}, {prefijo + QStringLiteral("Hasta"), hasta}};
}

// One day gives unDia followed by the date; a span gives varios, the first date, " hasta el " and
// the last date.
QString TextoRango(const QDate& desde, const QDate& hasta, const QString& unDia, const QString& varios) {
    using plataforma::texto::dateToStr;
    if (desde == hasta) return unDia + dateToStr(desde);
    return varios + dateToStr(desde) + QStringLiteral(" hasta el ") + dateToStr(hasta);
}
