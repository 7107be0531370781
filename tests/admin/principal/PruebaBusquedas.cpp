// The back office's search dialogs: the statement each one builds from its filters,
// on both engines, and the rows, presets, pickers and computed columns of some of
// them against a small database.
#include "admin/principal/Formbuscli.h"
#include "admin/principal/Formbusquedaaccesopantallas.h"
#include "admin/principal/Formbusquedaalmacenes.h"
#include "admin/principal/Formbusquedaarticulos.h"
#include "admin/principal/Formbusquedaarticulospedidos.h"
#include "admin/principal/Formbusquedaartstock.h"
#include "admin/principal/Formbusquedaautonomias.h"
#include "admin/principal/Formbusquedabanco.h"
#include "admin/principal/Formbusquedacajas.h"
#include "admin/principal/Formbusquedacodpos.h"
#include "admin/principal/Formbusquedafamilias.h"
#include "admin/principal/Formbusquedaformaspago.h"
#include "admin/principal/Formbusquedagrupos.h"
#include "admin/principal/Formbusquedapaises.h"
#include "admin/principal/Formbusquedapantallas.h"
#include "admin/principal/Formbusquedaperfiles.h"
#include "admin/principal/Formbusquedapoblaciones.h"
#include "admin/principal/Formbusquedaproveedores.h"
#include "admin/principal/Formbusquedaprovincias.h"
#include "admin/principal/Formbusquedasucursal.h"
#include "admin/principal/Formbusquedaturnos.h"
#include "admin/principal/Formbusquedaunidades.h"
#include "admin/principal/Formbusquedausuarios.h"

#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "shared/datos/Czulsql.h"
#include "soporte/ModuloPrueba.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// This is defined outside the anonymous namespace so that googletest's lookup for QString, a
// global-namespace type, can find it. Failure messages then show the text quoted instead of as raw
// bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using plataforma::bd::EngineKind;

// Every test date falls in September 2006. dia(14) is 14/09/2006 at 00:00, the date that the {F}
// placeholder stands for.
QDateTime dia(int d, int h = 0, int m = 0) { return QDateTime(QDate(2006, 9, d), QTime(h, m)); }

// ---- Plain computations ------------------------------------------------------------------

