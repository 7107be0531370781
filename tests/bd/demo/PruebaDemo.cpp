/*
 * Builds a fresh database with the schema and the demo data for a fixed day, then checks that the
 * demo is complete and consistent. Each test gets its own connection, opened in SetUp, with
 * pictures and printer files written under a temporary directory. The checks cover the tables the
 * terminal reads at start-up, hashed passwords, and pictures and printer files that rows name.
 * They also cover references that lead nowhere, the uncollected credits in a closed batch, closing
 * totals of later batches, access levels per screen and occupied hotel rooms. The small helpers
 * count rows, bind the engine's true value and read a column as text, so the tests compare plain
 * numbers and lists.
 */
#include "soporte/Motores.h"
#include "soporte/ReglasCompras.h"

#include "bd/Esquema.h"
#include "bd/PantallasAcceso.h"
#include "bd/demo/DatosDemo.h"
#include "bd/demo/Demo.h"
#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/claves/Claves.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/Imagenes.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

namespace {

using plataforma::bd::Connection;
using plataforma::bd::Params;

// Day handed to crearDemo; the hotel test converts the same value to compare reservation dates
// with it, so both must stay one constant.
const QDate kHoy(2026, 12, 9);

// Fixture shared by every test; the suite is parameterized, so each test runs once per parameter
// the macro at the end supplies.
class PruebaDemo : public soporte::PruebaMotores {
protected:
    // Order matters: the base setup runs first and a skipped run returns before the directory or
    // connection is touched; the schema is created before the demo, which fills its tables.
    void SetUp() override {
        PruebaMotores::SetUp();
        if (IsSkipped()) return;
        // An invalid temporary directory would leave crearDemo no place for pictures and printers,
        // so setup stops here.
        ASSERT_TRUE(dir_.isValid());
        conexion_.open(soporte::baseNueva(motor()));
        bd::crearEsquema(conexion_);
        // The pictures folder and the printers path both sit inside the temporary directory, so
        // every file the demo writes goes when the fixture is destroyed.
        bd::crearDemo(conexion_, carpetaImagenes(), dir_.filePath(QStringLiteral("Impresoras")), kHoy);
    }

    // Same path that SetUp gave crearDemo, so tests can compare the desks' folder against it.
    QString carpetaImagenes() const { return dir_.filePath(QStringLiteral("Imagenes")); }

    // Returns the first value of the result as a number; a null value converts to 0 through
    // QVariant.
    long long contar(const QString& sql, const Params& p = {}) { return conexion_.scalar(sql, p).toLongLong(); }
    // Binds :si to the connection's own true value, so flag comparisons hold whatever
    // representation the engine uses for true.
    Params si() const { return {{QStringLiteral("si"), conexion_.trueValue()}}; }

    // First column of every row, as text.
    QStringList columna(const QString& sql) {
        QStringList l;
        const auto filas = conexion_.select(sql);
        // value(r, 0) is converted with toString, so numbers and nulls come back as text; a null
        // gives an empty string.
        for (int r = 0; r < filas->rowCount(); ++r) l << filas->value(r, 0).toString();
        return l;
    }

