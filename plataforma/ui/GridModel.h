#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <vector>

namespace plataforma::bd {
class Dataset;
class DataSource;
class Field;
class RecordStore;
}  // namespace plataforma::bd

namespace plataforma::ui {

// One column of a grid. An empty title shows the field's display label; width 0
// takes the field's display width (in characters) or the view's default; no
// alignment aligns numbers right and anything else left. Its cells may be bold
// and in a colour of their own (an invalid colour: the grid's text colour).
struct GridColumn {
    GridColumn() = default;
    GridColumn(QString field, QString title = QString(), int width = 0, Qt::Alignment alignment = {},
               bool bold = false, QColor color = QColor())
        : fieldName(std::move(field)), title(std::move(title)), width(width), alignment(alignment), bold(bold),
          color(color) {}

    QString fieldName;
    QString title;
    int width = 0;  // pixels
    Qt::Alignment alignment = {};
    bool bold = false;
    QColor color;
};

// The visible records of a data source's dataset as a table: model row i is
// record i + 1 (while a record is being inserted, its edit buffer is a row of its
// own at the place it goes). Cells are the fields' display texts, read from the
// dataset's store without moving the cursor; the current record is read from its
// edit buffer while it is being edited. Nothing is done per record when the rows
// change, so a dataset of any size resets at once.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(bd::DataSource* source, QObject* parent = nullptr);

    bd::DataSource* dataSource() const { return source_; }
    bd::Dataset* dataset() const;

    // The columns shown; empty shows every visible field of the dataset.
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // The column shown in column c (its field name filled in), and its field
    // (nullptr while the dataset is closed or has no such field).
    GridColumn column(int c) const;
    bd::Field* fieldAt(int c) const;
    Qt::Alignment alignment(int c) const;

    // Cells are edited through the dataset (edit, then the field's text) when this
    // is on; the edit is posted when the dataset moves on.
    void setEditable(bool on) { editable_ = on; }
    bool editable() const { return editable_; }

    // The physical row of the store shown in model row r, -1 when none.
    int storeRow(int r) const;
    // Model row of the current record, -1 when none.
    int currentRow() const;
    // Makes the record shown in model row r current (a pending edit or insert is
    // posted, or cancelled when nothing was changed, as the dataset does when it moves).
    void moveTo(int r);
    // Whether the view is being told that rows come or go (or that all of them
    // changed). A view moves its current row by itself meanwhile, numbering rows as
    // they were: that is no record chosen, and the dataset must not follow it.
    bool changingRows() const { return changingRows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void sync();
    void fieldChanged(bd::Field* field);
    void reset();
    void resolveColumns();
    void changedAll();
    void remember();
    bool currentDeleted(const bd::Dataset& ds) const;

    QPointer<bd::DataSource> source_;
    QPointer<bd::Dataset> dataset_;
    QMetaObject::Connection datasetGone_;
    std::vector<GridColumn> columns_;  // as set
    std::vector<GridColumn> shown_;    // the columns shown, field names filled in
    std::vector<bd::Field*> fields_;   // per column shown
    bool editable_ = false;
    // What the view was last told.
    const bd::RecordStore* store_ = nullptr;
    int rows_ = 0;
    int insertRow_ = -1;  // model row of a record being inserted
    // The current record and its neighbours as stored rows, to recognise its deletion.
    int currentRow_ = -1, currentStoreRow_ = -1, priorStoreRow_ = -1, nextStoreRow_ = -1;
    int removing_ = -1;  // while the view is told that this row goes, rows read as before
    bool changingRows_ = false;
};

}  // namespace plataforma::ui
