/*
 * Builds the parts that the address, bank, customer and supplier windows share. NombresBuscados
 * owns the lookup tables and opens them from the main table's beforeOpen hook; AnadirDireccion
 * chains the country, province and town keys. NuevoNombreBuscado shows a record field that follows
 * every data or state change. NuevoCodigoConNombre joins a bound code edit, its list button and
 * that name box on one row. NuevaRejillaClave puts the records grid into the key panel and gives
 * that panel the window's spare height.
 */
#include "admin/maestros/Piezasventana.h"

#include "admin/principal/FormcabeceraIconos.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using plataforma::bd::DataSource;
using plataforma::bd::Dataset;
using plataforma::bd::DatasetState;
using plataforma::bd::Table;

namespace {

// Applies the grey Luz3D background used for read-only edits.
void gris(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    w->setPalette(p);
}

}  // namespace

NombresBuscados::NombresBuscados(Table& principal) : principal_(principal) {
    // The hook runs after any previous one and opens only closed lookup tables, so an open one is
    // not reopened. The hook keeps this, so the object must outlive the main table's opens.
    principal.beforeOpen = [this, antes = principal.beforeOpen](Dataset& d) {
        if (antes) antes(d);
        for (const auto& t : tablas_)
            if (!t->active()) t->open();
    };
}

NombresBuscados::~NombresBuscados() = default;

void NombresBuscados::Anadir(const QString& nombre, const QString& claves, const QString& tabla,
                             const QString& clavesTabla, const QString& resultado) {
    // The lookup table shares the main table's connection, while ownership stays in tablas_.
    auto t = std::make_unique<Table>(principal_.connection());
    t->setTableName(tabla);
    principal_.addLookupField(nombre, claves, t.get(), clavesTabla, resultado);
    tablas_.push_back(std::move(t));
}

// Each level's key extends the previous one. With record columns CodPais, CodProv and CodPob, the
// keys are "CodPais" against Codigo, then "CodPais;CodProv" against CodPais;Codigo, then
// "CodPais;CodProv;CodPob" against Pais;Provincia;Codigo. An empty provincia stops after the
// country, so poblacion is then ignored.
void NombresBuscados::AnadirDireccion(const QString& pais, const QString& provincia, const QString& poblacion) {
    Anadir(QStringLiteral("NombrePais"), pais, QStringLiteral("ZULPaises"), QStringLiteral("Codigo"));
    if (provincia.isEmpty()) return;
    const QString claves = pais + QLatin1Char(';') + provincia;
    Anadir(QStringLiteral("NombreProvincia"), claves, QStringLiteral("ZULProvincias"), QStringLiteral("CodPais;Codigo"));
    if (poblacion.isEmpty()) return;
    Anadir(QStringLiteral("NombrePoblacion"), claves + QLatin1Char(';') + poblacion, QStringLiteral("ZULPoblaciones"),
           QStringLiteral("Pais;Provincia;Codigo"));
}

QLineEdit* NuevoNombreBuscado(QWidget* padre, DataSource& origen, const QString& campo) {
    auto* nombre = new QLineEdit(padre);
    nombre->setReadOnly(true);
    nombre->setFocusPolicy(Qt::NoFocus);
    nombre->setMinimumWidth(170);
    gris(nombre);
    // The QPointer clears the text if the source is destroyed. The text is left empty while the
    // dataset is closed or browsing no rows. The cursor goes back to 0 so a long name shows from
    // its start.
    const auto mostrar = [nombre, o = QPointer<DataSource>(&origen), campo] {
        plataforma::bd::Dataset* ds = o ? o->dataSet() : nullptr;
        const plataforma::bd::Field* f =
            ds && ds->state() != DatasetState::Inactive && !(ds->state() == DatasetState::Browse && ds->isEmpty())
                ? ds->findField(campo)
                : nullptr;
        nombre->setText(f ? f->asString() : QString());
        nombre->setCursorPosition(0);
    };
    // The edit is the receiver, so both connections end when it is destroyed. The first call shows
    // the current value before any signal arrives.
    QObject::connect(&origen, &DataSource::dataChanged, nombre, mostrar);
    QObject::connect(&origen, &DataSource::stateChanged, nombre, mostrar);
    mostrar();
    return nombre;
}

