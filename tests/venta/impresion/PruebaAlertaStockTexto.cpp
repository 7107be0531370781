#include "BaseImpresion.h"

#include "plataforma/registro/Registro.h"
#include "venta/impresion/Forminformealertastocktexto.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using soporte::comoFicheroDorado;
using soporte::decodificarEscPos;

// Stock rows of the restaurant's articles: the caña below its minimum in warehouse 1
// and above it in 2, the bocadillo below, bread (stock not kept) below, and a long
// name; the export folder comes from the settings.
class AlertaStockTexto : public BaseImpresion {
protected:
    void SetUp() override {
        BaseImpresion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int si = conexion().trueValue();
        sql("UPDATE PV_ARTICULOS SET TIENE_STOCK = :si WHERE ID_ARTICULO IN (10, 11, 12)", {{"si", si}});
        sql("INSERT INTO PV_ARTICULOS (ID_ARTICULO, NOMBRE, TIENE_STOCK) VALUES (14, :n, :si)",
            {{"n", kLargo}, {"si", si}});
        for (const auto& [almacen, articulo, stock, minimo] :
             std::initializer_list<std::tuple<int, int, double, double>>{
                 {1, 10, 3.25, 5}, {2, 10, 40, 10}, {1, 11, -1.5, 2}, {1, 13, 1, 5}, {1, 14, 0, 12.5}, {1, 12, 9, 3}})
            sql("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MIN) VALUES (:a, :ar, :s, :m)",
                {{"a", almacen}, {"ar", articulo}, {"s", stock}, {"m", minimo}});
        carpeta = dir.filePath(QStringLiteral("Exportaciones"));
        plataforma::registro::RegistryKey(reg(), kClaveAjustes, true)
            .writeString(QStringLiteral("EXCELDIR"), QString(carpeta).replace(QLatin1Char('/'), QLatin1Char('\\')));
        alerta.Ahora = [] { return QDateTime(QDate(2026, 12, 13), QTime(8, 5, 9)); };
        alerta.FicheroAjustes = reg();
    }

    QString fichero() const { return QDir(carpeta).filePath(QStringLiteral("ALERTA_STOCKS_2026·12·13··8·5·9.csv")); }

    // As the closing finds them: the caña in warehouse 1, the bocadillo, the bread and the long one.
    const std::vector<int> bajoMinimo{10, 11, 13, 14};
    const QString kLargo =
        QStringLiteral("Tortilla de patatas con cebolla caramelizada y pimientos del piquillo asados");
    TfrmInfAlertaStockTexto alerta;
    QString carpeta;
};

TEST_P(AlertaStockTexto, ImpresoYFichero) {
    alerta.Imprimir(bajoMinimo, QStringLiteral("2"));
    const QByteArray impreso = soporte::leerFichero(impresoraCaja);
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("alerta_stock.prn"), impreso, kAncho));
    // Both warehouses of the caña, by name; the long name gives way to the figures.
    const QStringList lineas = decodificarEscPos(impreso, kAncho);
    EXPECT_TRUE(lineas.contains(QStringLiteral("|10      Caña                40.0  10.0|")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("|10      Caña                 3.3   5.0|")));

    alerta.ExportarCsv(bajoMinimo, QStringLiteral("2"));
    const QByteArray csv = soporte::contenidoFichero(fichero());
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("alerta_stock.csv"), csv, 80));
    EXPECT_TRUE(csv.contains("\r\n Fecha : 13/12/2026/   8: 5\r\n"));
    // In Windows-1252, as a spreadsheet reads it, the quantities with a decimal comma.
    EXPECT_TRUE(csv.startsWith("      ART\xCD" "CULOS CON BAJA RESERVA\r\n"));
    EXPECT_TRUE(csv.contains("\r\n10     ;Ca\xF1" "a             ;   3,3;  5,0\r\n"));
    EXPECT_TRUE(csv.contains("\r\n11     ;Bocadillo lomo   ;  -1,5;  2,0\r\n"));
    // The long name gives way to the figures: its row is 80 characters and ends its line.
    EXPECT_TRUE(csv.contains("\r\n14     ;" + kLargo.left(59).toLatin1() + ";   0,0; 12,5\r\n"));
    EXPECT_TRUE(ui.texts().isEmpty());
}

