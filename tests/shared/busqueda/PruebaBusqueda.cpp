/*
 * Tests the customer search form and its helpers against a fresh database on each of two engines:
 * the WHERE clause built from filter data, number filters on text columns, the text helpers, a
 * whole dialog driven by keys and mouse, access profiles, and awkward typed text. Fixtures build
 * up in layers: BaseMotor opens the back-office data module with a comma as decimal separator,
 * BaseClientes adds six customers, and each later fixture inserts its own rows in SetUp. Most
 * checks compare both the generated SQL text and the ids that SQL selects from real rows, so a
 * clause that changes its text but keeps its rows still fails the exact-text cases. Each
 * parameterised suite runs on both engines through MVLT_EN_AMBOS_MOTORES.
 */
#include "shared/busqueda/Cperfiles.h"
#include "shared/busqueda/Formbusqueda.h"

#include "bd/Esquema.h"
#include "plataforma/texto/Texto.h"
#include "plataforma/ui/DBControles.h"
#include "plataforma/ui/DBGrid.h"
#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Ajustes.h"
#include "shared/datos/Mdatos.h"
#include "soporte/ModuloPrueba.h"
#include "soporte/Motores.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <vector>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using plataforma::bd::Connection;
using plataforma::bd::ConnectionParams;
using plataforma::bd::EngineKind;
using plataforma::ui::ScriptedUi;

// ---- Fixture: a data module on a fresh schema ---------------------------------------------

// The back office's data module on a new database of the engine, with a decimal comma.
class BaseMotor : public soporte::PruebaModulo {
protected:
    // Chooses the Admin program for the module the base fixture sets up.
    CZULSQL::Programa programa() const override { return CZULSQL::Programa::Admin; }
    void SetUp() override {
        soporte::PruebaModulo::SetUp();
        // A skipped engine or a failed base setup leaves no module to configure, so nothing after
        // this line runs.
        if (IsSkipped() || HasFatalFailure()) return;
        // The module's database type must match the engine under test: MariaDB must report dlMySQL
        // and any other engine dlAccess, so the engine-specific expectations below stay
        // consistent.
        ASSERT_EQ(BD->Tipo, motor() == EngineKind::MariaDB ? dlMySQL : dlAccess);
        // With a comma separator, "7,0" and "9,5" in the number filters below are read as 7 and
        // 9.5, while "12.5€" still reads as 12.5, as the ImporteDeTexto cases show.
        modulo->SeparadorDecimal = QStringLiteral(",");
    }

    // The customers a WHERE clause selects, by id.
    std::vector<int> idsDe(const QString& where) {
        // The clause is appended as is after the table name, so it must bring its own leading
        // spaces and WHERE keyword, or be empty to select every row; ordering by id makes the
        // result comparable with the expected lists.
        const auto filas = conexion().select(QStringLiteral("SELECT IdCliente FROM Clientes") + where +
                                             QStringLiteral(" ORDER BY IdCliente"));
        std::vector<int> ids;
        for (int r = 0; r < filas->rowCount(); ++r) ids.push_back(filas->value(r, 0).toInt());
        return ids;
    }
};

// Six customers whose names, codes, rooms and birth dates the filters tell apart.
class BaseClientes : public BaseMotor {
protected:
    void SetUp() override {
        BaseMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Inserts one customer with bound parameters; a valid birth date is stored as an OLE date
        // number and an invalid QDateTime becomes a null QVariant, so customers 4 and 6 have no
        // birth date.
        const auto cliente = [&](int id, const QString& razon, const QString& cif, const QString& nombre, int hab,
                                 const QDateTime& nacido) {
            conexion().execute(
                QStringLiteral("INSERT INTO Clientes (IdCliente, RazonSocial, CIF, Nombre, Habitacion, "
                               "FechaNacimiento) VALUES (:id, :razon, :cif, :nombre, :hab, :nacido)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("razon"), razon},
                 {QStringLiteral("cif"), cif},
                 {QStringLiteral("nombre"), nombre},
                 {QStringLiteral("hab"), hab},
                 {QStringLiteral("nacido"),
                  nacido.isValid() ? QVariant(plataforma::texto::toOleDate(nacido)) : QVariant()}});
        };
        // Every birth date falls in September 2006: d picks the day and h, m the time, so dia(14,
        // 18, 30) is 14 September 2006 at 18:30.
        const auto dia = [](int d, int h = 0, int m = 0) { return QDateTime(QDate(2006, 9, d), QTime(h, m)); };
        // Each row gives the filters something to tell apart: 1 and 2 differ only by accent and
        // case in Pérez, 3 has a % in its name and a quote in its CIF, 4 an underscore in its name
        // and a backslash in its CIF, 5 a bracket in its CIF, and 6 a quote in its name.
        cliente(1, QStringLiteral("Pérez Gómez"), QStringLiteral("A1"), QStringLiteral("Ana"), 12, dia(14, 18, 30));
        cliente(2, QStringLiteral("PEREZ SL"), QStringLiteral("B2"), QStringLiteral("Luis"), 13, dia(15));
        // Customer 3 is born late on the 13th and customer 1 at 18:30 on the 14th, so a date
        // filter on the 14th must cover the whole day: the picker with tag 13 finds 1 despite its
        // time, and tag 16 finds only 3.
        cliente(3, QStringLiteral("100% Zumo"), QStringLiteral("C'3"), QStringLiteral("Eva"), 0, dia(13, 23));
        cliente(4, QStringLiteral("Bar_Uno"), QStringLiteral("D\\4"), QStringLiteral("Íñigo"), 20, {});
        cliente(5, QStringLiteral("Barauno"), QStringLiteral("[x]"), QStringLiteral("ana"), 7, dia(16));
        // Customers 3 and 6 are the only ones in room 0, which the "Habitacion = 0" tick selects.
        cliente(6, QStringLiteral("O'Brien"), QStringLiteral("E5"), QStringLiteral("Pedro"), 0, {});
    }

    using BaseMotor::idsDe;

    // The ids of the rows of a dataset, in its order.
    static std::vector<int> idsDe(plataforma::bd::Dataset& ds) {
        std::vector<int> ids;
        // Walks the dataset in the query's own order, unlike the other idsDe that sorts by id, so
        // the form tests can check the ORDER BY too, e.g. {3, 4, 5, 6, 1, 2} sorted by RazonSocial
        // under the database's collation.
        for (ds.first(); !ds.eof(); ds.next()) ids.push_back(ds.fieldByName(QStringLiteral("IdCliente"))->asInteger());
        return ids;
    }
};

// Every customer id: the expected rows of any clause that filters nothing.
const std::vector<int> kTodos{1, 2, 3, 4, 5, 6};

// ---- The WHERE clause against real rows ---------------------------------------------------

DatosFiltro edit(const char* nombre, int tag, const QString& texto) {
    // An edit-box filter on column nombre with the typed text; the tag alone picks the comparison
    // ConstruirWhere builds, e.g. 24 builds a like pattern, 21 a >= on text and 27 a >= on a
    // number, as the expected clauses below show.
    DatosFiltro f;
    f.Tipo = TipoFiltro::Edit;
    f.Nombre = QLatin1String(nombre);
    f.Tag = tag;
    f.Texto = texto;
    return f;
}

