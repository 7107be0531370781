// GridModel: the records of a dataset as a Qt table model.
#include "plataforma/ui/GridModel.h"

#include "plataforma/bd/Dataset.h"

#include <QBrush>
#include <QFont>
#include <QScopedValueRollback>

namespace plataforma::ui {

using bd::Dataset;
using bd::DatasetState;
using bd::Field;

GridModel::GridModel(bd::DataSource* source, QObject* parent) : QAbstractTableModel(parent), source_(source) {
    if (source) {
        connect(source, &bd::DataSource::dataChanged, this, &GridModel::fieldChanged);
        connect(source, &bd::DataSource::stateChanged, this, &GridModel::sync);
        connect(source, &QObject::destroyed, this, &GridModel::reset);
    }
    reset();
}

Dataset* GridModel::dataset() const { return dataset_; }

void GridModel::setColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    reset();
}

GridColumn GridModel::column(int c) const {
    return c >= 0 && c < static_cast<int>(shown_.size()) ? shown_[static_cast<size_t>(c)] : GridColumn{};
}

Field* GridModel::fieldAt(int c) const {
    return c >= 0 && c < static_cast<int>(fields_.size()) ? fields_[static_cast<size_t>(c)] : nullptr;
}

int GridModel::storeRow(int r) const {
    const Dataset* ds = dataset_;
    if (!ds || !ds->active() || r < 0 || r >= rows_) return -1;
    if (removing_ >= 0) {  // the deleted record, still in the store
        if (r == removing_) return currentStoreRow_;
        return ds->rowAt(r > removing_ ? r - 1 : r);
    }
    if (insertRow_ >= 0) {
        if (r == insertRow_) return ds->currentRow();
        return ds->rowAt(r > insertRow_ ? r - 1 : r);
    }
    // The current record shows its edit buffer while it is being edited.
    if (ds->state() == DatasetState::Edit && r == ds->recNo() - 1) return ds->currentRow();
    return ds->rowAt(r);
}

int GridModel::currentRow() const {
    const Dataset* ds = dataset_;
    if (!ds || !ds->active()) return -1;
    return ds->recNo() - 1;
}

void GridModel::moveTo(int r) {
    Dataset* ds = dataset_;
    if (!ds || !ds->active() || r < 0 || r >= rows_ || r == currentRow()) return;
    if (ds->state() == DatasetState::Insert) {
        // The record numbers after the new record depend on whether it is kept:
        // go by the stored row, which stays.
        ds->gotoBookmark(storeRow(r));
        return;
    }
    ds->setRecNo(r + 1);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Field* f = fieldAt(index.column());
    switch (role) {
    case Qt::DisplayRole: return f ? f->displayTextAt(storeRow(index.row())) : QString();
    case Qt::EditRole: {
        const int row = storeRow(index.row());
        return f && row >= 0 ? dataset_->store()->value(row, f->index()) : QVariant();
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(index.column()));
    case Qt::FontRole: {
        if (!column(index.column()).bold) return {};
        QFont bold;  // only its weight is set: the rest is the grid's font
        bold.setBold(true);
        return bold;
    }
    case Qt::ForegroundRole: {
        const QColor c = column(index.column()).color;
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default: return {};
    }
}

Qt::Alignment GridModel::alignment(int c) const {
    const Qt::Alignment a = column(c).alignment;
    if (a) return a;
    const Field* f = fieldAt(c);
    const bool number = f && (f->dataType() == bd::ColumnType::Integer || f->dataType() == bd::ColumnType::Float);
    return Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) {
        const GridColumn& c = shown_[static_cast<size_t>(section)];
        if (!c.title.isEmpty()) return c.title;
        const Field* f = fieldAt(section);
        return f ? f->displayLabel() : c.fieldName;
    }
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(section));
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Field* f = fieldAt(index.column());
    if (editable_ && f && f->kind() == bd::FieldKind::Data && !f->readOnly()) fl |= Qt::ItemIsEditable;
    return fl;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    Field* f = fieldAt(index.column());
    moveTo(index.row());
    dataset_->edit();
    f->setAsString(value.toString());
    return true;
}

