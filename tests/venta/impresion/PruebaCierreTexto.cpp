/*
 * Tests the desk closing and consultation reports and their CSV export, on top of the small
 * restaurant that BaseImpresion builds. CierreTexto adds the batch's cash count (PV_ARQUEO) and
 * two more users to that restaurant. It also sets the desk's ticket margins to 2/2, points
 * EXCELDIR at a folder that does not yet exist, and fixes the report's clock at kAhora. Each test
 * calls ImprimirCierre, ImprimirConsulta or ExportarCsv, then reads back the desk's printer file
 * or the exported file. It checks them against golden files, decoded ESC/POS lines or CP1252 CSV
 * lines. Failures are checked through mensajeDe, in the order in which the test breaks the data.
 */
#include "BaseImpresion.h"

#include "plataforma/registro/Registro.h"
#include "plataforma/texto/CodePages.h"
#include "venta/impresion/Informecierrecajatexto.h"

#include <QDir>
#include <QFile>

using soporte::comoFicheroDorado;
using soporte::decodificarEscPos;

namespace {

// The report's clock; unpadded, its fields give the file name suffix "2026·12·13··8·5·9", and they
// also give the title "(13/12/2026 - 08:05)" that the wide-paper test expects.
const QDateTime kAhora(QDate(2026, 12, 13), QTime(8, 5, 9));

}  // namespace

// Batch 5 of desk 2, opened by Lucía (4) and closed by Carmen (3), on the desk's
// 40-column format with margins of 2; the export folder is a folder yet to be made.
class CierreTexto : public BaseImpresion {
protected:
    void SetUp() override {
        BaseImpresion::SetUp();
        // Nothing more is set up when the base skipped the engine or failed fatally, since there
        // may be no database to write to.
        if (IsSkipped() || HasFatalFailure()) return;
        // Margins of 2 and 2 on 40 columns leave the 36 usable columns that the centring check in
        // InformeDeCierre counts on.
        sql("UPDATE PV_FORMATO_TICKETS SET MARGEN_IZQUIERDO = 2, MARGEN_DERECHO = 2");
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (4, 'Lucía')");
        // A name with "º" and a point, which the CSV must keep as written ("Mª José.Ruiz Peña;
        // 9,99").
        sql("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO) VALUES (5, 'Mª José.Ruiz Peña')");
        // Batch 5 of desk 2 opens with 1234.5, which prints as "En caja : 1234.50 €" and exports
        // as "En caja ;1234,50"; a Descuadre of -20 exports as "DESCUADRE; -20,00".
        sql("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Usuario_Apertura, Fecha_Apertura, "
            "Caja_Inicio, Usuario_Cierre, Fecha_Cierre, Caja_Fin, Importe_Retirado, Dot_Adicional, Ret_Adicional, "
            "Descuadre, Ventas_Lote_Actual, Devoluciones_Lote_Actual, Total_Ventas_Lote_Actual, Metalico, "
            "Metalico_Ant, Tarjeta, Tarjeta_Ant, Vale_Cobrado, Vale_Cobrado_Ant, Vale_Emitido, Vale_Emitido_Ant, "
            "A_Credito, A_Credito_Ant, Creditos_Cobrados_Efectivo, Creditos_Cobrados_Tarjeta, Invitaciones, "
            "Invitaciones_Ant, Autoconsumo, Autoconsumo_Ant, Impagados, Impagados_Ant) VALUES (1, 2, 5, 4, :fa, "
            "1234.5, 3, :fc, 150.25, 300, 20, 50, -20, 480.75, 5.5, 475.25, 310.4, 12, 150.35, 0, 8, 1.5, 8, 1.5, "
            "22.1, 3, 15, 7.25, 9.9, 0, 4.4, 0, 6, 2)",
            {{"fa", plataforma::texto::toOleDate(QDateTime(QDate(2026, 12, 12), QTime(20, 3, 41)))},
             {"fc", plataforma::texto::toOleDate(QDateTime(QDate(2026, 12, 13), QTime(7, 58, 2)))}});
        // Two levels that are never created here, so FicheroDelCierre shows that the export makes
        // the whole path.
        carpeta = dir.filePath(QStringLiteral("Exportaciones/cierres"));
        // The trailing slash is kept, and the folder error message quotes it back as "%1/".
        plataforma::registro::RegistryKey(reg(), kClaveAjustes, true)
            .writeString(QStringLiteral("EXCELDIR"), carpeta + QStringLiteral("/"));
        informe.Ahora = [] { return kAhora; };
        informe.FicheroAjustes = reg();
    }

