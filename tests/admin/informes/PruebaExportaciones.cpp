// The three exports for a spreadsheet on one small bar (BaseVentas.h): sales,
// articles and stock, each byte for byte against its expected file with the
// clock fixed (Windows-1252, CR LF, quoted values); no formula for a
// spreadsheet; a folder that cannot be written; a failure in the middle of the
// rows; a full disk and a protected file; the question before replacing.
#include "BaseVentas.h"
#include "soporte/Ficheros.h"

#include "admin/informes/Formexportarventasexcel.h"
#include "admin/informes/Forminfartstockexcel.h"
#include "admin/informes/Informearticulosexcel.h"
#include "plataforma/registro/Registro.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Exportacion.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using admin_prueba::dia;
using admin_prueba::kCinco;
using admin_prueba::kCuatro;
using admin_prueba::kSeis;
using plataforma::ui::Answer;
using plataforma::ui::Shown;

namespace {

const QDateTime kAhora(QDate(2026, 3, 7), QTime(9, 5, 3));

// A file's expected lines, each ended by CR LF; the text in Windows-1252.
QByteArray lineas(std::initializer_list<const char*> l) {
    QByteArray out;
    for (const char* x : l) out += QString::fromUtf8(x).toLatin1() + "\r\n";
    return out;
}

QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
}

// Bytes shown line by line, for a readable difference.
std::string legible(const QByteArray& b) {
    return QString::fromLatin1(b).replace(QStringLiteral("\r\n"), QStringLiteral("⏎\n")).toStdString();
}

}  // namespace

class PruebaExportaciones : public admin_prueba::BaseVentas {
protected:
    void SetUp() override {
        BaseVentas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        carpeta(carpeta_.filePath(QStringLiteral("Exportaciones")));
    }

    void carpeta(const QString& ruta) {
        plataforma::registro::RegistryKey k(reg(), kClaveAjustes, true);
        k.writeString(QStringLiteral("EXCELDIR"), ruta);
    }

    template <class Ventana>
    void preparar(Ventana& v) {
        v.FicheroAjustes = reg();
        v.Ahora = [] { return kAhora; };
    }

    QString mensajes() {
        QStringList out;
        for (const Shown& s : ui.shown()) out << s.title + QStringLiteral(": ") + s.text;
        return out.join(QLatin1Char('\n'));
    }

    QTemporaryDir carpeta_;
};

