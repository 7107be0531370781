/*
 * A modal search dialog. The caller declares filter controls on PanelFiltro, each marked by
 * dynamic properties holding its kind, tag and hint, and sets the table, the fields, the order and
 * up to three joins. A search reads every declared control into DatosFiltro values, turns them
 * into a WHERE clause with the static ConstruirWhere, appends it to a SELECT and opens
 * qryConsulta, whose rows DBGClientes shows. Hidden DBText labels on the same data source follow
 * the current row, and accepting copies their text into the CodClave fields and Descripcion.
 * closeEvent decides how the dialog closes from Seleccionado and Resultado. An event filter on the
 * filters and the grid handles Enter, the per-control key handlers and the FiltroEntrado signal.
 */
#include "shared/busqueda/Formbusqueda.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "shared/datos/Czulsql.h"
#include "shared/datos/Mdatos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <stdexcept>

TfrmBusqueda* frmBusqueda = nullptr;

namespace {

// Dynamic properties that mark a declared filter control.
constexpr char kTipoFiltro[] = "TipoFiltro";
constexpr char kTag[] = "Tag";
constexpr char kHint[] = "Hint";
// kMarca and kSelector link a date edit and its check box in both directions, so an event on
// either one leads to the other; the box itself carries no filter kind.
constexpr char kMarca[] = "MarcaFecha";      // on a date edit: its check box
constexpr char kSelector[] = "SelectorFecha";  // on that check box: its date edit
constexpr char kEnBlanco[] = "FechaEnBlanco";   // on a date edit: shown blank (unticked)

// The system colours the filters take.
const QColor kCl3DLight(227, 227, 227);
// kCl3DLight greys the filters that are not active in PrepararFiltros; kClScrollBar greys the
// other edits in ActivarCampoFiltro.
const QColor kClScrollBar(200, 200, 200);

QColor clWindow() { return QApplication::palette().color(QPalette::Base); }

// On a date edit shown blank, the text takes the new background colour too, so recolouring never
// makes a hidden date visible.
void colorear(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    if (w->property(kEnBlanco).toBool()) p.setColor(QPalette::Text, color);
    w->setPalette(p);
}

// Standard SQL quoting, used when no connection does the quoting: O'Hara becomes 'O''Hara'.
QString citarEstandar(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Uses the context's own dialect first, then the global BD; with neither, the search throws
// std::logic_error.
const CZULSQL& dialecto(const ContextoWhere& contexto) {
    if (contexto.Dialecto) return *contexto.Dialecto;
    if (BD) return *BD;
    throw std::logic_error("No SQL dialect for the search.");
}

std::optional<TipoFiltro> tipoDe(const QObject* o) {
    const QVariant v = o->property(kTipoFiltro);
    // A missing TipoFiltro property means the object was never declared; this is how
    // ControlesFiltro tells filters apart from other children.
    if (!v.isValid()) return std::nullopt;
    return static_cast<TipoFiltro>(v.toInt());
}

// Returns 0 when the property is missing. ConstruirWhere and PrepararFiltros skip every control
// whose tag is 0 or less.
int tagDe(const QObject* o) { return o->property(kTag).toInt(); }

QCheckBox* marcaDe(const QObject* fecha) { return qobject_cast<QCheckBox*>(fecha->property(kMarca).value<QObject*>()); }

// The declared filter control a widget stands for: itself, or the date edit of a
// date picker's check box; null for any other widget.
QWidget* filtroDe(QObject* o) {
    if (!o) return nullptr;
    // The check-box link is tested first, because a date's box carries kSelector but has no filter
    // kind of its own.
    if (QObject* fecha = o->property(kSelector).value<QObject*>()) return qobject_cast<QWidget*>(fecha);
    return tipoDe(o) ? qobject_cast<QWidget*>(o) : nullptr;
}

}  // namespace

// ---- Construction -----------------------------------------------------------------------

TfrmBusqueda::TfrmBusqueda(QWidget* owner)
    : QDialog(owner),
      qryConsulta(ModDatos ? &ModDatos->ADOConexion : nullptr),
      dsqryConsulta(&qryConsulta),
      qryLike(ModDatos ? &ModDatos->ADOConexion : nullptr) {
    // The queries get the data module's connection when there is one and none otherwise; without
    // one, Citar falls back to standard quoting and EsColumnaTexto answers false.
    setObjectName(QStringLiteral("frmBusqueda"));
    setWindowTitle(QStringLiteral("Busqueda"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(694, 443);

    auto* fondo = new QVBoxLayout(this);
    fondo->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    fondo->addWidget(Panel1);

    auto* columna = new QVBoxLayout(Panel1);
    columna->setContentsMargins(10, 8, 10, 8);
    columna->setSpacing(8);

    PanelFiltro = new QFrame(Panel1);
    PanelFiltro->setObjectName(QStringLiteral("PanelFiltro"));
    PanelFiltro->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelFiltro->setMinimumHeight(57);
    PanelFiltro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    columna->addWidget(PanelFiltro);

    DBGClientes = new plataforma::ui::DBGrid(Panel1);
    DBGClientes->setObjectName(QStringLiteral("DBGClientes"));
    DBGClientes->setDataSource(&dsqryConsulta);
    DBGClientes->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    {
        // The selected row shows as selected also while the grid has no focus.
        QPalette p = DBGClientes->palette();
        for (const auto rol : {QPalette::Highlight, QPalette::HighlightedText})
            p.setColor(QPalette::Inactive, rol, p.color(QPalette::Active, rol));
        DBGClientes->setPalette(p);
    }
    // The filter lets Enter on the grid reach FormKeyPress before the grid handles the key.
    DBGClientes->installEventFilter(this);
    connect(DBGClientes, &QAbstractItemView::doubleClicked, this, [this] { DBGClientesDblClick(); });
    columna->addWidget(DBGClientes, 1);

    // Hidden labels bound to the search's data source follow the current row; CopiarResultados
    // reads their text when a row is accepted.
    const auto etiqueta = [this](const char* nombre) {
        auto* l = new plataforma::ui::DBText(Panel1);
        l->setObjectName(QLatin1String(nombre));
        l->setDataSource(&dsqryConsulta);
        l->hide();
        return l;
    };
    lblCodClave = etiqueta("lblCodClave");
    lblCodClave2 = etiqueta("lblCodClave2");
    lblCodClave3 = etiqueta("lblCodClave3");
    lblCodClave4 = etiqueta("lblCodClave4");
    lblDescripcion = etiqueta("lblDescripcion");

    auto* botones = new QHBoxLayout;
    btnNuevo = new QPushButton(Panel1);
    btnNuevo->setObjectName(QStringLiteral("btnNuevo"));
    btnNuevo->setFixedSize(41, 41);
    btnNuevo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    btnNuevo->setToolTip(QStringLiteral("Nuevo"));
    btnNuevo->hide();
    // Closing goes through closeEvent, so the outcome is whatever Seleccionado and Resultado hold
    // at that moment.
    connect(btnNuevo, &QPushButton::clicked, this, [this] { close(); });
    botones->addWidget(btnNuevo);
    botones->addStretch(1);

    ALAceptar = new QAction(QStringLiteral("Aceptar"), this);
    ALAceptar->setObjectName(QStringLiteral("ALAceptar"));
    connect(ALAceptar, &QAction::triggered, this, [this] { ALAceptarExecute(); });
    btnAceptar = new QPushButton(ALAceptar->text(), Panel1);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(btnAceptar, &QPushButton::clicked, ALAceptar, &QAction::trigger);
    // Aceptar's enabled state is copied onto its button whenever the action changes.
    connect(ALAceptar, &QAction::changed, btnAceptar, [this] { btnAceptar->setEnabled(ALAceptar->isEnabled()); });
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), Panel1);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    for (QPushButton* b : {btnNuevo, btnAceptar, btnCancelar}) {
        // No button is auto-default, so Enter is never taken as a button press and reaches
        // keyPressEvent and FormKeyPress instead.
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
    }
    btnAceptar->setMinimumWidth(95);
    btnCancelar->setMinimumWidth(95);
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);
    columna->addLayout(botones);

