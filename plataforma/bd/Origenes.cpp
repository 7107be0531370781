// Where the rows come from: master-detail links, Query, Table and DataSource.
#include "plataforma/bd/Dataset.h"

#include "plataforma/bd/Adaptor.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/DatasetInterno.h"
#include "plataforma/bd/Error.h"

namespace plataforma::bd {

using interno::sameName;
using interno::splitNames;

// ---------------------------------------------------------------------------
// Master-detail

void Dataset::setMasterSource(DataSource* source) {
    // Setting the same source again returns here, so its links are not torn down and remade and
    // the detail is not forced to reload.
    if (masterSource_ == source) return;
    // Drops both links to the previous source, so that source's changes no longer reload this
    // dataset.
    disconnect(masterLink_);
    disconnect(masterStateLink_);
    masterSource_ = source;
    if (source) {
        // A null field means the whole master record changed. A named field counts only if it is
        // one of the linked master fields. Even then, masterChanged(false) skips the reload when
        // the master values are unchanged.
        masterLink_ = connect(source, &DataSource::dataChanged, this, [this](Field* f) {
            if (!f || isMasterField(f)) masterChanged(false);
        });
        masterStateLink_ = connect(source, &DataSource::stateChanged, this, [this] {
            const DatasetState s = masterSource_ ? masterSource_->state() : DatasetState::Inactive;
            // Only a master that goes inactive or returns to Browse triggers a reload. Edit and
            // insert states on the master leave the detail rows as they are.
            if (s == DatasetState::Inactive || s == DatasetState::Browse) masterChanged(false);
        });
    }
    // The link itself changed, so an open dataset reloads even if the values happen to match the
    // last ones.
    if (active()) masterChanged(true);
}

void Dataset::setMasterFields(const QString& masterFields, const QString& detailFields) {
    masterFields_ = masterFields;
    detailFields_ = detailFields;
    // Changing the linked names forces a reload only while open and linked to a master.
    if (active() && masterSource_) masterChanged(true);
}

QStringList Dataset::masterFieldList() const { return splitNames(masterFields_); }

// With no detail names, the detail uses the same field names as the master.
QStringList Dataset::detailFieldList() const {
    return splitNames(detailFields_.isEmpty() ? masterFields_ : detailFields_);
}

// Returns one entry per master field name. When the master is absent, closed or has no current
// row, each entry is a null QVariant, so the list keeps its length.
QVariantList Dataset::masterValues() const {
    if (!masterSource_) return {};
    const QStringList names = masterFieldList();
    QVariantList values;
    Dataset* master = masterSource_->dataSet();
    const bool hasRecord = master && master->active() && master->readRow() >= 0;
    for (const QString& n : names) values << (hasRecord ? master->fieldByName(n)->value() : QVariant());
    return values;
}

bool Dataset::isMasterField(const Field* f) const {
    // Fields of any dataset other than the master's never count.
    if (!masterSource_ || &f->dataset() != masterSource_->dataSet()) return false;
    return masterFieldList().contains(f->fieldName(), Qt::CaseInsensitive);
}

void Dataset::masterChanged(bool force) {
    if (!active()) return;
    checkBrowseMode();
    // An unforced call reloads only when the master values differ from lastMasterValues_.
    if (!force && masterValues() == lastMasterValues_) return;
    if (beforeScroll) beforeScroll(*this);
    loadRows();
    // After reloading, the cursor is on the first row. With no rows it sits at -1, with both bof_
    // and eof_ true.
    cur_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    // A null field tells listeners the whole record changed.
    notify(nullptr);
    if (afterScroll) afterScroll(*this);
}

// ---------------------------------------------------------------------------
// Query

Query::Query(Connection* connection, QObject* parent) : Dataset(connection, parent) {}

void Query::setSQL(const QString& sql) {
    // Closing first means an open query never shows rows from the statement it replaced.
    close();
    sql_ = sql;
}

void Query::setParam(const QString& name, const QVariant& value) {
    // A leading colon is stripped, so ":id" and "id" name the same parameter. A matching name gets
    // its value replaced; otherwise the parameter is appended.
    const QString n = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (Param& p : params_)
        if (sameName(p.name, n)) {
            p.value = value;
            return;
        }
    params_.push_back({n, value});
}

QVariant Query::param(const QString& name) const {
    const QString n = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    for (const Param& p : params_)
        if (sameName(p.name, n)) return p.value;
    return {};
}

QString Query::selectStatement() const { return sql_; }

Params Query::selectParams() const {
    // The parameters the statement names, spelt as it spells them; the master's
    // fields give the values of parameters named after them.
    QStringList names;
    positionalParameters(sql_, &names);
    const QStringList masterNames = masterFieldList();
    const QVariantList masterVals = masterValues();
    Params out;
    QStringList seen;
    for (const QString& n : names) {
        // A name the statement uses twice is bound once.
        if (seen.contains(n, Qt::CaseInsensitive)) continue;
        seen << n;
        bool found = false;
        // A master field of the same name wins over a value given with setParam. For example, a
        // statement naming :Id under a master with field Id uses the master's current Id, not
        // setParam("Id", 5).
        for (int i = 0; i < masterNames.size() && i < masterVals.size(); ++i)
            if (sameName(masterNames[i], n)) {
                out.push_back({n, masterVals[i]});
                found = true;
                break;
            }
        if (found) continue;
        for (const Param& p : params_)
            if (sameName(p.name, n)) {
                out.push_back({n, p.value});
                found = true;
                break;
            }
        // Names with no source are still bound, as null.
        if (!found) out.push_back({n, QVariant()});
    }
    return out;
}

long long Query::execSQL() {
    if (!connection()) throw DatabaseError(QStringLiteral("La consulta no tiene una conexión con la base de datos."));
    // Binds the same values as a select, master fields included.
    return connection()->execute(sql_, selectParams());
}

// ---------------------------------------------------------------------------
// Table

Table::Table(Connection* connection, QObject* parent) : Dataset(connection, parent) {}

void Table::setTableName(const QString& name) {
    // Assigning the current name keeps the table open. Any other name closes it.
    if (name == table_) return;
    close();
    table_ = name;
}

void Table::setIndexFieldNames(const QString& fields) {
    if (fields == index_) return;
    index_ = fields;
    if (active()) refresh();
}

QString Table::selectStatement() const {
    if (table_.isEmpty()) throw DatabaseError(QStringLiteral("No se ha indicado el nombre de la tabla."));
    QString sql = QStringLiteral("SELECT * FROM ") + table_;
    if (masterSource()) {
        QStringList conds;
        const QStringList detail = detailFieldList();
        // Detail fields Pedido and Linea give "WHERE Pedido = :m0 AND Linea = :m1". Those indexed
        // names are the ones selectParams binds.
        for (int i = 0; i < detail.size(); ++i) conds << detail[i] + QStringLiteral(" = :m%1").arg(i);
        if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    }
    const QStringList order = splitNames(index_);
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

Params Table::selectParams() const {
    Params out;
    if (!masterSource()) return out;
    const QVariantList values = masterValues();
    const int n = static_cast<int>(detailFieldList().size());
    for (int i = 0; i < n; ++i)
        out.push_back({QStringLiteral("m%1").arg(i), i < values.size() ? values[i] : QVariant()});
    return out;
}

// ---------------------------------------------------------------------------
// DataSource

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Dataset* ds, QObject* parent) : QObject(parent) { setDataSet(ds); }

void DataSource::setDataSet(Dataset* ds) {
    if (ds == dataset_) return;
    disconnect(c1_);
    disconnect(c2_);
    dataset_ = ds;
    if (ds) {
        c1_ = connect(ds, &Dataset::dataChanged, this, &DataSource::dataChanged);
        c2_ = connect(ds, &Dataset::stateChanged, this, &DataSource::stateChanged);
    }
    // Emitted even when the dataset becomes null, so listeners re-read state(), which is then
    // Inactive.
    Q_EMIT stateChanged();
}

DatasetState DataSource::state() const { return dataset_ ? dataset_->state() : DatasetState::Inactive; }

}  // namespace plataforma::bd