    // Removed with its contents when the fixture is destroyed, taking the demo's pictures and
    // printer files with it.
    QTemporaryDir dir_;
    Connection conexion_;
};

// Non-empty checks for the start-up tables, then exact counts of the rows the terminal selects by
// fixed ids and flags.
TEST_P(PruebaDemo, LlenaLoQueElTerminalLeeAlArrancar) {
    for (const char* tabla : {"PV_ESTABLECIMIENTO", "PV_CAJAS", "PV_SERIES", "PV_FAMILIAS", "PV_ARTICULOS",
                              "PV_FORMASPAGO", "PV_CONFIGCOBRO", "PV_SALAS", "PV_MESAS", "PV_IMPUESTOS",
                              "PV_FORMATO_TICKETS", "PV_LOTE"})
        EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))), 0) << tabla;

    // The workstation of a new settings file is establishment 1, cash desk 1.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = 1 AND "
                                    "ACTIVO = :si AND SERIEF1 <> '' AND SERIEF2 <> ''"),
                     si()),
              1);
    // Number of desks, used as the expected count for every per-desk check below.
    const long long cajas = contar(QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS WHERE ID_CAJA = 1")), 1);
    // Every desk has its format, payment buttons and batch row (not open: after the
    // weeks of closed batches, desk 1's 5 and desk 2's 4, see below), and the
    // establishment's two series exist.
    for (const char* tabla : {"PV_FORMATO_TICKETS", "PV_FORMATO_FACTURAS", "PV_CONFIGCOBRO"})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS c WHERE EXISTS (SELECT * FROM %1 x WHERE "
                                        "x.ID_CAJA = c.ID_CAJA)")
                             .arg(QLatin1String(tabla))),
                  cajas)
            << tabla;
    // The CASE picks the expected batch per desk: desk 1 must sit at batch 5, any other desk at 4,
    // and the row must be inactive; the count must equal the number of desks.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_LOTE WHERE Id_Establecimiento = 1 AND Activo = 0 AND "
                                    "Id_Lote = CASE WHEN Id_Caja = 1 THEN 5 ELSE 4 END")),
              cajas);
    // Exactly two series rows must match the establishment's first and second series fields.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_SERIES s, PV_ESTABLECIMIENTO e WHERE s.IdEstablecimiento "
                                    "= e.ID_ESTABLECIMIENTO AND (s.SERIE = e.SERIEF1 OR s.SERIE = e.SERIEF2)")),
              2);
    // A payment is recorded under its type's number: methods 1 to 3 are cash, card, voucher.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FORMASPAGO WHERE ID_FORMAPAGO IN (1, 2, 3) AND "
                                    "TIPO_COBRO = ID_FORMAPAGO AND ACTIVO = :si"),
                     si()),
              3);
    // Flags are the engine's true: the terminal compares them with it.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS WHERE ACTIVO = :si AND IMPRIMIR = :si"), si()),
              contar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS")));
    // Five active users must be able to sign in at the terminal.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_USUARIOS WHERE USUARIO_PV = :si AND ACTIVO = :si"), si()),
              5);
}

// Rows use "-" for no password; every other stored value must verify against the demo secret and
// must not contain it, so it is not stored as typed.
TEST_P(PruebaDemo, NingunaClaveEnClaro) {
    const auto filas = conexion_.select(QStringLiteral(
        "SELECT USUARIO, PV_PASSWORD, ADMIN_PASSWORD, USUARIO_ADMIN FROM PV_USUARIOS ORDER BY ID_USUARIO"));
    int pines = 0, administradores = 0;
    for (int r = 0; r < filas->rowCount(); ++r) {
        const QString usuario = filas->value(r, 0).toString();
        const QString pin = filas->value(r, 1).toString();
        const QString admin = filas->value(r, 2).toString();
        if (pin != QLatin1String("-")) {
            ++pines;
            EXPECT_TRUE(plataforma::claves::verifyPassword(pin, QStringLiteral("1234"))) << usuario.toStdString();
            EXPECT_FALSE(pin.contains(QLatin1String("1234"))) << usuario.toStdString();
        }
        if (admin != QLatin1String("-")) {
            ++administradores;
            EXPECT_TRUE(plataforma::claves::verifyPassword(admin, QStringLiteral("admin"))) << usuario.toStdString();
            EXPECT_FALSE(admin.contains(QLatin1String("admin"))) << usuario.toStdString();
            // A user with an admin password must also carry the admin flag.
            EXPECT_NE(filas->value(r, 3).toLongLong(), 0) << usuario.toStdString();
        }
    }
    // Exactly one user has a PIN and exactly one an admin password.
    EXPECT_EQ(pines, 1);
    EXPECT_EQ(administradores, 1);
}