    // Aceptar is enabled only while the query is open with at least one row; this is checked on
    // each open and close, and once now.
    connect(&qryConsulta, &plataforma::bd::Dataset::opened, this, [this] { ALAceptarUpdate(); });
    connect(&qryConsulta, &plataforma::bd::Dataset::closed, this, [this] { ALAceptarUpdate(); });
    ALAceptarUpdate();

    Seleccionado = false;
    PermitirNuevo = false;
    LimpiarFiltros();
    Join1 = Join2 = Join3 = false;
    CondicionFija.clear();
    // % is the LIKE wildcard that prefix and contains searches append.
    Comodin = QStringLiteral("%");
}

TfrmBusqueda::~TfrmBusqueda() = default;

void TfrmBusqueda::SetTabla(const QString& valor) {
    if (valor != FTabla) FTabla = valor;
}

void TfrmBusqueda::SetCampos(const QString& valor) {
    if (valor != FCampos) FCampos = valor;
}

void TfrmBusqueda::SetOrden(const QString& valor) {
    if (valor != FOrden) FOrden = valor;
}

// ---- Filter controls --------------------------------------------------------------------

void TfrmBusqueda::Declarar(QWidget* control, TipoFiltro tipo, const QString& nombre, int tag, const QString& hint) {
    // The control is moved onto PanelFiltro when needed, because ControlesFiltro looks only at
    // that panel's direct children. Its object name also serves as its column, as NombreACampo
    // reads it.
    if (control->parentWidget() != PanelFiltro) control->setParent(PanelFiltro);
    control->setObjectName(nombre);
    control->setProperty(kTipoFiltro, static_cast<int>(tipo));
    control->setProperty(kTag, tag);
    control->setProperty(kHint, hint);
    control->installEventFilter(this);
}

void TfrmBusqueda::AnadirFiltroEdit(QLineEdit* edit, const QString& nombre, int tag) {
    Declarar(edit, TipoFiltro::Edit, nombre, tag, QString());
}

void TfrmBusqueda::AnadirFiltroFecha(QDateEdit* fecha, QCheckBox* marca, const QString& nombre, int tag) {
    Declarar(fecha, TipoFiltro::DateTimePicker, nombre, tag, QString());
    // Only the date edit is reparented and marked; the box is just linked and watched, and its
    // state at this point decides whether the date starts blank.
    fecha->setProperty(kMarca, QVariant::fromValue<QObject*>(marca));
    fecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    marca->setProperty(kSelector, QVariant::fromValue<QObject*>(fecha));
    marca->installEventFilter(this);
    MostrarFecha(fecha, marca->isChecked());
}