// A date-picker filter, always on FechaNacimiento and by default dated 14 September 2006; marcado
// is the state of its tick box, and an unticked picker adds no condition, as the "selector sin
// marcar" case expects.
DatosFiltro fecha(int tag, bool marcado, QDate d = QDate(2006, 9, 14)) {
    DatosFiltro f;
    f.Tipo = TipoFiltro::DateTimePicker;
    f.Nombre = QStringLiteral("FechaNacimiento");
    f.Tag = tag;
    f.Fecha = d;
    f.Marcado = marcado;
    return f;
}

// A check or radio filter: its name, starting with an underscore, is not a column, and the
// condition itself travels in Hint; in the group cases the #I, #M and #F prefixes yield the
// opening parenthesis, a middle OR member and the closing parenthesis of one group, as its
// expected clause shows.
DatosFiltro marca(TipoFiltro tipo, const char* hint, bool marcado, int tag = 1) {
    DatosFiltro f;
    f.Tipo = tipo;
    f.Nombre = QStringLiteral("_Marca");
    f.Tag = tag;
    f.Hint = QString::fromUtf8(hint);
    f.Marcado = marcado;
    return f;
}

// One row of the WHERE table: the filters, the ids the clause must select from the six customers,
// and optionally the exact clause plus the fixed and additional conditions handed to
// ContextoWhere.
struct CasoWhere {
    const char* nombre;
    std::vector<DatosFiltro> filtros;
    std::vector<int> ids;
    const char* clausula = nullptr;  // the exact clause, where it is the same on both engines
    // Empty strings mean no fixed or additional condition.
    const char* fija = "";
    const char* adicional = "";
};

using TipoFiltro::CheckBox;
using TipoFiltro::LMDCheckBox;
using TipoFiltro::LMDRadioButton;
using TipoFiltro::RadioButton;

class ClausulaWhere : public BaseClientes {};

TEST_P(ClausulaWhere, CadaFiltroSeleccionaSusFilas) {
    // Three members on rooms 12, 13 and 20, each ticked or not; with a and c ticked the LMD group
    // selects 1, 3, 4, 5, 6, since NOT (Habitacion = 13) drops only customer 2, while the standard
    // group keeps only 1 and 4, in rooms 12 and 20.
    const auto grupo = [](TipoFiltro tipo, bool a, bool b, bool c) {
        return std::vector<DatosFiltro>{marca(tipo, "#IHabitacion = 12", a), marca(tipo, "#MHabitacion = 13", b),
                                        marca(tipo, "#FHabitacion = 20", c)};
    };
    // Worked rows: "12.5€" with tag 27 keeps rooms 13 and 20, so customers 2 and 4; "12." reads 12
    // and adds customer 1; "doce" reads 0, so tag 28 keeps the room-0 customers 3 and 6; the typed
    // date 15/09/2006 with tag 15 keeps those born on the 15th and 16th, 2 and 5.
    const CasoWhere casos[] = {
        {"sin filtros", {}, kTodos, ""},
        {"solo la condición fija", {}, {1, 2, 3}, " WHERE IdCliente < 4", "IdCliente < 4"},
        {"contiene, sin acentos", {edit("RazonSocial", 24, QStringLiteral("pe"))}, {1, 2},
         "  WHERE  RazonSocial like '%p[eéèêÈÉÊ]%' "},
        {"contiene, acento y mayúscula", {edit("RazonSocial", 14, QStringLiteral("PÉ"))}, {1, 2}},
        {"contiene un % tecleado", {edit("RazonSocial", 24, QStringLiteral("0%"))}, {3}},
        {"contiene un _ tecleado", {edit("RazonSocial", 24, QStringLiteral("r_u"))}, {4}},
        {"contiene un [ tecleado", {edit("CIF", 24, QStringLiteral("[x"))}, {5}},
        {"contiene una comilla", {edit("RazonSocial", 24, QStringLiteral("o'b"))}, {6}},
        {"contiene una barra inversa", {edit("CIF", 24, QStringLiteral("d\\4"))}, {4}},
        {"igual a un texto con comilla", {edit("CIF", 23, QStringLiteral("C'3"))}, {3}},
        {"igual a un texto con barra inversa", {edit("CIF", 3, QStringLiteral("D\\4"))}, {4}},
        {"desde un texto", {edit("RazonSocial", 21, QStringLiteral("P"))}, {1, 2}, "  WHERE  RazonSocial >='P' "},
        {"hasta un texto", {edit("RazonSocial", 12, QStringLiteral("B"))}, {3}},
        {"dígitos 0 y 6 y Tag 0: nada",
         {edit("RazonSocial", 20, QStringLiteral("x")), edit("RazonSocial", 26, QStringLiteral("x")),
          edit("RazonSocial", 0, QStringLiteral("x"))},
         kTodos, ""},
        {"importe desde, con euro", {edit("Habitacion", 27, QStringLiteral("12.5€"))}, {2, 4},
         "  WHERE  Habitacion >=12.5 "},
        {"importe con punto final", {edit("Habitacion", 27, QStringLiteral("12."))}, {1, 2, 4}},
        {"importe que no es número: 0", {edit("Habitacion", 28, QStringLiteral("doce"))}, {3, 6}},
        {"importe igual con coma", {edit("Habitacion", 29, QStringLiteral("7,0"))}, {5}},
        {"fecha tecleada", {edit("FechaNacimiento", 15, QStringLiteral("15/09/2006"))}, {2, 5}},
        {"selector: el día entero", {fecha(13, true)}, {1}},
        {"selector: desde", {fecha(25, true)}, {1, 2, 5}},
        {"selector: hasta", {fecha(16, true)}, {3}},
        {"selector sin marcar u otro dígito", {fecha(15, false), fecha(14, true)}, kTodos, ""},
        {"casilla marcada", {marca(CheckBox, "Habitacion = 0", true)}, {3, 6}, "  WHERE  Habitacion = 0"},
        {"casillas sin marcar", {marca(CheckBox, "Habitacion = 0", false), marca(LMDCheckBox, "Habitacion = 0", false)},
         kTodos, ""},
        {"casilla LMD tras un filtro",
         {edit("RazonSocial", 24, QStringLiteral("o")), marca(LMDCheckBox, "Habitacion = 0", true)}, {3, 6}},
        {"grupo LMD: los no marcados, negados", grupo(LMDCheckBox, true, false, true), {1, 3, 4, 5, 6},
         "   WHERE  (   ( Habitacion = 12 )  OR  NOT  ( Habitacion = 13 )  OR   ( Habitacion = 20 ) ) "},
        {"grupo estándar: los no marcados, falsos", grupo(CheckBox, true, false, true), {1, 4},
         "   WHERE  ( Habitacion = 12 OR   0 = 1  OR Habitacion = 20 ) "},
        {"grupo tras la condición fija", grupo(CheckBox, false, true, true), {2, 4}, nullptr, "IdCliente > 1"},
        {"radio elegido y no elegido",
         {marca(RadioButton, "Habitacion > 10", true), marca(LMDRadioButton, "IdCliente = 1", false)}, {1, 2, 4}},
        {"condición adicional", {edit("RazonSocial", 24, QStringLiteral("pe"))}, {2}, nullptr, "", "IdCliente <> 1"},
        {"columna de otra tabla", {edit("Clientes__RazonSocial", 24, QStringLiteral("pe"))}, {1, 2}},
        {"dos filtros",
         {edit("RazonSocial", 24, QStringLiteral("bar")), edit("Habitacion", 28, QStringLiteral("10"))}, {5}},
    };
    // Every case is checked against real rows; the exact clause is compared only where the case
    // gives one, since its text can differ between engines.
    for (const CasoWhere& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh context for each case, so one case's fixed or additional condition never leaks
        // into the next.
        ContextoWhere contexto;
        contexto.CondicionFija = QString::fromUtf8(c.fija);
        contexto.CondicionAdicional = QString::fromUtf8(c.adicional);
        // ConstruirWhere gets quoting from the live connection, so a quote as in C'3 or O'Brien is
        // escaped the way the running engine expects.
        contexto.Citar = [this](const QString& t) { return conexion().quoteText(t); };
        const QString where = TfrmBusqueda::ConstruirWhere(c.filtros, contexto);
        if (c.clausula) {
            EXPECT_EQ(where, QString::fromUtf8(c.clausula));
        }
        // On failure the clause is printed, so a wrong row set shows the SQL that produced it.
        EXPECT_EQ(idsDe(where), c.ids) << where.toStdString();
    }

    // A typed date filter with tag 5 and text that is no date must make ConstruirWhere throw
    // invalid_argument rather than return a clause.
    EXPECT_THROW(TfrmBusqueda::ConstruirWhere({edit("FechaNacimiento", 5, QStringLiteral("ayer"))}, {}),
                 std::invalid_argument);
}