    // Counts indexed by invoice state: index 2 comes out as "Cobrados ; 41" and index 10 as
    // "Anulados ; 1" in the CSV; index 1 does not feed "Créditos", which stays at 0.
    static QString resumen() {
        std::array<int, 11> cuentas{};
        cuentas[2] = 41;
        cuentas[1] = 2;
        cuentas[10] = 1;
        return TextoResumenFacturas(cuentas);
    }
    // Carmen, a user who is gone, and a name with a point.
    const TablaEstadistica usuarios{
        {QStringLiteral("3"), 125050}, {QStringLiteral("9"), 730}, {QStringLiteral("5"), 999}};
    // The export name is the prefix followed by kAhora's unpadded fields, so a test can find the
    // file without listing the folder.
    QString fichero(const QString& prefijo) const {
        return QDir(carpeta).filePath(prefijo + QStringLiteral("2026·12·13··8·5·9.csv"));
    }

    TInfCierreCajaTexto informe;
    QString carpeta;
};

TEST_P(CierreTexto, InformeDeCierre) {
    // The report goes to impresoraCaja, the file that the base fixture set as desk 2's printer.
    informe.ImprimirCierre(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), usuarios);
    const QByteArray impreso = soporte::leerFichero(impresoraCaja);
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("cierre.prn"), impreso, kAncho));
    const QStringList lineas = decodificarEscPos(impreso, kAncho);
    // A centred line of 26 on 36 usable columns after a margin of 2.
    EXPECT_TRUE(lineas.contains(QStringLiteral("|       **************************|")));
    // Caja_Inicio 1234.5 is printed with two decimals and a euro sign after it.
    EXPECT_TRUE(lineas.contains(QStringLiteral("|     En caja : 1234.50 €|")));
    // A user who is gone.
    EXPECT_TRUE(lineas.contains(QStringLiteral("|  ") + QStringLiteral("----").leftJustified(15) +
                                QStringLiteral(" :    7.30 €|")));
    // A report that prints raises no message to the user.
    EXPECT_TRUE(ui.texts().isEmpty());

    // No difference, no users: no difference line, the statistics headings alone.
    sql("UPDATE PV_ARQUEO SET Descuadre = 0.001");
    // With Descuadre at 0.001 (under a cent), the report must print no difference line.
    informe.ImprimirCierre(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), {});
    const QStringList sinDescuadre = decodificarEscPos(soporte::leerFichero(impresoraCaja), kAncho);
    EXPECT_FALSE(sinDescuadre.join(QString()).contains(QStringLiteral("DESCUADRE")));
    // With an empty user table, the title is followed by its star rule, two lines of margin only,
    // then a feed of 7 and the cut.
    const qsizetype titulo = sinDescuadre.indexOf(QStringLiteral("|    *** ESTADÍSTICAS POR USUARIO ***|"));
    ASSERT_GT(titulo, 0);
    EXPECT_EQ(sinDescuadre.mid(titulo + 1, 5),
              (QStringList{QStringLiteral("|    ********************************|"), QStringLiteral("|  |"),
                           QStringLiteral("|  |"), QStringLiteral("[FEED 7]"), QStringLiteral("[CUT]")}));
}