TEST(CodigoEntero, SoloNumerosEnteros) {
    EXPECT_EQ(CodigoEntero(QStringLiteral("34")), 34);
    // Blanks around the digits are accepted.
    EXPECT_EQ(CodigoEntero(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(CodigoEntero(QStringLiteral("-2")), -2);
    // Each of these texts is rejected: empty or blank text, a trailing letter, a decimal with
    // either separator, SQL text, a hexadecimal literal, and 99999999999, which is beyond the
    // 32-bit integer range.
    for (const char* malo : {"", " ", "3x", "1.5", "1,5", "1 OR 1=1", "0x10", "99999999999"})
        EXPECT_FALSE(CodigoEntero(QLatin1String(malo))) << malo;
}

TEST(DescripcionTurno, CerradoYAbierto) {
    // When the batch is closed, the end comes from the closing date: 14/09 08:05 to 15/09 00:30.
    // The "now" argument (the 20th) does not show in the result. The two parts are joined by two
    // blanks.
    EXPECT_EQ(DescripcionTurno(dia(14, 8, 5), dia(15, 0, 30), 3, dia(20)),
              QStringLiteral("Desde 14/09/2006 a las 08:05  Hasta 15/09/2006 a las 00:30"));
    // Still open: the end is now, whatever the closing column holds.
    EXPECT_EQ(DescripcionTurno(dia(14, 8, 5), QDateTime(), 0, dia(16, 21, 47)),
              QStringLiteral("Desde 14/09/2006 a las 08:05  Hasta 16/09/2006 a las 21:47"));
}

// Levels 0 to 3 each have a name. Any level outside that range yields a null text, which the
// access search shows as an empty name.
TEST(NombreAcceso, Niveles) {
    EXPECT_EQ(NombreAcceso(0), QStringLiteral("Sin Acceso"));
    EXPECT_EQ(NombreAcceso(1), QStringLiteral("Solo lectura"));
    EXPECT_EQ(NombreAcceso(2), QStringLiteral("Modificación"));
    EXPECT_EQ(NombreAcceso(3), QStringLiteral("Acceso Total"));
    EXPECT_EQ(NombreAcceso(4), QString());
    EXPECT_EQ(NombreAcceso(-1), QString());
}

// ---- Fixture: the back office's data module on a new database ------------------------------

class Busquedas : public soporte::PruebaModulo {
protected:
    CZULSQL::Programa programa() const override { return CZULSQL::Programa::Admin; }
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The decimal separator is set to a comma, so a typed "12,5€" reaches the SQL as 12.5, as
        // the articles case expects, and the stock figures display with a comma.
        modulo->SeparadorDecimal = QStringLiteral(",");
    }

    // Runs the statement directly on the fixture's connection, outside any dialog, to seed rows.
    void sql(const QString& sentencia, const plataforma::bd::Params& p = {}) { conexion().execute(sentencia, p); }

    // The expected statement on this engine: {Q:text} the text quoted by the engine,
    // {COL} the collation of a text comparison, {REAL} the numeric type of a cast,
    // {SI} the true literal, {F} the literal of 14/09/2006; blanks simplified.
    QString esperada(const QString& plantilla) {
        QString s = plantilla;
        // Each {Q:...} is replaced one at a time, and the search restarts from the beginning after
        // every replacement because the quoted text changes the positions. For example, {Q:A_1}
        // becomes A_1 as quoted by this engine. A captured text cannot contain '}'.
        static const QRegularExpression cita(QStringLiteral("\\{Q:([^}]*)\\}"));
        for (auto m = cita.match(s); m.hasMatch(); m = cita.match(s))
            s.replace(m.capturedStart(), m.capturedLength(), conexion().quoteText(m.captured(1)));
        s.replace(QLatin1String("{COL}"), TfrmBusqueda::ColacionExacta(*BD));
        // A cast to a number uses DOUBLE on MySQL and REAL on the other engine.
        s.replace(QLatin1String("{REAL}"), BD->Tipo == dlMySQL ? QStringLiteral("DOUBLE") : QStringLiteral("REAL"));
        s.replace(QLatin1String("{SI}"), BD->BooleanoSQL(true));
        s.replace(QLatin1String("{F}"), BD->FechaSQL(dia(14)));
        // simplified() collapses runs of blanks, so the actual statement is simplified before it
        // is compared.
        return s.simplified();
    }

    // Nothing was said to the user: no message, question or input box.
    bool sinMensajes() const {
        // Dialogs opened modally (the pickers a test answers) are tolerated. Any other kind of
        // shown item, such as a message, a question or an input box, makes this false.
        for (const plataforma::ui::Shown& m : ui.shown())
            if (m.kind != plataforma::ui::Shown::Kind::Modal) return false;
        return true;
    }

    static std::vector<QString> columna(TfrmBusqueda& d, const char* campo) {
        std::vector<QString> valores;
        // Walks from the first row to eof, which leaves the cursor past the last row. A test that
        // needs a current row positions it again with first, last or locate.
        for (d.qryConsulta.first(); !d.qryConsulta.eof(); d.qryConsulta.next())
            valores.push_back(d.qryConsulta.fieldByName(QLatin1String(campo))->displayText());
        return valores;
    }
    // The same, sorted: for searches whose sort column ties.
    static std::vector<QString> ordenada(TfrmBusqueda& d, const char* campo) {
        std::vector<QString> valores = columna(d, campo);
        // QString compares UTF-16 code units, so "Óblast de Moscú" sorts after "Madrid". "Zumo 100
        // natural" sorts before "Zumo 100% natural" because a blank (0x20) is below '%' (0x25).
        std::sort(valores.begin(), valores.end());
        return valores;
    }
};

// Types into a filter what the user would: text into an edit, a tick, a date.
void poner(TfrmBusquedaDefinida& d, const QString& filtro, const QString& valor) {
    QWidget* w = d.Filtro(filtro);
    // An unknown filter name fails the test and returns before anything is typed.
    ASSERT_TRUE(w) << filtro.toStdString();
    // The widget type decides how the value goes in: an edit takes the text as is, a check box is
    // ticked only by "1", and a date edit reads ISO yyyy-mm-dd. Any other widget type receives
    // nothing.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(valor);
    else if (auto* c = qobject_cast<QCheckBox*>(w))
        c->setChecked(valor == QLatin1String("1"));
    else if (auto* f = qobject_cast<QDateEdit*>(w))
        f->setDate(QDate::fromString(valor, Qt::ISODate));
}

// ---- Every dialog's statement for its filters --------------------------------------------

struct CasoSentencia {
    // Compared with both the definition's Clase and the dialog's meta-object class name.
    const char* clase;
    // Creates a new dialog for each case; the test takes ownership of it in a unique_ptr.
    std::function<TfrmBusquedaDefinida*()> crear;
    // The texts are read as UTF-8, so values such as "Caña 50%" and "12,5€" reach the filters
    // intact.
    std::vector<std::pair<const char*, const char*>> entradas;  // filter, value, in order
    const char* sentencia;  // after the last input, which sorts
};

template <class D>
std::function<TfrmBusquedaDefinida*()> crear() {
    // The dialog is created with new and returned through the base pointer; the caller must delete
    // it.
    return [] { return new D; };
}

const std::vector<CasoSentencia>& casosSentencia() {
    // Values are chosen to test escaping. For example, "Caña 50%" becomes like
    // '%C[aàáâÀÁÂ]ñ[aàáâÀÁÂ] 50[%]%': each a becomes a class of its accented forms, a typed %, _
    // or [ is bracketed, and the whole value is wrapped in %. Code columns compare with >= and the
    // collation. Numeric columns use =, >= or <=, and a non-number such as "x" counts as 0. The
    // suppliers' CIF is a prefix match with no ORDER BY.
    static const std::vector<CasoSentencia> casos{
        {"TfrmBusquedaArticulos", crear<TfrmBusquedaArticulos>(),
         {{"CODIGO", "A_1"}, {"NOMBRE", "Caña 50%"}, {"ID_FAMILIA", "3"}, {"PRECIO_1", "12,5€"}},
         "SELECT Id_ARTICULO,CODIGO,NOMBRE,ID_FAMILIA,PRECIO_1,COMPUESTO FROM PV_ARTICULOS WHERE CODIGO >={Q:A_1}{COL} "
         "AND NOMBRE like {Q:%C[aàáâÀÁÂ]ñ[aàáâÀÁÂ] 50[%]%} AND ID_FAMILIA =3 AND PRECIO_1 <=12.5 ORDER BY PRECIO_1"},
        {"TfrmBusquedaFamilias", crear<TfrmBusquedaFamilias>(),
         {{"Id_familia", "1_"}, {"Codigo", "F'1"}, {"Nombre", "[b]"}, {"Id_Grupo", "2"}},
         "SELECT Id_familia,CODIGO,NOMBRE,ID_GRUPO FROM PV_FAMILIAS WHERE Id_familia like {Q:%1[_]%} AND Codigo "
         ">={Q:F'1}{COL} AND Nombre like {Q:%[[]b]%} AND Id_Grupo =2 ORDER BY Id_Grupo"},
        {"TfrmBusquedaGrupos", crear<TfrmBusquedaGrupos>(),
         {{"Id_Grupo", "7"}, {"codigo", "G"}, {"Nombre", "B b"}},
         "SELECT ID_GRUPO,CODIGO,NOMBRE FROM PV_GRUPOS WHERE Id_Grupo like {Q:%7%} AND codigo >={Q:G}{COL} AND "
         "Nombre like {Q:%B b%} ORDER BY Nombre"},
        {"TfrmBusquedaArtStock", crear<TfrmBusquedaArtStock>(),
         {{"ID_ARTICULO", "12"}, {"STOCK", "5"}, {"STOCK_MAX", "x"}, {"STOCK_MIN", "1.5"}},
         "SELECT Id_Almacen,Id_ARTICULO,Stock,Stock_Max,Stock_Min FROM PV_STOCK WHERE ID_ARTICULO like {Q:%12%} AND "
         "STOCK <=5 AND STOCK_MAX <=0 AND STOCK_MIN <=1.5 ORDER BY STOCK_MIN"},
        {"TfrmBusquedaAlmacenes", crear<TfrmBusquedaAlmacenes>(),
         {{"ID_ALMACEN", "1"}, {"NOMBRE", "\\"}},
         "SELECT Id_Almacen,NOMBRE,Direccion FROM PV_ALMACEN WHERE ID_ALMACEN like {Q:%1%} AND NOMBRE like "
         "{Q:%[\\]%} ORDER BY NOMBRE"},
        {"TfrmBusquedaAutonomias", crear<TfrmBusquedaAutonomias>(),
         {{"Codigo", "5"}, {"Nombre", "x"}},
         "SELECT CODIGO,NOMBRE,Identificativo,Pais FROM ZULAutonomias WHERE Codigo >=5 AND Nombre like {Q:%x%} "
         "ORDER BY Nombre"},
        {"TfrmBusquedaBanco", crear<TfrmBusquedaBanco>(),
         {{"CODBE", "0049"}, {"NOMBRE50", "Snt"}, {"CODTIPO", "B"}},
         "SELECT CODBE,NOMBRE50,CODTIPO FROM ZULBancos WHERE CODBE like {Q:%0049%} AND NOMBRE50 like {Q:%Snt%} AND "
         "CODTIPO like {Q:%B%} ORDER BY CODTIPO"},
        {"TfrmBusquedaCodPos", crear<TfrmBusquedaCodPos>(),
         {{"Codigo", "28001"}, {"Pais", "34"}, {"Provincia", "28"}, {"Poblacion", "79"}},
         "SELECT CODIGO,Barrio,Provincia,Pais,Poblacion,NombreBarrio,Identificativo FROM ZULCodPos WHERE "
         "CAST(Codigo AS {REAL}) >=28001 AND Pais =34 AND Provincia =28 AND Poblacion =79 ORDER BY Poblacion"},
        {"TfrmBusquedaPaises", crear<TfrmBusquedaPaises>(),
         {{"Codigo", "34"}, {"Nombre", "sp"}, {"Abreviatura", "S"}, {"CEE", "1"}},
         "SELECT CODIGO,NOMBRE,ABREVIATURA,CEE FROM ZULPaises WHERE Codigo >=34 AND Nombre like {Q:%sp%} AND "
         "Abreviatura like {Q:%S%} AND CEE = {SI} ORDER BY CEE"},
        {"TfrmBusquedaPoblaciones", crear<TfrmBusquedaPoblaciones>(),
         {{"Codigo", "1"}, {"Nombre", "x"}, {"Provincia", "28"}, {"Pais", "34"}},
         "SELECT CODIGO,NOMBRE,identificativo,Provincia,Pais FROM ZULPoblaciones WHERE Codigo >=1 AND Nombre like "
         "{Q:%x%} AND Provincia =28 AND Pais =34 ORDER BY Pais"},
        {"TfrmBusquedaProveedores", crear<TfrmBusquedaProveedores>(),
         {{"CIF", "B_1%'"}},
         "SELECT * FROM PV_Proveedores WHERE CIF like {Q:B[_]1[%]'%}"},
        {"TfrmBusquedaProvincias", crear<TfrmBusquedaProvincias>(),
         {{"Codigo", "28"}, {"Nombre", "x"}, {"CodAutonomia", "13"}, {"CodPais", "34"}},
         "SELECT CODIGO,NOMBRE,CodAutonomia,CodPais FROM ZULPROVINCIAS WHERE Codigo >=28 AND Nombre like {Q:%x%} "
         "AND CodAutonomia =13 AND CodPais =34 ORDER BY CodPais"},
        {"TfrmBusquedaSucursal", crear<TfrmBusquedaSucursal>(),
         {{"CodBanco", "0049"}, {"CodSucursal", "1"}, {"Nombre", "'"}},
         "SELECT CodBanco,CodSucursal,Nombre FROM ZULSucursales WHERE CodBanco like {Q:%0049%} AND CodSucursal like "
         "{Q:%1%} AND Nombre like {Q:%'%} ORDER BY Nombre"},
        {"TfrmBusquedaCajas", crear<TfrmBusquedaCajas>(),
         {{"Id_Caja", "2"}, {"Codigo", "C1"}, {"Nombre", "x"}},
         "SELECT ID_CAJA,CODIGO,NOMBRE FROM PV_CAJAS WHERE Id_Caja >=2 AND Codigo like {Q:%C1%} AND Nombre like "
         "{Q:%x%} ORDER BY Nombre"},
        {"TfrmBusquedaFormasPago", crear<TfrmBusquedaFormasPago>(),
         {{"Id_FormaPago", "1"}, {"Nombre", "x"}, {"Tipo_Cobro", "2"}},
         "SELECT ID_FORMAPAGO,CODIGO,NOMBRE,TIPO_COBRO FROM PV_FORMASPAGO WHERE Id_FormaPago >=1 AND Nombre like "
         "{Q:%x%} AND Tipo_Cobro >=2 ORDER BY Tipo_Cobro"},
        {"TfrmBusquedaUsuarios", crear<TfrmBusquedaUsuarios>(),
         {{"Usuario", "_"}, {"Nombre", "x"}},
         "SELECT Id_USUARIO,USUARIO,NOMBRE FROM PV_USUARIOS WHERE Usuario like {Q:%[_]%} AND Nombre like {Q:%x%} "
         "ORDER BY Nombre"},
        {"TfrmBusquedaUnidades", crear<TfrmBusquedaUnidades>(),
         {{"UNIDAD", "kg"}, {"Descripcion", "x"}},
         "SELECT Unidad,Descripcion FROM PV_Unidades WHERE UNIDAD like {Q:%kg%} AND Descripcion like {Q:%x%} "
         "ORDER BY Descripcion"},
        {"TfrmBusquedaArticulosPedidos", crear<TfrmBusquedaArticulosPedidos>(),
         {{"IdPedido", "3"}, {"IDARTICULO", "5"}, {"NOMBRE", "x"}, {"REFPROVEEDOR", "R-1"}, {"FECHA", "2006-09-14"}},
         "SELECT * FROM PV_ARTICULOS_PEDIDOS WHERE IdPedido >=3 AND IDARTICULO >={Q:5} AND NOMBRE like {Q:%x%} AND "
         "REFPROVEEDOR >={Q:R-1}{COL} AND FECHA >={F} ORDER BY FECHA"},
        {"TfrmBusquedaTurnos", crear<TfrmBusquedaTurnos>(),
         {{"FECHA_APERTURA", "2006-09-14"}},
         "SELECT * FROM PV_ARQUEO WHERE FECHA_APERTURA >={F} ORDER BY FECHA_APERTURA"},
        {"TfrmBusquedaPantallas", crear<TfrmBusquedaPantallas>(),
         {{"PANTALLA", "frm"}, {"DESCRIPCION", "x"}},
         "SELECT Pantalla,Descripcion FROM GUPantallas WHERE PANTALLA like {Q:%frm%} AND DESCRIPCION like {Q:%x%} "
         "ORDER BY DESCRIPCION"},
        {"TfrmBusquedaPerfiles", crear<TfrmBusquedaPerfiles>(),
         {{"PERFIL", "dm"}, {"DESCRIPCION", "x"}},
         "SELECT Perfil,Descripcion FROM GUPerfiles WHERE PERFIL like {Q:%dm%} AND DESCRIPCION like {Q:%x%} "
         "ORDER BY DESCRIPCION"},
        {"TfrmBusquedaAccesoPantallas", crear<TfrmBusquedaAccesoPantallas>(),
         {{"PERFIL", "dm"}, {"FORMULARIO", "frm"}, {"DESCRIPCION", "x"}},
         "SELECT Perfil,Formulario,Descripcion,Acceso FROM GUACCESOPERFILES, GUPANTALLAS WHERE "
         "GUACCESOPERFILES.Formulario = GUPANTALLAS.PANTALLA AND PERFIL like {Q:%dm%} AND FORMULARIO like {Q:%frm%} "
         "AND DESCRIPCION like {Q:%x%} ORDER BY DESCRIPCION"},
    };
    return casos;
}

// A separate name only for the statement tests; it adds nothing to the fixture.
class SentenciasBusqueda : public Busquedas {};

TEST_P(SentenciasBusqueda, CadaDialogoConstruyeSuSentencia) {
    // The count makes a case that was dropped from the table show up as a failure.
    ASSERT_EQ(casosSentencia().size(), 22u);
    for (const CasoSentencia& caso : casosSentencia()) {
        SCOPED_TRACE(caso.clase);
        // By the time the dialog is built, its first search has already run, as the next checks
        // show.
        std::unique_ptr<TfrmBusquedaDefinida> d(caso.crear());
        const DefinicionBusqueda& def = d->Definicion();
        // The case name, the definition's class and the real class must all agree, so no case can
        // test one dialog against another dialog's definition.
        ASSERT_EQ(def.Clase, QLatin1String(caso.clase));
        ASSERT_EQ(QString::fromLatin1(d->metaObject()->className()), def.Clase);
        // The first search: every row, sorted by the filter made active.
        EXPECT_EQ(d->qryConsulta.sql().simplified(),
                  (QStringLiteral("SELECT ") + def.Campos + QStringLiteral(" FROM ") + def.Tabla +
                   (def.CondicionFija.isEmpty() ? QString() : QStringLiteral(" WHERE ") + def.CondicionFija) +
                   QStringLiteral(" ORDER BY ") + def.FiltroInicial)
                      .simplified());
        // An active query means the engine accepted and ran the statement.
        EXPECT_TRUE(d->qryConsulta.active());
        // The filters are typed in the listed order. Each entry changes the statement, and the
        // last one typed decides the ORDER BY column.
        for (const auto& [filtro, valor] : caso.entradas) poner(*d, QString::fromUtf8(filtro), QString::fromUtf8(valor));
        EXPECT_EQ(d->qryConsulta.sql().simplified(), esperada(QString::fromUtf8(caso.sentencia)));
        // The engine ran it.
        EXPECT_TRUE(d->qryConsulta.active());
        // Quotes, percent signs and brackets in the values must not raise any message on either
        // engine.
        EXPECT_TRUE(sinMensajes());
    }
}

// The customers' search, beside the twenty-two: it opens on the company name,
// listing every customer; each filter adds its condition; the number takes digits.
TEST_P(SentenciasBusqueda, BusquedaDeClientes) {
    TfrmBusCli d;
    // With no filter typed, there is no WHERE clause and the rows are sorted by company name.
    EXPECT_EQ(d.qryConsulta.sql().simplified(),
              QStringLiteral("SELECT IdCliente,RazonSocial,Cif,Nombre,Apellido1,CodPoblacion FROM Clientes ORDER BY "
                             "RazonSocial"));
    // IdCliente is numeric and compares with >=. The other filters use like with % on both sides,
    // and the quote in "b'" is left to the engine's quoting.
    for (const auto& [filtro, valor] : {std::pair{"IdCliente", "5"}, std::pair{"RazonSocial", "b'"},
                                        std::pair{"Cif", "B4"}, std::pair{"Nombre", "x"}, std::pair{"Apellido1", "y"}})
        poner(d, QLatin1String(filtro), QLatin1String(valor));
    EXPECT_EQ(d.qryConsulta.sql().simplified(),
              esperada(QStringLiteral("SELECT IdCliente,RazonSocial,Cif,Nombre,Apellido1,CodPoblacion FROM Clientes "
                                      "WHERE IdCliente >=5 AND RazonSocial like {Q:%b'%} AND Cif like {Q:%B4%} AND "
                                      "Nombre like {Q:%x%} AND Apellido1 like {Q:%y%} ORDER BY Apellido1")));
    EXPECT_TRUE(d.qryConsulta.active());
    EXPECT_TRUE(sinMensajes());
}

MVLT_EN_AMBOS_MOTORES(SentenciasBusqueda);

// ---- Rows against a small database -------------------------------------------------------

// Two families of articles; a family picker that the test answers.
class BusquedaArticulos : public Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_FAMILIAS (ID_FAMILIA, CODIGO, NOMBRE) VALUES (1, 'BEB', 'Bebidas')"));
        sql(QStringLiteral("INSERT INTO PV_FAMILIAS (ID_FAMILIA, CODIGO, NOMBRE) VALUES (2, 'CAF', 'Cafés')"));
        // Each article's code is "A" followed by its id, so article 4 gets "A4".
        const auto articulo = [&](int id, const char* nombre, int familia, double precio, bool compuesto) {
            sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, CODIGO, NOMBRE, ID_FAMILIA, PRECIO_1, COMPUESTO) "
                               "VALUES (:id, :codigo, :nombre, :familia, :precio, :compuesto)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("codigo"), QStringLiteral("A%1").arg(id)},
                 {QStringLiteral("nombre"), QString::fromUtf8(nombre)},
                 {QStringLiteral("familia"), familia},
                 {QStringLiteral("precio"), precio},
                 {QStringLiteral("compuesto"), compuesto}});
        };
        articulo(1, "Café solo", 2, 1.2, false);
        // "Cafe" without an accent and "Café" with one must both match the filter "caf".
        articulo(2, "Cafe con leche", 2, 1.4, false);
        articulo(3, "Caña", 1, 1.8, false);
        // These two names differ only by the % sign, so a typed % that acted as a wildcard would
        // list both of them.
        articulo(4, "Zumo 100% natural", 1, 2.5, true);
        articulo(5, "Zumo 100 natural", 1, 2.5, false);
    }
};

