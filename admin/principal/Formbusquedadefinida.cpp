/*
 * Lays out a TfrmBusqueda from a DefinicionBusqueda. The constructor names the dialog, binds the
 * result labels, builds the filter panel and the grid, and sets the selected columns, the table
 * and the fixed condition. Subclasses then fetch controls by name with Edit, Boton or Filtro and
 * call Iniciar. Two hashes carry state between calls: FPresetsNoValidos, filled by PresetCodigo,
 * is read by CondicionAdicional, and FSalidas, filled by AlSalir, is read by eventFilter when a
 * watched edit loses the focus.
 */
#include "admin/principal/Formbusquedadefinida.h"

#include "admin/principal/Rejillasino.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "shared/datos/Mdatos.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace {

// A number filter needs room for a code, a text filter for words.
bool esFiltroNumerico(const FiltroBusqueda& f) {
    // Only the units digit counts: tag 17 or 29 gives 7 or 9 and is numeric, while tag 14 or 24 is
    // not; a negative tag leaves a negative remainder and is never numeric.
    const int u = f.Tag % 10;
    return f.Tipo == FiltroBusqueda::Clase::Edit && (u == 7 || u == 8 || u == 9);
}

}  // namespace

std::optional<int> CodigoEntero(const QString& texto) { return plataforma::texto::parseInteger(texto); }

TfrmBusquedaDefinida::TfrmBusquedaDefinida(const DefinicionBusqueda& definicion, QWidget* owner)
    : TfrmBusqueda(owner), FDefinicion(definicion) {
    QString nombre = definicion.Clase;
    // "TfrmBusquedaCodPos" becomes "frmBusquedaCodPos".
    if (nombre.startsWith(QLatin1Char('T'))) nombre.remove(0, 1);
    setObjectName(nombre);
    setWindowTitle(definicion.Titulo);

    plataforma::ui::DBText* etiquetas[] = {lblCodClave, lblCodClave2, lblCodClave3, lblCodClave4, lblDescripcion};
    // A label whose Resultados entry is empty is left unbound here; indexes 0 to 4 follow the
    // order of etiquetas.
    for (int i = 0; i < 5; ++i)
        if (!definicion.Resultados[i].isEmpty()) etiquetas[i]->setFieldName(definicion.Resultados[i]);

    // Filters and grid are built before SetCampos and SetTabla, so the lookup and calculated
    // fields are already registered on qryConsulta when its columns and table are set.
    ConstruirFiltros();
    ConstruirRejilla();

    SetCampos(definicion.Campos);
    SetTabla(definicion.Tabla);
    CondicionFija = definicion.CondicionFija;
    connect(this, &TfrmBusqueda::FiltroEntrado, this, [this](QObject* c) { FiltroEntradoEn(c); });
}

TfrmBusquedaDefinida::~TfrmBusquedaDefinida() {
    // The grid's fields read the lookup tables: close the search before them.
    qryConsulta.close();
}

