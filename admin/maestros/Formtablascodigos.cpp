/*
 * One form class built from a DefinicionCodigos: its table, an optional read-only key, an optional
 * large name, an optional grid, and one data control per CampoCodigo in order. Each Lista field
 * gets its own Table and DataSource in listas_ and a lookup field on the main table. The data
 * controls take those sources in the same order through a running index, so both loops must see
 * the Lista fields in one order. The macro gives each concrete form its global pointer and a
 * constructor fetching its definition by class name.
 */
#include "admin/maestros/Formtablascodigos.h"

#include "admin/maestros/ReglasRetiradas.h"
#include "admin/maestros/TablasCodigos.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBFecha.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/DBListas.h"
#include "shared/datos/Czulsql.h"

#include <QBoxLayout>
#include <QFrame>
#include <QHeaderView>
#include <QToolButton>

using namespace plataforma::ui;

namespace {

// The definition's texts are UTF-8 C strings.
QString u(const char* texto) { return QString::fromUtf8(texto); }

void ColorearSoloLectura(QWidget* w) {
    QPalette p = w->palette();
    // The read-only key is painted in the header's light 3D colour.
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    w->setPalette(p);
}

}  // namespace

TfrmTablaCodigos::TfrmTablaCodigos(const DefinicionCodigos& d, QWidget* owner) : TfrmCabecera(owner), Definicion(d) {
    setObjectName(u(d.nombre));
    setWindowTitle(u(d.titulo));
    Tabla(u(d.tabla));

    // The lists' tables, and the text of each list's choice as a field of the table.
    for (const CampoCodigo& c : d.campos) {
        if (c.control != ControlCodigo::Lista) continue;
        // Table and source are held by unique_ptr, so the pointers given to the lookup field and
        // to the list control stay valid when listas_ grows.
        Lista l{std::make_unique<plataforma::bd::Table>(tblPrincipal.connection()),
                std::make_unique<plataforma::bd::DataSource>()};
        l.tabla->setTableName(u(c.tabla));
        // The list's rows are ordered by the text the user sees.
        l.tabla->setIndexFieldNames(u(c.texto));
        l.fuente->setDataSet(l.tabla.get());
        tblPrincipal.addLookupField(u(c.descripcion), u(c.columna), l.tabla.get(), u(c.clave), u(c.texto));
        listas_.push_back(std::move(l));
    }

    // ---- Key panel: the key with the name large beside it, then the browse grid.
    if (d.clave) {
        edtClave = new DBEdit(PanelClave);
        edtClave->setObjectName(QStringLiteral("edtClave"));
        edtClave->setDataSource(&dsPrincipal);
        edtClave->setFieldName(u(d.clave));
        edtClave->setReadOnly(true);  // the database numbers the rows
        edtClave->setFocusPolicy(Qt::NoFocus);
        edtClave->setMaximumWidth(80);
        edtClave->setAlignment(Qt::AlignRight);
        ColorearSoloLectura(edtClave);
        Colocar(PanelClave, u(d.etiquetaClave), edtClave);
    }
    if (d.grande) {
        lblNombre = new DBText(PanelClave);
        lblNombre->setObjectName(QStringLiteral("lblNombre"));
        lblNombre->setDataSource(&dsPrincipal);
        lblNombre->setFieldName(u(d.grande));
        QFont f(QStringLiteral("DejaVu Sans"), 13, QFont::Bold);
        lblNombre->setFont(f);
        QPalette p = lblNombre->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
        lblNombre->setPalette(p);
        lblNombre->setMinimumWidth(260);
        lblNombre->setContentsMargins(10, 0, 0, 0);
        // Placed against edtClave, which is null when the definition has no key.
        Colocar(PanelClave, QString(), lblNombre, edtClave);
    }
    if (!d.rejilla.empty()) {
        Rejilla = new DBGrid(PanelClave);
        Rejilla->setObjectName(QStringLiteral("Rejilla"));
        Rejilla->setDataSource(&dsPrincipal);
        std::vector<GridColumn> columnas;
        // Example: columns of 60 and 200 give a minimum of 40 + 60 + 200 = 300.
        int ancho = 40;  // the row marks and the scroll bar
        for (const ColumnaCodigo& c : d.rejilla) {
            columnas.emplace_back(u(c.campo), u(c.titulo), c.ancho);
            ancho += c.ancho;
        }
        Rejilla->setMinimumWidth(ancho);
        Rejilla->setColumns(std::move(columnas));
        Rejilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        Rejilla->horizontalHeader()->setStretchLastSection(true);
        Rejilla->setTabKeyNavigation(false);
        Rejilla->setMinimumHeight(150);
        SeleccionVisibleSinFoco(Rejilla);
        PonerTag(Rejilla, 1);
        auto* columna = static_cast<QBoxLayout*>(PanelClave->layout());
        // Inserted before the panel's last layout item, so that item stays at the end.
        columna->insertWidget(columna->count() - 1, Rejilla, 1);
        // The grid takes the height; the data panel keeps its own.
        auto* fondo = static_cast<QBoxLayout*>(layout());
        fondo->setStretchFactor(PanelClave, 1);
        fondo->setStretchFactor(PanelDatos, 0);
    }

    // ---- Data panel: one control per column, in the order of the form.
    size_t lista = 0;
    for (const CampoCodigo& c : d.campos) {
        const QString columna = u(c.columna);
        QWidget* control = nullptr;
        switch (c.control) {
        case ControlCodigo::Texto: {
            auto* e = Campo<DBEdit>(PanelDatos, u(c.etiqueta), columna);
            // A CODIGO column gets 160; any other text column gets 320.
            e->setMinimumWidth(columna == QLatin1String("CODIGO") ? 160 : 320);
            control = e;
            break;
        }
        case ControlCodigo::Entero: {
            auto* e = Campo<DBEdit>(PanelDatos, u(c.etiqueta), columna);
            e->setMaximumWidth(90);
            e->setAlignment(Qt::AlignRight);
            control = e;
            break;
        }
        case ControlCodigo::Casilla: {
            // A check box carries its label as its own text, with no caption beside it.
            auto* e = Campo<DBCheckBox>(PanelDatos, QString(), columna);
            e->setText(u(c.etiqueta));
            control = e;
            break;
        }
        case ControlCodigo::Lista: {
            auto* e = Campo<DBLookupComboBox>(PanelDatos, u(c.etiqueta), columna);
            // The source is taken in the order the first loop pushed it.
            e->setListSource(listas_[lista++].fuente.get());
            e->setKeyField(u(c.clave));
            e->setListField(u(c.texto));
            e->setMinimumWidth(240);
            control = e;
            break;
        }
        case ControlCodigo::Fecha: {
            // A row without a date shows its box unticked, not today's date.
            auto* e = Campo<DBDateTimePicker>(PanelDatos, u(c.etiqueta), columna);
            e->setShowCheckBox(true);
            control = e;
            break;
        }
        }
        control->setObjectName(columna);
        // Stored under the upper-cased column name, so "Codigo" and "CODIGO" share one key.
        controles_.insert(columna.toUpper(), control);
        // The button is only placed beside its control here; nothing is connected to it in this
        // constructor.
        if (c.boton) {
            auto* b = new QToolButton(PanelDatos);
            b->setText(u(c.boton));
            b->setFocusPolicy(Qt::NoFocus);
            PonerTag(b, 1);
            Colocar(PanelDatos, QString(), b, control);
        }
    }
    // 260 high without a grid, 540 with one.
    resize(640, d.rejilla.empty() ? 260 : 540);
}