// Runs the suite once on each engine.
MVLT_EN_AMBOS_MOTORES(ClausulaWhere);

// ---- Number filters on a text column ------------------------------------------------------

// Codes are text; a number filter compares their numeric value alike on both engines
// (text against text would put "9" after "11" and "100" before it).
class NumerosEnTexto : public BaseMotor {
protected:
    // Modifier codes mixing plain numbers, text, a number followed by letters and an empty string;
    // ids 1 to 6 follow the array order, so id 4 is "abc", id 5 is "12abc" and id 6 is empty.
    void SetUp() override {
        BaseMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const char* codigos[] = {"9", "11", "100", "abc", "12abc", ""};
        for (int i = 0; i < 6; ++i)
            conexion().execute(QStringLiteral("INSERT INTO PV_MODIFICADORES (ID_MODIFICADOR, CODIGO, NOMBRE) VALUES "
                                              "(:id, :c, :n)"),
                               {{QStringLiteral("id"), i + 1},
                                {QStringLiteral("c"), QString::fromLatin1(codigos[i])},
                                {QStringLiteral("n"), QStringLiteral("m%1").arg(i + 1)}});
    }
};

// A search of the modifiers with a code filter of each kind.
class TfrmBusCodigos : public TfrmBusqueda {
public:
    // A modifier search with one edit filter, named nombre and tagged tag, ordered by
    // ID_MODIFICADOR, whose key label reads ID_MODIFICADOR.
    explicit TfrmBusCodigos(int tag, const QString& nombre = QStringLiteral("CODIGO")) {
        lblCodClave->setFieldName(QStringLiteral("ID_MODIFICADOR"));
        Codigo = new QLineEdit(PanelFiltro);
        AnadirFiltroEdit(Codigo, nombre, tag);
        SetCampos(QStringLiteral("ID_MODIFICADOR,CODIGO"));
        SetTabla(QStringLiteral("PV_MODIFICADORES"));
        SetOrden(QStringLiteral("ID_MODIFICADOR"));
    }
    // Sorted, so the expected lists need not follow the query's order.
    std::vector<int> ids() {
        std::vector<int> v;
        for (qryConsulta.first(); !qryConsulta.eof(); qryConsulta.next())
            v.push_back(qryConsulta.fieldByName(QStringLiteral("ID_MODIFICADOR"))->asInteger());
        std::sort(v.begin(), v.end());
        return v;
    }
    // The filter edit; PanelFiltro, its parent, owns it.
    QLineEdit* Codigo;
};

TEST_P(NumerosEnTexto, DesdeHastaEIgualComparanNumeros) {
    const struct {
        int tag;
        const char* texto;
        std::vector<int> ids;
    } casos[] = {
        {27, "11", {2, 3, 5}},        // 11, 100 and "12abc" (12)
        {17, "9,5", {2, 3, 5}},
        {28, "11", {1, 2, 4, 6}},  // "abc" and "" are 0, "12abc" is 12
        {28, "10", {1, 4, 6}},
        {29, "100", {3}},
        {29, "0", {4, 6}},
        {29, "doce", {4, 6}},         // not a number: 0
    };
    // Each case builds its own dialog; "9,5" is read as 9.5 with the comma separator, so tag 17
    // keeps the codes 11, 100 and 12abc, the same rows tag 27 with 11 keeps, while 9 falls out of
    // both.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.tag) + " " + c.texto);
        TfrmBusCodigos d(c.tag);
        d.Codigo->setText(QString::fromUtf8(c.texto));
        // The constructor's edit must be the only filter, and the form must have found CODIGO to
        // be a text column, since that flag is what brings in the numeric cast.
        ASSERT_EQ(d.DatosFiltros().size(), 1u);
        EXPECT_TRUE(d.DatosFiltros()[0].ColumnaTexto);
        d.BuscarPorControl(d.Codigo, d.GetTabla(), d.Codigo->objectName());
        // The statement is printed on failure, so the cast the engine got is visible.
        EXPECT_EQ(d.ids(), c.ids) << d.qryConsulta.sql().toStdString();
    }

    // The column named with its table, and a joined table's column.
    TfrmBusCodigos conTabla(27, QStringLiteral("PV_MODIFICADORES__CODIGO"));
    // A name with the table and a double underscore before the column still resolves to the text
    // column.
    conTabla.Codigo->setText(QStringLiteral("11"));
    EXPECT_TRUE(conTabla.DatosFiltros()[0].ColumnaTexto);
    TfrmBusCodigos unida(27, QStringLiteral("Orden"));
    unida.SetTabla(QStringLiteral("PV_FAMILIAS F"));
    unida.Join1 = true;
    unida.TablaJoin1 = QStringLiteral("PV_MODIFICADORES M");
    // Here the flag follows the edit's object name rather than the filter name Orden, and is
    // looked up in the searched table and then the joined one.
    unida.Codigo->setObjectName(QStringLiteral("CODIGO"));
    EXPECT_TRUE(unida.DatosFiltros()[0].ColumnaTexto);
    unida.Codigo->setObjectName(QStringLiteral("ORDEN"));  // a number in the table searched first
    EXPECT_FALSE(unida.DatosFiltros()[0].ColumnaTexto);

    // The clause of each engine; a number column keeps its plain comparison.
    DatosFiltro f = edit("CODIGO", 27, QStringLiteral("11"));
    // ConstruirWhere reads only this flag and does not look at the schema, so it is set by hand;
    // without it the same filter keeps the plain ORDEN comparison below.
    f.ColumnaTexto = true;
    EXPECT_EQ(TfrmBusqueda::ConstruirWhere({f}, {}),
              motor() == EngineKind::MariaDB ? QStringLiteral("  WHERE  CAST(CODIGO AS DOUBLE) >=11 ")
                                             : QStringLiteral("  WHERE  CAST(CODIGO AS REAL) >=11 "));
    EXPECT_EQ(TfrmBusqueda::ConstruirWhere({edit("ORDEN", 27, QStringLiteral("11"))}, {}),
              QStringLiteral("  WHERE  ORDEN >=11 "));
}

