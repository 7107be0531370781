/*
 * Keeps the tables behind a main table's lookup fields, and opens each closed one from the main
 * table's beforeOpen hook so the names are there when its rows are read. It also builds a grey
 * read-only edit that shows one field of a data source and re-reads it at each data or state
 * change. Only tables added with Anadir before the main table opens are opened by the hook on that
 * open.
 */
#include "admin/maestros/Nombrebuscado.h"

#include "admin/principal/Formcabecera.h"
#include "plataforma/bd/Dataset.h"

#include <QLineEdit>
#include <QPointer>

using plataforma::bd::DataSource;
using plataforma::bd::Dataset;
using plataforma::bd::DatasetState;
using plataforma::bd::Table;

NombresBuscados::NombresBuscados(Table& principal) : principal_(principal) {
    // The previous hook runs first. The hook keeps this, so the object must outlive every open of
    // the main table.
    principal.beforeOpen = [this, antes = principal.beforeOpen](Dataset& d) {
        if (antes) antes(d);
        for (const auto& t : tablas_)
            if (!t->active()) t->open();
    };
}

NombresBuscados::~NombresBuscados() = default;

void NombresBuscados::Anadir(const QString& nombre, const QString& claves, const QString& tabla,
                             const QString& clavesTabla, const QString& resultado) {
    auto t = std::make_unique<Table>(principal_.connection());
    t->setTableName(tabla);
    // The main table gets a plain pointer, while tablas_ keeps ownership, so each lookup table
    // lives exactly as long as this object.
    principal_.addLookupField(nombre, claves, t.get(), clavesTabla, resultado);
    tablas_.push_back(std::move(t));
}

QLineEdit* NuevoNombreBuscado(QWidget* padre, DataSource& origen, const QString& campo) {
    auto* nombre = new QLineEdit(padre);
    nombre->setReadOnly(true);
    nombre->setFocusPolicy(Qt::NoFocus);
    nombre->setMinimumWidth(170);
    QPalette p = nombre->palette();
    p.setColor(QPalette::Base, ColoresCabecera::Luz3D);
    nombre->setPalette(p);
    // The field is read only when a dataset exists, is open, and is not browsing zero rows. While
    // inserting or editing, it is read even on an empty table.
    const auto mostrar = [nombre, o = QPointer<DataSource>(&origen), campo] {
        plataforma::bd::Dataset* ds = o ? o->dataSet() : nullptr;
        const plataforma::bd::Field* f =
            ds && ds->state() != DatasetState::Inactive && !(ds->state() == DatasetState::Browse && ds->isEmpty())
                ? ds->findField(campo)
                : nullptr;
        nombre->setText(f ? f->asString() : QString());
        nombre->setCursorPosition(0);
    };
    QObject::connect(&origen, &DataSource::dataChanged, nombre, mostrar);
    QObject::connect(&origen, &DataSource::stateChanged, nombre, mostrar);
    mostrar();
    return nombre;
}