TEST_P(PruebaDemo, LasImagenesYLasImpresorasQueNombranLasFilasExisten) {
    // Every desk works on the folder the pictures were drawn in.
    const QStringList rutas = columna(QStringLiteral("SELECT RUTA_IMG FROM PV_CAJAS"));
    ASSERT_FALSE(rutas.isEmpty());
    // Canonical paths are compared so separators or links in the stored folder do not make equal
    // folders differ.
    for (const QString& r : rutas) EXPECT_EQ(QFileInfo(r).canonicalFilePath(), QFileInfo(carpetaImagenes()).canonicalFilePath());
    // The first desk's folder is the base for every lookup below; the check above makes all desks
    // agree on it.
    const QString carpeta = rutas.first();

    QStringList nombres;
    nombres << columna(QStringLiteral("SELECT IMAGEN FROM PV_ARTICULOS"))
            << columna(QStringLiteral("SELECT IMAGEN FROM PV_FAMILIAS"))
            << columna(QStringLiteral("SELECT IMAGEN FROM PV_GRUPOS"));
    // Each table or table type name yields two files under Mesas, with suffixes L and O; e.g. type
    // "X" gives "Mesas\XL.bmp" and "Mesas\XO.bmp".
    for (const QString& tipo : columna(QStringLiteral("SELECT Imagen FROM PV_MESAS")) +
                                   columna(QStringLiteral("SELECT Imagen FROM PV_TIPOMESA")))
        nombres << QStringLiteral("Mesas\\") + tipo + QStringLiteral("L.bmp")
                << QStringLiteral("Mesas\\") + tipo + QStringLiteral("O.bmp");
    // Tariffs 1 to 5 need a picture only when the first establishment row names them; value(0)
    // gives an empty string when there is no row, so no picture is then expected.
    for (int n = 1; n <= 5; ++n)
        if (!columna(QStringLiteral("SELECT NOM_TARIFA%1 FROM PV_ESTABLECIMIENTO").arg(n)).value(0).isEmpty())
            nombres << QStringLiteral("KVO\\T%1.bmp").arg(n);
    // Fixed pictures added for every desk regardless of the rows.
    nombres << QStringLiteral("KVO\\TicketBlanco25.bmp") << QStringLiteral("KVO\\TicketAmarillo25.bmp")
            << QStringLiteral("KVO\\TicketBlancomio25.bmp") << QStringLiteral("KVO\\TicketAmarillomio25.bmp")
            << QStringLiteral("SinImg.bmp");
    for (const QString& nombre : nombres) {
        ASSERT_FALSE(nombre.isEmpty());
        // An empty result means no file under the folder matched the name; the test stops there
        // because nothing could be decoded.
        const QString fichero = plataforma::ui::findPictureFile(carpeta, nombre);
        ASSERT_FALSE(fichero.isEmpty()) << nombre.toStdString();
        EXPECT_FALSE(QImage(fichero).isNull()) << nombre.toStdString();
        // Found as written: the files carry the case of the names in the rows.
        EXPECT_TRUE(fichero.endsWith(QString(nombre).replace(QLatin1Char('\\'), QLatin1Char('/'))))
            << fichero.toStdString();
    }

    // The text printers and the drawer are files that exist and start empty.
    const QStringList impresoras = columna(QStringLiteral("SELECT NOMBRE_IMPRESORA FROM PV_CAJAS")) +
                                   columna(QStringLiteral("SELECT NOMBRE_IMPRESORAF FROM PV_CAJAS")) +
                                   columna(QStringLiteral("SELECT PATH FROM PV_REMOTAS"));
    // Both printer columns of every desk and every remote printer path must name an existing file
    // of size 0.
    for (const QString& i : impresoras) {
        EXPECT_TRUE(QFileInfo(i).isFile()) << i.toStdString();
        EXPECT_EQ(QFileInfo(i).size(), 0) << i.toStdString();
    }
    // Every desk row must be in mode 0 for tickets and invoices, print tickets, and have no scale
    // or display; the count is compared with the number of desk rows read above.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_CAJAS WHERE MODO = 0 AND MODOF = 0 AND IMPRIME_TICKET = "
                                    ":si AND BASCULA = 0 AND VISOR = 0"),
                     si()),
              rutas.size());

    // Every picture stored in the database decodes.
    int blobs = 0;
    // Walks the schema description instead of naming tables, so any Blob column added later is
    // checked too.
    for (const bd::Tabla& t : bd::tablas())
        for (const bd::Columna& c : t.columnas) {
            if (c.tipo != bd::Tipo::Blob) continue;
            const auto filas = conexion_.select(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL")
                                                    .arg(QString::fromUtf8(c.nombre), QString::fromUtf8(t.nombre)));
            // The blob counter advances with each row, so it ends as the number of non-null
            // pictures decoded.
            for (int r = 0; r < filas->rowCount(); ++r, ++blobs)
                EXPECT_FALSE(QImage::fromData(filas->value(r, 0).toByteArray()).isNull()) << t.nombre << "." << c.nombre;
        }
    // logos, rooms, users' photos and payment buttons
    EXPECT_GE(blobs, 2 + 2 + 5 + 2 * 4);
}

// Counts of rows whose reference leads nowhere: each must be 0.
struct Referencia {
    // Label streamed on failure to tell which check failed.
    const char* nombre;
    // A COUNT query; the test compares its single value.
    const char* sql;
};