// Stock in the article's own units, as wide as it goes, beside a short name and a
// long one: on the roll and in the file the stock and the minimum print whole, the
// names give way.
TEST_P(AlertaStockTexto, CifrasEnterasEnElRolloYEnElFichero) {
    sql("UPDATE PV_STOCK SET STOCK = -9999999999.99, STOCK_MIN = 9999999999.98 WHERE ID_ARTICULO = 11");
    sql("UPDATE PV_STOCK SET STOCK = 124500, STOCK_MIN = 125000 WHERE ID_ARTICULO = 14");
    alerta.Imprimir(bajoMinimo, QStringLiteral("2"));
    const QStringList lineas = decodificarEscPos(soporte::leerFichero(impresoraCaja), kAncho);
    // A row that fills the roll goes on on the next line by the printer's own doing.
    const auto fila = [&](const char* id) {
        const QStringList l = lineas.filter(QRegularExpression(QStringLiteral("^\\|\\s*%1 ").arg(QLatin1String(id))));
        return l.size() == 1 ? QString(l.front()).remove(QStringLiteral("[SIN SALTO]")) : l.join(QLatin1Char('/'));
    };
    EXPECT_TRUE(fila("11").endsWith(QStringLiteral(" -10000000000.0 10000000000.0|"))) << fila("11").toStdString();
    EXPECT_TRUE(fila("11").startsWith(QStringLiteral("|11      Bo"))) << fila("11").toStdString();
    EXPECT_TRUE(fila("14").endsWith(QStringLiteral(" 124500.0 125000.0|"))) << fila("14").toStdString();

    alerta.ExportarCsv(bajoMinimo, QStringLiteral("2"));
    const QByteArray csv = soporte::contenidoFichero(fichero());
    EXPECT_TRUE(csv.contains("\r\n11     ;Bocadillo lomo   ;-10000000000,0;10000000000,0\r\n"));
    EXPECT_TRUE(csv.contains("\r\n14     ;" + kLargo.left(54).toLatin1() + ";124500,0;125000,0\r\n"));
}

// On paper of 80 columns and more the roll alert reads as on 40: every row with its
// stock and minimum; every line ends within its 79 bytes.
TEST_P(AlertaStockTexto, EnPapelDe80ColumnasYMasSeLeeEntero) {
    comoEn40ColumnasEnPapelAncho(false,
                                 {QStringLiteral("10 Caña 3.3 5.0"), QStringLiteral("10 Caña 40.0 10.0"),
                                  QStringLiteral("11 Bocadillo lomo -1.5 2.0")},
                                 [&] {
                                     alerta.Imprimir({10, 11}, QStringLiteral("2"));
                                     return soporte::leerFichero(impresoraCaja);
                                 });
}

TEST_P(AlertaStockTexto, SinArticulosConStockNoSaleNada) {
    for (const std::vector<int>& lista : {std::vector<int>{13}, std::vector<int>{}}) {
        alerta.Imprimir(lista, QStringLiteral("2"));
        alerta.ExportarCsv(lista, QStringLiteral("2"));
    }
    EXPECT_FALSE(QFile::exists(impresoraCaja));
    EXPECT_FALSE(QDir(carpeta).exists());
}

TEST_P(AlertaStockTexto, LoQueNoSaleSeDice) {
    sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = '/dev/usb/mvlt-prueba-lp9'");
    EXPECT_EQ(mensajeDe([&] { alerta.Imprimir(bajoMinimo, QStringLiteral("2")); }),
              QStringLiteral("No se ha podido imprimir el aviso de artículos con baja reserva en la impresora de "
                             "tickets de la caja 2: \"/dev/usb/mvlt-prueba-lp9\" no existe.\nCompruebe que la "
                             "impresora esté encendida y conectada, y su nombre en la configuración de la caja.\n"
                             "Consulte el stock de esos artículos en la administración."));
    soporte::escribirFichero(carpeta, "no es una carpeta");
    EXPECT_EQ(mensajeDe([&] { alerta.ExportarCsv(bajoMinimo, QStringLiteral("2")); }),
              QStringLiteral("No se ha guardado el fichero ALERTA_STOCKS_2026·12·13··8·5·9.csv: no se puede crear la "
                             "carpeta de exportaciones \"%1\".\nCompruebe la carpeta de exportaciones (EXCELDIR) en "
                             "la configuración del puesto y que se pueda escribir en ella.")
                  .arg(carpeta));
}

namespace {

TImpresoraTexto rollo(int ancho, int izquierdo, int derecho) {
    TImpresoraTexto i;
    i.Ancho = ancho;
    i.MargenIzquierdo = izquierdo;
    i.MargenDerecho = derecho;
    return i;
}

}  // namespace

