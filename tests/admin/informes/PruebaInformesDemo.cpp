// Every report of sales, cash desks, articles and stock on the demo's weeks of
// closed batches, as a manager previews them: each has pages and agrees with
// the demo's rows, and each is left as a PDF under build/informes/ (demo_*.pdf).
// With MVLT_CAPTURAS naming a folder, the nine launchers are captured there.
// The three exports of those weeks read back as a spreadsheet reads them.
#include "admin/principal/ModuloAdmin.h"

#include "admin/informes/Formexportarventasexcel.h"
#include "admin/informes/Forminfartstockexcel.h"
#include "admin/informes/Formlanzadorinformearticulos.h"
#include "admin/informes/Formlanzadorinformearticulosvendidos.h"
#include "admin/informes/Formlanzadorinformecierre.h"
#include "admin/informes/Formlanzadorinformedotaciones.h"
#include "admin/informes/Formlanzadorinformestock.h"
#include "admin/informes/Formlanzadorinformeventas.h"
#include "admin/informes/Formrelacionviajeros.h"
#include "admin/informes/Impresorainformes.h"
#include "admin/informes/Informearticulos.h"
#include "admin/informes/Informecierrescaja.h"
#include "admin/informes/Informearticulosexcel.h"
#include "admin/informes/Informedotaciones.h"
#include "admin/informes/Informestock.h"
#include "admin/informes/Informeventaarticulos.h"
#include "admin/informes/Informeventascaja.h"
#include "bd/demo/Demo.h"
#include "plataforma/registro/Registro.h"
#include "plataforma/texto/Texto.h"
#include "shared/datos/Ajustes.h"
#include "soporte/PaginasInforme.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cmath>
#include <vector>

using namespace plataforma::informes;

namespace {

// The report window runs from midnight of its first day to midnight of its last, and is passed as
// it stands to each CargarDatos.
const QDateTime kDesde(QDate(2026, 11, 18), QTime(0, 0)), kHasta(QDate(2026, 12, 8), QTime(0, 0));

// Admin module fixture that fills the database with the demo before each test.
class InformesDemo : public admin_prueba::ModuloAdmin {
protected:
    void SetUp() override {
        ModuloAdmin::SetUp();
        // A skipped or failed base setup leaves no database to fill.
        if (IsSkipped() || HasFatalFailure()) return;
        // Selects an empty report printer name before the demo is built.
        CambiarImpresoraInformes(QString());
        // Builds the demo with its image and printer folders under the test's dir, passing the
        // given day to crearDemo.
        bd::crearDemo(conexion(), dir.filePath(QStringLiteral("Imagenes")), dir.filePath(QStringLiteral("Impresoras")),
                      QDate(2026, 12, 14));
    }

    // Returns the first value of a one-value query as a 64-bit count.
    long long contar(const QString& sql) { return conexion().scalar(sql).toLongLong(); }

    // Writes the PDF (of SQLCipher's run) and returns its pages.
    int pdf(const PageModel& m, const char* nombre) {
        int paginas = 0;
        // Only the SQLCipher run writes a file. The other run counts the model's pages, so both
        // runs return a page count.
        if (motor() == plataforma::bd::EngineKind::SQLCipher)
            soporte::pdf(m, QStringLiteral("demo_%1.pdf").arg(QLatin1String(nombre)), &paginas);
        else
            paginas = m.pageCount();
        return paginas;
    }
};

// The records of a ";"-separated file as a spreadsheet reads it: a value that
// begins with a quote runs to the closing quote, "" inside it being one quote,
// and may hold ";" and line breaks; records end at CR LF.
std::vector<QStringList> registros(const QString& ruta) {
    QFile f(ruta);
    // An unreadable file yields no records, which then fails the callers' size checks.
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Each byte becomes exactly one character.
    const QString t = QString::fromLatin1(f.readAll());
    // Starts with one record holding one empty value. Each ";" then appends a value, and each CR
    // LF appends a record.
    std::vector<QStringList> out(1, QStringList{QString()});
    bool entreComillas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        QString& valor = out.back().last();
        if (entreComillas) {
            // Inside quotes, a doubled quote adds one quote and skips the second, while a single
            // quote closes the value. For example, "b;""c""" gives b;"c".
            if (c == QLatin1Char('"') && i + 1 < t.size() && t[i + 1] == QLatin1Char('"'))
                valor += t[++i];
            else if (c == QLatin1Char('"'))
                entreComillas = false;
            else
                valor += c;
        } else if (c == QLatin1Char('"') && valor.isEmpty()) {
            entreComillas = true;
        } else if (c == QLatin1Char(';')) {
            out.back() << QString();
        } else if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) {
            ++i;
            out.push_back(QStringList{QString()});
        } else {
            valor += c;
        }
    }
    return out;
}

}  // namespace

