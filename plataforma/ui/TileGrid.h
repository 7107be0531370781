#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

namespace plataforma::bd {
class Dataset;
class DataSource;
class RecordStore;
}  // namespace plataforma::bd

namespace plataforma::ui {

// Records of a data source as pages of rows x columns of tiles, in the dataset's
// order (its filter and sort), row by row. Each tile is a framed rounded square
// with the record's picture (a file named by a field, found under a folder, or a
// blob field) and a caption under or over it; a record without a picture, or whose
// picture cannot be read, shows the fallback picture or else its fallback text
// word-wrapped across the tile. One tile is highlighted: the current record's, or
// a chosen one. A tap makes the tile's record current and emits tileClicked.
// The pages scroll on their own only to show the current record when it moves
// off the page. Everything is drawn here: a page repaints at once.
class TileGrid : public QWidget {
    Q_OBJECT
public:
    enum class PictureSource { File, Blob };
    enum class CaptionPlace { Below, Above };
    // Draws the contents of a tile inside its frame (already drawn in the tile's or
    // the highlight colours) and returns true, or returns false for the standard
    // picture and caption. record is the dataset's record number; read its fields
    // with Field::displayTextAt(dataset->rowAt(record - 1)).
    using TilePainter = std::function<bool(QPainter*, const QRect& inside, int record, bool highlighted)>;

    explicit TileGrid(QWidget* parent = nullptr);

    void setDataSource(bd::DataSource* source);
    bd::DataSource* dataSource() const { return source_; }

    // Layout: the tiles share the widget's area; tileSize is what sizeHint asks for.
    void setGrid(int rows, int columns);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    int pageSize() const { return rows_ * columns_; }
    void setTileSize(const QSize& size);
    QSize tileSize() const { return tileSize_; }

    // Contents
    void setPictureField(const QString& field, PictureSource source = PictureSource::File);
    void setPictureFolder(const QString& folder);  // where picture files are looked for
    void setCaptionField(const QString& field);
    void setCaptionPlace(CaptionPlace place);
    // Shown across a tile without a picture; empty uses the caption field.
    void setFallbackTextField(const QString& field);
    // Drawn for a record without a picture in place of the fallback text; null for none.
    void setFallbackPicture(const QImage& picture);
    void setTilePainter(TilePainter painter);
    // A field shown small in the top-left corner of each tile (an identifier); a tap
    // inside that corner is told apart by tileCornerClicked.
    void setCornerField(const QString& field);
    QRect cornerRect(int record) const;  // empty without a corner field

    // Colours of the frame and the fill of a tile and of the highlighted tile.
    void setTileColors(const QColor& frame, const QColor& fill);
    void setHighlightColors(const QColor& frame, const QColor& fill);
    // The record highlighted: -1 (the default) follows the current record, 0 none.
    void setHighlightedRecord(int record);
    int highlightedRecord() const;  // the record highlighted now, 0 when none

    // Paging: the record (from 1) of the first tile on screen.
    int firstRecord() const { return first_; }
    void setFirstRecord(int record);
    bool hasNextPage() const;
    bool hasPriorPage() const { return first_ > 1; }
    void nextPage();
    void priorPage();

    // The record of the tile at a point, 0 when none; the rectangle of a record's
    // tile, empty when it is not on the page.
    int recordAt(const QPoint& pos) const;
    QRect tileRect(int record) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void tileClicked(int record);
    // A tap on the corner field's text of a tile (the record becomes current).
    void tileCornerClicked(int record);
    // A right click or long press on a tile (the record becomes current).
    void tileContextRequested(int record);
    // The first record or the number of records changed (for the page buttons).
    void pageChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bd::Dataset* activeDataset() const;
    int recordCount() const;
    void datasetChanged();
    void paintTile(QPainter& p, const QRect& cell, int record, int row);
    QImage picture(int row, const QSize& size);
    QImage fitted(const QString& key, const QSize& size, const std::function<QImage()>& load);

    QPointer<bd::DataSource> source_;
    QMetaObject::Connection c1_, c2_;
    int rows_ = 1, columns_ = 1;
    QSize tileSize_{90, 90};
    QString pictureField_, pictureFolder_, captionField_, fallbackField_;
    PictureSource pictureSource_ = PictureSource::File;
    CaptionPlace captionPlace_ = CaptionPlace::Below;
    QImage fallbackPicture_;
    TilePainter tilePainter_;
    QString cornerField_;
    QColor frame_{Qt::black}, fill_{Qt::white};
    QColor highlightFrame_{Qt::blue}, highlightFill_{176, 206, 236};
    int highlight_ = -1;
    int first_ = 1;
    int pressed_ = 0;
    // What the last change of the dataset left, to tell what changed next.
    const bd::RecordStore* store_ = nullptr;
    int lastRecNo_ = 0, lastCount_ = 0;
    // Pictures fitted to their tiles, by what they come from and their size; a
    // picture that cannot be read is kept as a null image.
    QCache<QString, QImage> pictures_;
};

}  // namespace plataforma::ui
