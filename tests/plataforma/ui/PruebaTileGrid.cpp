// TileGrid: pages of tiles over a dataset, taps, the highlight and the pictures.
#include "BaseRejillas.h"

#include "plataforma/ui/TileGrid.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace prueba_ui {
namespace {

using plataforma::ui::TileGrid;

// Fixture with a 2 x 2 grid of 100 x 100 tiles, so a page holds 4 records and the tiles occupy
// (0,0) to (200,200). It is sized to its hint so that all four places are shown.
class PruebaTileGrid : public BaseRejillas {
protected:
    void SetUp() override {
        BaseRejillas::SetUp();
        rejilla.setDataSource(&fuente);
        rejilla.setGrid(2, 2);
        rejilla.setTileSize(QSize(100, 100));
        rejilla.setCaptionField(QStringLiteral("NOMBRE"));
        rejilla.resize(rejilla.sizeHint());
    }

    // The records of the four tiles of a 2 x 2 page, 0 for an empty place.
    QList<int> pagina() const {
        QList<int> out;
        // Probes the centre of each place row by row; recordAt gives 0 where no tile is drawn.
        for (QPoint p : {QPoint(50, 50), QPoint(150, 50), QPoint(50, 150), QPoint(150, 150)})
            out << rejilla.recordAt(p);
        return out;
    }

    // The colour of a tile's fill, between its frame and what it holds.
    static QColor relleno(const QImage& imagen, const QRect& tile) {
        // Six pixels in from the tile's left edge, at its vertical centre, lies past the frame but
        // before any caption or picture.
        return imagen.pixelColor(tile.left() + 6, tile.center().y());
    }