TEST_P(BusquedaArticulos, EscribirNarraYElSelectorDeFamiliaFiltra) {
    TfrmBusquedaArticulos d;
    // With no filter, all five articles are listed.
    EXPECT_EQ(columna(d, "NOMBRE").size(), 5u);
    poner(d, QStringLiteral("NOMBRE"), QStringLiteral("caf"));
    // The match ignores case and finds both spellings, while "Caña" is left out. The list follows
    // the NOMBRE sort.
    EXPECT_EQ(columna(d, "NOMBRE"), (std::vector<QString>{QStringLiteral("Cafe con leche"), QStringLiteral("Café solo")}));
    // An empty text removes the name filter before the next check.
    poner(d, QStringLiteral("NOMBRE"), QString());

    // A typed % is a percent sign, not a wildcard; a quote is a quote.
    poner(d, QStringLiteral("NOMBRE"), QStringLiteral("100%"));
    EXPECT_EQ(columna(d, "NOMBRE"), std::vector<QString>{QStringLiteral("Zumo 100% natural")});
    poner(d, QStringLiteral("NOMBRE"), QStringLiteral("'"));
    // A lone quote matches no name and raises no error.
    EXPECT_TRUE(columna(d, "NOMBRE").empty());
    poner(d, QStringLiteral("NOMBRE"), QString());

    // The grid's family name and the result labels of the current row.
    d.qryConsulta.first();
    // NombreFamilia is not among the columns selected from PV_ARTICULOS, so the dialog fills it
    // in. The first row belongs to family 2, "Cafés".
    EXPECT_EQ(d.qryConsulta.fieldByName(QStringLiteral("NombreFamilia"))->asString(), QStringLiteral("Cafés"));

    // The handler runs when the family picker is shown modally. It filters on "beb", accepts the
    // current row (Bebidas, id 1) and returns 1 as the dialog's result.
    ui.onModal<TfrmBusquedaFamilias>([](TfrmBusquedaFamilias& f) {
        poner(f, QStringLiteral("Nombre"), QStringLiteral("beb"));
        f.ALAceptarExecute();
        return 1;
    });
    d.btnListaFamiliasClick();
    // The global picker pointer is null again once the picker has closed.
    EXPECT_EQ(frmBusquedaFamilias, nullptr);
    EXPECT_EQ(d.ID_FAMILIA->text(), QStringLiteral("1"));
    EXPECT_EQ(d.edtNombreFamilia->text(), QStringLiteral("Bebidas"));
    // Only family 1's three articles remain. The list is sorted here because this step checks
    // which rows are present, not their order.
    EXPECT_EQ(ordenada(d, "NOMBRE"), (std::vector<QString>{QStringLiteral("Caña"), QStringLiteral("Zumo 100 natural"),
                                             QStringLiteral("Zumo 100% natural")}));
    ASSERT_TRUE(d.qryConsulta.locate(QStringLiteral("ID_ARTICULO"), {4}));
    d.ALAceptarExecute();
    // The key is the article id, and both the second key and the description hold its name.
    EXPECT_EQ(d.GetCodClave(), QStringLiteral("4"));
    EXPECT_EQ(d.GetCodClave2(), QStringLiteral("Zumo 100% natural"));
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("Zumo 100% natural"));

    // Emptying the family number and leaving it empties the name.
    d.ID_FAMILIA->clear();
    // Leaving the emptied edit clears the family name and drops the family filter, so all five
    // rows return.
    d.ID_FAMILIAExit();
    EXPECT_EQ(d.edtNombreFamilia->text(), QString());
    EXPECT_EQ(columna(d, "NOMBRE").size(), 5u);
    EXPECT_TRUE(sinMensajes());
}