TEST_P(PruebaExportaciones, VentasByteAByte) {
    TfrmExportarVentasExcel v;
    preparar(v);
    v.CargarDatos(true, {}, true, {}, true, {}, true, {}, true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    ASSERT_TRUE(v.Generado()) << mensajes().toStdString();
    EXPECT_EQ(v.NombreFichero, QStringLiteral("VENTAS_2026·3·7··9·5·3.csv"));
    EXPECT_EQ(v.lbltitulo2->text(), QStringLiteral("Archivo VENTAS_2026·3·7··9·5·3.csv generado correctamente"));
    EXPECT_EQ(v.btnCerrarOk->text(), QStringLiteral("Ok"));
    // The modifier lines by their modifier's name, family and group ("Extra" has
    // none); a closing at midnight as its date alone.
    const QByteArray esperado = lineas({
        "***********************************",
        "*** INFORME DE VENTAS ***",
        "***********************************",
        "",
        "CONDICIONES DE LA SELECCIÓN DE DATOS:",
        "TODAS LAS SERIES",
        "TODOS LOS GRUPOS",
        "TODAS LAS FAMILIAS",
        "TODAS LAS CAJAS",
        "TODOS LOS USUARIOS",
        " DATOS DESDE EL DÍA 04/03/2026 HASTA EL DÍA 06/03/2026",
        "",
        "",
        "Serie Factura ;Numero Factura;Fecha Factura; Id Caja; Usuario; Linea ;Grupo Art;Familia Art; Id. Art; "
        "Descripcion;Tipo Linea;Tarifa;Cantidad;Descuento;Precio Neto;Importe Sin Iva;Iva;Importe Con IVA",
        "A;3;04/03/2026 10:00:00;1;2;1;1;1;1;\"Agua; fría\";0;1;1;0;1; 1,00; 0,10; 1,10;",
        "A;1;05/03/2026 23:59:00;1;1;3;1;1;1;\"Agua; fría\";0;1;1;0;1; 1,00; 0,10; 1,10;",
        "A;1;05/03/2026 23:59:00;1;1;1;2;2;2;\"Tortilla \"\"casera\"\"\";0;1;2;10;10;18,00; 1,80;19,80;",
        "A;1;05/03/2026 23:59:00;1;1;2;2;2;3;Sin cebolla;1;1;1;0;0; 0,00; 0,00; 0,00;",
        "B;1;06/03/2026;2;2;1;1;1;3;Caña;0;1;3;0;1,2; 3,60; 0,36; 3,96;",
        "B;1;06/03/2026;2;2;2;;;4;Extra;1;1;1;0;0,5; 0,50; 0,05; 0,55;",
    });
    EXPECT_EQ(legible(leer(v.RutaFichero)), legible(esperado));

    // Selections: a shift is its batch, whatever the dates; a group takes the
    // modifier of its family; a modifier without one only with every family.
    const struct {
        const char* nombre;
        const char *grupo, *familia, *caja, *usuario;  // null: all
        bool turno;
        QStringList numeros;  // the lines' series and numbers
        const char* fechas;
    } casos[] = {
        {"un turno", nullptr, nullptr, "1", nullptr, true, {"A;3", "A;1", "A;1", "A;1"}, " DATOS DEL TURNO : 3 Turno 3"},
        {"un grupo", "2", nullptr, nullptr, nullptr, false, {"A;1", "A;1"}, " DATOS DESDE EL DÍA 04/03/2026 HASTA EL DÍA 06/03/2026"},
        {"una familia y un usuario", nullptr, "1", nullptr, "2", false, {"A;3", "B;1"},
         " DATOS DESDE EL DÍA 04/03/2026 HASTA EL DÍA 06/03/2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto s = [](const char* t) { return t ? QString::fromUtf8(t) : QString(); };
        v.CargarDatos(true, {}, !c.grupo, s(c.grupo), !c.familia, s(c.familia), !c.usuario, s(c.usuario), !c.caja,
                      s(c.caja), dia(c.turno ? kSeis : kCuatro), dia(kSeis), c.turno, QStringLiteral("3"), QStringLiteral("Turno 3"));
        ASSERT_TRUE(v.Generado());
        const QStringList filas = QString::fromLatin1(leer(v.RutaFichero)).split(QStringLiteral("\r\n"));
        QStringList numeros;
        for (const QString& f : filas.mid(14))
            if (!f.isEmpty()) numeros << f.section(QLatin1Char(';'), 0, 1);
        EXPECT_EQ(numeros, c.numeros);
        EXPECT_EQ(v.CondFechas, QString::fromUtf8(c.fechas));
    }
}

// A series or a name that a spreadsheet would run as a formula gets one blank
// before it (inside the quotes of a quoted value); the numbers of a return line,
// negative, and the number of the ticket stay as they are.
TEST_P(PruebaExportaciones, VentasSinFormulas) {
    const QVariant si = conexion().trueValue();
    const struct {
        int id;
        const char* nombre;
    } articulos[] = {{6, "=1+1"}, {7, "@SUMA(A1);B1"}, {8, "\tTab"}, {9, "+34 600"}, {10, "\rCR"}};
    for (const auto& a : articulos)
        fila("PV_ARTICULOS", {{"ID_ARTICULO", a.id}, {"CODIGO", QString::number(a.id)}, {"NOMBRE", u(a.nombre)},
                              {"ID_FAMILIA", 1}, {"ID_IMPUESTO", 1}, {"ACTIVO", si}});
    fila("PV_MODIFICADORES", {{"ID_MODIFICADOR", 5}, {"NOMBRE", u("-Sin sal")}, {"ID_FAMILIA", 2}, {"ACTIVO", si}});
    const QDate siete = kSeis.addDays(1);
    ticket(5, "-7", 1, 1, "=S", "2", 3, {siete, {12, 0}},
           {{"0", 6, 1, 1.00, 0}, {"0", 7, 1, 1.00, 0}, {"1", 5, 1, 0, 0}, {"0", 8, 1, 1.00, 0},
            {"2", 6, -1, 1.00, 0}, {"0", 9, 2, -0.5, 0}, {"0", 10, 1, 1.00, 0}});
    TfrmExportarVentasExcel v;
    preparar(v);
    v.CargarDatos(true, {}, true, {}, true, {}, true, {}, true, {}, dia(siete), dia(siete), false, {}, {});
    ASSERT_TRUE(v.Generado()) << mensajes().toStdString();
    const QByteArray fichero = leer(v.RutaFichero);
    const qsizetype columnas = fichero.indexOf("Importe Con IVA\r\n");
    ASSERT_GT(columnas, 0);
    EXPECT_EQ(legible(fichero.mid(columnas + 17)),
              legible(lineas({
                  " =S;-7;07/03/2026 12:00:00;1;1;3;2;2;5; -Sin sal;1;1;1;0;0; 0,00; 0,00; 0,00;",
                  " =S;-7;07/03/2026 12:00:00;1;1;1;1;1;6; =1+1;0;1;1;0;1; 1,00; 0,10; 1,10;",
                  " =S;-7;07/03/2026 12:00:00;1;1;5;1;1;6; =1+1;2;1;-1;0;1;-1,00;-0,10;-1,10;",
                  " =S;-7;07/03/2026 12:00:00;1;1;2;1;1;7;\" @SUMA(A1);B1\";0;1;1;0;1; 1,00; 0,10; 1,10;",
                  " =S;-7;07/03/2026 12:00:00;1;1;4;1;1;8; \tTab;0;1;1;0;1; 1,00; 0,10; 1,10;",
                  " =S;-7;07/03/2026 12:00:00;1;1;6;1;1;9; +34 600;0;1;2;0;-0,5;-1,00;-0,10;-1,10;",
                  " =S;-7;07/03/2026 12:00:00;1;1;7;1;1;10;\" \rCR\";0;1;1;0;1; 1,00; 0,10; 1,10;",
              })));
}

TEST_P(PruebaExportaciones, ArticulosYStockByteAByte) {
    TInformeArticulosExcel a;
    preparar(a);
    a.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, true, false);
    a.GenerarFichero();
    ASSERT_TRUE(a.Generado()) << mensajes().toStdString();
    EXPECT_EQ(a.NombreFichero, QStringLiteral("Articulos_2026·3·7··9·5·3.csv"));
    EXPECT_EQ(legible(leer(a.RutaFichero)),
              legible(lineas({
                  "Id Art.; Código Art.; Nombre Artículo; Tarifa 1; Tarifa 2; Tarifa 3; Tarifa 4; Tarifa 5; "
                  "Artículo Activo; Controla Stock",
                  "  1;1;\" Agua; fría\"; 1; 1,5; 0; 0; 0; Verdadero; Falso",
                  "  3;3; Caña; 1,2; 1,7; 0; 0; 0; Verdadero; Falso",
                  "  5;5; Limón; 0,3; 0,8; 0; 0; 0; Falso; Falso",
                  "  2;2;\" Tortilla \"\"casera\"\"\"; 10; 10,5; 0; 0; 0; Verdadero; Falso",
              }).chopped(2)));

    TfrmInfArtStockExcel s;
    preparar(s);
    s.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
    s.GenerarFichero();
    ASSERT_TRUE(s.Generado()) << mensajes().toStdString();
    EXPECT_EQ(s.NombreFichero, QStringLiteral("Stocks_2026·3·7··9·5·3.csv"));
    EXPECT_EQ(legible(leer(s.RutaFichero)),
              legible(lineas({
                  "Id Art.; Código Art.; Nombre Artículo; Uds. Stock; Dosis; Stock Mínimo; Stock Máximo; "
                  "Pendiente Recibir; ; Id. Familia; Nombre Familia",
                  "  1;1;\" Agua; fría\"; 5; 0; 10; ; 12; ; 1; Refrescos",
                  "  3;3; Caña; 30,5; 0; 2; 20; ; ; 1; Refrescos",
                  "  5;5; Limón; 3; 0; ; ; 0; ; 1; Refrescos",
                  "  2;2;\" Tortilla \"\"casera\"\"\"; 50; 0; 1; 0; 0; ; 2; Tapas",
                  "; ; ; ; ; ; ; ; ; ; ",
                  "; Almacen >> ; Central; ; ; ; ; ; ; ; ",
              }).chopped(2)));
}

// The article and stock exports guard their texts as the sales export does: the
// code, the names of the article, its family and the warehouse get one blank
// before them when they begin like a formula (inside the quotes of a quoted
// value); a negative stock and a price stay as they are.
TEST_P(PruebaExportaciones, ArticulosYStockSinFormulas) {
    const QVariant si = conexion().trueValue();
    fila("PV_FAMILIAS", {{"ID_FAMILIA", 3}, {"NOMBRE", u("-Ofertas; 2x1")}, {"ID_GRUPO", 2}, {"ACTIVO", si}});
    fila("PV_ARTICULOS", {{"ID_ARTICULO", 6}, {"CODIGO", u("=C20")}, {"NOMBRE", u("+Limonada")}, {"ID_FAMILIA", 3},
                          {"ID_IMPUESTO", 1}, {"PRECIO_1", 2.5}, {"PRECIO_2", -1.0}, {"ACTIVO", si},
                          {"TIENE_STOCK", si}});
    fila("PV_STOCK", {{"ID_ALMACEN", 1}, {"ID_ARTICULO", 6}, {"STOCK", -2.0}, {"STOCK_MIN", 1.0}, {"STOCK_MAX", 10.0},
                      {"PENDIENTE_RECIBIR", 0.0}});
    // The line of article 6, and the file's last line.
    const auto lineasDe = [](const QString& ruta) {
        const QStringList l = QString::fromLatin1(leer(ruta)).split(QStringLiteral("\r\n"));
        const QStringList seis = l.filter(QRegularExpression(QStringLiteral("^  6;")));
        return std::pair{seis.value(0), l.last()};
    };

    TInformeArticulosExcel a;
    preparar(a);
    a.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, true, false);
    a.GenerarFichero();
    ASSERT_TRUE(a.Generado()) << mensajes().toStdString();
    EXPECT_EQ(lineasDe(a.RutaFichero).first, u("  6; =C20;  +Limonada; 2,5; -1; 0; 0; 0; Verdadero; Verdadero"));

    TfrmInfArtStockExcel s;
    preparar(s);
    s.CargarDatos(QStringLiteral("@Central"), QStringLiteral("1"));
    s.GenerarFichero();
    ASSERT_TRUE(s.Generado()) << mensajes().toStdString();
    const auto [seis, almacen] = lineasDe(s.RutaFichero);
    EXPECT_EQ(seis, u("  6; =C20;  +Limonada; -2; 0; 1; 10; 0; ; 3;\"  -Ofertas; 2x1\""));
    EXPECT_EQ(almacen, u("; Almacen >> ;  @Central; ; ; ; ; ; ; ; "));
}