bool TfrmBusqueda::FechaVisible(const QDateEdit* fecha) { return !fecha->property(kEnBlanco).toBool(); }

// An unticked picker shows blank: its text is drawn in the colour of its background.
void TfrmBusqueda::MostrarFecha(QDateEdit* fecha, bool visible) {
    // The property is set before recolouring, so colorear keeps the text hidden for as long as it
    // stays set.
    fecha->setProperty(kEnBlanco, !visible);
    QPalette p = fecha->palette();
    p.setColor(QPalette::Text, visible ? QApplication::palette().color(QPalette::Text) : p.color(QPalette::Base));
    fecha->setPalette(p);
}

void TfrmBusqueda::AnadirFiltroCheck(QCheckBox* check, const QString& nombre, int tag, const QString& hint,
                                     bool estiloLMD) {
    Declarar(check, estiloLMD ? TipoFiltro::LMDCheckBox : TipoFiltro::CheckBox, nombre, tag, hint);
}

void TfrmBusqueda::AnadirFiltroRadio(QRadioButton* radio, const QString& nombre, int tag, const QString& hint,
                                     bool estiloLMD) {
    Declarar(radio, estiloLMD ? TipoFiltro::LMDRadioButton : TipoFiltro::RadioButton, nombre, tag, hint);
}

std::vector<QWidget*> TfrmBusqueda::ControlesFiltro() const {
    // Follows PanelFiltro's child order, which also sets the order of the WHERE terms and of the
    // filters in the tab chain.
    std::vector<QWidget*> controles;
    for (QObject* o : PanelFiltro->children())
        if (o->isWidgetType() && tipoDe(o)) controles.push_back(static_cast<QWidget*>(o));
    return controles;
}

std::vector<DatosFiltro> TfrmBusqueda::DatosFiltros() const {
    std::vector<DatosFiltro> datos;
    for (QWidget* w : ControlesFiltro()) {
        DatosFiltro d;
        d.Tipo = *tipoDe(w);
        d.Nombre = w->objectName();
        d.Tag = tagDe(w);
        d.Hint = w->property(kHint).toString();
        switch (d.Tipo) {
        case TipoFiltro::Edit:
            d.Texto = static_cast<QLineEdit*>(w)->text();
            // Whether the column is text is decided here, from the schema, so the static
            // ConstruirWhere needs no connection.
            d.ColumnaTexto = EsColumnaTexto(NombreACampo(d.Nombre));
            break;
        case TipoFiltro::DateTimePicker:
            d.Fecha = static_cast<QDateEdit*>(w)->date();
            // A date counts as set only when it has a box and that box is ticked.
            d.Marcado = marcaDe(w) && marcaDe(w)->isChecked();
            break;
        // Every other kind is a check box or a radio button, read through QAbstractButton.
        default: d.Marcado = static_cast<QAbstractButton*>(w)->isChecked(); break;
        }
        datos.push_back(d);
    }
    return datos;
}

// ---- Running searches -------------------------------------------------------------------

void TfrmBusqueda::Ejecutar(const QString& sql) {
    qryConsulta.close();
    qryConsulta.setSQL(sql);
    qryConsulta.open();
}

QString TfrmBusqueda::Citar(const QString& texto) const {
    return qryConsulta.connection() ? qryConsulta.connection()->quoteText(texto) : citarEstandar(texto);
}

bool TfrmBusqueda::EsColumnaTexto(const QString& campo) const {
    const plataforma::bd::Connection* c = qryConsulta.connection();
    const plataforma::bd::SchemaInfo* esquema = c ? c->schema() : nullptr;
    // With no connection or no schema the answer is false, and numeric filters then compare the
    // column without a cast.
    if (!esquema) return false;
    // The table is the first word of its declaration, so an alias is dropped: "Clientes c" is
    // looked up as Clientes.
    const auto tipo = [esquema](const QString& tabla, const QString& columna) {
        return esquema->columnType(tabla.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty), columna);
    };
    const qsizetype punto = campo.lastIndexOf(QLatin1Char('.'));
    // A qualified "t.col" is split at its last dot and looked up in table t as written.
    if (punto >= 0) return tipo(campo.left(punto), campo.mid(punto + 1)) == plataforma::bd::ColumnType::Text;
    const std::pair<bool, QString> tablas[] = {
        {true, FTabla}, {Join1, TablaJoin1}, {Join2, TablaJoin2}, {Join3, TablaJoin3}};
    // For an unqualified column, the first active table that knows it decides, checking the main
    // table and then joins 1 to 3 in order; if none knows it, the answer is false.
    for (const auto& [activa, tabla] : tablas) {
        const plataforma::bd::ColumnType t = activa ? tipo(tabla, campo) : plataforma::bd::ColumnType::Unknown;
        if (t != plataforma::bd::ColumnType::Unknown) return t == plataforma::bd::ColumnType::Text;
    }
    return false;
}

QString TfrmBusqueda::SeparadorDecimal() const {
    return ModDatos && !ModDatos->SeparadorDecimal.isEmpty() ? ModDatos->SeparadorDecimal : QStringLiteral(",");
}