MVLT_EN_AMBOS_MOTORES(BusquedaArticulos);

// A stock row with figures as wide as a stock goes (an article's own units).
class BusquedaArtStock : public Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_ARTICULOS (ID_ARTICULO, CODIGO, NOMBRE) VALUES (7, 'HAR', 'Harina de trigo')"));
        // The three figures differ only in their last digit. With the comma separator they display
        // as -9999999999,99, -9999999999,98 and -9999999999,97.
        sql(QStringLiteral("INSERT INTO PV_STOCK (ID_ALMACEN, ID_ARTICULO, STOCK, STOCK_MAX, STOCK_MIN) VALUES "
                           "(1, 7, -9999999999.99, -9999999999.98, -9999999999.97)"));
    }
};

// The stock, the maximum and the minimum show whole in their columns, every column in
// sight, and the dialog still fits a 1024x768 screen.
TEST_P(BusquedaArtStock, CifrasEnterasEnLaLista) {
    TfrmBusquedaArtStock d;
    // The dialog is shown and pending events are processed so the grid has laid out its columns
    // before any rectangle is measured.
    d.show();
    QApplication::processEvents();
    const plataforma::ui::DBGrid* rejilla = d.DBGClientes;
    const QFontMetrics letra(rejilla->font());
    int vistas = 0;
    for (int c = 0; c < rejilla->gridModel()->columnCount(); ++c) {
        const QModelIndex celda = rejilla->gridModel()->index(0, c);
        const QString texto = celda.data(Qt::DisplayRole).toString();
        const QRect rect = rejilla->visualRect(celda);
        // In sight, the last column too.
        EXPECT_TRUE(rejilla->viewport()->rect().contains(rect)) << texto.toStdString();
        // The prefix matches all three figures and nothing else, so only those cells are measured
        // for width.
        if (!texto.startsWith(QLatin1String("-9999999999,9"))) continue;
        ++vistas;
        // A cell's text stands a few pixels in from each side.
        EXPECT_LE(letra.horizontalAdvance(texto), rect.width() - 6) << texto.toStdString() << " en " << rect.width();
    }
    // Three confirms that each figure was displayed with the comma and measured.
    EXPECT_EQ(vistas, 3);
    EXPECT_LE(d.frameGeometry().width(), 1024);
    EXPECT_LE(d.frameGeometry().height(), 768);
    // A screenshot is saved only when MVLT_CAPTURAS names a folder, with one file per engine.
    if (const QString carpeta = qEnvironmentVariable("MVLT_CAPTURAS"); !carpeta.isEmpty())
        d.grab().save(carpeta + QStringLiteral("/busqueda_stock_%1.png").arg(QString::fromStdString(soporte::nombreMotor(GetParam()))));
    EXPECT_TRUE(sinMensajes());
}

