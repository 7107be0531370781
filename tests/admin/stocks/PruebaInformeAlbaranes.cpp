// The delivery-note list: its page model (the establishment, the range, the
// selection, one row per note with the transfer date of a transferred one),
// which notes a selection takes, the launcher's ids, and the PDF under
// build/informes/.
#include "BaseStocks.h"

#include "admin/stocks/Informealbaranes.h"
#include "plataforma/dispositivos/Impresoras.h"
#include "plataforma/informes/Render.h"
#include "soporte/PaginasInforme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

using namespace plataforma::informes;
using soporte::textoDe;

// Builds a moment in March 2026 at the given hour and minute, 10:00 by default; for example,
// dia(3, 23, 59) gives 3 March 2026 at 23:59, the last minute of that day.
QDateTime dia(int d, int h = 10, int m = 0) { return QDateTime(QDate(2026, 3, d), QTime(h, m)); }

class PruebaInformeAlbaranes : public admin_prueba::BaseStocks {
protected:
    // Note 1 of supplier 1 into warehouse 1, in process, on the 2nd; note 2 of
    // supplier 2 into warehouse 2, transferred on the 4th, dated the 3rd at 23:59;
    // note 3 of supplier 1 into warehouse 2 on the 5th.
    void preparar() {
        albaran(1, 1, 1, QStringLiteral("0"), dia(2, 9, 15));
        albaran(2, 2, 2, QStringLiteral("1"), dia(3, 23, 59));
        // The transfer date is written after the note is made, as an OLE date, on the 4th rather
        // than the note's own 3rd, so the printed transfer date can be told apart from the note's
        // date.
        sql(QStringLiteral("UPDATE PV_ALBARANES SET Fecha_Traspaso_Stock = :f WHERE IdAlbaran = 2"),
            {{QStringLiteral("f"), plataforma::texto::toOleDate(dia(4, 12))}});
        albaran(3, 1, 2, QStringLiteral("0"), dia(5));
    }
    // Loads the list for the given supplier id, warehouse id, state and range of March days, and
    // returns the note numbers in the order the report holds them. The supplier and warehouse
    // names are left empty.
    std::vector<int> notas(const QString& proveedor, const QString& almacen, int estado, int desde, int hasta) {
        TInfAlbaranes inf(conexion());
        // CargarDatos takes the end of the range before its start, so `hasta` is passed first.
        // LaPaginaYElPdf shows this: passing the 5th and then the 1st prints "01/03/2026 hasta el
        // 05/03/2026".
        inf.CargarDatos(proveedor, almacen, QString(), QString(), estado, QDate(2026, 3, hasta), QDate(2026, 3, desde));
        std::vector<int> n;
        for (const auto& x : inf.Notas) n.push_back(x.albaran);
        return n;
    }
};