ContextoWhere TfrmBusqueda::Contexto() {
    ContextoWhere c;
    c.CondicionFija = CondicionFija;
    c.CondicionAdicional = CondicionAdicional();
    c.Comodin = Comodin;
    c.SeparadorDecimal = SeparadorDecimal();
    // The context quotes through this dialog's connection. Dialecto is left unset, so the dialect
    // falls back to BD.
    c.Citar = [this](const QString& t) { return Citar(t); };
    return c;
}

QString TfrmBusqueda::ConstruirWhere() { return ConstruirWhere(DatosFiltros(), Contexto()); }

namespace {

// Each active join adds " <TipoJoin> JOIN <tabla> ON <condicion>", in the order 1, 2, 3; with
// TipoJoin1 "LEFT" the first reads " LEFT JOIN ...".
QString joins(const TfrmBusqueda& f) {
    QString sql;
    const auto uno = [&](bool activo, const QString& tipo, const QString& tabla, const QString& condicion) {
        if (activo) sql += QLatin1Char(' ') + tipo + QStringLiteral(" JOIN ") + tabla + QStringLiteral(" ON ") + condicion;
    };
    uno(f.Join1, f.TipoJoin1, f.TablaJoin1, f.CondicionJoin1);
    uno(f.Join2, f.TipoJoin2, f.TablaJoin2, f.CondicionJoin2);
    uno(f.Join3, f.TipoJoin3, f.TablaJoin3, f.CondicionJoin3);
    return sql;
}

}  // namespace

// The table argument is unused. A leading underscore is dropped from the order column, and "*" or
// " * " means no ORDER BY.
void TfrmBusqueda::Buscar(const QString& /*tabla*/, const QString& columna) {
    QString sql = Distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT  ");
    sql += FCampos + QStringLiteral(" FROM ") + FTabla + joins(*this) + ConstruirWhere();
    const QString orden = columna.startsWith(QLatin1Char('_')) ? columna.mid(1) : columna;
    if (!orden.isEmpty() && orden != QLatin1String("*") && orden != QLatin1String(" * "))
        sql += QStringLiteral(" ORDER BY ") + orden;
    Ejecutar(sql);
}

QString TfrmBusqueda::ConstruirSQL(const QString& columna) {
    QString sql = Distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    sql += FCampos + QStringLiteral(" FROM ") + FTabla + joins(*this) + ConstruirWhere();
    // Example: columna "Nombre" with FOrden "Codigo" orders by "Nombre,Codigo", and an empty
    // columna orders by FOrden alone. Only a leading underscore of the combined text is removed.
    QString orden = FOrden.isEmpty() ? columna : columna.isEmpty() ? FOrden : columna + QLatin1Char(',') + FOrden;
    if (orden.startsWith(QLatin1Char('_'))) orden.remove(0, 1);
    if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden;
    return sql;
}

void TfrmBusqueda::BuscarInicial() {
    // A non-empty Filtro is set on the closed query before the search opens it.
    if (!Filtro.isEmpty()) {
        qryConsulta.close();
        qryConsulta.setFilter(Filtro);
        qryConsulta.setFiltered(true);
    }
    AntesDeBuscar();
    // The first listed field orders the initial search: FCampos "Codigo, Nombre" orders by Codigo.
    Buscar(FTabla, FCampos.section(QLatin1Char(','), 0, 0));
}

void TfrmBusqueda::BuscarPorPrefijo(QLineEdit* edit, const QString& tabla, const QString& columna) {
    // Nothing happens before a table is set. A non-empty text searches the given table alone by
    // prefix, without filters or joins: "ab" becomes like 'ab%', with LIKE's special characters
    // escaped.
    if (FTabla.isEmpty()) return;
    if (edit->text().isEmpty()) {
        Buscar(tabla, columna);
        return;
    }
    Ejecutar(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE ") + columna + QStringLiteral(" like ") +
             Citar(LiteralLike(edit->text()) + Comodin));
}

void TfrmBusqueda::ActivarCampoFiltro(QLineEdit* edit, const QString& columna) {
    FActivo = edit;
    // The chosen edit turns white and every other tagged edit grey. All of them are cleared, the
    // chosen one too, before the search ordered by columna.
    for (QWidget* w : ControlesFiltro()) {
        if (*tipoDe(w) != TipoFiltro::Edit || tagDe(w) <= 0) continue;
        colorear(w, w == edit ? clWindow() : kClScrollBar);
        static_cast<QLineEdit*>(w)->clear();
    }
    Buscar(FTabla, columna);
}

void TfrmBusqueda::LimpiarFiltros() {
    for (QWidget* w : ControlesFiltro())
        if (*tipoDe(w) == TipoFiltro::Edit && tagDe(w) > 0) static_cast<QLineEdit*>(w)->clear();
}

void TfrmBusqueda::BuscarPorControl(QObject* /*control*/, const QString& /*tabla*/, const QString& nombreControl) {
    const QString campo = NombreACampo(nombreControl);
    // A name starting with an underscore gives no column, so the search is ordered by FOrden
    // alone.
    Ejecutar(ConstruirSQL(campo.startsWith(QLatin1Char('_')) ? QString() : campo));
}

