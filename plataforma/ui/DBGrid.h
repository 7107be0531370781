#pragma once

#include "plataforma/ui/GridModel.h"

#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>
#include <vector>

class QPainter;

namespace plataforma::ui {

// A table of the records of a data source, one row per record, selected whole.
// The selected row is the dataset's current record both ways: moving the dataset
// selects its row and a click (or the arrow keys) makes the row's record current.
// Cells are not edited in the grid unless setEditable(true). The grid never
// deletes a record by itself: no key or click of it does.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    // Draws one cell itself and returns true, or returns false to have it drawn the
    // standard way. The option is the cell's, filled in (text, font, colours,
    // State_Selected); to change only how it looks, draw a modified copy with
    // style->drawControl(QStyle::CE_ItemViewItem, ...). record is the model row + 1;
    // gridModel()->storeRow(record - 1) is its row in the dataset's store, from
    // which Field::displayTextAt reads the record's other fields.
    using CellPainter =
        std::function<bool(QPainter*, const QStyleOptionViewItem&, int record, const QString& field)>;

    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(bd::DataSource* source);
    bd::DataSource* dataSource() const;
    GridModel* gridModel() const { return model_; }

    // The columns shown (empty: every visible field); see GridColumn.
    void setColumns(std::vector<GridColumn> columns);
    // The width a column needs to show `text` whole in its cells: the text's advance
    // in the grid's font (bold when asked) and the cell's margins.
    int columnWidthFor(const QString& text, bool bold = false) const;
    // The width the grid needs to show every shown column at its width, with its
    // frame and its vertical scroll bar.
    int widthForColumns() const;
    // In-cell editing (off by default) and the row of column titles (on).
    void setEditable(bool on);
    bool editable() const;
    void setTitlesVisible(bool on);
    bool titlesVisible() const;
    void setRowHeight(int pixels);
    void setCellPainter(CellPainter painter) { cellPainter_ = std::move(painter); }
    const CellPainter& cellPainter() const { return cellPainter_; }

Q_SIGNALS:
    // A record was double-clicked, or Enter was pressed on it.
    void recordActivated(int record);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Selects the row of the dataset's current record; shows it when `show`, unless
    // the mouse is choosing a row.
    void followCursor(bool show = true);
    void rowChosen(const QModelIndex& current);
    void applyColumnWidths();

    GridModel* model_ = nullptr;
    CellPainter cellPainter_;
    bool following_ = false;
    // While the view handles a mouse or touch gesture it selects the row under it by
    // its position: the rows must not scroll under it meanwhile.
    bool mouseHandling_ = false;
    QStringList widthsFor_;  // the columns whose widths were last set
};

}  // namespace plataforma::ui