// A stock in the article's own units, as wide as it goes, and a code of 40 digits:
// every figure and the code whole.
TEST_P(PruebaExportaciones, StockEnUnidadesDelArticuloEntero) {
    const QString codigo = QStringLiteral("8410000000000123456789012345678901234567");
    fila("PV_ARTICULOS", {{"ID_ARTICULO", 6}, {"CODIGO", codigo}, {"NOMBRE", u("Harina")}, {"ID_FAMILIA", 1}});
    fila("PV_STOCK", {{"ID_ALMACEN", 1}, {"ID_ARTICULO", 6}, {"STOCK", -9999999999.99}, {"STOCK_MIN", 124500.0},
                      {"STOCK_MAX", 9999999999.98}, {"PENDIENTE_RECIBIR", 9999999999.97}});
    TfrmInfArtStockExcel s;
    preparar(s);
    s.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
    s.GenerarFichero();
    ASSERT_TRUE(s.Generado()) << mensajes().toStdString();
    EXPECT_TRUE(QString::fromLatin1(leer(s.RutaFichero))
                    .split(QStringLiteral("\r\n"))
                    .contains(QStringLiteral("  6;") + codigo +
                              QStringLiteral("; Harina; -9999999999,99; 0; 124500; 9999999999,98; 9999999999,97; ; 1; "
                                             "Refrescos")));
}