TfrmTablaCodigos::~TfrmTablaCodigos() = default;

plataforma::bd::Table* TfrmTablaCodigos::TablaLista(const QString& tabla) const {
    // The list table is matched by name, ignoring case; null when no list uses that table.
    for (const Lista& l : listas_)
        if (l.tabla->tableName().compare(tabla, Qt::CaseInsensitive) == 0) return l.tabla.get();
    return nullptr;
}

// The lists' tables; the table is read again so that its rows show the lists' texts.
void TfrmTablaCodigos::AbrirTablasAuxiliares() {
    // With no lists there are no lookups to work out, so the table is not re-read.
    if (listas_.empty()) return;
    for (const Lista& l : listas_) l.tabla->open();
    tblPrincipal.refresh();
}

// #Clase makes the class name a string, so TfrmMesas fetches DefinicionCodigosDe("TfrmMesas").
#define MVLT_TABLA_CODIGOS(Clase, global)                                                                   \
    Clase* global = nullptr;                                                                                 \
    Clase::Clase(QWidget* owner) : TfrmTablaCodigos(DefinicionCodigosDe(#Clase), owner) {}

MVLT_TABLA_CODIGOS(TfrmMesas, frmMesas)
MVLT_TABLA_CODIGOS(TfrmDescuentos, frmDescuentos)
MVLT_TABLA_CODIGOS(TfrmRemotas, frmRemotas)
MVLT_TABLA_CODIGOS(TfrmRetiradas, frmRetiradas)
MVLT_TABLA_CODIGOS(TfrmMotivosDevolucion, frmMotivosDevolucion)
MVLT_TABLA_CODIGOS(TfrmMotivosDotacion, frmMotivosDotacion)
MVLT_TABLA_CODIGOS(TfrmMotivosRetirada, frmMotivosRetirada)
MVLT_TABLA_CODIGOS(TfrmSuplementos, frmSuplementos)
MVLT_TABLA_CODIGOS(TfrmTiposVenta, frmTiposVenta)
MVLT_TABLA_CODIGOS(TfrmDotaciones, frmDotaciones)

bool TfrmRetiradas::BorrarRegistro(plataforma::bd::Dataset* ds) {
    // The row goes through BorrarRetirada on the table's connection, wrapped by BorrarSalvoRechazo
    // with RetiradaCerrada as its type.
    return BorrarSalvoRechazo<RetiradaCerrada>([&] { BorrarRetirada(*tblPrincipal.connection(), *BD, *ds); });
}