TEST_P(InformesDemo, LasExportacionesSeLeenColumnaAColumna) {
    {
        // The key lives only inside this block, so it is gone before the exports read the folder.
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        k.writeString(QStringLiteral("EXCELDIR"), dir.filePath(QStringLiteral("Exportaciones")));
    }
    {
        // Sales: after the heading, one record per line sold, each with the
        // heading's columns and the empty one after the last ";".
        TfrmExportarVentasExcel v;
        v.FicheroAjustes = reg();
        // Every filter is set to "all" over the window.
        v.CargarDatos(true, {}, true, {}, true, {}, true, {}, true, {}, kDesde, kHasta, false, {}, {});
        ASSERT_TRUE(v.Generado());
        const auto r = registros(v.RutaFichero);
        // Records 0 to 12 come before the heading at 13, so more than 14 records means at least
        // one data record.
        ASSERT_GT(r.size(), 14u);
        const QStringList cabecera = r[13];
        // The heading has 18 columns. Each data record has 19, because every line ends in ";" and
        // that adds an empty value.
        ASSERT_EQ(cabecera.size(), 18) << cabecera.join(QLatin1Char('|')).toStdString();
        long long filas = 0;
        double conIva = 0;
        for (size_t i = 14; i < r.size(); ++i) {
            if (r[i] == QStringList{QString()}) continue;  // the end of the last line
            ++filas;
            ASSERT_EQ(r[i].size(), 19) << i << ": " << r[i].join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(r[i][18].isEmpty());
            double importe = 0;
            // Column 17 holds the line's amount with tax, summed here to compare with the
            // database.
            ASSERT_TRUE(plataforma::texto::parseNumber(r[i][17], &importe)) << r[i][17].toStdString();
            conIva += importe;
        }
        const QString lineas = QStringLiteral(
            " FROM PV_FACTURAS_LINEAS L INNER JOIN PV_FACTURAS F ON F.ID_FACTURA = L.ID_FACTURA WHERE F.ESTADO = '2'");
        EXPECT_EQ(filas, contar(QStringLiteral("SELECT COUNT(*)") + lineas));
        // Amount with tax is quantity × (net − net × discount / 100) × (1 + tax / 100). For
        // example, 2 at 10,00 with 10 % off and 10 % tax gives 2 × 9 × 1,1 = 19,80.
        const double total = conexion()
                                 .scalar(QStringLiteral("SELECT SUM(L.CANTIDAD * (L.PRECIO_NETO - L.PRECIO_NETO * "
                                                        "L.DESCUENTO / 100) * (1 + L.IMPUESTO / 100))") +
                                         lineas)
                                 .toDouble();
        // Half a cent per line allows each printed amount to have been rounded to cents.
        EXPECT_NEAR(conIva, total, 0.005 * static_cast<double>(filas));
    }
    // Articles and stock: every record with the heading's columns.
    TInformeArticulosExcel a;
    a.FicheroAjustes = reg();
    a.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, true, false);
    a.GenerarFichero();
    TfrmInfArtStockExcel s;
    s.FicheroAjustes = reg();
    s.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
    s.GenerarFichero();
    // Every record, the last one included, must have the full column count, so these files cannot
    // end in CR LF the way the sales file does. The explicit pair type on the first entry lets the
    // second entry convert to it.
    for (const auto& [ventana, columnas] : {std::pair<TfrmExportacion*, int>{&a, 10}, {&s, 11}}) {
        SCOPED_TRACE(ventana->NombreFichero.toStdString());
        ASSERT_TRUE(ventana->Generado());
        const auto r = registros(ventana->RutaFichero);
        EXPECT_GT(r.size(), 5u);
        for (const QStringList& registro : r)
            EXPECT_EQ(registro.size(), columnas) << registro.join(QLatin1Char('|')).toStdString();
    }
}