TEST_P(PruebaInformeAlbaranes, LaPaginaYElPdf) {
    preparar();
    TInfAlbaranes inf(conexion());
    // Empty ids and state 0 select every supplier, warehouse and state, so all three notes from 1
    // to 5 March come in.
    inf.CargarDatos(QString(), QString(), QString(), QString(), 0, QDate(2026, 3, 5), QDate(2026, 3, 1));
    const PageModel m = inf.Componer();
    soporte::comprobarHoja(m, 210, 297, {10, 10, 10, 10});
    ASSERT_EQ(m.pages.size(), 1u);
    const struct {
        const char *item, *texto;
    } textos[] = {
        {"lblNombre", "Bar La Plaza"},
        {"lblCif", "CIF : B47000001"},
        {"lblPoblacion", "47001    Valladolid  -  Valladolid"},
        {"lblTitulo", "Listado de Albaranes "},
        {"lblInfo", "· Listado de albaranes del día  01/03/2026 hasta el 05/03/2026"},
        {"lblTituloEstado", "· Estado del Albarán"},
        {"lblEstado", "Todos"},
        {"lblProveedores", "Todos"},
        {"lblAlmacenes", "Todos"},
        {"lblColumnaAlbaran", " Albarán  nº  "},
        {"lblColumnaProveedor", " Proveedor"},
    };
    for (const auto& t : textos) EXPECT_EQ(textoDe(m, QLatin1String(t.item)), QString::fromUtf8(t.texto)) << t.item;
    // No printing date, no page number.
    for (const char* item : {"lblFechaImpresion", "lblPagina"}) EXPECT_EQ(soporte::elemento(m, QLatin1String(item)), nullptr);

    // Newest first; the transferred note with its transfer date.
    const Page& p = m.pages[0];
    // Collects the text of every element carrying that item name on the page, in page order, so
    // each list is one column read from top to bottom.
    const auto columna = [&p](const char* item) {
        QStringList l;
        for (const Element* e : p.all(QLatin1String(item))) l << e->text;
        return l;
    };
    EXPECT_EQ(columna("IdAlbaran"), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    // Dates print as dd/MM/yy hh:mm, keeping the minutes, so note 2 shows 23:59 on the 3rd.
    EXPECT_EQ(columna("Fecha"), (QStringList{QStringLiteral("05/03/26 10:00"), QStringLiteral("03/03/26 23:59"),
                                             QStringLiteral("02/03/26 09:15")}));
    EXPECT_EQ(columna("EstadoCalculado"), (QStringList{QStringLiteral("En Proceso"), QStringLiteral("Traspasado a Stock"),
                                                       QStringLiteral("En Proceso")}));
    EXPECT_EQ(columna("AlmacenCalculado"),
              (QStringList{QStringLiteral("Terraza"), QStringLiteral("Terraza"), QStringLiteral("Central")}));
    EXPECT_EQ(columna("ProveedorCalculado"), (QStringList{QStringLiteral("Bebidas Norte S.L."),
                                                          QStringLiteral("Bebidas Sur S.A."), QStringLiteral("Bebidas Norte S.L.")}));
    // The caption appears on every row but is empty except on the transferred note. Joining the
    // three rows with '|' gives "|Fecha traspaso:|", where only the middle row, note 2, has text.
    EXPECT_EQ(columna("lblTraspasado").join(QLatin1Char('|')), QStringLiteral("|Fecha traspaso:|"));
    // The transfer date prints without time, and it comes from the UPDATE above (the 4th), not
    // from the note's own date (the 3rd).
    EXPECT_EQ(columna("Fecha_Traspaso_Stock").join(QLatin1Char('|')), QStringLiteral("|04/03/26|"));

    int hojas = 0;
    // soporte::pdf writes the model to the named file and reports the number of sheets in `hojas`.
    const QString texto = soporte::pdf(m, QStringLiteral("ListadoAlbaranes.pdf"), &hojas);
    EXPECT_EQ(hojas, 1);
    for (const char* t : {"Listado de Albaranes", "Bar La Plaza", "Traspasado a Stock", "Bebidas Sur S.A.", "Fecha traspaso:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

TEST_P(PruebaInformeAlbaranes, QueAlbaranesTomaUnaSeleccion) {
    preparar();
    // Here, state 0 means all notes, 1 means those in process and 2 means those transferred to
    // stock. `desde` and `hasta` are days of March 2026.
    const struct {
        const char* caso;
        const char *proveedor, *almacen;
        int estado, desde, hasta;
        std::vector<int> esperado;
    } casos[] = {
        {"un día toma todas sus horas", "", "", 0, 3, 3, {2}},
        {"el día siguiente queda fuera", "", "", 0, 1, 2, {1}},
        {"en proceso", "", "", 1, 1, 31, {3, 1}},
        {"traspasados", "", "", 2, 1, 31, {2}},
        {"traspasados en días sin ninguno", "", "", 2, 5, 9, {}},
        {"un proveedor", "1", "", 0, 1, 31, {3, 1}},
        {"un almacén", "", "2", 0, 1, 31, {3, 2}},
        {"proveedor y almacén", "1", "2", 0, 1, 31, {3}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(notas(QLatin1String(c.proveedor), QLatin1String(c.almacen), c.estado, c.desde, c.hasta), c.esperado)
            << c.caso;

    // With one day at both ends, the info line switches to the single-day form. The names passed
    // in are printed as given, and state 2 is captioned in the plural.
    TInfAlbaranes inf(conexion());
    inf.CargarDatos(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("Terraza"), QStringLiteral("Bebidas Sur S.A."),
                    2, QDate(2026, 3, 3), QDate(2026, 3, 3));
    EXPECT_EQ(inf.Info, QStringLiteral("· Listado de albaranes del día  : 03/03/2026"));
    EXPECT_EQ(inf.Estado, QStringLiteral("Traspasados a Stock"));
    EXPECT_EQ(inf.Proveedores, QStringLiteral("Bebidas Sur S.A."));
    EXPECT_EQ(inf.Almacenes, QStringLiteral("Terraza"));
}

// The launcher: "Selección" with nothing chosen covers all; choosing an entry
// sets its id, whatever was clicked before; the printout takes them.
TEST_P(PruebaInformeAlbaranes, ElLanzador) {
    preparar();
    AbrirEnMDI(frmLanzadorAlbaranes, mdi.area);
    TfrmLanzadorAlbaranes& l = *frmLanzadorAlbaranes;
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Selección de datos : Informe Albaranes"));
    EXPECT_EQ(l.dtpFecha1->date(), QDate::currentDate());
    // The state group starts on id 0, the same "all" that CargarDatos takes.
    EXPECT_EQ(l.estados->checkedId(), 0);
    EXPECT_FALSE(l.cbxProveedores->isEnabled());
    l.rbtProveedoresSeleccion->setChecked(true);
    // Choosing "Selección" alone leaves the id empty, which still covers every supplier.
    EXPECT_EQ(l.IdProveedor, QString());
    ASSERT_EQ(l.cbxProveedores->count(), 2);
    l.cbxProveedores->setCurrentIndex(l.cbxProveedores->findText(QStringLiteral("Bebidas Sur S.A.")));
    EXPECT_EQ(l.IdProveedor, QStringLiteral("2"));
    l.rbtProveedoresTodos->setChecked(true);
    EXPECT_EQ(l.IdProveedor, QString());
    l.rbtProveedoresSeleccion->setChecked(true);
    l.cbxProveedores->setCurrentIndex(l.cbxProveedores->findText(QStringLiteral("Bebidas Norte S.L.")));
    EXPECT_EQ(l.IdProveedor, QStringLiteral("1"));
    l.rbtSeleccionAlmacen->setChecked(true);
    l.cbxAlmacen->setCurrentIndex(l.cbxAlmacen->findText(QStringLiteral("Terraza")));
    EXPECT_EQ(l.IdAlmacen, QStringLiteral("2"));
    l.dtpFecha1->setDate(QDate(2026, 3, 1));
    l.dtpFecha2->setDate(QDate(2026, 3, 31));

    // One fake printer is installed, and the fake jobs object captures what the print button sends
    // instead of printing it.
    const plataforma::dispositivos::FakePrinters instaladas({QStringLiteral("Oficina")});
    FakePrintJobs trabajos;
    l.bhImprimir->click();
    EXPECT_EQ(mensajes(), QStringList());
    ASSERT_EQ(trabajos.jobs().size(), 1u);
    const PageModel& m = trabajos.jobs()[0].model;
    EXPECT_EQ(textoDe(m, QStringLiteral("lblProveedores")), QStringLiteral("Bebidas Norte S.L."));
    EXPECT_EQ(textoDe(m, QStringLiteral("lblAlmacenes")), QStringLiteral("Terraza"));
    // Only note 3 is from supplier 1 into the Terraza warehouse in March, so one row is printed.
    EXPECT_EQ(m.pages[0].all(QStringLiteral("IdAlbaran")).size(), 1u);
    // Printing through the launcher leaves the global report pointer null.
    EXPECT_EQ(InfAlbaranes, nullptr);
}

MVLT_EN_AMBOS_MOTORES(PruebaInformeAlbaranes);

}  // namespace
