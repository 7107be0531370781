// The modifier picker over a database of each engine.
#include "ModuloTactil.h"

#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formbusmodificadoreskvo.h"
#include "shared/tactil/Formkeyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using plataforma::ui::execModal;
using plataforma::ui::TileGrid;

class BusModificadores : public ModuloTactil {
protected:
    void SetUp() override {
        ModuloTactil::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const struct {
            int id;
            const char* codigo;
            const char* nombre;
            int familia;  // 0: none
            int orden;
            bool activo;
        } filas[] = {
            {1, "10", "Poco hecho", 3, 2, true},
            {2, "11", "Al punto", 3, 1, true},
            {3, "12", "Casero", 3, 0, false},
            {4, "13", "Cebolla caramelizada", 3, 5, true},
            {5, "14", "Sin cáscara", 3, 4, true},
            {6, "20", "Vaca", 1, 0, true},
            {7, "30", "Con hielo", 0, 0, true},
            {8, "15", "Extra queso", 3, 9, true},
            {9, "16", "Extra queso", 3, 1, true},
            {10, "17", "Más hielo", 0, 0, true},
        };
        for (const auto& f : filas)
            conexion().execute(
                QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, CODIGO, NOMBRE, ID_FAMILIA, ORDEN, ACTIVO, "
                               "IMPRIMIR, IMPRIMIR_REMOTAS) VALUES (:id, :c, :n, :f, :o, :a, :si, 0)"),
                {{QStringLiteral("id"), f.id},
                 {QStringLiteral("c"), QString::fromLatin1(f.codigo)},
                 {QStringLiteral("n"), QString::fromUtf8(f.nombre)},
                 {QStringLiteral("f"), f.familia ? QVariant(f.familia) : QVariant()},
                 {QStringLiteral("o"), f.orden},
                 {QStringLiteral("a"), f.activo ? si() : QVariant(0)},
                 {QStringLiteral("si"), si()}});
    }

    // The identifiers listed, in order.
    static QList<int> listados(TfrmBusModificadoresKVO& d) {
        QList<int> ids;
        auto& q = d.qryConsulta;
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            ids << q.fieldByName(QStringLiteral("ID_MODIFICADOR"))->asInteger();
        }
        if (q.recordCount() > 0) q.first();
        return ids;
    }

    // Types on the on-screen keyboard.
    void teclado(TfrmBusModificadoresKVO& d, const QString& texto) {
        ui.onModal<TfrmKeyBoard>([texto](TfrmKeyBoard& k) {
            k.PonerTexto(texto);
            return 1;
        });
        QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
        EXPECT_EQ(frmKeyBoard, nullptr);
    }
};