// Some checks go beyond existence: the family must be active, a compound's owner must carry the
// compound flag, a stock row's article the stock flag, tariffs must lie in 1 to 5 and access
// levels in 0 to 3.
const Referencia kReferencias[] = {
    {"familia del artículo",
     "SELECT COUNT(*) FROM PV_ARTICULOS a WHERE NOT EXISTS (SELECT * FROM PV_FAMILIAS f WHERE f.ID_FAMILIA = "
     "a.ID_FAMILIA AND f.ACTIVO <> 0)"},
    {"impuesto del artículo",
     "SELECT COUNT(*) FROM PV_ARTICULOS a WHERE NOT EXISTS (SELECT * FROM PV_IMPUESTOS i WHERE i.ID_IMPUESTO = "
     "a.ID_IMPUESTO)"},
    {"grupo de la familia",
     "SELECT COUNT(*) FROM PV_FAMILIAS f WHERE NOT EXISTS (SELECT * FROM PV_GRUPOS g WHERE g.ID_GRUPO = f.ID_GRUPO)"},
    {"familia del modificador",
     "SELECT COUNT(*) FROM PV_MODIFICADORES m WHERE NOT EXISTS (SELECT * FROM PV_FAMILIAS f WHERE f.ID_FAMILIA = "
     "m.ID_FAMILIA)"},
    {"artículo del modificador",
     "SELECT COUNT(*) FROM PV_MODIFICADORES m WHERE m.IDARTICULO <> 0 AND NOT EXISTS (SELECT * FROM PV_ARTICULOS a "
     "WHERE a.ID_ARTICULO = m.IDARTICULO)"},
    {"artículo que necesita modificador y su familia no tiene",
     "SELECT COUNT(*) FROM PV_ARTICULOS a WHERE a.NECESITA_MODIFICADOR <> 0 AND NOT EXISTS (SELECT * FROM "
     "PV_MODIFICADORES m WHERE m.ID_FAMILIA = a.ID_FAMILIA)"},
    {"componentes",
     "SELECT COUNT(*) FROM PV_COMPUESTOS c WHERE NOT EXISTS (SELECT * FROM PV_ARTICULOS a WHERE a.ID_ARTICULO = "
     "c.ID_ARTICULO AND a.COMPUESTO <> 0) OR NOT EXISTS (SELECT * FROM PV_ARTICULOS a WHERE a.ID_ARTICULO = "
     "c.ID_COMPONENTE)"},
    {"compuesto sin componentes",
     "SELECT COUNT(*) FROM PV_ARTICULOS a WHERE a.COMPUESTO <> 0 AND NOT EXISTS (SELECT * FROM PV_COMPUESTOS c WHERE "
     "c.ID_ARTICULO = a.ID_ARTICULO)"},
    {"envío a la impresora remota",
     "SELECT COUNT(*) FROM PV_ARTICULOS_REMOTAS r WHERE NOT EXISTS (SELECT * FROM PV_ARTICULOS a WHERE a.ID_ARTICULO "
     "= r.ID_ARTICULO) OR NOT EXISTS (SELECT * FROM PV_REMOTAS p WHERE p.ID_REMOTA = r.ID_REMOTA)"},
    {"sala de la mesa",
     "SELECT COUNT(*) FROM PV_MESAS m WHERE NOT EXISTS (SELECT * FROM PV_SALAS s WHERE s.ID_SALA = m.Id_Sala)"},
    {"tipo de la mesa",
     "SELECT COUNT(*) FROM PV_MESAS m WHERE NOT EXISTS (SELECT * FROM PV_TIPOMESA t WHERE t.Imagen = m.Imagen)"},
    {"tarifa de la mesa", "SELECT COUNT(*) FROM PV_MESAS WHERE IDTarifa NOT BETWEEN 1 AND 5"},
    {"sala, almacén y tarifa de la caja",
     "SELECT COUNT(*) FROM PV_CAJAS c WHERE NOT EXISTS (SELECT * FROM PV_SALAS s WHERE s.ID_SALA = c.ID_SALA) OR NOT "
     "EXISTS (SELECT * FROM PV_ALMACEN a WHERE a.ID_ALMACEN = c.ID_ALMACEN) OR c.TARIFA NOT BETWEEN 1 AND 5"},
    {"botones de cobro",
     "SELECT COUNT(*) FROM PV_CONFIGCOBRO c WHERE NOT EXISTS (SELECT * FROM PV_FORMASPAGO f WHERE f.ID_FORMAPAGO = "
     "c.FormaPagoB1) OR NOT EXISTS (SELECT * FROM PV_FORMASPAGO f WHERE f.ID_FORMAPAGO = c.FormaPagoRapido)"},
    {"existencias",
     "SELECT COUNT(*) FROM PV_STOCK s WHERE NOT EXISTS (SELECT * FROM PV_ARTICULOS a WHERE a.ID_ARTICULO = "
     "s.ID_ARTICULO AND a.TIENE_STOCK <> 0) OR NOT EXISTS (SELECT * FROM PV_ALMACEN w WHERE w.ID_ALMACEN = "
     "s.ID_ALMACEN)"},
    {"línea de albarán",
     "SELECT COUNT(*) FROM PV_ALBARANES_LINEAS l WHERE NOT EXISTS (SELECT * FROM PV_ALBARANES a WHERE a.IdAlbaran = "
     "l.IdAlbaran) OR NOT EXISTS (SELECT * FROM PV_ARTICULOS a WHERE a.ID_ARTICULO = l.IdArticulo) OR NOT EXISTS "
     "(SELECT * FROM PV_UNIDADES u WHERE u.Unidad = l.Unidades)"},
    {"línea de pedido de una línea de albarán",
     "SELECT COUNT(*) FROM PV_ALBARANES_LINEAS l WHERE l.LineaPedido IS NOT NULL AND NOT EXISTS (SELECT * FROM "
     "PV_PEDIDOS_LINEAS p WHERE p.IdPedido = l.IdPedido AND p.Linea = l.LineaPedido AND p.CantidadServida > 0)"},
    {"albarán traspasado sin fecha", "SELECT COUNT(*) FROM PV_ALBARANES WHERE Estado = '1' AND Fecha_Traspaso_Stock IS NULL"},
    {"perfil del usuario",
     "SELECT COUNT(*) FROM PV_USUARIOS u WHERE u.PERFIL <> '' AND NOT EXISTS (SELECT * FROM GUPerfiles p WHERE "
     "p.Perfil = u.PERFIL)"},
    {"accesos",
     "SELECT COUNT(*) FROM GUAccesoPerfiles a WHERE NOT EXISTS (SELECT * FROM GUPerfiles p WHERE p.Perfil = a.Perfil) "
     "OR NOT EXISTS (SELECT * FROM GUPantallas s WHERE s.Pantalla = a.Formulario) OR a.Acceso NOT BETWEEN 0 AND 3"},
};