TEST_P(PruebaExportaciones, CarpetaQueNoSePuedeEscribirYFalloAMitad) {
    // The folder is under a file: nothing is written, the user is told why.
    const QString fichero = carpeta_.filePath(QStringLiteral("soy_un_fichero"));
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    carpeta(fichero + QStringLiteral("/Exportaciones"));
    TfrmExportarVentasExcel v;
    preparar(v);
    v.CargarDatos(true, {}, true, {}, true, {}, true, {}, true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    EXPECT_FALSE(v.Generado());
    EXPECT_EQ(v.lbltitulo2->text(), QStringLiteral("Error al crear el Archivo "));
    EXPECT_EQ(v.btnCerrarOk->text(), QStringLiteral("Cerrar"));
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().title, QStringLiteral(" Error"));
    EXPECT_TRUE(ui.shown().back().text.contains(fichero)) << ui.shown().back().text.toStdString();

    // A failure after the first lines: nothing of the new file, the old one as it was.
    carpeta(carpeta_.filePath(QStringLiteral("Exportaciones")));
    TfrmInfArtStockExcel s;
    preparar(s);
    s.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(s.RutaFichero).path()));
    {
        QFile f(s.RutaFichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    s.IdAlmacen = QStringLiteral("uno");  // read only once the header is written
    ui.answer(Answer::Yes);
    s.GenerarFichero();
    EXPECT_FALSE(s.Generado());
    EXPECT_EQ(leer(s.RutaFichero), QByteArray("anterior"));
    EXPECT_EQ(QDir(QFileInfo(s.RutaFichero).path()).entryList(QDir::Files), QStringList{s.NombreFichero});
    EXPECT_TRUE(ui.shown().back().text.contains(QStringLiteral("no queda nada"))) << ui.shown().back().text.toStdString();
}

// The database refuses the rows' statement: the box says so in its words, and
// keeps the engine's own error and the statement under its details, for support.
TEST_P(PruebaExportaciones, ElErrorDeLaBaseVaEnLosDetalles) {
    conexion().execute(QStringLiteral("DROP TABLE PV_FAMILIAS"));
    TfrmInfArtStockExcel s;
    preparar(s);
    s.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
    s.GenerarFichero();
    EXPECT_FALSE(s.Generado());
    ASSERT_FALSE(ui.shown().empty());
    const Shown& caja = ui.shown().back();
    EXPECT_EQ(caja.title, QStringLiteral(" Error"));
    EXPECT_TRUE(caja.text.startsWith(QStringLiteral("Error generando el fichero. \nLa base de datos ha rechazado")))
        << caja.text.toStdString();
    EXPECT_FALSE(caja.text.contains(QStringLiteral("PV_FAMILIAS"), Qt::CaseInsensitive)) << caja.text.toStdString();
    EXPECT_TRUE(caja.details.contains(QStringLiteral("pv_familias"), Qt::CaseInsensitive)) << caja.details.toStdString();
    EXPECT_TRUE(caja.details.contains(QStringLiteral("WHERE  PV_STOCK.ID_almacen"))) << caja.details.toStdString();
}

// Each export on a disk that takes no more (here, no file may grow past 64
// bytes), or over a read-only file of its name: the window says the file was not
// made and why; nothing of the new file is left, and the one the user agreed to
// replace is as it was.
TEST_P(PruebaExportaciones, DiscoLlenoOFicheroProtegidoEnLasTresExportaciones) {
    TfrmExportarVentasExcel ventas;
    TInformeArticulosExcel articulos;
    TfrmInfArtStockExcel stock;
    const auto ventasExportar = [&] {
        ventas.CargarDatos(true, {}, true, {}, true, {}, true, {}, true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    };
    const auto articulosExportar = [&] {
        articulos.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, true, false);
        ui.answer(Answer::Yes);
        articulos.GenerarFichero();
    };
    const auto stockExportar = [&] {
        stock.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
        ui.answer(Answer::Yes);
        stock.GenerarFichero();
    };
    const struct {
        const char* caso;
        TfrmExportacion* ventana;
        const char* prefijo;
        std::function<void()> exportar;
        bool protegido;  // otherwise the disk full
    } casos[] = {
        {"ventas, disco lleno", &ventas, "VENTAS_", ventasExportar, false},
        {"artículos, disco lleno", &articulos, "Articulos_", articulosExportar, false},
        {"stock, disco lleno", &stock, "Stocks_", stockExportar, false},
        {"ventas, fichero protegido", &ventas, "VENTAS_", ventasExportar, true},
        {"stock, fichero protegido", &stock, "Stocks_", stockExportar, true},
    };
    const QString exportaciones = carpeta_.filePath(QStringLiteral("Exportaciones"));
    ASSERT_TRUE(QDir().mkpath(exportaciones));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        preparar(*c.ventana);
        const QString nombre = NombreExportacion(u(c.prefijo), kAhora), ruta = QDir(exportaciones).filePath(nombre);
        QFile::remove(ruta);
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        if (c.protegido) {
            ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            c.exportar();
        } else {
            const soporte::LimiteDeFichero limite(64);
            c.exportar();
        }
        EXPECT_FALSE(c.ventana->Generado());
        EXPECT_EQ(c.ventana->lbltitulo2->text(), QStringLiteral("Error al crear el Archivo "));
        EXPECT_EQ(c.ventana->btnCerrarOk->text(), QStringLiteral("Cerrar"));
        ASSERT_FALSE(ui.shown().empty());
        EXPECT_EQ(ui.shown().back().title, QStringLiteral(" Error"));
        EXPECT_EQ(ui.shown().back().text,
                  QStringLiteral("Error generando el fichero. \nNo se ha guardado el fichero \"%1\": ").arg(ruta) +
                      (c.protegido ? QStringLiteral("ya existe y no se puede sustituir; ciérrelo o quite su protección.")
                                   : QStringLiteral("no se ha podido escribir entero (puede que el disco esté lleno); "
                                                    "no queda nada de él.\nCompruebe la carpeta de exportaciones "
                                                    "(EXCELDIR) en la configuración del puesto y que se pueda escribir "
                                                    "en ella.")));
        EXPECT_EQ(leer(ruta), QByteArray("anterior"));
        EXPECT_EQ(QDir(exportaciones).entryList(QDir::Files | QDir::Hidden), QStringList{nombre});
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(ruta);
    }
}