TEST_P(BusModificadores, FamiliaYTextoTecleado) {
    frmBusModificadoresKVO = new TfrmBusModificadoresKVO();
    TfrmBusModificadoresKVO& d = *frmBusModificadoresKVO;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Modificadores de artículos"));
    EXPECT_EQ(d.LMDButton1->text(), QStringLiteral("Teclado"));
    EXPECT_EQ(d.CampoActivo, d.NOMBRE);
    EXPECT_EQ(listados(d).size(), 9);  // every active one

    d.FiltrarFamilia(QStringLiteral("3"));
    EXPECT_EQ(listados(d).size(), 6);
    teclado(d, QStringLiteral("ca"));
    EXPECT_EQ(d.NOMBRE->text(), QStringLiteral("ca"));
    EXPECT_EQ(d.qryConsulta.sql(),
              QStringLiteral("SELECT CODIGO,NOMBRE,ID_MODIFICADOR,IMPRIMIR,IMPRIMIR_REMOTAS,ACTIVO FROM PV_MODIFICADORES "
                             "WHERE ID_FAMILIA = 3  AND  NOMBRE like '%c[aàáâÀÁÂ]%'  ORDER BY NOMBRE,Orden"));
    EXPECT_EQ(listados(d), (QList<int>{4, 5}));  // not the inactive "Casero", nor "Vaca" of family 1

    // No family: every family, and none.
    d.FiltrarFamilia(QString());
    EXPECT_EQ(d.NOMBRE->text(), QString());
    QStringList nombres;
    for (d.qryConsulta.first(); !d.qryConsulta.eof(); d.qryConsulta.next())
        nombres << d.qryConsulta.fieldByName(QStringLiteral("NOMBRE"))->asString();
    EXPECT_EQ(nombres, (QStringList{"Al punto", "Cebolla caramelizada", "Con hielo", "Extra queso", "Extra queso",
                                    "Más hielo", "Poco hecho", "Sin cáscara", "Vaca"}));

    // A family without active modifiers: nothing to accept, Esc leaves.
    d.FiltrarFamilia(QStringLiteral("7"));
    EXPECT_TRUE(listados(d).isEmpty());
    EXPECT_FALSE(d.btnAceptar->isEnabled());
    ui.onModal<TfrmBusModificadoresKVO>([](TfrmBusModificadoresKVO& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_EQ(execModal(d), 2);
    EXPECT_EQ(d.GetCodClave(), QString());
    delete frmBusModificadoresKVO;
    frmBusModificadoresKVO = nullptr;
}

// Any vowel form in any case, by name then Orden; a tap on a card accepts it.
TEST_P(BusModificadores, TocarUnaTarjeta) {
    TfrmBusModificadoresKVO d;
    d.FiltrarFamilia(QString());
    ui.onModal<TfrmBusModificadoresKVO>([this](TfrmBusModificadoresKVO& d) {
        d.show();
        teclado(d, QStringLiteral("a"));
        EXPECT_EQ(listados(d), (QList<int>{2, 4, 9, 8, 10, 5, 6}));
        // A long press marks a card and leaves the dialog open.
        TileGrid* grid = d.DBCtrlgrd;
        Q_EMIT grid->customContextMenuRequested(grid->tileRect(2).center());
        EXPECT_EQ(grid->highlightedRecord(), 2);
        EXPECT_TRUE(d.isVisible());
        const QRect tarjeta = grid->tileRect(5);
        EXPECT_GE(tarjeta.width(), 200);
        EXPECT_GE(tarjeta.height(), 70);
        QTest::mouseClick(grid, Qt::LeftButton, {}, tarjeta.center());
        EXPECT_EQ(grid->highlightedRecord(), 5);
        return d.result();
    });
    EXPECT_EQ(execModal(d), 1);
    EXPECT_EQ(d.GetCodClave(), QStringLiteral("10"));
    EXPECT_EQ(d.GetCodClave2(), QStringLiteral("17"));
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("Más hielo"));
}

// The keyboard types into the filter entered last; a cancelled keyboard changes nothing.
TEST_P(BusModificadores, TecladoEnElFiltroActivo) {
    TfrmBusModificadoresKVO d;
    d.show();
    teclado(d, QStringLiteral("extra"));
    EXPECT_EQ(listados(d), (QList<int>{9, 8}));
    d.EditKVO(d.CODIGO);
    EXPECT_EQ(d.CampoActivo, d.CODIGO);
    teclado(d, QStringLiteral("20"));
    EXPECT_EQ(d.CODIGO->text(), QStringLiteral("20"));
    EXPECT_EQ(d.NOMBRE->text(), QStringLiteral("extra"));  // kept
    EXPECT_TRUE(listados(d).isEmpty());                    // no "extra" from code 20 up
    ui.onModal<TfrmKeyBoard>([](TfrmKeyBoard&) { return 2; });
    QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
    EXPECT_EQ(d.CODIGO->text(), QStringLiteral("20"));
    // Inactive modifiers never show, whatever is typed.
    d.CODIGO->clear();
    d.NOMBRE->setText(QStringLiteral("Casero"));
    EXPECT_TRUE(listados(d).isEmpty());
}

MVLT_EN_AMBOS_MOTORES(BusModificadores);

// A family id goes into the statement only as a whole number.
TEST(BusModificadoresReglas, FamiliaYTarjetaElegida) {
    const struct {
        const char* familia;
        const char* condicion;
    } familias[] = {
        {"3", "ID_FAMILIA = 3"}, {" 12 ", "ID_FAMILIA = 12"}, {"", ""}, {"3 OR 1=1", "ID_FAMILIA = NULL"}, {"x", "ID_FAMILIA = NULL"},
    };
    for (const auto& f : familias)
        EXPECT_EQ(CondicionFamilia(QString::fromLatin1(f.familia)), QString::fromLatin1(f.condicion)) << f.familia;

    const struct {
        const char* codClave;
        int id;
        bool elegido;
    } tarjetas[] = {{"7", 7, true}, {"7", 8, false}, {"", 0, false}, {"x", 0, false}, {" 7", 7, true}};
    for (const auto& t : tarjetas)
        EXPECT_EQ(EsModificadorElegido(QString::fromLatin1(t.codClave), t.id), t.elegido) << t.codClave << " " << t.id;
}

}  // namespace