// What the demo is for: something of each kind to try.
const Referencia kMuestras[] = {
    {"artículos al peso", "SELECT COUNT(*) FROM PV_ARTICULOS WHERE PESAJE <> 0"},
    {"artículos con modificador", "SELECT COUNT(*) FROM PV_ARTICULOS WHERE NECESITA_MODIFICADOR <> 0"},
    {"artículos compuestos", "SELECT COUNT(*) FROM PV_ARTICULOS WHERE COMPUESTO <> 0"},
    {"favoritos", "SELECT COUNT(*) FROM PV_ARTICULOS WHERE FAVORITO <> 0 AND ORDENFAV > 0"},
    {"comida a la cocina", "SELECT COUNT(*) FROM PV_ARTICULOS_REMOTAS"},
    {"existencias bajo mínimos", "SELECT COUNT(*) FROM PV_STOCK WHERE STOCK < STOCK_MIN"},
    {"albarán traspasado", "SELECT COUNT(*) FROM PV_ALBARANES WHERE Estado = '1'"},
    {"albarán en proceso con una línea de un pedido",
     "SELECT COUNT(*) FROM PV_ALBARANES a, PV_ALBARANES_LINEAS l WHERE a.Estado = '0' AND l.IdAlbaran = a.IdAlbaran AND "
     "l.LineaPedido IS NOT NULL"},
    {"administrador con acceso total",
     "SELECT COUNT(*) FROM GUAccesoPerfiles a, PV_USUARIOS u WHERE a.Perfil = u.PERFIL AND u.USUARIO_ADMIN <> 0 AND "
     "a.Formulario = 'frmUsuarios' AND a.Acceso = 3"},
};

TEST_P(PruebaDemo, LasReferenciasLlevanAFilasQueExisten) {
    // Every reference count must be 0, and every sample count above 0, so the demo offers each
    // kind of case to try.
    for (const Referencia& r : kReferencias) EXPECT_EQ(contar(QString::fromUtf8(r.sql)), 0) << r.nombre;
    for (const Referencia& r : kMuestras) EXPECT_GT(contar(QString::fromUtf8(r.sql)), 0) << r.nombre;
    // Every article has a short name for its tile and a picture.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_ARTICULOS WHERE NOMBRE_KVO = '' OR IMAGEN = ''")), 0);
    // What the orders await, what is pending to receive, and what the order lines
    // were served, as the back office keeps them.
    EXPECT_EQ(soporte::esperasQueNoCuadran(conexion_) + soporte::pendienteQueNoCuadra(conexion_) +
                  soporte::servidoQueNoCuadra(conexion_),
              QStringList());
    // Beyond the totals matching, at least one order line must still be waiting.
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM PV_PEDIDOS_ESPERA WHERE Espera > 0")), 0);
}

