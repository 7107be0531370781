// DBGrid: a table view over a GridModel that follows the dataset's cursor.
#include "plataforma/ui/DBGrid.h"

#include "plataforma/bd/Dataset.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace plataforma::ui {

namespace {

// Lets the grid's cell painter draw a cell before the standard way does.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (const auto& draw = grid_->cellPainter()) {
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            if (draw(painter, opt, index.row() + 1, grid_->gridModel()->column(index.column()).fieldName)) return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    DBGrid* grid_;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new CellDelegate(this));
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) Q_EMIT recordActivated(i.row() + 1);
    });
    setDataSource(nullptr);
}

void DBGrid::setDataSource(bd::DataSource* source) {
    if (model_ && model_->dataSource() == source) return;
    GridModel* old = model_;
    QItemSelectionModel* oldSelection = selectionModel();
    model_ = new GridModel(source, this);
    if (old) {
        model_->setColumns(old->columns());
        model_->setEditable(old->editable());
    }
    setModel(model_);
    delete oldSelection;
    delete old;
    widthsFor_.clear();
    // Connected after the model, so the model has its rows when the grid looks.
    if (source) {
        connect(source, &bd::DataSource::dataChanged, model_, [this] { followCursor(); });
        connect(source, &bd::DataSource::stateChanged, model_, [this] { followCursor(); });
    }
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        followCursor();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DBGrid::rowChosen);
    applyColumnWidths();
    followCursor();
}

bd::DataSource* DBGrid::dataSource() const { return model_->dataSource(); }

void DBGrid::setColumns(std::vector<GridColumn> columns) { model_->setColumns(std::move(columns)); }

void DBGrid::setEditable(bool on) {
    model_->setEditable(on);
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

bool DBGrid::editable() const { return model_->editable(); }

void DBGrid::setTitlesVisible(bool on) { horizontalHeader()->setVisible(on); }

bool DBGrid::titlesVisible() const { return !horizontalHeader()->isHidden(); }

void DBGrid::setRowHeight(int pixels) {
    verticalHeader()->setMinimumSectionSize(std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        currentIndex().isValid()) {
        Q_EMIT recordActivated(currentIndex().row() + 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    followCursor();  // Ctrl+Space, for one, takes the highlight off the row
}

// After every gesture the highlighted row is the dataset's record again: the view
// selects by itself what lies under the mouse or a finger (a release after the rows
// scrolled under a drag, a click below the rows, a Ctrl+click on the highlighted
// row), and only a change of its current row moves the record.
// While the view handles the gesture the rows stay where they are: a row partly
// shown at the foot is not scrolled into sight under the mouse (the view keeps it
// there itself), or the next row would be selected while the dataset is on the
// clicked one.
bool DBGrid::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        break;
    default:
        return QTableView::viewportEvent(event);
    }
    bool handled = false;
    {
        QScopedValueRollback<bool> guard(mouseHandling_, true);
        handled = QTableView::viewportEvent(event);
    }
    followCursor(false);
    return handled;
}

void DBGrid::followCursor(bool show) {
    if (following_) return;
    QScopedValueRollback<bool> guard(following_, true);
    const int row = model_->currentRow();
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex now = currentIndex();
    const QModelIndex target = model_->index(row, now.isValid() ? now.column() : 0);
    if (now != target || !selectionModel()->isRowSelected(row, {}))
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (show && !mouseHandling_) scrollTo(target);
}

// The user chose a row: its record becomes current. While rows come or go the
// view moves its current row by itself; the row of the dataset's record is
// selected once the change is told (followCursor).
void DBGrid::rowChosen(const QModelIndex& current) {
    if (following_ || !current.isValid() || model_->changingRows()) return;
    try {
        QScopedValueRollback<bool> guard(following_, true);
        model_->moveTo(current.row());
    } catch (...) {
        followCursor();  // the dataset stayed where it was (a post failed)
        throw;
    }
    followCursor();
}

int DBGrid::columnWidthFor(const QString& text, bool bold) const {
    QFont letter = font();
    letter.setBold(bold);
    return QFontMetrics(letter).horizontalAdvance(text) + 12;
}

int DBGrid::widthForColumns() const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int set = model_->column(c).width;
        width += set > 0 ? set : columnWidth(c);
    }
    return width;
}

void DBGrid::applyColumnWidths() {
    QStringList names;
    for (int c = 0; c < model_->columnCount(); ++c)
        names << model_->column(c).fieldName + (model_->fieldAt(c) ? QStringLiteral("*") : QString());
    if (names == widthsFor_) return;
    widthsFor_ = names;
    const int charWidth = fontMetrics().averageCharWidth();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn col = model_->column(c);
        const bd::Field* f = model_->fieldAt(c);
        if (col.width > 0)
            setColumnWidth(c, col.width);
        else if (f && f->displayWidth() > 0)
            setColumnWidth(c, f->displayWidth() * charWidth + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 6);
    }
}

}  // namespace plataforma::ui