MVLT_EN_AMBOS_MOTORES(BusquedaArtStock);

// Spain with two provinces and their towns, a country without abbreviation, and a
// town without country or province.
class BusquedaPoblaciones : public Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Spain's CEE uses the engine's own true literal, while Russia gets 0 and an empty
        // abbreviation for the later fallback to its name.
        sql(QStringLiteral("INSERT INTO ZULPaises (Codigo, Nombre, Abreviatura, CEE) VALUES (34, 'España', 'ESP', ") +
            BD->BooleanoSQL(true) + QStringLiteral(")"));
        sql(QStringLiteral("INSERT INTO ZULPaises (Codigo, Nombre, Abreviatura, CEE) VALUES (7, 'Rusia', '', 0)"));
        sql(QStringLiteral("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre, CodAutonomia) VALUES (34, 28, 'Madrid', 13)"));
        sql(QStringLiteral("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre, CodAutonomia) VALUES (34, 41, 'Sevilla', 1)"));
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 28, 79, 'Madrid')"));
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 28, 6, 'Alcalá')"));
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (34, 41, 91, 'Sevilla')"));
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (7, 1, 1, 'Moscú')"));
        // Where a code read as a number (0) would land.
        sql(QStringLiteral("INSERT INTO ZULPoblaciones (Pais, Provincia, Codigo, Nombre) VALUES (0, 0, 1, 'Sin país')"));
    }
};