MVLT_EN_AMBOS_MOTORES(NumerosEnTexto);


TEST(TextosDelFiltro, NombresImportesYPatrones) {
    // A double underscore becomes the dot between table and column; in _ID_FAMILIA___X the first
    // two of the three underscores make the dot and the third stays with X.
    EXPECT_EQ(TfrmBusqueda::NombreACampo(QStringLiteral("Tabla__Columna")), QStringLiteral("Tabla.Columna"));
    EXPECT_EQ(TfrmBusqueda::NombreACampo(QStringLiteral("_ID_FAMILIA___X")), QStringLiteral("_ID_FAMILIA._X"));

    // The separator given is the decimal one: "12,5 €" with a comma reads 12.5 and "12." reads 12,
    // while a thousands point as in "1.234,5", a leading euro sign or an empty text all give 0.
    const struct {
        const char* texto;
        const char* separador;
        double importe;
    } importes[] = {{"12.5€", ",", 12.5}, {"12.", ",", 12}, {"12,5 €", ",", 12.5}, {"12.5", ".", 12.5},
                    {"1.234,5", ",", 0},  {"€12", ",", 0},  {"", ",", 0}};
    for (const auto& i : importes)
        EXPECT_EQ(TfrmBusqueda::ImporteDeTexto(QString::fromUtf8(i.texto), QLatin1String(i.separador)), i.importe)
            << i.texto;

    // Circumflexed and diaeresis vowels typed are copied; the user's wildcards are literal.
    EXPECT_EQ(TfrmBusqueda::PatronSinAcentos(QStringLiteral("Íñigo âü")),
              QStringLiteral("[iìíîÌÍÎ]ñ[iìíîÌÍÎ]g[oòóôÒÓÔ] âü"));
    // Each %, _, [ and backslash is wrapped in brackets so a like pattern matches it as itself;
    // letters and the closing bracket pass through unchanged.
    EXPECT_EQ(TfrmBusqueda::LiteralLike(QStringLiteral("5%_[a]\\")), QStringLiteral("5[%][_][[]a][\\]"));
}

// ---- A search dialog ----------------------------------------------------------------------

// A customer search as a back-office subclass declares it.
class TfrmBusPrueba : public TfrmBusqueda {
public:
    // Labels go on grid row 0 and controls on row 1, one column per filter; each filter reruns the
    // search through DatoChange when it changes, and entering one reaches DatoClick through
    // FiltroEntrado.
    explicit TfrmBusPrueba(QWidget* owner = nullptr) : TfrmBusqueda(owner) {
        setWindowTitle(QStringLiteral("Búsqueda de Clientes"));
        // These field names are what GetCodClave, GetCodClave2 and GetDescripcion return after
        // acceptance, e.g. "2", "B2" and "PEREZ SL" for customer 2.
        lblCodClave->setFieldName(QStringLiteral("IdCliente"));
        lblCodClave2->setFieldName(QStringLiteral("CIF"));
        lblDescripcion->setFieldName(QStringLiteral("RazonSocial"));
        DBGClientes->setColumns({{QStringLiteral("IdCliente"), QStringLiteral("Código"), 70},
                                 {QStringLiteral("RazonSocial"), QStringLiteral("Razón Social"), 280},
                                 {QStringLiteral("CIF"), QStringLiteral("CIF"), 110},
                                 {QStringLiteral("Habitacion"), QStringLiteral("Habitación"), 90}});

        auto* rejilla = new QGridLayout(PanelFiltro);
        rejilla->setContentsMargins(8, 4, 8, 6);
        rejilla->setVerticalSpacing(2);
        int columna = 0;
        // Adds a labelled edit filter in the next free column and returns it, so the columns
        // follow the order of the calls below.
        const auto campo = [&](const char* nombre, const char* titulo, int tag) {
            auto* e = new QLineEdit(PanelFiltro);
            auto* l = new QLabel(QString::fromUtf8(titulo), PanelFiltro);
            l->setBuddy(e);
            AnadirFiltroEdit(e, QLatin1String(nombre), tag);
            connect(e, &QLineEdit::textChanged, this, [this, e] { DatoChange(e); });
            rejilla->addWidget(l, 0, columna);
            rejilla->addWidget(e, 1, columna++);
            return e;
        };
        // IdCliente is tagged 27, a number filter, so typing 5 into it selects ids 5 and 6 rather
        // than a text match.
        IdCliente = campo("IdCliente", "Código", 27);
        RazonSocial = campo("RazonSocial", "Razón Social", 24);
        CIF = campo("CIF", "CIF", 11);
        Nombre = campo("Nombre", "Nombre", 14);
        rejilla->setColumnStretch(1, 1);
        SinHabitacion = new QCheckBox(QStringLiteral("Sin habitación"), PanelFiltro);
        // Ticked, this filter adds Habitacion = 0; unticked it adds nothing.
        AnadirFiltroCheck(SinHabitacion, QStringLiteral("_SinHabitacion"), 1, QStringLiteral("Habitacion = 0"), false);
        connect(SinHabitacion, &QCheckBox::toggled, this, [this] { DatoChange(SinHabitacion); });
        rejilla->addWidget(SinHabitacion, 1, columna++);
        MarcaNacido = new QCheckBox(PanelFiltro);
        Nacido = new QDateEdit(QDate(2006, 9, 15), PanelFiltro);
        TituloNacido = new QLabel(QStringLiteral("Nacido desde"), PanelFiltro);
        TituloNacido->setBuddy(Nacido);
        // The date filter pairs the editor with its tick box under tag 15, the tag of the
        // typed-date case, so ticked on 15 September it selects customers 2 and 5.
        AnadirFiltroFecha(Nacido, MarcaNacido, QStringLiteral("FechaNacimiento"), 15);
        connect(MarcaNacido, &QCheckBox::toggled, this, [this] { DatoChange(Nacido); });
        auto* fecha = new QHBoxLayout;
        fecha->addWidget(MarcaNacido);
        fecha->addWidget(Nacido);
        rejilla->addWidget(TituloNacido, 0, columna);
        rejilla->addLayout(fecha, 1, columna);
        // The tests rely on entering a filter making it the active one: the ORDER BY moves to its
        // column and the other filters turn read-only.
        connect(this, &TfrmBusqueda::FiltroEntrado, this, &TfrmBusqueda::DatoClick);

        SetCampos(QStringLiteral("IdCliente,RazonSocial,CIF,Habitacion"));
        SetTabla(QStringLiteral("Clientes"));
        // Razón Social starts active, which is why the dialog opens with focus there and its rows
        // ordered by that column.
        DatoClick(RazonSocial);
    }