// The tickets sold on credit and not collected belong to desk 1's batch 1, closed
// and accounted, its row holding their value as its sales on credit; the weeks
// after it are closed too: the desk opens batch 5 next, and its first closing
// counts only what is sold then.
TEST_P(PruebaDemo, LosCreditosSonDeUnLoteCerrado) {
    // Condition that marks an uncollected credit ticket: state '6' with no collection id, either 0
    // or null; it is reused in the three queries below.
    const QString pendientes = QStringLiteral("ESTADO = '6' AND (ID_COBRO = 0 OR ID_COBRO IS NULL)");
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ") + pendientes), 0);
    // No uncollected credit ticket may lie outside desk 1's batch 1 or lack the accounting flag.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ") + pendientes +
                         QStringLiteral(" AND NOT (ID_CAJA = 1 AND IDLOTE = 1 AND CONTABILIZA = :si)"),
                     si()),
              0);
    // And that batch must hold nothing else, so its totals are exactly the credits.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_CAJA = 1 AND IDLOTE = 1 AND NOT (") +
                     pendientes + QStringLiteral(")")),
              0);
    // Desk 1's next batch, 5, must exist and not be open.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_LOTE WHERE Id_Establecimiento = 1 AND Id_Caja = 1 AND "
                                    "Id_Lote = 5 AND Activo = 0")),
              1);
    // Columns are read by index below: 0 batch, 1 accounted, 2 final cash, 3 and 4 sales, 5 on
    // credit, 6 cash, 7 opening, 8 closing.
    const auto arqueo = conexion_.select(
        QStringLiteral("SELECT Id_Lote, Contabilizado, Caja_Fin, Ventas_Lote_Actual, Total_Ventas_Lote_Actual, "
                       "A_Credito, Metalico, Fecha_Apertura, Fecha_Cierre FROM PV_ARQUEO WHERE Id_Establecimiento = 1 "
                       "AND Id_Caja = 1 AND Id_Lote = 1"));
    ASSERT_EQ(arqueo->rowCount(), 1);
    // Compared with the engine's true value, not with 1.
    EXPECT_EQ(arqueo->value(0, 1).toInt(), conexion_.trueValue());
    // Gross amount per line: quantity times net price times one plus tax percent; e.g. 2 at 10.00
    // with 10 tax gives 22.00.
    const double vendido =
        conexion_.scalar(QStringLiteral("SELECT SUM(L.CANTIDAD * L.PRECIO_NETO * (1 + L.IMPUESTO / 100)) FROM "
                                        "PV_FACTURAS_LINEAS L INNER JOIN PV_FACTURAS F ON F.ID_FACTURA = L.ID_FACTURA "
                                        "WHERE F.ID_CAJA = 1 AND F.IDLOTE = 1"))
            .toDouble();
    // Amounts are compared in rounded cents to avoid floating comparisons; 6080 cents is the whole
    // batch.
    EXPECT_EQ(std::llround(vendido * 100), 6080);
    // Column k of the closing row, in rounded cents.
    const auto centimos = [&](int k) { return std::llround(arqueo->value(0, k).toDouble() * 100); };
    // Final cash and cash are 0 and sales, total sales and credit all equal the batch's 6080,
    // since everything in it was sold on credit.
    EXPECT_EQ((std::vector<long long>{centimos(2), centimos(3), centimos(4), centimos(5), centimos(6)}),
              (std::vector<long long>{0, 6080, 6080, 6080, 0}));
    // Opening and closing are compared as numbers: the batch must close after it opens.
    EXPECT_LT(arqueo->value(0, 7).toDouble(), arqueo->value(0, 8).toDouble());
    // The batches closed after it are later, and none is still open.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO WHERE Id_Caja = 1 AND Id_Lote > 1 AND "
                                    "Fecha_Apertura <= :cierre"),
                     {{QStringLiteral("cierre"), arqueo->value(0, 8)}}),
              0);
    // Every closing row in the table must be accounted.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_ARQUEO WHERE NOT Contabilizado = :si"), si()), 0);
}

