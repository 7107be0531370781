// A report over datasets: the master's rows as the detail, a linked dataset as
// the sub-detail, fields printed with their display formats or the item's mask.
#include "Textos.h"
#include "plataforma/bd/BaseDataset.h"
#include "plataforma/informes/DatasetSource.h"
#include "plataforma/informes/Report.h"
#include "plataforma/texto/Texto.h"

namespace {

using namespace prueba_bd;
using namespace plataforma::informes;

// Database fixture whose connection con and helpers familias and ejecutar come from BaseDataset.
class PruebaFuenteDataset : public BaseDataset {};

TEST_P(PruebaFuenteDataset, UnInformeRecorreElMaestroYSuDetalleEnlazado) {
    familias({{1, "Bebidas", true, 1}, {2, "Cafés", false, 2}, {3, "Postres", true, 3}});
    // ALTA is stored as an OLE date; the report mask at 470 later prints it as "13 de diciembre de
    // 2026, 08:42".
    ejecutar(QStringLiteral("UPDATE FAMILIAS SET ALTA = :a, PRECIO = :p WHERE CODIGO = 1"),
             {{QStringLiteral("a"), plataforma::texto::toOleDate(QDateTime(QDate(2026, 12, 13), QTime(8, 42)))},
              {QStringLiteral("p"), 1234.5}});
    // Family 1 gets Agua and Zumo, family 3 gets Agua, and family 2 gets no articles.
    ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE, PRECIO) SELECT ID_FAMILIA, 'Agua', 1 "
                            "FROM FAMILIAS WHERE CODIGO IN (1, 3)"));
    ejecutar(QStringLiteral("INSERT INTO ARTICULOS (ID_FAMILIA, NOMBRE, PRECIO) SELECT ID_FAMILIA, 'Zumo', 2 "
                            "FROM FAMILIAS WHERE CODIGO = 1"));
    Table fam(&con);
    fam.setTableName(QStringLiteral("FAMILIAS"));
    fam.setIndexFieldNames(QStringLiteral("CODIGO"));
    DataSource dsFam(&fam);
    Table art(&con);
    art.setTableName(QStringLiteral("ARTICULOS"));
    art.setIndexFieldNames(QStringLiteral("ID_ARTICULO"));
    // Linking to dsFam on ID_FAMILIA makes art show only the current family's articles, so each
    // detail row's sub-detail lists its own family.
    art.setMasterSource(&dsFam);
    art.setMasterFields(QStringLiteral("ID_FAMILIA"));
    fam.open();
    art.open();
    fam.fieldByName(QStringLiteral("PRECIO"))->setDisplayFormat(QStringLiteral("#,##0.00 €"));

    DatasetSource familiasFuente(fam), articulosFuente(art);
    Report r;
    r.setSource(&familiasFuente);
    r.detail().height = 5;
    r.detail().field("nombre", {0, 0, 40, 5}, "NOMBRE");
    r.detail().field("alta", {40, 0, 70, 5}, "ALTA", "dd 'de' mmmm 'de' yyyy, hh:mm");
    r.detail().field("precio", {110, 0, 30, 5}, "PRECIO");
    // The hook replaces the text with "Sí" or "No" from the boolean value.
    r.detail().field("activo", {140, 0, 30, 5}, "ACTIVO").beforePrint = [](ItemPrint& p) {
        p.text = p.value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    };
    SubDetail& sd = r.addSubDetail("Articulos", &articulosFuente);
    sd.band.height = 5;
    sd.band.field("articulo", {5, 0, 40, 5}, "NOMBRE");
    sd.band.field("pvp", {50, 0, 20, 5}, "PRECIO", "0.00");
    r.summary().height = 5;
    // Summed over the sub-detail rows: 1 + 2 + 1 gives "4,00".
    r.summary().sum("total", {0, 0, 30, 5}, "PRECIO", "#,##0.00").over = "Articulos";

    const PageModel m = r.layout();
    ASSERT_EQ(m.pages.size(), 1u);
    // Cafés and Postres print empty ALTA and PRECIO, since only family 1 had them set.
    EXPECT_EQ(m.pages[0].texts(),
              (QStringList{"Bebidas", "13 de diciembre de 2026, 08:42", "1.234,50 €", "Sí", "Agua", "1,00", "Zumo",
                           "2,00", "Cafés", "", "", "No", "Postres", "", "", "Sí", "Agua", "1,00", "4,00"}));
    // Laying out the report leaves the field's display format as it was.
    EXPECT_EQ(fam.fieldByName(QStringLiteral("PRECIO"))->displayFormat(), "#,##0.00 €");
}

MVLT_EN_AMBOS_MOTORES(PruebaFuenteDataset);

}  // namespace