TEST_P(InformesDemo, CadaInformeSobreLasSemanasDeLaDemo) {
    {
        TInfVentasCaja inf(conexion());
        inf.CargarDatos('C', true, {}, true, {}, kDesde, kHasta, false, {}, {});
        // One row per closed ticket, meaning those with ESTADO '2'.
        EXPECT_EQ(inf.qryPrincipal.recordCount(), contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ESTADO = '2'")));
        const double total =
            conexion()
                .scalar(QStringLiteral("SELECT SUM(L.CANTIDAD * (L.PRECIO_NETO - L.PRECIO_NETO * L.DESCUENTO / 100) * "
                                       "(1 + L.IMPUESTO / 100)) FROM PV_FACTURAS_LINEAS L INNER JOIN PV_FACTURAS F ON "
                                       "F.ID_FACTURA = L.ID_FACTURA WHERE F.ESTADO = '2'"))
                .toDouble();
        // Uses the same formula as the export and allows half a cent.
        EXPECT_NEAR(inf.TotalCobrado, total, 0.005);
        EXPECT_GT(pdf(inf.Componer(), "ventas_caja"), 2);
        // Grouped by seller, with only series B loaded.
        inf.CargarDatos('V', false, QStringLiteral("B"), true, {}, kDesde, kHasta, false, {}, {});
        EXPECT_GT(pdf(inf.Componer(), "ventas_vendedor"), 0);
    }
    {
        TInfCierresCaja inf(conexion());
        // Each desk is loaded from an earlier first day. The object is reused, so the Componer
        // call after the loop lays out desk 2's three batches, which fit on one page.
        for (const auto& [caja, lotes] : {std::pair{"1", 4}, std::pair{"2", 3}}) {
            ASSERT_TRUE(inf.CargarDatos(QString::fromLatin1(caja), QDateTime(QDate(2026, 11, 1), QTime(0, 0)), kHasta));
            EXPECT_EQ(inf.qryPrincipal.recordCount(), lotes) << caja;
        }
        EXPECT_EQ(pdf(inf.Componer(), "cierres_caja"), 1);
    }
    for (const bool dotaciones : {true, false}) {
        std::unique_ptr<TInfMovimientosCaja> inf;
        if (dotaciones)
            inf = std::make_unique<TInfDotaciones>(conexion());
        else
            inf = std::make_unique<TInfRetiradas>(conexion());
        inf->CargarDatos(true, {}, kDesde, kHasta, false, {}, {});
        EXPECT_EQ(inf->NumCajas, 2);
        // Both desks have movements, which gives one page each.
        EXPECT_EQ(pdf(inf->Componer(), dotaciones ? "dotaciones" : "retiradas"), 2);
    }
    {
        TInfVentaArticulos inf(conexion());
        inf.CargarDatos(true, {}, QStringLiteral("-1"), QStringLiteral("-1"), kDesde, kHasta, {}, {});
        EXPECT_GT(inf.qryPrincipal.recordCount(),
                  contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ESTADO = '2'")));
        EXPECT_GT(pdf(inf.Componer(), "articulos_vendidos"), 2);
        TInfVentaArticulosFecha porFecha(conexion());
        // Sold articles by date, for the window's first day only.
        porFecha.CargarDatos(true, {}, QStringLiteral("-1"), QStringLiteral("-1"), kDesde, kDesde, {}, {});
        EXPECT_GT(pdf(porFecha.Componer(), "articulos_vendidos_fecha"), 0);
    }
    {
        TInfArticulos inf(conexion());
        inf.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, false, true);
        // One page per family that has an active article.
        EXPECT_EQ(pdf(inf.Componer(), "articulos"),
                  contar(QStringLiteral("SELECT COUNT(DISTINCT ID_FAMILIA) FROM PV_ARTICULOS WHERE ACTIVO <> 0")));
    }
    {
        TInfStock inf(conexion());
        inf.CargarDatos(QStringLiteral("1"), 'T', {}, {}, QStringLiteral("-1"), QStringLiteral("-1"));
        // One row per stock row of warehouse 1.
        EXPECT_EQ(inf.qryStock.recordCount(), contar(QStringLiteral("SELECT COUNT(*) FROM PV_STOCK WHERE ID_ALMACEN = 1")));
        EXPECT_GT(pdf(inf.Componer(), "stock"), 0);
    }
}

TEST_P(InformesDemo, LosDiezLanzadores) {
    const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS");
    // Takes an rvalue so that each launcher can be a temporary built in the call. Abrir loads it,
    // then show and processEvents lay it out before grab.
    const auto capturar = [&](TfrmLanzadorInforme&& l, const char* nombre) {
        l.Abrir();
        l.show();
        QApplication::processEvents();
        const QImage imagen = l.grab().toImage();
        EXPECT_FALSE(imagen.isNull()) << nombre;
        // Images are saved only when the variable names a folder, and only in the SQLCipher run.
        if (!carpeta.isEmpty() && motor() == plataforma::bd::EngineKind::SQLCipher)
            imagen.save(QDir(carpeta).filePath(QStringLiteral("lanzador-%1.png").arg(QLatin1String(nombre))));
    };
    capturar(TfrmLanzadorInformeDotaciones(), "dotaciones");
    capturar(TfrmLanzadorInformeRetiradas(), "retiradas");
    capturar(TfrmLanzadorInformeCierre(), "cierre");
    capturar(TfrmLanzadorInformeVentasCaja(), "ventas-caja");
    capturar(TfrmLanzadorInformeVentasVendedor(), "ventas-vendedor");
    capturar(TfrmLanzadorInformeArticulosVendidos(), "articulos-vendidos");
    capturar(TfrmLanzadorInformeArticulosFechaVendidos(), "articulos-fecha");
    capturar(TfrmLanzadorInformeArticulos(), "articulos");
    capturar(TfrmLanzadorInformeStock(), "stock");
    capturar(TfrmRelacionViajeros(), "relacion-viajeros");
}

MVLT_EN_AMBOS_MOTORES(InformesDemo);