TEST_P(CierreTexto, InformeDeConsulta) {
    CifrasConsulta cifras;
    cifras.efectivo = QStringLiteral("337,4");
    cifras.tarjetas = QStringLiteral("157,6");
    cifras.vales = QStringLiteral("9,5");
    cifras.totalVentas = QStringLiteral("475,25");
    cifras.invitaciones = QStringLiteral("9,9");
    cifras.autoconsumo = QStringLiteral("4,4");
    cifras.impagados = QStringLiteral("8");
    cifras.dotacionAdicional = QStringLiteral("20");
    cifras.retiradaAdicional = QStringLiteral("50");
    cifras.creditosConcedidos = QStringLiteral("22,1");
    cifras.efectivoEsperadoCentimos = 154190;  // 1234,50 at the opening + 337,40 taken + 20 - 50
    // -1240 cents, printed as "-12.40 €"; the count is 154190 - 1240 = 152950 cents, printed as
    // "1529.50 €".
    cifras.descuadreCentimos = -1240;
    // Prints again and rereads the file on each call, so changes made to cifras after the first
    // call show up in the second.
    const auto consulta = [&] {
        informe.ImprimirConsulta(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), cifras,
                                 usuarios);
        return soporte::leerFichero(impresoraCaja);
    };
    const QByteArray impreso = consulta();
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("consulta.prn"), impreso, kAncho));
    // Counted: the cash the drawer should hold plus the difference; not the cash taken.
    QStringList lineas = decodificarEscPos(impreso, kAncho);
    EXPECT_TRUE(lineas.contains(QStringLiteral("|    * Recuento Caja      : 1529.50 €|")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("|    * DESCUADRE      : -12.40 €|")));
    // Without a difference: the drawer's cash, and no difference line.
    cifras.efectivo = QStringLiteral("55,8");
    // With no difference, the count equals the expected cash: 17580 cents prints as "175.80 €",
    // and there is no DESCUADRE line.
    cifras.efectivoEsperadoCentimos = 17580;
    cifras.descuadreCentimos = 0;
    lineas = decodificarEscPos(consulta(), kAncho);
    // The cash figure arrives as text and is printed as given, comma included, unlike the amounts
    // worked out in cents.
    EXPECT_TRUE(lineas.contains(QStringLiteral("|    * Total Metálico     : 55,8|")));
    EXPECT_TRUE(lineas.contains(QStringLiteral("|    * Recuento Caja      : 175.80 €|")));
    EXPECT_FALSE(lineas.join(QString()).contains(QStringLiteral("DESCUADRE")));
}

// On paper of 80 columns and more the closing and the consultation read as on 40,
// their centred titles whole; every line ends within its 79 bytes.
TEST_P(CierreTexto, EnPapelDe80ColumnasYMasSeLeenEnteros) {
    CifrasConsulta cifras;
    cifras.efectivo = QStringLiteral("337,4");
    cifras.totalVentas = QStringLiteral("475,25");
    cifras.efectivoEsperadoCentimos = 154190;
    cifras.descuadreCentimos = -1240;
    // Lines expected among each report's lines as read on 40 columns. "*" is a star row collapsed
    // by lineasLeidas; "Carmen : 1250.50 €" comes from user 3's 125050 cents.
    const QStringList titulos{QStringLiteral("* ESTADÍSTICAS POR USUARIO *"), QStringLiteral("*"),
                              QStringLiteral("(13/12/2026 - 08:05)"), QStringLiteral("Carmen : 1250.50 €")};
    // Each call sets the ticket format to 40/0/0 for the reference reading, then to each width in
    // kPapelesAnchos.
    comoEn40ColumnasEnPapelAncho(false, titulos + QStringList{QStringLiteral("* INFORME CIERRE DE CAJA *")}, [&] {
        informe.ImprimirCierre(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), usuarios);
        return soporte::leerFichero(impresoraCaja);
    });
    comoEn40ColumnasEnPapelAncho(false, titulos + QStringList{QStringLiteral("* INFORME CONSULTA DE CAJA *")}, [&] {
        informe.ImprimirConsulta(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), cifras,
                                 usuarios);
        return soporte::leerFichero(impresoraCaja);
    });
}

