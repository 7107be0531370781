// The touch search pattern over a fixture of customers, on each engine.
#include "ModuloTactil.h"

#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/TileGrid.h"
#include "shared/tactil/Botontactil.h"
#include "shared/tactil/Formbusquedatactil.h"
#include "shared/tactil/Formkeyboard.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {

using plataforma::ui::TileGrid;

// The pattern as a dialog of this test: customers by company name or id.
class BusquedaPrueba : public TfrmBusquedaTactil {
public:
    BusquedaPrueba() : TfrmBusquedaTactil(nullptr, QStringLiteral("IdCliente"), QSize(200, 70)) {
        lblCodClave->setFieldName(QStringLiteral("IdCliente"));
        Id = AnadirFiltroTactil(QStringLiteral("IdCliente"), QStringLiteral("Id"), 27, 0, 100);
        Razon = AnadirFiltroTactil(QStringLiteral("RazonSocial"), QStringLiteral("Razón"), 24, 0);
        Cif = AnadirFiltroTactil(QStringLiteral("Cif"), QStringLiteral("Cif"), 11, 1);
        SetCampos(QStringLiteral("IdCliente,RazonSocial,Cif"));
        SetTabla(QStringLiteral("Clientes"));
        EmpezarBusqueda(Razon, QStringLiteral("RazonSocial"));
        resize(760, 480);
    }
    QLineEdit* Id;
    QLineEdit* Razon;
    QLineEdit* Cif;
    QStringList pintadas;  // the company names of the cards painted

protected:
    void PintarTarjeta(QPainter*, const QRect&, int registro) override {
        pintadas << TextoTarjeta(registro, QStringLiteral("RazonSocial"));
    }
};