void TfrmBusqueda::SeleccionarFiltro(QObject* control) {
    // Only a declared filter, or a date's check box standing for its date, becomes FActivo, the
    // control that showEvent later focuses first.
    if (QWidget* filtro = filtroDe(control)) FActivo = filtro;
    PrepararFiltros();
    const QString nombre = control->objectName();
    Ejecutar(ConstruirSQL(nombre.startsWith(QLatin1Char('_')) ? QString() : NombreACampo(nombre)));
}

void TfrmBusqueda::PrepararFiltros() {
    const std::vector<QWidget*> controles = ControlesFiltro();
    for (QWidget* w : controles) {
        if (*tipoDe(w) != TipoFiltro::Edit || tagDe(w) <= 0) continue;
        auto* edit = static_cast<QLineEdit*>(w);
        // Tags of 20 or more keep their text across searches, while lower ones are cleared. Only
        // the focused edit stays editable and white; the rest turn read-only and grey.
        if (tagDe(w) < 20) edit->clear();
        const bool activo = edit->hasFocus();
        edit->setReadOnly(!activo);
        colorear(edit, activo ? clWindow() : kCl3DLight);
    }
    for (QWidget* w : controles) {
        if (*tipoDe(w) != TipoFiltro::DateTimePicker || tagDe(w) <= 0) continue;
        auto* fecha = static_cast<QDateEdit*>(w);
        QCheckBox* marca = marcaDe(fecha);
        const bool activo = fecha->hasFocus() || (marca && marca->hasFocus());
        colorear(fecha, activo ? clWindow() : kCl3DLight);
        // An unfocused date with a tag under 20 is unticked, so it drops out of the search; its
        // blank look then follows its box.
        if (!activo && tagDe(w) < 20 && marca) marca->setChecked(false);
        MostrarFecha(fecha, marca && marca->isChecked());
    }
}

// ---- The WHERE clause -------------------------------------------------------------------