TEST_P(CierreTexto, FicheroDelCierre) {
    ASSERT_FALSE(QDir(carpeta).exists());
    // Series totals in cents: "B.2" with 550 is exported as "Serie :B.2  ;    5,50", point kept.
    informe.ExportarCsv(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), usuarios,
                        {{QStringLiteral("A"), 126779}, {QStringLiteral("B.2"), 550}});
    const QByteArray csv = soporte::contenidoFichero(fichero(QStringLiteral("CIERRE_")));
    EXPECT_TRUE(comoFicheroDorado(dorados(), QStringLiteral("cierre.csv"), csv, 80));
    // Exactly one file is written to the new folder.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1);
    // Windows-1252, as a spreadsheet reads it; lines end in CR LF.
    const QStringList lineas = plataforma::texto::fromCp1252(csv).split(QStringLiteral("\r\n"));
    const auto hay = [&](const char* linea) { return lineas.contains(QString::fromUtf8(linea)); };
    EXPECT_TRUE(hay("ESTADÍSTICAS POR USUARIO"));
    EXPECT_TRUE(hay(" Créditos         ; 0"));
    // The raw bytes confirm that the accented letter is written as a single Windows-1252 byte, not
    // as UTF-8.
    EXPECT_TRUE(csv.contains("\r\n Cr\xE9" "ditos         ; 0\r\n"));
    // Each state of the summary on its own line.
    EXPECT_TRUE(hay(" Cobrados         ; 41"));
    EXPECT_TRUE(hay(" Anulados         ; 1"));
    // Amounts with a decimal comma; points in names and series codes stay.
    EXPECT_TRUE(hay("En caja ;1234,50"));
    EXPECT_TRUE(hay("DESCUADRE; -20,00"));
    EXPECT_TRUE(hay("Mª José.Ruiz Peña;    9,99"));
    EXPECT_TRUE(hay("Serie :B.2  ;    5,50"));
}

TEST_P(CierreTexto, LoQueNoSaleSeDice) {
    // Each lambda runs the call again, so it sees the data changes made just before it.
    const auto cierre = [&] {
        return mensajeDe([&] {
            informe.ImprimirCierre(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), usuarios);
        });
    };
    const auto csv = [&] {
        return mensajeDe([&] {
            informe.ExportarCsv(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(), usuarios, {});
        });
    };
    // A device path that does not exist, so printing fails while the report is sent.
    sql("UPDATE PV_CAJAS SET NOMBRE_IMPRESORA = '/dev/usb/mvlt-prueba-lp9'");
    EXPECT_EQ(cierre(),
              QStringLiteral("No se ha podido imprimir el informe de cierre del lote 5 en la impresora de tickets de "
                             "la caja 2: \"/dev/usb/mvlt-prueba-lp9\" no existe.\nCompruebe que la impresora esté "
                             "encendida y conectada, y su nombre en la configuración de la caja.\nEl cierre está "
                             "guardado: puede reimprimir el informe desde Utilidades, en \"Cierres Anteriores\"."));
    // A consultation with default figures fails on the same printer; only the opening of its
    // message is checked.
    EXPECT_TRUE(mensajeDe([&] {
                    informe.ImprimirConsulta(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), resumen(),
                                             {}, usuarios);
                })
                    .startsWith(QStringLiteral("No se ha podido imprimir el informe de consulta del lote 5 en la "
                                               "impresora de tickets de la caja 2: ")));

    // An export folder that cannot be made: its place is taken by a file.
    soporte::escribirFichero(dir.filePath(QStringLiteral("Exportaciones")), "no es una carpeta");
    // The file standing at "Exportaciones" stops the export folder from being made. The message
    // names the folder exactly as EXCELDIR holds it.
    EXPECT_EQ(csv(), QStringLiteral("No se ha guardado el fichero CIERRE_2026·12·13··8·5·9.csv: no se puede crear la "
                                    "carpeta de exportaciones \"%1/\".\nCompruebe la carpeta de exportaciones "
                                    "(EXCELDIR) en la configuración del puesto y que se pueda escribir en ella.")
                         .arg(carpeta));

    // With no ticket format, the closing reports the missing format rather than the printer.
    sql("DELETE FROM PV_FORMATO_TICKETS");
    EXPECT_EQ(cierre(), QStringLiteral("No se ha impreso el informe de cierre del lote 5: la caja 2 no tiene formato "
                                       "de ticket.\nDefina el formato en la administración, en \"Formatos de los "
                                       "tickets\"."));
    // A format row for desk 2 again (under establishment 3), so that the next failure comes only
    // from the deleted cash count of batch 5.
    sql("INSERT INTO PV_FORMATO_TICKETS (ID_ESTABLECIMIENTO, ID_CAJA, ANCHO) VALUES (3, 2, 40)");
    sql("DELETE FROM PV_ARQUEO");
    EXPECT_EQ(cierre(), QStringLiteral("No se ha podido hacer el informe de cierre del lote 5: el lote 5 de la caja 2 "
                                       "del establecimiento 1 no está en la base de datos."));
}