class BusquedaTactil : public ModuloTactil {
protected:
    void SetUp() override {
        ModuloTactil::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // 20 customers: "Cliente 01" .. "Cliente 20", ids 101..120, tax ids B01..B20.
        for (int i = 1; i <= 20; ++i)
            conexion().execute(
                QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, CIF) VALUES (:id, :r, :c)"),
                {{QStringLiteral("id"), 100 + i},
                 {QStringLiteral("r"), QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0'))},
                 {QStringLiteral("c"), QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'))}});
    }

    // The company names on the page shown, as painted.
    static QStringList pagina(BusquedaPrueba& d) {
        d.pintadas.clear();
        d.DBCtrlgrd->grab();
        return d.pintadas;
    }
    static QString nombre(int i) { return QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0')); }
    static QStringList nombres(int desde, int hasta) {
        QStringList l;
        for (int i = desde; i <= hasta; ++i) l << nombre(i);
        return l;
    }

    void teclado(BusquedaPrueba& d, const QString& texto, int resultado = 1) {
        ui.onModal<TfrmKeyBoard>([texto, resultado](TfrmKeyBoard& k) {
            k.PonerTexto(texto);
            return resultado;
        });
        QTest::mouseClick(d.LMDButton1, Qt::LeftButton);
        EXPECT_EQ(frmKeyBoard, nullptr);
    }
};

// Nine cards a page; the page buttons go through the pages and stop at the ends;
// a new search starts again on the first page.
TEST_P(BusquedaTactil, Paginas) {
    BusquedaPrueba d;
    d.show();
    ASSERT_EQ(d.qryConsulta.recordCount(), 20);
    EXPECT_EQ(pagina(d), nombres(1, 9));
    EXPECT_FALSE(d.btnArriba->isEnabled());
    EXPECT_TRUE(d.btnAbajo->isEnabled());

    QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
    EXPECT_EQ(pagina(d), nombres(10, 18));
    QTest::mouseClick(d.btnAbajo, Qt::LeftButton);
    EXPECT_EQ(pagina(d), nombres(19, 20));
    EXPECT_FALSE(d.btnAbajo->isEnabled());
    EXPECT_TRUE(d.btnArriba->isEnabled());
    d.btnAbajoClick();  // at the end it stays
    EXPECT_EQ(d.DBCtrlgrd->firstRecord(), 19);
    QTest::mouseClick(d.btnArriba, Qt::LeftButton);
    EXPECT_EQ(pagina(d), nombres(10, 18));

    // A tap on a card of this page makes it current and marks it, the others not.
    QTest::mouseClick(d.DBCtrlgrd, Qt::LeftButton, {}, d.DBCtrlgrd->tileRect(13).center());
    EXPECT_EQ(d.qryConsulta.recNo(), 13);
    EXPECT_EQ(d.DBCtrlgrd->highlightedRecord(), 13);
    EXPECT_TRUE(d.isVisible());  // only marked: this dialog accepts with Aceptar

    teclado(d, QStringLiteral("1"));  // "Cliente 01", "Cliente 10" .. "Cliente 19"
    EXPECT_EQ(d.DBCtrlgrd->firstRecord(), 1);
    EXPECT_EQ(d.DBCtrlgrd->highlightedRecord(), 0);
    EXPECT_EQ(pagina(d), QStringList{nombre(1)} + nombres(10, 17));
    EXPECT_TRUE(d.btnAbajo->isEnabled());
    teclado(d, QStringLiteral("2"));  // "Cliente 02", "Cliente 12", "Cliente 20"
    EXPECT_EQ(pagina(d), (QStringList{nombre(2), nombre(12), nombre(20)}));
    EXPECT_FALSE(d.btnAbajo->isEnabled());
    EXPECT_FALSE(d.btnArriba->isEnabled());
    teclado(d, QStringLiteral("ninguno"));
    EXPECT_TRUE(pagina(d).isEmpty());
    EXPECT_FALSE(d.btnAceptar->isEnabled());
}

// The keyboard types into the filter entered last (the first one before any);
// a cancelled keyboard leaves it, an empty text empties it and searches again.
// Filters from 20 up keep their text when another is entered, those below are
// emptied.
TEST_P(BusquedaTactil, FiltrosTecleados) {
    BusquedaPrueba d;
    d.show();
    EXPECT_EQ(d.CampoActivo, d.Razon);
    teclado(d, QStringLiteral("cliente 1"));
    EXPECT_EQ(d.Razon->text(), QStringLiteral("cliente 1"));
    EXPECT_EQ(d.qryConsulta.recordCount(), 10);  // "Cliente 10" .. "Cliente 19"
    teclado(d, QStringLiteral("otra cosa"), 2);
    EXPECT_EQ(d.Razon->text(), QStringLiteral("cliente 1"));

    d.EditKVO(d.Id);
    EXPECT_EQ(d.CampoActivo, d.Id);
    teclado(d, QStringLiteral("115"));
    EXPECT_EQ(d.Razon->text(), QStringLiteral("cliente 1"));  // kept
    EXPECT_EQ(d.qryConsulta.recordCount(), 5);                // 115 .. 119

    d.EditKVO(d.Cif);
    teclado(d, QStringLiteral("B17"));
    EXPECT_EQ(d.qryConsulta.recordCount(), 3);  // 117, 118, 119
    d.EditKVO(d.Razon);
    EXPECT_EQ(d.Cif->text(), QString());  // below 20: emptied on leaving
    EXPECT_EQ(d.qryConsulta.recordCount(), 5);

    teclado(d, QString());
    EXPECT_EQ(d.Razon->text(), QString());
    EXPECT_EQ(d.qryConsulta.recordCount(), 6);  // 115 .. 120
}

MVLT_EN_AMBOS_MOTORES(BusquedaTactil);

TEST(BusquedaTactilReglas, TarjetaElegida) {
    const struct {
        const char* codClave;
        int id;
        bool elegida;
    } casos[] = {{"7", 7, true}, {"7", 8, false}, {"", 0, false}, {"x", 0, false}, {" 7", 7, true}};
    for (const auto& c : casos)
        EXPECT_EQ(EsTarjetaElegida(QString::fromLatin1(c.codClave), c.id), c.elegida) << c.codClave << " " << c.id;
}

}  // namespace