// Weeks of closed batches on both desks for the reports: each batch has tickets of
// both series paid in every way, invitations, credits collected, floats and
// withdrawals; its closing row adds up its tickets, and the cash counted is what
// the drawer should hold plus the difference.
TEST_P(PruebaDemo, SemanasDeLotesCerradosEnLasDosCajas) {
    // The six closing rows other than desk 1's batch 1, ordered by desk and batch; the column
    // indexes used below follow this list from 0.
    const auto lotes = conexion_.select(QStringLiteral(
        "SELECT Id_Caja, Id_Lote, Caja_Inicio, Importe_Insertado_Abrir, Dot_Adicional, Ret_Adicional, Metalico, "
        "Creditos_Cobrados_Efectivo, Descuadre, Caja_Fin, Importe_Retirado, Ventas_Lote_Actual, Tarjeta, "
        "Vale_Cobrado, A_Credito, Invitaciones FROM PV_ARQUEO WHERE NOT (Id_Caja = 1 AND Id_Lote = 1) ORDER BY "
        "Id_Caja, Id_Lote"));
    // Three later batches on each of the two desks.
    ASSERT_EQ(lotes->rowCount(), 6);
    // Column k of row r, in rounded cents.
    const auto c = [&](int r, int k) { return std::llround(lotes->value(r, k).toDouble() * 100); };
    for (int r = 0; r < lotes->rowCount(); ++r) {
        // Binds this row's desk and batch for every query in the loop.
        const Params lote{{QStringLiteral("caja"), lotes->value(r, 0)}, {QStringLiteral("lote"), lotes->value(r, 1)}};
        SCOPED_TRACE(QStringLiteral("caja %1 lote %2").arg(lotes->value(r, 0).toInt()).arg(lotes->value(r, 1).toInt()).toStdString());
        // Expected batch by row: rows 0 to 2 give 0+2, 1+2, 2+2, that is desk 1's batches 2 to 4;
        // rows 3 to 5 give 0+1, 1+1, 2+1, desk 2's batches 1 to 3.
        EXPECT_EQ(lotes->value(r, 1).toInt(), r % 3 + (r < 3 ? 2 : 1));
        // Sums the batch's lines after line discount and with tax, plus an extra condition, in
        // cents; e.g. 1 at 10.00 with 10 discount and 10 tax gives 9.00 × 1.10 = 9.90, so 990.
        const auto suma = [&](const QString& condicion) {
            return std::llround(
                conexion_
                    .scalar(QStringLiteral("SELECT SUM(L.CANTIDAD * (L.PRECIO_NETO - L.PRECIO_NETO * L.DESCUENTO / "
                                           "100) * (1 + L.IMPUESTO / 100)) FROM PV_FACTURAS_LINEAS L INNER JOIN "
                                           "PV_FACTURAS F ON F.ID_FACTURA = L.ID_FACTURA WHERE F.ID_CAJA = :caja AND "
                                           "F.IDLOTE = :lote") +
                                condicion,
                            lote)
                    .toDouble() *
                100);
        };
        // Sales, invitations (state '3') and credits (state '6') may differ from the recomputed
        // sums by at most 5 cents.
        EXPECT_NEAR(c(r, 11), suma(QString()), 5);
        EXPECT_NEAR(c(r, 15), suma(QStringLiteral(" AND F.ESTADO = '3'")), 5);
        EXPECT_NEAR(c(r, 14), suma(QStringLiteral(" AND F.ESTADO = '6'")), 5);
        // Indexes 6, 12, 13, 14 and 15 are cash, card, voucher, credit and invitations: each batch
        // must have some of every kind.
        for (const int k : {6, 12, 13, 14, 15}) EXPECT_GT(c(r, k), 0) << k;
        EXPECT_EQ(c(r, 7), c(r, 14));  // the credits, collected in cash
        // The drawer balance: final cash plus amount withdrawn equals start, amount inserted on
        // opening, extra floats, minus extra withdrawals, plus cash, credits collected in cash and
        // the difference; e.g. 100 + 0 + 20 − 10 + 300 + 15 + (−5) = 420.
        EXPECT_EQ(c(r, 9) + c(r, 10),
                  c(r, 2) + c(r, 3) + c(r, 4) - c(r, 5) + c(r, 6) + c(r, 7) + c(r, 8));
        // Each batch must have paid tickets, state '2', in both series.
        for (const char* serie : {"A", "B"})
            EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE ID_CAJA = :caja AND IDLOTE = :lote "
                                            "AND ESTADO = '2' AND SERIE = '%1'").arg(QLatin1String(serie)),
                             lote),
                      0)
                << serie;
        // Each batch must have at least one float and one withdrawal row.
        for (const char* tabla : {"PV_DOTACIONES", "PV_RETIRADAS"})
            EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_CAJA = :caja AND Id_Lote = :lote")
                                 .arg(QLatin1String(tabla)),
                             lote),
                      0)
                << tabla;
        // Each batch must have at least one ticket line of type '1'.
        EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS_LINEAS L INNER JOIN PV_FACTURAS F ON "
                                        "F.ID_FACTURA = L.ID_FACTURA WHERE F.ID_CAJA = :caja AND F.IDLOTE = :lote AND "
                                        "L.TIPO_LINEA = '1'"),
                         lote),
                  0);
    }
    // Every paid ticket has its payment, of its value.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS F WHERE F.ESTADO = '2' AND NOT EXISTS (SELECT * "
                                    "FROM PV_FACTURAS_COBROS P WHERE P.ID_FACTURA = F.ID_FACTURA)")),
              0);
    // The series' counters are past their last number.
    for (const char* serie : {"A", "B"})
        EXPECT_EQ(contar(QStringLiteral("SELECT Num FROM PV_SERIES WHERE SERIE = '%1'").arg(QLatin1String(serie))),
                  contar(QStringLiteral("SELECT COUNT(*) FROM PV_FACTURAS WHERE SERIE = '%1'").arg(QLatin1String(serie))));
}