    TileGrid rejilla;
};

TEST_F(PruebaTileGrid, PaginaLosRegistros) {
    // With seven records, page one shows 1 to 4 and page two shows 5 to 7 with an empty fourth
    // place.
    familias({"A", "B", "C", "D", "E", "F", "G"});
    // The spy is attached before open, so the page set on opening is counted.
    QSignalSpy paginas(&rejilla, &TileGrid::pageChanged);
    tabla.open();
    EXPECT_EQ(rejilla.pageSize(), 4);
    EXPECT_EQ(pagina(), QList<int>({1, 2, 3, 4}));
    EXPECT_TRUE(rejilla.hasNextPage());
    EXPECT_FALSE(rejilla.hasPriorPage());

    rejilla.nextPage();
    EXPECT_EQ(rejilla.firstRecord(), 5);
    EXPECT_EQ(pagina(), QList<int>({5, 6, 7, 0}));
    // A record that is not on the page has an empty tile rectangle.
    EXPECT_TRUE(rejilla.tileRect(8).isEmpty());
    EXPECT_FALSE(rejilla.hasNextPage());
    EXPECT_TRUE(rejilla.hasPriorPage());
    // nextPage on the last page leaves the first record at 5.
    rejilla.nextPage();
    EXPECT_EQ(rejilla.firstRecord(), 5);
    EXPECT_EQ(tabla.recNo(), 1);  // paging does not move the dataset

    rejilla.priorPage();
    EXPECT_EQ(pagina(), QList<int>({1, 2, 3, 4}));
    EXPECT_GE(paginas.size(), 3);  // opened, forward, back

    // Fewer records than the page starts at: back to the last page there is.
    rejilla.nextPage();
    // The filter leaves three records, so a page starting at 5 is past the end and the grid falls
    // back to the page starting at 1.
    tabla.setFilter(QStringLiteral("PRECIO <= 3"));
    tabla.setFiltered(true);
    EXPECT_EQ(rejilla.firstRecord(), 1);
    EXPECT_EQ(pagina(), QList<int>({1, 2, 3, 0}));
    EXPECT_FALSE(rejilla.hasNextPage());

    tabla.close();
    // With the table closed, every place is empty.
    EXPECT_EQ(pagina(), QList<int>({0, 0, 0, 0}));
    EXPECT_FALSE(rejilla.hasNextPage());
}

TEST_F(PruebaTileGrid, UnToqueHaceActualSuRegistroYLoResalta) {
    familias({"A", "B", "C", "D", "E", "F", "G"});
    tabla.open();
    // The light colour is the one checked in tile fills.
    const QColor claro(176, 206, 236);
    rejilla.setHighlightColors(Qt::blue, claro);
    rejilla.nextPage();
    QSignalSpy toques(&rejilla, &TileGrid::tileClicked);

    // On page two, record 6 is the second tile. The tap emits tileClicked(6), makes 6 the current
    // record and highlights it.
    QTest::mouseClick(&rejilla, Qt::LeftButton, {}, rejilla.tileRect(6).center());
    ASSERT_EQ(toques.size(), 1);
    EXPECT_EQ(toques[0][0].toInt(), 6);
    EXPECT_EQ(tabla.recNo(), 6);
    EXPECT_EQ(tabla.fieldByName(QStringLiteral("NOMBRE"))->asString(), QStringLiteral("F"));
    EXPECT_EQ(rejilla.highlightedRecord(), 6);
    QImage imagen = rejilla.grab().toImage();
    EXPECT_EQ(relleno(imagen, rejilla.tileRect(6)), claro);
    EXPECT_EQ(relleno(imagen, rejilla.tileRect(5)), QColor(Qt::white));

    // A tap off the tiles does nothing.
    QTest::mouseClick(&rejilla, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(toques.size(), 1);

    // The current record moving off the page brings its page; the highlight follows it.
    tabla.setRecNo(2);
    EXPECT_EQ(rejilla.firstRecord(), 1);
    imagen = rejilla.grab().toImage();
    EXPECT_EQ(relleno(imagen, rejilla.tileRect(2)), claro);
    EXPECT_EQ(relleno(imagen, rejilla.tileRect(1)), QColor(Qt::white));

    // The highlight can also be set directly, without moving the dataset.
    rejilla.setHighlightedRecord(3);
    imagen = rejilla.grab().toImage();
    EXPECT_EQ(relleno(imagen, rejilla.tileRect(3)), claro);
    EXPECT_EQ(relleno(imagen, rejilla.tileRect(2)), QColor(Qt::white));
}

// A solid 20 x 20 picture, so any pixel sampled inside a tile's picture has its one colour.
QImage lisa(const QColor& color) {
    QImage i(20, 20, QImage::Format_RGB32);
    i.fill(color);
    return i;
}

TEST_F(PruebaTileGrid, MuestraLaFotoDelArchivoODelCampoOLaDeReserva) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(QDir(carpeta.path()).mkdir(QStringLiteral("fotos")));
    ASSERT_TRUE(lisa(Qt::red).save(carpeta.filePath(QStringLiteral("fotos/rojo.png")), "PNG"));
    QByteArray azul;
    QBuffer b(&azul);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(lisa(Qt::blue).save(&b, "PNG"));
    // A names its file with different case and a backslash; B names a missing file but holds a
    // blue blob; C has an empty name and a blob that is no picture; D has NULL in both.
    con.execute(QStringLiteral("INSERT INTO FAMILIAS (NOMBRE, IMAGEN, FOTO) VALUES "
                               "('A', 'FOTOS\\Rojo.PNG', NULL), ('B', 'no-esta.png', :azul), "
                               "('C', '', 'no es una foto'), ('D', NULL, NULL)"),
                {{QStringLiteral("azul"), azul}});
    tabla.open();
    rejilla.setCaptionField(QString());  // pictures fill their tiles
    rejilla.setPictureFolder(carpeta.path());
    auto centro = [&](const QImage& i, int registro) { return i.pixelColor(rejilla.tileRect(registro).center()); };

    rejilla.setPictureField(QStringLiteral("IMAGEN"));
    QImage imagen = rejilla.grab().toImage();
    EXPECT_EQ(centro(imagen, 1), QColor(Qt::red));
    // In file mode, only record A finds its picture.
    for (int r : {2, 3, 4}) EXPECT_NE(centro(imagen, r), QColor(Qt::red)) << r;

    // In Blob mode, the picture comes from FOTO's bytes, and every record without a decodable blob
    // shows the green fallback.
    rejilla.setPictureField(QStringLiteral("FOTO"), TileGrid::PictureSource::Blob);
    rejilla.setFallbackPicture(lisa(Qt::green));
    imagen = rejilla.grab().toImage();
    EXPECT_EQ(centro(imagen, 2), QColor(Qt::blue));
    for (int r : {1, 3, 4}) EXPECT_EQ(centro(imagen, r), QColor(Qt::green)) << r;
}

}  // namespace
}  // namespace prueba_ui