void TfrmBusquedaDefinida::ConstruirFiltros() {
    // Each filter takes one column of a two-row grid: its label in row 0 and its controls in row
    // 1.
    auto* rejilla = new QGridLayout(PanelFiltro);
    rejilla->setContentsMargins(8, 5, 8, 7);
    rejilla->setHorizontalSpacing(12);
    rejilla->setVerticalSpacing(3);
    int columna = 0;
    int anchos = 0;
    for (const FiltroBusqueda& f : FDefinicion.Filtros) {
        QWidget* control = nullptr;
        auto* fila = new QHBoxLayout;
        fila->setSpacing(3);
        switch (f.Tipo) {
        case FiltroBusqueda::Clase::Edit: {
            auto* edit = new QLineEdit(PanelFiltro);
            AnadirFiltroEdit(edit, f.Nombre, f.Tag);
            connect(edit, &QLineEdit::textChanged, this, [this, edit] { FiltroCambiado(edit); });
            // An explicit Ancho wins. Otherwise a numeric edit is 90 pixels alone or 60 beside a
            // display edit, and any other edit keeps its natural width.
            if (f.Ancho > 0)
                edit->setFixedWidth(f.Ancho);
            else if (esFiltroNumerico(f))
                edit->setFixedWidth(f.Display.isEmpty() ? 90 : 60);
            fila->addWidget(edit, f.Display.isEmpty() ? 1 : 0);
            control = edit;
            break;
        }
        case FiltroBusqueda::Clase::Fecha: {
            auto* marca = new QCheckBox(PanelFiltro);
            marca->setObjectName(QStringLiteral("Marca") + f.Nombre);
            marca->setToolTip(QStringLiteral("Filtrar por esta fecha"));
            auto* fecha = new QDateEdit(PanelFiltro);
            fecha->setCalendarPopup(true);
            AnadirFiltroFecha(fecha, marca, f.Nombre, f.Tag);
            // The mark's change is reported for the date edit, the control registered with
            // AnadirFiltroFecha.
            connect(marca, &QCheckBox::toggled, this, [this, fecha] { FiltroCambiado(fecha); });
            // Ticking the mark already raises its toggled handler, so the else branch keeps the
            // same change from being reported twice.
            connect(fecha, &QDateEdit::dateChanged, this, [this, fecha, marca] {
                // Choosing a date is filtering by it.
                if (!marca->isChecked())
                    marca->setChecked(true);
                else
                    FiltroCambiado(fecha);
            });
            fecha->setFixedWidth(125);
            fila->addWidget(marca);
            fila->addWidget(fecha);
            control = fecha;
            break;
        }
        case FiltroBusqueda::Clase::Check: {
            auto* check = new QCheckBox(f.Etiqueta, PanelFiltro);
            AnadirFiltroCheck(check, f.Nombre, f.Tag, f.Hint, true);
            connect(check, &QCheckBox::toggled, this, [this, check] { FiltroCambiado(check); });
            fila->addWidget(check);
            control = check;
            break;
        }
        }
        if (!f.Display.isEmpty()) {
            auto* display = new QLineEdit(PanelFiltro);
            display->setObjectName(f.Display);
            display->setReadOnly(true);
            display->setFocusPolicy(Qt::NoFocus);
            QPalette p = display->palette();
            p.setColor(QPalette::Base, p.color(QPalette::Window));
            display->setPalette(p);
            fila->addWidget(display, 1);
        }
        if (!f.Selector.isEmpty()) {
            auto* boton = new QToolButton(PanelFiltro);
            boton->setObjectName(f.Selector);
            boton->setText(QStringLiteral("…"));
            boton->setToolTip(QStringLiteral("Elegir de la lista"));
            boton->setFocusPolicy(Qt::NoFocus);
            fila->addWidget(boton);
        }
        // A check box shows Etiqueta as its own text, so it gets no label above it.
        if (f.Tipo != FiltroBusqueda::Clase::Check) {
            auto* etiqueta = new QLabel(f.Etiqueta, PanelFiltro);
            etiqueta->setBuddy(control);
            rejilla->addWidget(etiqueta, 0, columna);
        }
        rejilla->addLayout(fila, 1, columna);
        // For example, a numeric edit alone or one with an Ancho is narrow and gets stretch 0, a
        // text edit alone gets 2, and an edit with a display gets 3. Date and check filters always
        // get 0.
        const bool estrecho = (f.Display.isEmpty() && (esFiltroNumerico(f) || f.Ancho > 0)) ||
                              f.Tipo != FiltroBusqueda::Clase::Edit;
        const int estirar = estrecho ? 0 : f.Display.isEmpty() ? 2 : 3;
        rejilla->setColumnStretch(columna, estirar);
        anchos += estirar;
        ++columna;
    }
    // Short filters alone keep to the left.
    if (anchos == 0) rejilla->setColumnStretch(columna, 1);
}

void TfrmBusquedaDefinida::ConstruirRejilla() {
    for (const CampoBuscado& b : FDefinicion.Buscados) {
        // Each lookup table shares qryConsulta's connection and is opened at once. Only a raw
        // pointer goes to the lookup field, so TablasBuscadas keeps the table alive for the
        // dialog's lifetime.
        auto tabla = std::make_unique<plataforma::bd::Table>(qryConsulta.connection());
        tabla->setTableName(b.Tabla);
        tabla->open();
        qryConsulta.addLookupField(b.Nombre, b.Claves, tabla.get(), b.ClavesTabla, b.Resultado);
        TablasBuscadas.push_back(std::move(tabla));
    }
    for (const CampoCalculado& c : FDefinicion.Calculados)
        qryConsulta.addCalculatedField(c.Nombre, plataforma::bd::ColumnType::Text);

    std::vector<plataforma::ui::GridColumn> columnas;
    for (const ColumnaBusqueda& c : FDefinicion.Columnas)
        columnas.emplace_back(c.Campo, c.Titulo, c.Muestra.isEmpty() ? c.Ancho : DBGClientes->columnWidthFor(c.Muestra));
    DBGClientes->setColumns(std::move(columnas));
    DBGClientes->horizontalHeader()->setStretchLastSection(true);

    // Formats and yes/no columns are set on the fields of every read.
    connect(&qryConsulta, &plataforma::bd::Dataset::opened, this, [this] {
        for (auto it = FDefinicion.Formatos.cbegin(); it != FDefinicion.Formatos.cend(); ++it)
            if (plataforma::bd::Field* f = qryConsulta.findField(it.key())) f->setDisplayFormat(it.value());
    });
    if (!FDefinicion.CamposSiNo.isEmpty()) MostrarSiNo(DBGClientes, FDefinicion.CamposSiNo);
}