QString TfrmBusqueda::ConstruirWhere(const std::vector<DatosFiltro>& filtros, const ContextoWhere& contexto) {
    // Static, and driven only by its arguments. CondicionFija opens the clause; after it, or after
    // the first filter term when it is empty, each term is joined with AND. Example: fixed
    // "Activo=1" and an equality filter on Codigo with text 5 give " WHERE Activo=1 AND Codigo
    // ='5'", spacing aside.
    const QString Y = QStringLiteral(" AND ");
    const auto citar = [&](const QString& t) { return contexto.Citar ? contexto.Citar(t) : citarEstandar(t); };
    QString clausula;
    QString conector = QStringLiteral(" WHERE ");
    if (!contexto.CondicionFija.isEmpty()) {
        clausula = QStringLiteral(" WHERE ") + contexto.CondicionFija;
        conector = Y;
    }
    const auto anadir = [&](const QString& condicion) {
        clausula += QLatin1Char(' ') + conector + QLatin1Char(' ') + condicion;
        conector = Y;
    };

    for (const DatosFiltro& f : filtros) {
        if (f.Tag <= 0) continue;
        switch (f.Tipo) {
        case TipoFiltro::Edit: {
            if (f.Texto.isEmpty()) break;
            const QString campo = NombreACampo(f.Nombre);
            const auto importe = [&] { return dialecto(contexto).FloatSQL(ImporteDeTexto(f.Texto, contexto.SeparadorDecimal)); };
            // A text column is cast to a number so that "10" and "9" compare as numbers. The typed
            // amount goes through ImporteDeTexto, so "12,5" with a comma separator is 12.5.
            const auto numero = [&] { return f.ColumnaTexto ? ValorNumerico(campo, dialecto(contexto)) : campo; };
            // On MySQL, a comparison on a text column takes the utf8mb4_unicode_520_ci collation.
            const auto texto = [&] { return citar(f.Texto) + (f.ColumnaTexto ? ColacionExacta(dialecto(contexto)) : QString()); };
            // The tag's units digit picks the operator: 1 >=, 2 <=, 3 =, 4 contains, 5 date from,
            // and 7 to 9 numeric >=, <= and =; 0 and 6 add nothing. The tens digit matters only to
            // PrepararFiltros.
            switch (f.Tag % 10) {
            case 1: anadir(campo + QStringLiteral(" >=") + texto() + QLatin1Char(' ')); break;
            case 2: anadir(campo + QStringLiteral(" <=") + texto() + QLatin1Char(' ')); break;
            case 3: anadir(campo + QStringLiteral(" =") + texto() + QLatin1Char(' ')); break;
            case 4:
                // A contains search, with wildcards on both sides. LIKE's special characters are
                // escaped before the vowels become classes, so the classes' own brackets stay
                // special: "jose" becomes '%j[oòóôÒÓÔ]s[eéèêÈÉÊ]%'.
                anadir(campo + QStringLiteral(" like ") +
                       citar(contexto.Comodin + PatronSinAcentos(LiteralLike(f.Texto)) + contexto.Comodin) +
                       QLatin1Char(' '));
                break;
            case 5: {
                const QDateTime fecha = plataforma::texto::parseDateTime(f.Texto);
                // An unreadable date stops the whole search with std::invalid_argument.
                if (!fecha.isValid())
                    throw std::invalid_argument("'" + f.Texto.toStdString() + "' no es una fecha válida");
                anadir(campo + QStringLiteral(" >=") + dialecto(contexto).FechaSQL(fecha) + QLatin1Char(' '));
                break;
            }
            case 7: anadir(numero() + QStringLiteral(" >=") + importe() + QLatin1Char(' ')); break;
            case 8: anadir(numero() + QStringLiteral(" <=") + importe() + QLatin1Char(' ')); break;
            case 9: anadir(numero() + QStringLiteral(" =") + importe() + QLatin1Char(' ')); break;
            default: break;
            }
            break;
        }
        case TipoFiltro::DateTimePicker: {
            if (!f.Marcado) break;
            const QString campo = NombreACampo(f.Nombre);
            const CZULSQL& d = dialecto(contexto);
            const QDateTime dia(f.Fecha, QTime(0, 0));
            switch (f.Tag % 10) {
            // Equality on a date covers the whole day, from midnight up to but not including the
            // next midnight, so any time within the day matches.
            case 3:
                anadir(campo + QStringLiteral(" >=") + d.FechaSQL(dia) + QStringLiteral("  and ") + campo +
                       QStringLiteral(" < ") + d.FechaSQL(dia.addDays(1)) + QLatin1Char(' '));
                break;
            case 5: anadir(campo + QStringLiteral(" >=") + d.FechaSQL(dia) + QLatin1Char(' ')); break;
            case 6: anadir(campo + QStringLiteral(" <=") + d.FechaSQL(dia) + QLatin1Char(' ')); break;
            default: break;
            }
            break;
        }
        case TipoFiltro::LMDCheckBox:
        case TipoFiltro::CheckBox: {
            // A hint without # is a condition added when the box is ticked. A hint "#Icond",
            // "#Mcond" or "#Fcond" opens, continues or closes an OR group, with cond starting at
            // the third character.
            if (!f.Hint.startsWith(QLatin1Char('#'))) {
                if (f.Marcado) anadir(f.Hint);
                break;
            }
            const bool lmd = f.Tipo == TipoFiltro::LMDCheckBox;
            const QString c = f.Hint.mid(2);
            // An unticked plain box contributes 0 = 1, which is false, so it adds nothing to the
            // group; an LMD box contributes NOT (cond) when unticked. Example: #Ia=1 ticked with
            // #Mb=1 and #Fc=1 unticked gives WHERE ( a=1 OR 0 = 1 OR 0 = 1 ), spacing aside.
            const QString termino = lmd ? (f.Marcado ? QStringLiteral(" ") : QStringLiteral(" NOT ")) +
                                              QStringLiteral(" ( ") + c + QStringLiteral(" ) ")
                                        : (f.Marcado ? c : QStringLiteral("  0 = 1 "));
            const QChar miembro = f.Hint.size() > 1 ? f.Hint[1] : QChar();
            if (miembro == QLatin1Char('I'))
                clausula += QStringLiteral("  ") + conector + QStringLiteral(" ( ") + termino;
            else if (miembro == QLatin1Char('M'))
                clausula += QStringLiteral(" OR ") + termino;
            else if (miembro == QLatin1Char('F'))
                clausula += QStringLiteral(" OR ") + termino + (lmd ? QStringLiteral(") ") : QStringLiteral(" ) "));
            // After any # hint the next term joins with AND, even when the second character was
            // none of I, M or F and nothing was added.
            conector = Y;
            break;
        }
        case TipoFiltro::LMDRadioButton:
        case TipoFiltro::RadioButton:
            if (f.Marcado) anadir(f.Hint);
            break;
        }
    }
    // The dialog's additional condition always comes last.
    if (!contexto.CondicionAdicional.isEmpty()) anadir(contexto.CondicionAdicional);
    return clausula;
}

QString TfrmBusqueda::ValorNumerico(const QString& campo, const CZULSQL& dialecto) {
    // Casts to DOUBLE on MySQL and to REAL for every other dialect.
    return QStringLiteral("CAST(") + campo +
           (dialecto.Tipo == dlMySQL ? QStringLiteral(" AS DOUBLE)") : QStringLiteral(" AS REAL)"));
}

QString TfrmBusqueda::ColacionExacta(const CZULSQL& dialecto) {
    return dialecto.Tipo == dlMySQL ? QStringLiteral(" COLLATE utf8mb4_unicode_520_ci") : QString();
}

// Each double underscore becomes a dot, so a control name can carry a qualified column:
// "c__Nombre" gives "c.Nombre" and "a___b" gives "a._b". A single underscore stays as it is.
QString TfrmBusqueda::NombreACampo(const QString& nombre) {
    QString campo;
    campo.reserve(nombre.size());
    for (qsizetype i = 0; i < nombre.size(); ++i) {
        if (nombre[i] == QLatin1Char('_') && i + 1 < nombre.size() && nombre[i + 1] == QLatin1Char('_')) {
            campo += QLatin1Char('.');
            ++i;
        } else {
            campo += nombre[i];
        }
    }
    return campo;
}

QString TfrmBusqueda::PuntoASeparador(const QString& texto, const QString& separadorDecimal) {
    // Every dot becomes the separator's first character, a comma when none is given, so "12.5"
    // reads as "12,5"; a dot typed as a thousands mark is converted too.
    const QChar separador = separadorDecimal.isEmpty() ? QLatin1Char(',') : separadorDecimal[0];
    return QString(texto).replace(QLatin1Char('.'), separador);
}