// A row that fit its line is printed as the plain row always was: the format through
// the printer, byte for byte (on the demo's 40-column roll, "Refresco de naranja"
// fills the line and the printer goes on by itself).
TEST(FilasAlertaStock, LasQueCabenSalenComoSiempre) {
    const FilaAlertaStock filas[] = {{13, QStringLiteral("Refresco de naranja"), 6, 12},
                                     {10, QStringLiteral("Caña"), 3.25, 5},
                                     {11, QStringLiteral("Bocadillo lomo"), -1.5, 2},
                                     {4, QStringLiteral("Vermut de grifo"), 124.5, 10}};
    const Disposicion disposiciones[] = {{40, 0, 0}, {42, 1, 1}, {38, 0, 0}, {80, 0, 0}, {100, 5, 0}};
    const QByteArray fin("\x1B\x64\x08\x1B\x6D");  // the feed and the cut after the rows
    for (const Disposicion& d : disposiciones)
        for (const FilaAlertaStock& f : filas) {
            const QString texto = plataforma::texto::formatC(QStringLiteral("%-7s %-17s %6.1f %5.1f"),
                                                            {QString::number(f.IdArticulo), f.Nombre, f.Stock, f.StockMin});
            TImpresoraTexto imp = rollo(d.ancho, d.izquierdo, d.derecho);
            if (texto.size() > imp.AnchoUtil() || (d.ancho >= 80 && texto.size() > 78 - d.izquierdo)) continue;
            SCOPED_TRACE(::testing::Message() << d.ancho << " columnas, márgenes " << d.izquierdo << "/" << d.derecho
                                              << ": " << texto.toStdString());
            imp.Abrir();
            imp.ImprimirLinea(texto, false);
            const QByteArray linea = imp.Terminar();
            const QByteArray sinFilas = ComponerAlertaStock({}, imp);
            ASSERT_TRUE(sinFilas.endsWith(fin));
            EXPECT_TRUE(soporte::mismoFlujo(sinFilas.chopped(fin.size()) + linea + fin, ComponerAlertaStock({f}, imp),
                                            d.ancho));
        }
    TImpresoraTexto demo = rollo(40, 0, 0);
    EXPECT_TRUE(decodificarEscPos(ComponerAlertaStock({filas[0]}, demo), 40)
                    .contains(QStringLiteral("|13      Refresco de naranja    6.0  12.0|[SIN SALTO]")));
}

// Stock and minimum as wide as they go on rolls too narrow for both on one line: each
// takes a line of its own at its right, in pieces of the line when it is wider still;
// no figure loses a character and every line ends.
TEST(FilasAlertaStock, CadaCifraEnteraAunqueNoQuepanJuntas) {
    const FilaAlertaStock fila{11, QStringLiteral("Bocadillo lomo"), -9999999999.99, -9999999999.99};
    const struct {
        Disposicion d;
        QStringList cifras;  // the lines after the article's, without their blanks
    } casos[] = {
        {{32, 2, 1}, {"-10000000000.0", "-10000000000.0"}},
        {{24, 1, 1}, {"-10000000000.0", "-10000000000.0"}},
        {{30, 0, 0}, {"-10000000000.0 -10000000000.0"}},  // both still fit on one line
        {{12, 0, 0}, {"-10000000000", ".0", "-10000000000", ".0"}},
    };
    for (const auto& [d, cifras] : casos) {
        SCOPED_TRACE(::testing::Message() << d.ancho << " columnas, márgenes " << d.izquierdo << "/" << d.derecho);
        TImpresoraTexto imp = rollo(d.ancho, d.izquierdo, d.derecho);
        const QStringList lineas = decodificarEscPos(ComponerAlertaStock({fila}, imp), d.ancho);
        const qsizetype desde = lineas.indexOf(QStringLiteral("[NORMAL]")) + 1;
        ASSERT_GT(desde, 0);
        ASSERT_TRUE(lineas.value(desde).startsWith(QLatin1Char('|') + QString(d.izquierdo, QLatin1Char(' ')) +
                                                   QStringLiteral("11 ")))
            << lineas.join(QLatin1Char('\n')).toStdString();
        QStringList leidas;
        for (qsizetype i = desde + 1; i < lineas.size() && lineas[i].startsWith(QLatin1Char('|')); ++i) {
            const QString texto = soporte::textoDeLinea(lineas[i]);
            // At the right of the line, ended by its line feed or filling the paper.
            EXPECT_EQ(texto.size(), d.izquierdo + imp.AnchoLinea()) << lineas[i].toStdString();
            EXPECT_TRUE(soporte::terminaEnElPapel(lineas[i], d.ancho)) << lineas[i].toStdString();
            leidas << texto.trimmed();
        }
        EXPECT_EQ(leidas, cifras);
    }
}

MVLT_EN_AMBOS_MOTORES(AlertaStockTexto);