// The edit's width comes from `caracteres`: 5 or more gives 70 pixels, and 4 or fewer gives 60
// pixels. For example, 3 gives 60 and 6 gives 70. MaxLength limits typing to the same count.
CodigoConNombre NuevoCodigoConNombre(TfrmCabecera& ventana, QWidget* panel, const QString& rotulo,
                                     const QString& campo, const QString& nombre,
                                     TfrmCabecera::FabricaBusqueda busqueda, int caracteres,
                                     std::function<void(TfrmBusqueda&)> despues) {
    CodigoConNombre c;
    c.Edit = ventana.Campo<plataforma::ui::DBEdit>(panel, rotulo, campo);
    c.Edit->setMaxLength(caracteres);
    c.Edit->setFixedWidth(caracteres > 4 ? 70 : 60);
    c.Boton = ventana.DeclararListaCon(std::move(busqueda), c.Edit, nullptr, std::move(despues));
    c.Nombre = NuevoNombreBuscado(panel, ventana.dsPrincipal, nombre);
    ventana.Colocar(panel, QString(), c.Nombre, c.Edit);
    return c;
}

// The object name is "DBedt" plus the field, so campo "Id" gives "DBedtId". ClickFocus allows
// selecting the text while Tab passes it by.
plataforma::ui::DBEdit* NuevaClaveMostrada(TfrmCabecera& ventana, const QString& rotulo, const QString& campo) {
    auto* e = new plataforma::ui::DBEdit(ventana.PanelClave);
    e->setObjectName(QStringLiteral("DBedt") + campo);
    e->setDataSource(&ventana.dsPrincipal);
    e->setFieldName(campo);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setFixedWidth(80);
    gris(e);
    ventana.Colocar(ventana.PanelClave, rotulo, e);
    return e;
}

// The button shares `junto`'s parent widget, so `junto` must already have one.
QToolButton* NuevoBotonBuscar(TfrmCabecera& ventana, QWidget* junto) {
    auto* b = new QToolButton(junto->parentWidget());
    b->setIcon(IconoCabecera(Icono::BuscarRegistro));
    b->setIconSize(QSize(16, 16));
    b->setToolTip(QStringLiteral("Buscar Registro (F7)"));
    ventana.Colocar(junto->parentWidget(), QString(), b, junto);
    return b;
}

// The grid goes before the last item of the key panel's layout with stretch 1. The window's own
// layout then gives the key panel stretch 1 and the data panel 0, so extra height goes to the
// list. Both layouts must be QBoxLayouts, since the casts are unchecked.
plataforma::ui::DBGrid* NuevaRejillaClave(TfrmCabecera& ventana, const char* nombre,
                                          std::vector<plataforma::ui::GridColumn> columnas, int alto) {
    auto* g = new plataforma::ui::DBGrid(ventana.PanelClave);
    g->setObjectName(QLatin1String(nombre));
    g->setDataSource(&ventana.dsPrincipal);
    g->setColumns(std::move(columnas));
    g->horizontalHeader()->setStretchLastSection(true);
    g->setTabKeyNavigation(false);
    g->setMinimumHeight(alto);
    SeleccionVisibleSinFoco(g);
    PonerTag(g, 1);
    auto* columna = static_cast<QBoxLayout*>(ventana.PanelClave->layout());
    columna->insertWidget(columna->count() - 1, g, 1);
    auto* fondo = static_cast<QBoxLayout*>(ventana.layout());
    fondo->setStretchFactor(ventana.PanelClave, 1);
    fondo->setStretchFactor(ventana.PanelDatos, 0);
    return g;
}