    QLineEdit* IdCliente;
    QLineEdit* RazonSocial;
    QLineEdit* CIF;
    QLineEdit* Nombre;
    QCheckBox* SinHabitacion;
    QCheckBox* MarcaNacido;
    QDateEdit* Nacido;
    QLabel* TituloNacido;
};

class FormBusqueda : public BaseClientes {
protected:
    // Shows the dialog as the user sees it, its window active.
    static void mostrar(TfrmBusqueda& d) {
        // Focus checks need an active window, so the helper waits for activation instead of only
        // showing.
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Gives focus as a mouse click would; the tests use it to enter a filter.
    static void entrar(QWidget* w) { w->setFocus(Qt::MouseFocusReason); }
    // The statement the dialog's query last ran.
    static QString sql(TfrmBusqueda& d) { return d.qryConsulta.sql(); }
};

TEST_P(FormBusqueda, TecleaFiltraYAceptaConIntro) {
    TfrmBusPrueba d;
    mostrar(d);
    // Opening: the filter of the first search has the focus and is the one typed into.
    EXPECT_EQ(QApplication::focusWidget(), d.RazonSocial);
    EXPECT_FALSE(d.RazonSocial->isReadOnly());
    EXPECT_TRUE(d.IdCliente->isReadOnly());
    // Before any typing every customer shows, ordered by RazonSocial.
    EXPECT_EQ(idsDe(d.qryConsulta), (std::vector<int>{3, 4, 5, 6, 1, 2}));

    entrar(d.RazonSocial);
    // Each keystroke reruns the search, so after "pe" the statement already holds the
    // accent-insensitive like pattern.
    QTest::keyClicks(d.RazonSocial, QStringLiteral("pe"));
    EXPECT_EQ(sql(d), QStringLiteral("SELECT IdCliente,RazonSocial,CIF,Habitacion FROM Clientes  WHERE  RazonSocial "
                                     "like '%p[eéèêÈÉÊ]%'  ORDER BY RazonSocial"));
    EXPECT_EQ(idsDe(d.qryConsulta), (std::vector<int>{1, 2}));
    entrar(d.Nombre);
    // A second filter narrows the first: "a" in Nombre leaves Ana, customer 1, and drops Luis.
    QTest::keyClicks(d.Nombre, QStringLiteral("a"));
    EXPECT_EQ(idsDe(d.qryConsulta), (std::vector<int>{1}));

    // Entering the filter tagged 11 empties the one tagged 14 and keeps the one tagged 24.
    entrar(d.CIF);
    EXPECT_EQ(d.Nombre->text(), QString());
    EXPECT_EQ(d.RazonSocial->text(), QStringLiteral("pe"));
    EXPECT_FALSE(d.CIF->isReadOnly());
    EXPECT_TRUE(d.RazonSocial->isReadOnly());
    EXPECT_TRUE(sql(d).endsWith(QStringLiteral(" ORDER BY CIF")));
    EXPECT_EQ(idsDe(d.qryConsulta), (std::vector<int>{1, 2}));

    // Enter in a filter goes to the grid; there it accepts the current row.
    QTest::keyClick(d.CIF, Qt::Key_Return);
    ASSERT_TRUE(d.DBGClientes->hasFocus());
    EXPECT_TRUE(d.isVisible());
    // Ordered by CIF, row one is customer 1 (A1); Down moves to customer 2 (B2), which Return then
    // accepts.
    QTest::keyClick(d.DBGClientes, Qt::Key_Down);
    QTest::keyClick(d.DBGClientes, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.Resultado, 1);
    EXPECT_EQ(d.GetCodClave(), QStringLiteral("2"));
    EXPECT_EQ(d.GetCodClave2(), QStringLiteral("B2"));
    // No third key field is set, so it stays empty.
    EXPECT_EQ(d.GetCodClave3(), QString());
    EXPECT_EQ(d.GetDescripcion(), QStringLiteral("PEREZ SL"));
}

TEST_P(FormBusqueda, SinFilaNoAceptaYCerrarNoBasta) {
    TfrmBusPrueba d;
    mostrar(d);
    entrar(d.RazonSocial);
    // "zz" matches no name, leaving the query empty and the accept button disabled.
    QTest::keyClicks(d.RazonSocial, QStringLiteral("zz"));
    EXPECT_TRUE(d.qryConsulta.isEmpty());
    EXPECT_FALSE(d.btnAceptar->isEnabled());

    // Enter on the empty grid, a double click and the close box leave the dialog open.
    QTest::keyClick(d.RazonSocial, Qt::Key_Return);
    ASSERT_TRUE(d.DBGClientes->hasFocus());
    QTest::keyClick(d.DBGClientes, Qt::Key_Return);
    // Called directly, as the grid would on a double click.
    d.DBGClientesDblClick();
    d.close();
    EXPECT_TRUE(d.isVisible());
    // None of these three attempts records a choice: Resultado stays 0 and Seleccionado false.
    EXPECT_EQ(d.Resultado, 0);
    EXPECT_FALSE(d.Seleccionado);

    // Escape leaves with result 2 and no key.
    QTest::keyClick(d.DBGClientes, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 2);
    EXPECT_EQ(d.GetCodClave(), QString());

    // Rows again: the accept button follows.
    d.RazonSocial->clear();
    // Clearing the text reruns the search; once rows come back the button is enabled again.
    EXPECT_TRUE(d.btnAceptar->isEnabled());
}

TEST_P(FormBusqueda, DobleClicYOtraApertura) {
    TfrmBusPrueba d;
    mostrar(d);
    entrar(d.IdCliente);
    // Tag 27 makes this a number filter, so 5 keeps ids 5 and 6.
    QTest::keyClicks(d.IdCliente, QStringLiteral("5"));
    ASSERT_EQ(idsDe(d.qryConsulta), (std::vector<int>{5, 6}));
    // The current row is put on the first one, so the click must move it to the second row,
    // customer 6, for the double click to accept it.
    d.qryConsulta.first();
    QWidget* celdas = d.DBGClientes->viewport();
    // Centre of the second row's Razón Social cell in viewport coordinates, where grid mouse
    // events must be sent.
    const QPoint fila2 = d.DBGClientes->visualRect(d.DBGClientes->model()->index(1, 1)).center();
    QTest::mouseClick(celdas, Qt::LeftButton, {}, fila2);
    // The double click accepts through Seleccionado, not Resultado: the result is 1 while
    // Resultado stays 0.
    QTest::mouseDClick(celdas, Qt::LeftButton, {}, fila2);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.Seleccionado);
    EXPECT_EQ(d.GetCodClave(), QStringLiteral("6"));
    EXPECT_EQ(d.Resultado, 0);