TEST_P(BusquedaPoblaciones, PresetsDePaisYProvincia) {
    TfrmBusquedaPoblaciones d;
    // Five towns in all, including the one without a country.
    EXPECT_EQ(columna(d, "Nombre").size(), 5u);

    // Setting the country fills its abbreviation and searches at once, leaving Spain's three
    // towns.
    d.SetPais(QStringLiteral("34"));
    EXPECT_EQ(d.edtAbrPais->text(), QStringLiteral("ESP"));
    EXPECT_EQ(columna(d, "Nombre").size(), 3u);
    // NombreProvincia is filled in by the dialog, not read from ZULPoblaciones.
    d.SetProvincia(QStringLiteral("28"));
    EXPECT_EQ(d.edtProvincia->text(), QStringLiteral("Madrid"));
    EXPECT_EQ(ordenada(d, "Nombre"), (std::vector<QString>{QStringLiteral("Alcalá"), QStringLiteral("Madrid")}));
    EXPECT_EQ(columna(d, "NombreProvincia"), (std::vector<QString>{QStringLiteral("Madrid"), QStringLiteral("Madrid")}));

    // A province the country lacks: no name, the country's abbreviation stays.
    d.SetProvincia(QStringLiteral("1"));
    EXPECT_EQ(d.edtProvincia->text(), QString());
    EXPECT_EQ(d.edtAbrPais->text(), QStringLiteral("ESP"));
    EXPECT_TRUE(columna(d, "Nombre").empty());

    // A country without abbreviation shows its name.
    d.SetProvincia(QString());
    // The province is cleared first, so the country 7 search is not narrowed by it.
    d.SetPais(QStringLiteral("7"));
    EXPECT_EQ(d.edtAbrPais->text(), QStringLiteral("Rusia"));
    EXPECT_EQ(columna(d, "Nombre"), std::vector<QString>{QStringLiteral("Moscú")});

    // Codes that are not whole numbers list nothing and say nothing.
    for (const char* codigo : {"3x", "34 OR 1=1", "34; DELETE FROM ZULPaises", "1.5"}) {
        SCOPED_TRACE(codigo);
        d.SetPais(QStringLiteral("34"));
        d.SetProvincia(QLatin1String(codigo));
        // The edit keeps what was typed, but no lookup or search treats it as a number. A code
        // read as 0 would list the "Sin país" row.
        EXPECT_EQ(d.Provincia->text(), QLatin1String(codigo));
        EXPECT_EQ(d.edtProvincia->text(), QString());
        EXPECT_TRUE(columna(d, "Nombre").empty());
        d.SetProvincia(QString());
        d.SetPais(QLatin1String(codigo));
        EXPECT_EQ(d.edtAbrPais->text(), QString());
        EXPECT_TRUE(columna(d, "Nombre").empty());
    }
    EXPECT_TRUE(sinMensajes());
    // Typing over the code searches as typed again.
    d.Pais->setText(QStringLiteral("34"));
    EXPECT_EQ(columna(d, "Nombre").size(), 3u);
    // Both countries are still there, so the text with DELETE deleted nothing.
    EXPECT_EQ(conexion().select(QStringLiteral("SELECT Codigo FROM ZULPaises"))->rowCount(), 2);
}

TEST_P(BusquedaPoblaciones, SelectorDeProvinciaConElPaisDelFiltro) {
    TfrmBusquedaCodPos d;
    // The country is typed into the filter; the province picker must start from it.
    d.Pais->setText(QStringLiteral("34"));
    ui.onModal<TfrmBusquedaProvincias>([](TfrmBusquedaProvincias& p) {
        EXPECT_EQ(p.CodPais->text(), QStringLiteral("34"));
        EXPECT_EQ(p.edtAbrPais->text(), QStringLiteral("ESP"));
        EXPECT_EQ(ordenada(p, "Nombre"), (std::vector<QString>{QStringLiteral("Madrid"), QStringLiteral("Sevilla")}));
        EXPECT_TRUE(p.qryConsulta.locate(QStringLiteral("Codigo"), {41}));
        p.ALAceptarExecute();
        return 1;
    });
    // Opens the province picker answered above, which returns Sevilla, code 41.
    d.SpeedButton1Click();
    EXPECT_EQ(frmBusquedaProvincias, nullptr);
    EXPECT_EQ(d.Provincia->text(), QStringLiteral("41"));
    EXPECT_EQ(d.edtProvincia->text(), QStringLiteral("Sevilla"));

    // Cancelled: nothing changes, and the dialog is freed all the same.
    ui.onModal<TfrmBusquedaPaises>([](TfrmBusquedaPaises& p) {
        // Cancelling returns 2, so the country filter keeps its "34".
        p.btnCancelarClick();
        return 2;
    });
    d.SpeedButton2Click();
    EXPECT_EQ(frmBusquedaPaises, nullptr);
    EXPECT_EQ(d.Pais->text(), QStringLiteral("34"));
}