QLineEdit* TfrmBusquedaDefinida::Edit(const QString& nombre) const {
    return PanelFiltro->findChild<QLineEdit*>(nombre, Qt::FindDirectChildrenOnly);
}

QToolButton* TfrmBusquedaDefinida::Boton(const QString& nombre) const {
    return PanelFiltro->findChild<QToolButton*>(nombre, Qt::FindDirectChildrenOnly);
}

QWidget* TfrmBusquedaDefinida::Filtro(const QString& nombre) const {
    return PanelFiltro->findChild<QWidget*>(nombre, Qt::FindDirectChildrenOnly);
}

void TfrmBusquedaDefinida::Iniciar() {
    // When no filter has the FiltroInicial name, nothing is clicked and no filter starts active.
    if (QWidget* inicial = Filtro(FDefinicion.FiltroInicial)) DatoClick(inicial);
}

void TfrmBusquedaDefinida::FiltroCambiado(QObject* control) { DatoChange(control); }

void TfrmBusquedaDefinida::FiltroEntradoEn(QObject* control) {
    // Edits and date pickers become the active filter; a check box only counts while ticked.
    for (const FiltroBusqueda& f : FDefinicion.Filtros)
        if (f.Nombre == control->objectName() && (!f.ActivaAlEntrar || f.Tipo == FiltroBusqueda::Clase::Check)) return;
    DatoClick(control);
}

std::optional<int> TfrmBusquedaDefinida::PresetCodigo(QLineEdit* filtro, const QString& codigo) {
    const std::optional<int> numero = CodigoEntero(codigo);
    // "12" yields 12 and "" yields nothing, and both clear the entry; "12a" yields nothing and is
    // recorded against this edit.
    if (numero || codigo.isEmpty())
        FPresetsNoValidos.remove(filtro);
    else
        FPresetsNoValidos.insert(filtro, codigo);
    // The hash is updated before the text, so a search set off by the text change already sees the
    // new entry.
    filtro->setText(codigo);
    return numero;
}

QString TfrmBusquedaDefinida::CondicionAdicional() {
    for (auto it = FPresetsNoValidos.cbegin(); it != FPresetsNoValidos.cend(); ++it)
        if (it.key()->text() == it.value()) return QStringLiteral("0 = 1");
    return QString();
}

void TfrmBusquedaDefinida::PonerPais(QLineEdit* pais, QLineEdit* abreviatura, const QString& codigo) {
    // For example, "34" queries ZULPaises for that code, while "x" skips the query, clears the
    // display and marks the preset invalid, so searches list no row.
    const std::optional<int> numero = PresetCodigo(pais, codigo);
    QString texto;
    if (numero) {
        // qryLike is closed before its SQL is replaced and closed again after reading.
        qryLike.close();
        qryLike.setSQL(QStringLiteral("Select Abreviatura,Nombre from ZULPaises Where Codigo = :codigo"));
        qryLike.setParam(QStringLiteral("codigo"), *numero);
        qryLike.open();
        if (!qryLike.isEmpty()) {
            texto = qryLike.fieldByName(QStringLiteral("Abreviatura"))->asString();
            if (texto.isEmpty()) texto = qryLike.fieldByName(QStringLiteral("Nombre"))->asString();
        }
        qryLike.close();
    }
    abreviatura->setText(texto);
    DatoClick(pais);
}

void TfrmBusquedaDefinida::AlSalir(QLineEdit* edit, std::function<void()> f) {
    FSalidas.insert(edit, std::move(f));
    edit->installEventFilter(this);
}

bool TfrmBusquedaDefinida::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto salida = FSalidas.constFind(watched);
        // The exit function runs first, and the event is then still passed to
        // TfrmBusqueda::eventFilter.
        if (salida != FSalidas.cend()) salida.value()();
    }
    return TfrmBusqueda::eventFilter(watched, event);
}

void TfrmBusquedaDefinida::Rellenar(QLineEdit* filtro, const QString& clave, QLineEdit* display, const QString& nombre) {
    // The name first: the filter's change event searches at once.
    display->setText(nombre);
    filtro->setText(clave);
}