    // Shown again, the earlier double click no longer closes it with 1.
    mostrar(d);
    // Showing again clears Seleccionado, so close is refused once more.
    EXPECT_FALSE(d.Seleccionado);
    d.close();
    EXPECT_TRUE(d.isVisible());
    // hide takes the dialog down directly, since close is refused with no selection.
    d.hide();

    // The opener's way: global, preset, modal, read, delete.
    ui.onModal<TfrmBusPrueba>([](TfrmBusPrueba& dialogo) {
        // Runs in the user's place once execModal shows the dialog: it accepts the current row and
        // hands back the dialog's result code.
        dialogo.ALAceptarExecute();
        return dialogo.result();
    });
    // Made on the heap and deleted here, as an opener does; the preset "aun" narrows the rows to
    // Barauno before the dialog is shown.
    auto* abierto = new TfrmBusPrueba;
    abierto->RazonSocial->setText(QStringLiteral("aun"));
    EXPECT_EQ(idsDe(abierto->qryConsulta), (std::vector<int>{5}));
    EXPECT_EQ(plataforma::ui::execModal(*abierto), 1);
    EXPECT_EQ(abierto->GetCodClave(), QStringLiteral("5"));
    EXPECT_EQ(abierto->GetDescripcion(), QStringLiteral("Barauno"));
    delete abierto;
}

TEST_P(FormBusqueda, ColumnaDeOrdenYSentencias) {
    TfrmBusPrueba d;
    const QString cabeza = QStringLiteral("IdCliente,RazonSocial,CIF,Habitacion FROM Clientes");
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        QString sentencia;
        std::vector<int> ids;
    };
    // The cases run in order on one dialog and build on each other: the Orden and the tick one
    // case sets are still there for the next. The spacing after SELECT is part of each check:
    // BuscarInicial and Buscar give two spaces, DatoChange and the tick one.
    const Caso casos[] = {
        {"primera columna *",
         [&] {
             // With * there is no first column to sort by, so the statement has no ORDER BY.
             d.SetCampos(QStringLiteral("*"));
             d.BuscarInicial();
         },
         QStringLiteral("SELECT  * FROM Clientes"), kTodos},
        {"primera columna de la lista",
         [&] {
             // With a column list, the first listed column becomes the order.
             d.SetCampos(QStringLiteral("IdCliente,RazonSocial,CIF,Habitacion"));
             d.BuscarInicial();
         },
         QStringLiteral("SELECT  ") + cabeza + QStringLiteral(" ORDER BY IdCliente"), kTodos},
        {"columna con guion bajo", [&] { d.Buscar(QString(), QStringLiteral("_Habitacion")); },
         QStringLiteral("SELECT  ") + cabeza + QStringLiteral(" ORDER BY Habitacion"), {3, 6, 5, 1, 2, 4}},
        {"columna y Orden",
         [&] {
             // DatoChange sorts by the control's column and then appends Orden after a comma.
             d.SetOrden(QStringLiteral("IdCliente DESC"));
             d.DatoChange(d.IdCliente);
         },
         QStringLiteral("SELECT ") + cabeza + QStringLiteral(" ORDER BY IdCliente,IdCliente DESC"), kTodos},
        {"control sin columna: solo Orden",
         [&] {
             // The tick's name _SinHabitacion is no column, so only Orden sorts: of the room-0
             // customers, IdCliente DESC puts 6 before 3.
             d.SetOrden(QStringLiteral("Habitacion,IdCliente DESC"));
             d.SinHabitacion->setChecked(true);
         },
         QStringLiteral("SELECT ") + cabeza + QStringLiteral("  WHERE  Habitacion = 0 ORDER BY Habitacion,IdCliente DESC"),
         {6, 3}},
        {"control sin columna ni Orden",
         [&] {
             // With neither a column nor Orden the statement ends after the WHERE clause, and rows
             // come in the database's order.
             d.SetOrden(QString());
             d.DatoChange(d.SinHabitacion);
         },
         QStringLiteral("SELECT ") + cabeza + QStringLiteral("  WHERE  Habitacion = 0"), {3, 6}},
        {"prefijo: solo esa condición, tecleado literal",
         [&] {
             // The typed underscore is bracketed, so Barauno, which a bare _ would match, is not
             // found.
             d.RazonSocial->setText(QStringLiteral("Bar_"));
             // The prefix search builds its own statement over all columns and ignores the form's
             // other filters: customer 4 is found although the room-0 tick is still on.
             d.BuscarPorPrefijo(d.RazonSocial, QStringLiteral("Clientes"), QStringLiteral("RazonSocial"));
         },
         QStringLiteral("SELECT * FROM Clientes WHERE RazonSocial like 'Bar[_]%'"), {4}},
        {"prefijo vacío: la búsqueda de siempre",
         [&] {
             // An empty prefix falls back to the form's usual search, tick included.
             d.RazonSocial->clear();
             d.BuscarPorPrefijo(d.RazonSocial, QStringLiteral("Clientes"), QStringLiteral("RazonSocial"));
         },
         QStringLiteral("SELECT  ") + cabeza + QStringLiteral("  WHERE  Habitacion = 0 ORDER BY RazonSocial"), {3, 6}},
        {"distinct y join",
         [&] {
             // Unticked first so every customer counts; the self join on rooms doubles the room-0
             // customers 3 and 6, and DISTINCT folds the rows back to six ids.
             d.SinHabitacion->setChecked(false);
             d.Distinct = true;
             d.Join1 = true;
             d.TipoJoin1 = QStringLiteral("INNER");
             d.TablaJoin1 = QStringLiteral("Clientes C2");
             d.CondicionJoin1 = QStringLiteral("C2.Habitacion = Clientes.Habitacion");
             d.SetCampos(QStringLiteral("Clientes.IdCliente"));
             d.Buscar(QString(), QStringLiteral("Clientes.IdCliente"));
         },
         QStringLiteral("SELECT DISTINCT Clientes.IdCliente FROM Clientes INNER JOIN Clientes C2 ON C2.Habitacion = "
                        "Clientes.Habitacion ORDER BY Clientes.IdCliente"),
         kTodos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.accion();
        // Compared after the action, so a case also checks what the earlier cases left behind.
        EXPECT_EQ(sql(d), c.sentencia);
        EXPECT_EQ(idsDe(d.qryConsulta), c.ids);
    }
}