// The region beside a province is its country's region of that code, also when
// another country's region with the same code comes first.
TEST_P(BusquedaPoblaciones, AutonomiaDelPaisDeLaProvincia) {
    // Both Russia and Spain have a region with code 1. A join on the region code alone could give
    // Sevilla the Russian one.
    sql(QStringLiteral("INSERT INTO ZULAutonomias (Pais, Codigo, Nombre) VALUES (7, 1, 'Óblast de Moscú'), "
                       "(34, 1, 'Andalucía'), (34, 13, 'Madrid')"));
    sql(QStringLiteral("INSERT INTO ZULProvincias (CodPais, Codigo, Nombre, CodAutonomia) VALUES (7, 1, 'Moscú', 1)"));
    TfrmBusquedaProvincias d;
    // An empty country lists every province: Madrid, Sevilla and Moscú.
    d.SetPais(QString());
    EXPECT_EQ(ordenada(d, "NombreAutonomia"),
              (std::vector<QString>{QStringLiteral("Andalucía"), QStringLiteral("Madrid"), QStringLiteral("Óblast de Moscú")}));
    // The compound key "CodPais;Codigo" takes one value per field: country 34, province 41.
    ASSERT_TRUE(d.qryConsulta.locate(QStringLiteral("CodPais;Codigo"), {34, 41}));
    EXPECT_EQ(d.qryConsulta.fieldByName(QStringLiteral("NombreAutonomia"))->asString(), QStringLiteral("Andalucía"));
}

TEST_P(BusquedaPoblaciones, PaisesDeLaCeeSinVaciarElNombre) {
    TfrmBusquedaPaises d;
    // Both names contain an "a".
    poner(d, QStringLiteral("Nombre"), QStringLiteral("a"));
    EXPECT_EQ(ordenada(d, "Nombre"), (std::vector<QString>{QStringLiteral("España"), QStringLiteral("Rusia")}));
    // Reaching the check box is no new search: the name filter keeps its text.
    Q_EMIT d.FiltroEntrado(d.Filtro(QStringLiteral("CEE")));
    // The CEE filter does not clear the other filters, unlike the suppliers' dialog.
    EXPECT_EQ(d.Edit(QStringLiteral("Nombre"))->text(), QStringLiteral("a"));
    poner(d, QStringLiteral("CEE"), QStringLiteral("1"));
    EXPECT_EQ(columna(d, "Nombre"), std::vector<QString>{QStringLiteral("España")});
    // The true value displays as "True" on both engines.
    EXPECT_EQ(columna(d, "CEE"), std::vector<QString>{QStringLiteral("True")});
}

MVLT_EN_AMBOS_MOTORES(BusquedaPoblaciones);

// Batches of two desks, one still open; users who opened and closed them.
class BusquedaTurnos : public Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE) VALUES (5, 'carmen', 'Carmen')"));
        sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, NOMBRE) VALUES (6, 'javi', 'Javi')"));
        // Dates are stored as OLE automation numbers. An open batch stores NULL as its closing
        // date and 0 as its closing user.
        const auto lote = [&](int caja, int id, const QDateTime& abierto, const QDateTime& cerrado, int cierra) {
            sql(QStringLiteral("INSERT INTO PV_ARQUEO (Id_Establecimiento, Id_Caja, Id_Lote, Usuario_Apertura, "
                               "Fecha_Apertura, Fecha_Cierre, Usuario_Cierre) VALUES (1, :caja, :id, 5, :abierto, "
                               ":cerrado, :cierra)"),
                {{QStringLiteral("caja"), caja},
                 {QStringLiteral("id"), id},
                 {QStringLiteral("abierto"), plataforma::texto::toOleDate(abierto)},
                 {QStringLiteral("cerrado"), cerrado.isValid() ? QVariant(plataforma::texto::toOleDate(cerrado)) : QVariant()},
                 {QStringLiteral("cierra"), cierra}});
        };
        lote(1, 1, dia(13, 8), dia(13, 23, 30), 6);
        lote(1, 2, dia(14, 8, 15), dia(14, 23), 6);
        // Desk 1's batch 3 is still open, with no closing date or user.
        lote(1, 3, dia(15, 8), QDateTime(), 0);
        lote(2, 1, dia(15, 9), dia(15, 22), 5);
    }
};