// What the dataset tells is only that something changed; what changed is found by
// comparing it with what the view was last told. A move, an edit, a sort or a
// filter that keeps the count only repaints; inserting, cancelling an insert and
// deleting the current record add or remove one row; anything else resets.
void GridModel::sync() {
    QScopedValueRollback<bool> changing(changingRows_, true);
    Dataset* ds = source_ ? source_->dataSet() : nullptr;
    const bool active = ds && ds->active();
    if (ds != dataset_ || (active ? ds->store() : nullptr) != store_) {
        reset();
        return;
    }
    const bool inserting = active && ds->state() == DatasetState::Insert;
    const int insertRow = inserting ? ds->recNo() - 1 : -1;
    const int rows = active ? ds->recordCount() + (inserting ? 1 : 0) : 0;
    if (insertRow_ < 0 && insertRow >= 0 && rows == rows_ + 1) {
        beginInsertRows({}, insertRow, insertRow);
        rows_ = rows;
        insertRow_ = insertRow;
        endInsertRows();
    } else if (insertRow_ >= 0 && insertRow < 0 && rows == rows_ - 1) {  // insert cancelled
        beginRemoveRows({}, insertRow_, insertRow_);
        rows_ = rows;
        insertRow_ = -1;
        endRemoveRows();
    } else if (insertRow_ < 0 && insertRow < 0 && rows == rows_ - 1 && currentDeleted(*ds)) {
        removing_ = currentRow_;
        beginRemoveRows({}, currentRow_, currentRow_);
        removing_ = -1;
        rows_ = rows;
        endRemoveRows();
    } else if (rows == rows_ && (insertRow == insertRow_ || insertRow < 0)) {
        insertRow_ = insertRow;  // a move, an edit, or the new record posted in its place
    } else {
        reset();
        return;
    }
    remember();
    changedAll();
}

void GridModel::remember() {
    const Dataset* ds = dataset_;
    currentRow_ = currentRow();
    const bool any = ds && ds->active() && currentRow_ >= 0;
    currentStoreRow_ = any ? ds->rowAt(currentRow_) : -1;
    priorStoreRow_ = any ? ds->rowAt(currentRow_ - 1) : -1;
    nextStoreRow_ = any ? ds->rowAt(currentRow_ + 1) : -1;
}

// Whether the records are those of the last look but for the current one: what
// deleting it leaves (a filter that drops only that record looks the same).
bool GridModel::currentDeleted(const Dataset& ds) const {
    if (currentRow_ < 0 || currentStoreRow_ < 0) return false;
    return ds.rowAt(currentRow_ - 1) == priorStoreRow_ && ds.rowAt(currentRow_) == nextStoreRow_;
}

void GridModel::fieldChanged(Field* field) {
    if (!field) {
        sync();
        return;
    }
    // One field of the record being edited; calculated fields may follow it.
    const int r = insertRow_ >= 0 ? insertRow_ : currentRow();
    if (r >= 0 && r < rows_ && !shown_.empty())
        Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::changedAll() {
    if (rows_ > 0 && !shown_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
}

void GridModel::reset() {
    QScopedValueRollback<bool> changing(changingRows_, true);
    beginResetModel();
    Dataset* ds = source_ ? source_->dataSet() : nullptr;
    if (ds != dataset_) {
        disconnect(datasetGone_);
        dataset_ = ds;
        if (ds) datasetGone_ = connect(ds, &QObject::destroyed, this, &GridModel::reset);
    }
    const bool active = ds && ds->active();
    store_ = active ? ds->store() : nullptr;
    insertRow_ = active && ds->state() == DatasetState::Insert ? ds->recNo() - 1 : -1;
    rows_ = active ? ds->recordCount() + (insertRow_ >= 0 ? 1 : 0) : 0;
    remember();
    resolveColumns();
    endResetModel();
}

void GridModel::resolveColumns() {
    shown_.clear();
    fields_.clear();
    Dataset* ds = dataset_ && dataset_->active() ? dataset_.data() : nullptr;
    if (columns_.empty()) {
        for (int i = 0; ds && i < ds->fieldCount(); ++i) {
            Field* f = ds->field(i);
            if (!f->visible()) continue;
            shown_.push_back(GridColumn{f->fieldName()});
            fields_.push_back(f);
        }
        return;
    }
    for (const GridColumn& c : columns_) {
        shown_.push_back(c);
        fields_.push_back(ds ? ds->findField(c.fieldName) : nullptr);
    }
}

}  // namespace plataforma::ui
