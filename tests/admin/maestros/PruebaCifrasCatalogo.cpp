// A tax's percentage and an article's prices are refused in their box when they
// make no sense, naming the field and the range it takes, alike on both engines
// (the desktop file would store them, the server refuse them with the database's
// generic words); a price below zero is a price.
#include "BaseCatalogo.h"

#include "admin/maestros/Formimpuestos.h"
#include "plataforma/ui/DBControles.h"

#include <QAction>
#include <QTest>

namespace {

using plataforma::bd::DatasetState;
using plataforma::ui::DBEdit;

class PruebaCifrasCatalogo : public admin_prueba::BaseCatalogo {
protected:
    void SetUp() override {
        BaseCatalogo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        insertarAcceso(QStringLiteral("Catalogo"), QStringLiteral("frmImpuestos"), 3);
        mdi.entrar(QStringLiteral("jefa"));
    }
    // What the user does: the box's text replaced by what is typed, key by key.
    static void teclear(DBEdit* caja, const QString& texto) {
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    QStringList textos(size_t desde) {
        QStringList t;
        for (size_t i = desde; i < ui.shown().size(); ++i) t << ui.shown()[i].text;
        return t;
    }
};

TEST_P(PruebaCifrasCatalogo, PorcentajesYPreciosFueraDeRangoSeRechazanEnSuCaja) {
    const QString porcentaje = QStringLiteral("El campo «Porcentaje» admite de 0 a 100."),
                  precio = QStringLiteral("El campo «Precio Neto» admite de -9.999.999,99 € a 9.999.999,99 €.");
    const struct {
        bool impuesto;  // else the article's first price
        const char* tecleado;
        QString rechazo;  // empty: taken
        double guardado;
    } casos[] = {
        {true, "99999999999999", porcentaje, 10},
        {true, "-1", porcentaje, 10},
        {true, "101", porcentaje, 10},
        {true, "100", {}, 100},
        {true, "0", {}, 0},
        {false, "999999999999", precio, 10},
        {false, "-10000000", precio, 10},
        {false, "-5", {}, -5},
        {false, "9999999,99", {}, 9999999.99},
    };
    TfrmImpuestos& impuestos = abrir(frmImpuestos, QStringLiteral("ID_IMPUESTO"), 1);
    TfrmArticulos& articulos = abrir(frmArticulos, QStringLiteral("ID_ARTICULO"), 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        TfrmCabecera& v = c.impuesto ? static_cast<TfrmCabecera&>(impuestos) : articulos;
        DBEdit* caja = c.impuesto ? impuestos.DBEdtPorcentaje : articulos.edtPrecio[0];
        const QString consulta = c.impuesto ? QStringLiteral("SELECT PORCENTAJE FROM PV_IMPUESTOS WHERE ID_IMPUESTO = 1")
                                            : QStringLiteral("SELECT PRECIO_1 FROM PV_ARTICULOS WHERE ID_ARTICULO = 1");
        if (v.tblPrincipal.state() == DatasetState::Browse) v.Editar->trigger();
        ASSERT_EQ(v.tblPrincipal.state(), DatasetState::Edit);
        const size_t vistos = ui.shown().size();
        teclear(caja, QString::fromUtf8(c.tecleado));
        v.Aceptar->trigger();
        if (!c.rechazo.isEmpty()) {
            EXPECT_EQ(textos(vistos), QStringList{c.rechazo});
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Edit);  // still to be corrected
        } else {
            EXPECT_EQ(textos(vistos), QStringList{});
            EXPECT_EQ(v.tblPrincipal.state(), DatasetState::Browse);
        }
        EXPECT_DOUBLE_EQ(valor(consulta).toDouble(), c.guardado);
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaCifrasCatalogo);

}  // namespace