TEST_P(FormBusqueda, SelectorDeFecha) {
    TfrmBusPrueba d;
    mostrar(d);
    // The picker starts unticked and its date hidden.
    EXPECT_FALSE(TfrmBusqueda::FechaVisible(d.Nacido));
    entrar(d.Nacido);
    // FechaClick ticks the picker and makes it the active filter: the order moves to
    // FechaNacimiento and only customers 2 and 5, born on the 15th and 16th, remain.
    d.FechaClick(d.Nacido);
    EXPECT_TRUE(d.MarcaNacido->isChecked());
    EXPECT_TRUE(TfrmBusqueda::FechaVisible(d.Nacido));
    EXPECT_TRUE(sql(d).endsWith(QStringLiteral(" ORDER BY FechaNacimiento")));
    EXPECT_EQ(idsDe(d.qryConsulta), (std::vector<int>{2, 5}));

    // Another filter entered: the picker, tagged below 20, is unticked and blank.
    entrar(d.RazonSocial);
    EXPECT_FALSE(d.MarcaNacido->isChecked());
    EXPECT_FALSE(TfrmBusqueda::FechaVisible(d.Nacido));
    // With the picker cleared no filter is left, so all six customers come back.
    EXPECT_EQ(idsDe(d.qryConsulta).size(), 6u);

    // Its label makes it the active filter, unticked.
    d.LabelFechaClick(d.TituloNacido);
    // The label moves focus to the editor with the tick still off, so the order changes but
    // nothing is filtered, and Razón Social turns read-only like any inactive filter.
    EXPECT_TRUE(d.Nacido->hasFocus());
    EXPECT_FALSE(d.MarcaNacido->isChecked());
    EXPECT_TRUE(d.RazonSocial->isReadOnly());
    EXPECT_TRUE(sql(d).endsWith(QStringLiteral(" ORDER BY FechaNacimiento")));
}

TEST_P(FormBusqueda, FiltrosDeTeclas) {
    TfrmBusPrueba d;
    auto* enteros = new QLineEdit(&d);
    auto* decimales = new QLineEdit(&d);
    // Each edit's key presses go through the given method of the dialog.
    d.EnlazarKeyPress(enteros, &TfrmBusqueda::EnterosKeyPress);
    d.EnlazarKeyPress(decimales, &TfrmBusqueda::DecimalesKeyPress);
    QTest::keyClicks(enteros, QStringLiteral("1a.5,"));
    QTest::keyClicks(decimales, QStringLiteral("1a.5,"));
    // EnterosKeyPress keeps only digits; with the comma separator, DecimalesKeyPress drops the
    // letter, turns the typed point into a comma and keeps both commas.
    EXPECT_EQ(enteros->text(), QStringLiteral("15"));
    EXPECT_EQ(decimales->text(), QStringLiteral("1,5,"));
    // Backspace still reaches the edit.
    QTest::keyClick(decimales, Qt::Key_Backspace);
    EXPECT_EQ(decimales->text(), QStringLiteral("1,5"));
}

MVLT_EN_AMBOS_MOTORES(FormBusqueda);

// ---- Access rights ------------------------------------------------------------------------

class PerfilesMotores : public BaseMotor {
protected:
    // ana has profile Caja, O'Hara the quoted profile Jefe's, luis the lower-case vacio that
    // matches Vacio only when case is ignored, and eva the profile Borrado, which has no
    // GUPerfiles row.
    void SetUp() override {
        BaseMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const auto sql = [&](const QString& s, const plataforma::bd::Params& p = {}) { conexion().execute(s, p); };
        const auto usuario = [&](int id, const QString& nombre, const QString& perfil) {
            sql(QStringLiteral("INSERT INTO PV_USUARIOS (ID_USUARIO, USUARIO, PERFIL) VALUES (:id, :u, :p)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("u"), nombre}, {QStringLiteral("p"), perfil}});
        };
        usuario(1, QStringLiteral("ana"), QStringLiteral("Caja"));
        usuario(2, QStringLiteral("O'Hara"), QStringLiteral("Jefe's"));
        usuario(3, QStringLiteral("luis"), QStringLiteral("vacio"));
        usuario(4, QStringLiteral("eva"), QStringLiteral("Borrado"));
        sql(QStringLiteral("INSERT INTO GUPerfiles (Perfil, Descripcion) VALUES ('Caja', 'Cajeros'), "
                           "('Jefe''s', 'Jefes'), ('Vacio', 'Sin pantallas')"));
        // Caja gets three forms in mixed case, one with a NULL level; Jefe's one; Vacio none.
        sql(QStringLiteral("INSERT INTO GUAccesoPerfiles (Perfil, Formulario, Acceso) VALUES ('Caja', 'FRMARTICULOS', 2), "
                           "('Caja', 'frmClientes', 3), ('Caja', 'frmCajas', NULL), ('Jefe''s', 'frmArticulos', 3)"));
    }
};

TEST_P(PerfilesMotores, NivelesDeCadaUsuario) {
    const struct {
        const char* usuario;
        const char* descripcion;
        int accesos;
        std::vector<std::pair<const char*, int>> niveles;
    } casos[] = {
        {"ana", "Cajeros", 3, {{"frmArticulos", 2}, {"FRMCLIENTES", 3}, {"frmCajas", 0}, {"frmDesconocido", 0}}},
        {"O'Hara", "Jefes", 1, {{"frmArticulos", 3}, {"frmClientes", 0}}},
        {"LUIS", "Sin pantallas", 0, {{"frmArticulos", 0}}},
        {"eva", "", 0, {{"frmArticulos", 0}}},
        {"nadie' OR ''='", "", 0, {{"frmArticulos", 0}}},
    };
    // The last user name carries a quote and a comparison that is always true; it must find no
    // user and load nothing.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        Perfiles p(QString::fromUtf8(c.usuario));
        // Usuario keeps the name as given, so LUIS stays upper case while the lookup still finds
        // luis.
        EXPECT_EQ(p.Usuario, QString::fromUtf8(c.usuario));
        EXPECT_EQ(p.Descripcion, QString::fromUtf8(c.descripcion));
        EXPECT_EQ(p.NumAccesos, c.accesos);
        EXPECT_EQ(p.Accesos.size(), static_cast<size_t>(c.accesos));
        // Form names match ignoring case; a NULL level or an unknown form gives 0.
        for (const auto& [pantalla, nivel] : c.niveles)
            EXPECT_EQ(p.NivelFormulario(QString::fromLatin1(pantalla)), nivel) << pantalla;
    }

    Perfiles ana(QStringLiteral("ana"));
    EXPECT_EQ(ana.BuscarFormulario(QStringLiteral("frmarticulos"))->Formulario, QStringLiteral("FRMARTICULOS"));
    EXPECT_EQ(ana.BuscarFormulario(QStringLiteral("frmDesconocido")), nullptr);
    // Tipo sets the level of forms the profile does not list: 1 gives 1 and 2 gives 3, while a
    // listed form keeps its own level.
    ana.Tipo = 1;
    EXPECT_EQ(ana.NivelFormulario(QStringLiteral("frmDesconocido")), 1);
    ana.Tipo = 2;
    EXPECT_EQ(ana.NivelFormulario(QStringLiteral("frmDesconocido")), 3);
    EXPECT_EQ(ana.NivelFormulario(QStringLiteral("frmArticulos")), 2);
    // Returns 1 for a profile that exists even with no forms, and 0 for one missing from
    // GUPerfiles.
    EXPECT_EQ(ana.CargarAccesos(QStringLiteral("vacio")), 1);
    EXPECT_EQ(ana.CargarAccesos(QStringLiteral("Borrado")), 0);
}

MVLT_EN_AMBOS_MOTORES(PerfilesMotores);

// ---- Hostile text typed into the filters --------------------------------------------------

// Texts a user may type or paste into a filter; each must reach the statement as
// plain text and find only what holds it.
std::vector<std::pair<const char*, QString>> textosHostiles() {
    QString grande;
    // Repeats a chunk holding a quote, backslash, %, _ and brackets, with a counter, until the
    // text has at least 100 * 1024 characters.
    for (int i = 0; grande.size() < 100 * 1024; ++i) grande += QStringLiteral("x'y\\%_[z] %1 ").arg(i);
    return {
        {"comilla", QStringLiteral("O'Brien")},
        {"comilla y sentencia", QStringLiteral("'; DELETE FROM Clientes; --")},
        {"barra inversa", QStringLiteral("\\")},
        {"barra y comilla", QStringLiteral("a\\'b")},
        {"barra al final", QStringLiteral("x\\")},
        {"por ciento", QStringLiteral("%")},
        {"subrayado", QStringLiteral("_")},
        {"corchete", QStringLiteral("[")},
        {"clase", QStringLiteral("[a-z]")},
        {"clase negada", QStringLiteral("[!x]")},
        {"comilla doble y acento grave", QStringLiteral("\"`")},
        {"parámetro, fecha y lógico", QStringLiteral(":id #2006/09/14# True")},
        {"UTF-8 inválido", QString::fromUtf8("\xC3\x28 \xFF\xFE")},
        {"emoji", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"100 KB", grande},
    };
}

class TextosHostiles : public BaseMotor {
protected:
    void SetUp() override {
        BaseMotor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Each text alone and inside others, and near misses.
        QStringList notas;
        // Each text is stored alone and inside angle brackets, so a contains search must find both
        // while an equals search finds only the bare one.
        for (const auto& [nombre, texto] : textosHostiles()) notas << texto << QStringLiteral("<") + texto + QStringLiteral(">");
        // Near misses a pattern would match if the typed text were not taken as itself, such as y
        // for the class [a-z] or OBrien for O'Brien with its quote lost.
        notas << QStringLiteral("OBrien") << QStringLiteral("aXb") << QStringLiteral("a-z") << QStringLiteral("y")
              << QString::fromUtf8("\xF0\x9F\x8E\x89") << QString(100 * 1024, QLatin1Char('x'));
        for (int i = 0; i < notas.size(); ++i) {
            // RazonSocial holds at most the first 200 characters of the note.
            conexion().execute(QStringLiteral("INSERT INTO Clientes (IdCliente, Notas, RazonSocial) VALUES (:id, :n, :r)"),
                               {{QStringLiteral("id"), i + 1},
                                {QStringLiteral("n"), notas[i]},
                                {QStringLiteral("r"), plataforma::texto::leftChars(notas[i], 200)}});
            // Mirrors what was inserted, so the expected ids can be computed in C++.
            filas.push_back({i + 1, notas[i]});
        }
        // A row in another table, which volcado also covers, so any change outside Clientes shows.
        conexion().execute(QStringLiteral("INSERT INTO PV_FAMILIAS (ID_FAMILIA, NOMBRE) VALUES (1, 'testigo')"));
    }