double TfrmBusqueda::ImporteDeTexto(const QString& texto, const QString& separadorDecimal) {
    // Text from the euro sign onward is ignored, and text that does not parse counts as 0.
    const qsizetype euro = texto.indexOf(QChar(0x20AC));
    double valor = 0;
    if (!plataforma::texto::parseNumber(PuntoASeparador(euro < 0 ? texto : texto.left(euro), separadorDecimal), &valor))
        return 0;
    return valor;
}

QString TfrmBusqueda::PatronSinAcentos(const QString& texto) {
    // Each vowel, in either case and plain, grave or acute, becomes a bracket class with its
    // accented forms: "Pérez" becomes "P[eéèêÈÉÊ]r[eéèêÈÉÊ]z". Other characters pass unchanged.
    static const struct {
        const char16_t* vocales;
        const char16_t* clase;
    } kClases[] = {
        {u"AaÀÁàá", u"[aàáâÀÁÂ]"}, {u"EeÈÉèé", u"[eéèêÈÉÊ]"}, {u"IiÌÍìí", u"[iìíîÌÍÎ]"},
        {u"OoÒÓòó", u"[oòóôÒÓÔ]"}, {u"UuÙÚùú", u"[uùúûÙÚÛ]"},
    };
    QString patron;
    patron.reserve(texto.size() * 4);
    for (const QChar c : texto) {
        const auto* clase = std::find_if(std::begin(kClases), std::end(kClases), [c](const auto& k) {
            return QStringView(k.vocales).contains(c);
        });
        if (clase != std::end(kClases))
            patron += QStringView(clase->clase);
        else
            patron += c;
    }
    return patron;
}

QString TfrmBusqueda::LiteralLike(const QString& texto) {
    QString patron;
    patron.reserve(texto.size() + 8);
    for (const QChar c : texto) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[') || c == QLatin1Char('\\'))
            patron += QLatin1Char('[') + c + QLatin1Char(']');
        else
            patron += c;
    }
    return patron;
}

// ---- Handlers ---------------------------------------------------------------------------

void TfrmBusqueda::DatoChange(QObject* sender) {
    // A change to a filter runs the search again, ordered by that control's column; nothing
    // happens before a table is set.
    if (!FTabla.isEmpty()) BuscarPorControl(sender, FTabla, sender->objectName());
}

void TfrmBusqueda::DatoClick(QObject* sender) { SeleccionarFiltro(sender); }

void TfrmBusqueda::FechaClick(QObject* sender) {
    QWidget* fecha = filtroDe(sender);
    if (!fecha || tipoDe(fecha) != TipoFiltro::DateTimePicker) return;
    // Picking a date ticks its box, so the date takes part in the search.
    if (QCheckBox* marca = marcaDe(fecha)) marca->setChecked(true);
    SeleccionarFiltro(fecha);
}

void TfrmBusqueda::LabelFechaClick(QObject* sender) {
    auto* etiqueta = qobject_cast<QLabel*>(sender);
    // The label stands for its buddy's date: clicking it focuses the date, unticks the box and
    // searches without that date.
    QWidget* fecha = etiqueta ? filtroDe(etiqueta->buddy()) : nullptr;
    if (!fecha || tipoDe(fecha) != TipoFiltro::DateTimePicker) return;
    fecha->setFocus();
    if (QCheckBox* marca = marcaDe(fecha)) marca->setChecked(false);
    SeleccionarFiltro(fecha);
}

void TfrmBusqueda::EnlazarKeyPress(QWidget* control, KeyPress handler) {
    // The handler is a member function that eventFilter calls for each character typed on that
    // control.
    FTeclas.insert(control, handler);
    control->installEventFilter(this);
}

void TfrmBusqueda::EnterosKeyPress(QObject* /*sender*/, QChar& key) {
    // Digits and backspace (8) pass; any other key is cleared, which eventFilter treats as
    // swallowed.
    if (!((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8))) key = QChar();
}