// Every screen of the one list of access keys, with a level for each profile; the
// manager's levels name no screen outside it.
TEST_P(PruebaDemo, CadaPantallaConSuNivelEnLosDosPerfiles) {
    // The screens table must hold exactly as many rows as the access list has entries.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM GUPantallas")), static_cast<int>(bd::pantallasAcceso().size()));
    QStringList claves;
    // Each screen key must appear in exactly two access rows; the keys are kept for the check that
    // follows.
    for (const bd::PantallaAcceso& p : bd::pantallasAcceso()) {
        claves << QString::fromUtf8(p.pantalla);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM GUAccesoPerfiles WHERE Formulario = :f"),
                         {{QStringLiteral("f"), claves.last()}}),
                  2)
            << p.pantalla;
    }
    // Every screen that the manager's levels name must be one of the listed keys.
    for (const bd::demo::NivelEncargado& n : bd::demo::nivelesEncargado())
        EXPECT_TRUE(claves.contains(QString::fromUtf8(n.pantalla))) << n.pantalla;
}

// A ticket sold on credit can go to a room: the hotel module is on and the room
// list (the terminal's own statement) finds the reservations staying on the day
// the demo was made, their guests customers of the restaurant but for one whose
// invoice goes to no customer.
TEST_P(PruebaDemo, HayHabitacionesOcupadasParaCargarUnTicket) {
    // The hotel module must be on for establishment 1.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM PV_ESTABLECIMIENTO WHERE ID_ESTABLECIMIENTO = 1 AND "
                                    "MODULO_HOTEL = :si"),
                     si()),
              1);
    // Reservations in states 2 or 3 joined to their rooms, ordered by room number so the row order
    // below is fixed.
    const auto filas = conexion_.select(QStringLiteral(
        "Select HO_RESERVAS.Codigo, HO_HABITACIONES.IdHabitacion, HO_HABITACIONES.Numero, "
        "HO_RESERVAS.CodigoClienteFacturar, HO_RESERVAS.NombreClienteFacturar, HO_RESERVAS.FechaEntrada, "
        "HO_RESERVAS.FechaSalidaPrevista, HO_RESERVAS.CodigoCliente from HO_HABITACIONES inner join HO_RESERVAS on "
        "HO_RESERVAS.habitacion = HO_HABITACIONES.IdHabitacion where Estado IN (2,3) order by Numero"));
    // Exactly three occupied rooms.
    ASSERT_EQ(filas->rowCount(), 3);
    // Reservation dates are stored as OLE automation day numbers, so the demo day is converted the
    // same way before comparing.
    const double hoy = plataforma::texto::toOleDate(kHoy);
    QStringList numeros;
    for (int r = 0; r < filas->rowCount(); ++r) {
        // Room numbers are trimmed before the comparison at the end, so padding in the stored text
        // does not matter.
        numeros << filas->value(r, 2).toString().trimmed();
        EXPECT_GT(filas->value(r, 1).toInt(), 0) << r;
        // Entry on or before the demo day and planned departure after it: the guest is staying
        // that day.
        EXPECT_LE(filas->value(r, 5).toDouble(), hoy) << r;
        EXPECT_GT(filas->value(r, 6).toDouble(), hoy) << r;
        EXPECT_FALSE(filas->value(r, 4).toString().isEmpty()) << r;
        const int facturar = filas->value(r, 3).toInt();
        // The first two rooms bill a customer whose id and name match a Clientes row; the last
        // bills none, with id 0.
        if (r < 2) {
            EXPECT_GT(facturar, 0) << r;
            EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE IdCliente = :c AND RazonSocial = :n"),
                             {{QStringLiteral("c"), facturar}, {QStringLiteral("n"), filas->value(r, 4)}}),
                      1)
                << r;
        } else {
            EXPECT_EQ(facturar, 0);
        }
    }
    // Rooms 101, 102 and 103, in that order.
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}));
}

// Supplies the parameters the TEST_P cases above run with.
MVLT_EN_AMBOS_MOTORES(PruebaDemo);

}  // namespace