TEST_P(PruebaExportaciones, PreguntaAntesDeSustituirUnFichero) {
    for (const Answer respuesta : {Answer::No, Answer::Yes}) {
        TInformeArticulosExcel a;
        preparar(a);
        a.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, true, true);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(a.RutaFichero).path()));
        {
            QFile f(a.RutaFichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("anterior");
        }
        const size_t antes = ui.shown().size();
        ui.answer(respuesta);
        a.GenerarFichero();
        ASSERT_GT(ui.shown().size(), antes);
        EXPECT_EQ(ui.shown()[antes].text, QStringLiteral("¿ Este archivo ya existe. ¿ desea sobrescribirlo ?"));
        EXPECT_EQ(a.Generado(), respuesta == Answer::Yes);
        if (respuesta == Answer::No) {
            EXPECT_EQ(leer(a.RutaFichero), QByteArray("anterior"));
            EXPECT_EQ(ui.shown().back().title, QStringLiteral("Operación anulada"));
            EXPECT_EQ(a.lbltitulo2->text(), QStringLiteral("Error al crear el Archivo "));
        } else {
            EXPECT_TRUE(leer(a.RutaFichero).startsWith("Id Art.;"));
        }
    }
}

// Each window shown as the launchers show it, after writing its file: the whole
// result line is in sight, the button under it. Pictures to $MVLT_CAPTURAS.
TEST_P(PruebaExportaciones, LaVentanaMuestraElResultadoEntero) {
    TfrmExportarVentasExcel ventas;
    preparar(ventas);
    ventas.CargarDatos(true, {}, true, {}, true, {}, true, {}, true, {}, dia(kCuatro), dia(kSeis), false, {}, {});
    TInformeArticulosExcel articulos;
    preparar(articulos);
    articulos.CargarDatos(QStringLiteral("-1"), QStringLiteral("-1"), 'C', {}, {}, true, false);
    TfrmInfArtStockExcel stock;
    preparar(stock);
    stock.CargarDatos(QStringLiteral("Central"), QStringLiteral("1"));
    for (TfrmExportacion* v : {static_cast<TfrmExportacion*>(&ventas), static_cast<TfrmExportacion*>(&articulos),
                               static_cast<TfrmExportacion*>(&stock)}) {
        SCOPED_TRACE(v->objectName().toStdString());
        v->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
        QTest::qWait(50);  // the windows that write on showing do it then
        ASSERT_TRUE(v->Generado()) << mensajes().toStdString();
        const QLabel* l = v->lbltitulo2;
        EXPECT_TRUE(l->text().endsWith(QStringLiteral(" generado correctamente")));
        const QRect enLaVentana(l->mapTo(v, QPoint(0, 0)), l->size());
        EXPECT_TRUE(v->rect().contains(enLaVentana));
        // Its text whole, in the lines it takes at its width.
        const QRect texto = l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 10000),
                                                          Qt::AlignCenter | (l->wordWrap() ? Qt::TextWordWrap : 0),
                                                          l->text());
        EXPECT_LE(texto.width(), l->width());
        EXPECT_LE(texto.height(), l->height());
        EXPECT_GE(v->btnCerrarOk->geometry().top(), enLaVentana.bottom());
        const QString capturas = qEnvironmentVariable("MVLT_CAPTURAS");
        if (!capturas.isEmpty() && motor() == plataforma::bd::EngineKind::SQLCipher)
            v->grab().save(QDir(capturas).filePath(QStringLiteral("exportacion-%1.png").arg(v->objectName())));
        v->hide();
    }
}

MVLT_EN_AMBOS_MOTORES(PruebaExportaciones);