void TfrmBusqueda::DecimalesKeyPress(QObject* /*sender*/, QChar& key) {
    const QChar separador = SeparadorDecimal()[0];
    // A typed dot becomes the decimal separator: with "," it arrives as a comma, and eventFilter
    // inserts that instead.
    if (key == QLatin1Char('.')) key = separador;
    if (!((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QChar(8) || key == separador)) key = QChar();
}

void TfrmBusqueda::CopiarResultados() {
    CodClave = lblCodClave->text();
    CodClave2 = lblCodClave2->text();
    CodClave3 = lblCodClave3->text();
    CodClave4 = lblCodClave4->text();
    Descripcion = lblDescripcion->text();
}

void TfrmBusqueda::DBGClientesDblClick() {
    // A double click on an empty or closed result does nothing. Otherwise Seleccionado makes
    // closeEvent end with 1, without Resultado being set.
    if (!qryConsulta.active() || qryConsulta.recordCount() < 1) return;
    Seleccionado = true;
    CopiarResultados();
    close();
}

void TfrmBusqueda::btnCancelarClick() {
    // 2 is the cancel result that closeEvent passes to done.
    Resultado = 2;
    close();
}

// QDialog's reject paths end in the same cancel, with result 2.
void TfrmBusqueda::reject() { btnCancelarClick(); }

void TfrmBusqueda::ALAceptarUpdate() { ALAceptar->setEnabled(qryConsulta.active() && qryConsulta.recordCount() > 0); }

void TfrmBusqueda::ALAceptarExecute() {
    CopiarResultados();
    Resultado = 1;
    close();
}

void TfrmBusqueda::FormActivate() { btnNuevo->setVisible(PermitirNuevo); }

void TfrmBusqueda::FormKeyPress(int key) {
    // 13 is Enter and 27 Escape, as keyPressEvent and eventFilter pass them. Enter on the grid
    // accepts; elsewhere it moves the focus to the grid when the grid can take it.
    if (key == 13) {
        if (DBGClientes->hasFocus()) {
            // Accepting needs a row: an empty grid gives no keys to hand back.
            if (qryConsulta.active() && qryConsulta.recordCount() > 0) ALAceptarExecute();
        } else if (DBGClientes->isVisible() && DBGClientes->isEnabled() && DBGClientes->focusPolicy() != Qt::NoFocus) {
            DBGClientes->setFocus();
        }
    } else if (key == 27) {
        btnCancelarClick();
    }
}

// ---- Events -----------------------------------------------------------------------------

void TfrmBusqueda::showEvent(QShowEvent* event) {
    // Reset on every show, so an earlier double click does not carry over into the next
    // closeEvent.
    Seleccionado = false;
    FormActivate();
    // Tab order, focus and centring are set only when the program shows the dialog, not when the
    // window system does, as on a restore.
    if (!event->spontaneous()) {
        // The filters come first in the tab order, then the grid and the buttons. The
        // dialog opens with the focus on the filter its last search was made active
        // with (DatoClick, ActivarCampoFiltro), else on the first filter.
        std::vector<QWidget*> orden;
        for (QWidget* w : ControlesFiltro()) {
            orden.push_back(w);
            if (QCheckBox* marca = tipoDe(w) == TipoFiltro::DateTimePicker ? marcaDe(w) : nullptr)
                orden.push_back(marca);
        }
        const size_t filtros = orden.size();
        orden.insert(orden.end(), {DBGClientes, btnAceptar, btnCancelar, btnNuevo});
        for (size_t i = 1; i < orden.size(); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);
        // A focus that is already inside the dialog is kept.
        if (!focusWidget() || !isAncestorOf(focusWidget())) {
            const auto enfocable = [](const QWidget* w) {
                return w && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus);
            };
            if (enfocable(FActivo)) {
                FActivo->setFocus(Qt::TabFocusReason);
            } else {
                for (size_t i = 0; i < filtros; ++i)
                    if (enfocable(orden[i])) {
                        orden[i]->setFocus(Qt::TabFocusReason);
                        break;
                    }
            }
        }
        if (const QScreen* pantalla = screen()) {
            QRect marco = frameGeometry();
            // Centred on its screen's available area, which leaves out taskbars and similar
            // reserved space.
            marco.moveCenter(pantalla->availableGeometry().center());
            move(marco.topLeft());
        }
    }
    QDialog::showEvent(event);
}

void TfrmBusqueda::closeEvent(QCloseEvent* event) {
    // 0 means there is no outcome yet, so the close is ignored and the dialog stays open. 1 means
    // accepted and 2 cancelled; done makes exec return that value.
    const int resultado = Seleccionado ? 1 : Resultado;
    if (resultado == 0) {
        event->ignore();
        return;
    }
    event->accept();
    done(resultado);
}

void TfrmBusqueda::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    // Enter and Escape go to FormKeyPress and are consumed; every other key keeps QDialog's
    // handling.
    case Qt::Key_Enter: FormKeyPress(13); break;
    case Qt::Key_Escape: FormKeyPress(27); break;
    default: QDialog::keyPressEvent(event); return;
    }
    event->accept();
}

bool TfrmBusqueda::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == DBGClientes && intro) {
            FormKeyPress(13);
            return true;
        }
        const auto enlace = FTeclas.constFind(watched);
        // Enter is never given to a linked key handler.
        if (enlace != FTeclas.cend() && !intro) {
            QChar key = tecla->key() == Qt::Key_Backspace ? QChar(8)
                        : tecla->text().isEmpty()          ? QChar()
                                                           : tecla->text()[0];
            if (key.isNull() || (key.unicode() < 32 && key != QChar(8))) return false;  // not a character
            const QChar original = key;
            (this->*enlace.value())(watched, key);
            // A cleared key is swallowed. A replaced key is inserted into a line edit and the
            // original dropped. An unchanged key, or a replacement on anything other than a line
            // edit, goes on to the control as typed.
            if (key.isNull()) return true;
            if (key != original) {
                if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                    edit->insert(QString(key));
                    return true;
                }
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Entered once the control really has the focus (the window active); the window
        // coming back or a popup closing does not enter the same filter again.
        const auto razon = static_cast<QFocusEvent*>(event)->reason();
        QWidget* filtro = filtroDe(watched);
        if (filtro && QApplication::focusWidget() == watched &&
            (filtro != FEntrado || (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason))) {
            FEntrado = filtro;
            Q_EMIT FiltroEntrado(filtro);
        }
    }
    return QDialog::eventFilter(watched, event);
}