TEST_P(BusquedaTurnos, DeUnaCajaDesdeUnaFecha) {
    TfrmBusquedaTurnos d;
    // A fixed clock makes the open batch's end time predictable: 15/09 at 12:34.
    d.Ahora = [] { return dia(15, 12, 34); };
    // At first every batch of every desk, the date filter empty.
    EXPECT_FALSE(TfrmBusqueda::FechaVisible(d.FECHA_APERTURA));
    // No date or desk filter yet, so all four batches of both desks are listed.
    EXPECT_EQ(columna(d, "Id_Lote").size(), 4u);

    // SetCaja changes the preset but does not search, so the rows stay the same.
    d.SetCaja(QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(columna(d, "Id_Lote").size(), 4u);  // until the next search
    poner(d, QStringLiteral("FECHA_APERTURA"), QStringLiteral("2006-09-14"));
    // From 14/09 on desk 1: batch 1 (the 13th) and desk 2's batch are left out.
    EXPECT_EQ(columna(d, "Id_Lote"), (std::vector<QString>{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(columna(d, "Descripcion"),
              (std::vector<QString>{QStringLiteral("Desde 14/09/2006 a las 08:15  Hasta 14/09/2006 a las 23:00"),
                                    QStringLiteral("Desde 15/09/2006 a las 08:00  Hasta 15/09/2006 a las 12:34")}));
    EXPECT_EQ(columna(d, "UsuarioApertura"), (std::vector<QString>{QStringLiteral("carmen"), QStringLiteral("carmen")}));
    // The open batch's closing user 0 matches no user, so its name is empty.
    EXPECT_EQ(columna(d, "UsuarioCierre"), (std::vector<QString>{QStringLiteral("javi"), QString()}));
    d.qryConsulta.last();
    // Accepting the last row, batch 3, makes its id the key and its period the description.
    d.ALAceptarExecute();
    EXPECT_EQ(d.GetCodClave(), QStringLiteral("3"));
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("Desde 15/09/2006 a las 08:00  Hasta 15/09/2006 a las 12:34"));

    // A desk that is not a number lists no batch, without an error.
    d.SetCaja(QStringLiteral("1"), QStringLiteral("1 OR 1=1"));
    // A search is started by hand because SetCaja does not search.
    d.BuscarInicial();
    EXPECT_TRUE(columna(d, "Id_Lote").empty());
    EXPECT_TRUE(sinMensajes());
}

MVLT_EN_AMBOS_MOTORES(BusquedaTurnos);

// Suppliers whose tax codes begin alike, one with a percent sign.
class BusquedaProveedores : public Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto proveedor = [&](const char* razon, const char* cif) {
            // Only the company name and CIF are filled in; the other columns are left to their
            // defaults.
            sql(QStringLiteral("INSERT INTO PV_PROVEEDORES (RazonSocial, CIF) VALUES (:r, :c)"),
                {{QStringLiteral("r"), QString::fromUtf8(razon)}, {QStringLiteral("c"), QString::fromUtf8(cif)}});
        };
        proveedor("Distribuciones Ábaco", "AB123");
        proveedor("Bebidas del Sur", "ab999");
        proveedor("Cafés Ruiz", "B1234");
        proveedor("Zumos 100%", "A%1");
    }
};

TEST_P(BusquedaProveedores, PrefijoPorColumna) {
    TfrmBusquedaProveedores d;
    // The first row is the alphabetically first company name.
    EXPECT_EQ(columna(d, "RazonSocial").front(), QStringLiteral("Bebidas del Sur"));
    // The match ignores case and is a prefix match: "AB123" and "ab999" match, but "B1234" and
    // "A%1" do not.
    poner(d, QStringLiteral("CIF"), QStringLiteral("ab"));
    EXPECT_EQ(ordenada(d, "CIF"), (std::vector<QString>{QStringLiteral("AB123"), QStringLiteral("ab999")}));
    poner(d, QStringLiteral("CIF"), QStringLiteral("A%"));
    // The % is a literal sign, so only "A%1" starts with "A%".
    EXPECT_EQ(columna(d, "CIF"), std::vector<QString>{QStringLiteral("A%1")});
    poner(d, QStringLiteral("CIF"), QStringLiteral("A'"));
    EXPECT_TRUE(columna(d, "CIF").empty());

    // Entering another filter empties all four and lists everything by its column.
    poner(d, QStringLiteral("CIF"), QStringLiteral("B1"));
    Q_EMIT d.FiltroEntrado(d.Filtro(QStringLiteral("Telefono")));
    // Entering another filter clears the CIF text as well as moving the sort.
    EXPECT_EQ(d.Edit(QStringLiteral("CIF"))->text(), QString());
    EXPECT_EQ(columna(d, "RazonSocial").size(), 4u);
    EXPECT_TRUE(d.qryConsulta.sql().endsWith(QLatin1String("ORDER BY Telefono")));
    EXPECT_TRUE(sinMensajes());
}

MVLT_EN_AMBOS_MOTORES(BusquedaProveedores);

// Rights of a profile to screens, one of a screen the screens table lacks.
class BusquedaAccesos : public Busquedas {
protected:
    void SetUp() override {
        Busquedas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Both tables are emptied first, so only the rows below exist.
        sql(QStringLiteral("DELETE FROM GUAccesoPerfiles"));
        sql(QStringLiteral("DELETE FROM GUPantallas"));
        sql(QStringLiteral("INSERT INTO GUPantallas (Pantalla, Descripcion) VALUES ('frmArticulos', 'Artículos')"));
        sql(QStringLiteral("INSERT INTO GUPantallas (Pantalla, Descripcion) VALUES ('frmCajas', 'Cajas')"));
        const auto acceso = [&](const char* perfil, const char* pantalla, int nivel) {
            sql(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES (:p, :f, :a)"),
                {{QStringLiteral("p"), QLatin1String(perfil)},
                 {QStringLiteral("f"), QLatin1String(pantalla)},
                 {QStringLiteral("a"), nivel}});
        };
        acceso("Encargado", "frmArticulos", 2);
        acceso("Encargado", "frmCajas", 3);
        // "frmBorrada" has no row in GUPantallas, so the join with the screens leaves it out.
        acceso("Encargado", "frmBorrada", 1);
        // Level 7 is outside 0 to 3 and has no name.
        acceso("Camarero", "frmArticulos", 7);
    }
};

TEST_P(BusquedaAccesos, UnaFilaPorDerechoDePantallaExistente) {
    TfrmBusquedaAccesoPantallas d;
    // A partial profile such as "encar" matches "Encargado".
    d.SetPerfil(QStringLiteral("encar"));
    EXPECT_EQ(ordenada(d, "Formulario"), (std::vector<QString>{QStringLiteral("frmArticulos"), QStringLiteral("frmCajas")}));
    // The names of levels 3 and 2, the Encargado rows of screens that exist.
    EXPECT_EQ(ordenada(d, "NombreAcceso"), (std::vector<QString>{QStringLiteral("Acceso Total"), QStringLiteral("Modificación")}));
    ASSERT_TRUE(d.qryConsulta.locate(QStringLiteral("Formulario"), {QStringLiteral("frmCajas")}));
    d.ALAceptarExecute();
    // The third key is the level, the fourth is its name, and the description is the screen's
    // description.
    EXPECT_EQ(d.CodClave3, QStringLiteral("3"));
    EXPECT_EQ(d.CodClave4, QStringLiteral("Acceso Total"));
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("Cajas"));

    // Entering the profile filter keeps the others and does not re-sort.
    const QString antes = d.qryConsulta.sql();
    Q_EMIT d.FiltroEntrado(d.PERFIL);
    // Unchanged text shows that no new search or sort was built.
    EXPECT_EQ(d.qryConsulta.sql(), antes);

    d.SetPerfil(QString());
    // An empty profile puts a single blank in the edit, which matches no profile.
    EXPECT_EQ(d.PERFIL->text(), QStringLiteral(" "));
    EXPECT_TRUE(columna(d, "Formulario").empty());
    d.SetPerfil(QStringLiteral("Camarero"));
    // The Camarero row is listed, but level 7 gives a null name.
    EXPECT_EQ(columna(d, "NombreAcceso"), std::vector<QString>{QString()});
}

MVLT_EN_AMBOS_MOTORES(BusquedaAccesos);

}  // namespace