    // Applies the expected test to every note in insertion order, which is id order, matching
    // idsDe's ORDER BY.
    std::vector<int> cuyasNotas(const std::function<bool(const QString&)>& cumple) const {
        std::vector<int> ids;
        for (const auto& [id, nota] : filas)
            if (cumple(nota)) ids.push_back(id);
        return ids;
    }
    // Every row of the tables a statement could reach.
    QString volcado() {
        // Joins every value of both tables with separators; equal dumps before and after show no
        // filter changed any row.
        QString v;
        for (const char* sql : {"SELECT IdCliente, Notas, RazonSocial FROM Clientes ORDER BY IdCliente",
                                "SELECT ID_FAMILIA, NOMBRE FROM PV_FAMILIAS ORDER BY ID_FAMILIA"}) {
            const auto r = conexion().select(QLatin1String(sql));
            for (int i = 0; i < r->rowCount(); ++i)
                for (int c = 0; c < r->columnCount(); ++c) v += r->value(i, c).toString() + QLatin1Char('|');
        }
        return v;
    }

    std::vector<std::pair<int, QString>> filas;
};

TEST_P(TextosHostiles, LlegaComoTextoYSoloEncuentraLoSuyo) {
    const QString antes = volcado();
    ContextoWhere contexto;
    contexto.Citar = [this](const QString& t) { return conexion().quoteText(t); };
    const auto clausula = [&](int tag, const QString& texto) {
        DatosFiltro f = edit("Notas", tag, texto);
        f.ColumnaTexto = true;
        return TfrmBusqueda::ConstruirWhere({f}, contexto);
    };
    // The ids a number filter equal to 0 selects; the loop expects tags 28 and 29 to give this set
    // for every text here and tag 27 to give every row.
    const std::vector<int> ceros = idsDe(clausula(29, QStringLiteral("0")));
    // Not empty, or a clause matching nothing would pass the number checks.
    ASSERT_FALSE(ceros.empty());
    TfrmBusPrueba d;
    for (const auto& [nombre, texto] : textosHostiles()) {
        SCOPED_TRACE(nombre);
        const auto where = [&](int tag) { return clausula(tag, texto); };
        // Contains and equals are checked ignoring case in C++, so the clause must behave that way
        // on both engines.
        EXPECT_EQ(idsDe(where(24)), cuyasNotas([&](const QString& n) { return n.contains(texto, Qt::CaseInsensitive); }));
        EXPECT_EQ(idsDe(where(23)), cuyasNotas([&](const QString& n) { return n.compare(texto, Qt::CaseInsensitive) == 0; }));
        // Tags 21 and 22 only have to run without throwing; their rows are not checked.
        EXPECT_NO_THROW(idsDe(where(21)));
        EXPECT_NO_THROW(idsDe(where(22)));
        // A number filter reads no number in any of them: it searches for 0.
        for (const int tag : {27, 28, 29}) EXPECT_EQ(idsDe(where(tag)), tag == 27 ? idsDe(QString()) : ceros) << tag;

        // The prefix search of the form.
        d.RazonSocial->setText(texto);
        // The form's prefix search on Notas must find exactly the notes starting with the text.
        d.BuscarPorPrefijo(d.RazonSocial, QStringLiteral("Clientes"), QStringLiteral("Notas"));
        std::vector<int> prefijo;
        for (d.qryConsulta.first(); !d.qryConsulta.eof(); d.qryConsulta.next())
            prefijo.push_back(d.qryConsulta.fieldByName(QStringLiteral("IdCliente"))->asInteger());
        // Sorted, since the prefix statement has no ORDER BY.
        std::sort(prefijo.begin(), prefijo.end());
        EXPECT_EQ(prefijo, cuyasNotas([&](const QString& n) { return n.startsWith(texto, Qt::CaseInsensitive); }));
    }
    // After every search both tables must be exactly as before.
    EXPECT_EQ(volcado(), antes);
}

MVLT_EN_AMBOS_MOTORES(TextosHostiles);

}  // namespace