TEST_P(CierreTexto, NombresYResumen) {
    // The id is matched after trimming its blanks.
    EXPECT_EQ(informe.NombreUsuario(QStringLiteral(" 3 ")), QStringLiteral("Carmen"));
    // An unknown id, an empty one and text that is not an id all give "----".
    for (const char* id : {"9", "", "3 OR 1=1"})
        EXPECT_EQ(informe.NombreUsuario(QString::fromLatin1(id)), QStringLiteral("----"));

    // Batch 5 of desk 2 in establishment 1: every state, and texts that are none.
    sql("DELETE FROM PV_FACTURAS");
    int id = 100;
    // Batch 5 of desk 2 gets states "0" to "10" once each, plus a second "2". "11", "02", a row of
    // batch 4 and a row of desk 1 must not be counted.
    for (const auto& [estado, lote, caja] : std::initializer_list<std::tuple<const char*, int, int>>{{"2", 5, 2},
                                                                                                     {"2", 5, 2},
                                                                                                     {"0", 5, 2},
                                                                                                     {"1", 5, 2},
                                                                                                     {"4", 5, 2},
                                                                                                     {"3", 5, 2},
                                                                                                     {"5", 5, 2},
                                                                                                     {"6", 5, 2},
                                                                                                     {"7", 5, 2},
                                                                                                     {"10", 5, 2},
                                                                                                     {"8", 5, 2},
                                                                                                     {"9", 5, 2},
                                                                                                     {"11", 5, 2},
                                                                                                     {"02", 5, 2},
                                                                                                     {"2", 4, 2},
                                                                                                     {"2", 5, 1}})
        sql("INSERT INTO PV_FACTURAS (ID_FACTURA, ID_ESTABLECIMIENTO, ID_CAJA, ESTADO, IDLOTE) VALUES (:id, 1, :c, :e, "
            ":l)",
            {{"id", id++}, {"c", caja}, {"e", QString::fromLatin1(estado)}, {"l", lote}});
    const std::array<int, 11> cuentas = ContarEstadosLote(conexion(), 1, 2, 5);
    // Index 2 counts the two "2" rows; every other index counts one row, and "11" and "02" fall
    // outside the 11 slots.
    EXPECT_EQ(cuentas, (std::array<int, 11>{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Nine labelled lines, each with its count; index 2's two rows appear as "Cobrados : 2".
    EXPECT_EQ(TextoResumenFacturas(cuentas),
              QStringLiteral(" Cobrados         : 2\n Activos          : 1\n Pendientes       : 1\n"
                             " Impagados        : 1\n Invitaciones     : 1\n AutoConsumos     : 1\n"
                             " Créditos         : 1\n Cargo Habitación : 1\n Anulados         : 1\n"));
}

// Runs CierreTexto's tests on each database engine.
MVLT_EN_AMBOS_MOTORES(CierreTexto);
