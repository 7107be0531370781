// The catalogue and the statements built from it, without a database.
#include "bd/Esquema.h"

#include <gtest/gtest.h>

#include <QSet>

using plataforma::bd::ColumnType;
using plataforma::bd::EngineKind;

namespace {

// Every name from the catalogue and every literal in these tests goes through here, so all of them
// are decoded as UTF-8 before any comparison. This keeps accented names such as "DESCRIPCIÓN"
// comparable.
QString u(const char* s) { return QString::fromUtf8(s); }

// Searches the table's columns in order and ignores case, so columna(t, "activo") finds "Activo"
// in PV_LOTE. It returns a pointer into t.columnas, or nullptr when no column has that name.
const bd::Columna* columna(const bd::Tabla& t, const char* nombre) {
    for (const bd::Columna& c : t.columnas)
        if (u(c.nombre).compare(u(nombre), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Errors in the data itself: a key, view or index naming a column that is not
// there, a name given twice, an autonumber outside the key, a text without size.
TEST(PruebaCatalogo, ElCatalogoEsCoherente) {
    // Table and view names share this one lowercased set. A view spelled like a table in any case
    // is therefore caught as a repeat.
    QSet<QString> relaciones;
    for (const bd::Tabla& t : bd::tablas()) {
        // Adds the table's name to every failure reported inside this iteration.
        SCOPED_TRACE(t.nombre);
        EXPECT_FALSE(relaciones.contains(u(t.nombre).toLower()));
        relaciones << u(t.nombre).toLower();
        // An ASSERT here ends the whole test, not just this table. It also guards t.clave.front()
        // further down.
        ASSERT_FALSE(t.clave.empty());
        for (const char* k : t.clave) {
            EXPECT_NE(columna(t, k), nullptr) << k;
        }
        // Column names are lowercased per table, so "Nombre" and "NOMBRE" count as the same name
        // given twice.
        QSet<QString> columnas;
        int autonumericos = 0;
        for (const bd::Columna& c : t.columnas) {
            EXPECT_FALSE(columnas.contains(u(c.nombre).toLower())) << c.nombre;
            columnas << u(c.nombre).toLower();
            // A Texto column declared with tamano 0 fails here.
            if (c.tipo == bd::Tipo::Texto) {
                EXPECT_GT(c.tamano, 0) << c.nombre;
            }
            // An autonumber must be the whole key. A key of exactly one name, equal by content
            // (STREQ) to this column, passes, as with ID_FACTURA in PV_FACTURAS.
            if (c.tipo == bd::Tipo::Autonumerico) {
                ++autonumericos;
                EXPECT_EQ(t.clave.size(), 1u);
                EXPECT_STREQ(t.clave.front(), c.nombre);
            }
        }
        // Together with the check above, a table can hold at most one autonumbered column.
        EXPECT_LE(autonumericos, 1);
    }
    for (const bd::Vista& v : bd::vistas()) {
        SCOPED_TRACE(v.nombre);
        EXPECT_FALSE(relaciones.contains(u(v.nombre).toLower()));
        relaciones << u(v.nombre).toLower();
        for (const bd::ColumnaVista& c : v.columnas) {
            // Each view column must name an existing table and an existing column of it. The
            // ASSERT stops the test before a null table would be dereferenced.
            const bd::Tabla* t = bd::tabla(u(c.tabla));
            ASSERT_NE(t, nullptr) << c.tabla;
            EXPECT_NE(columna(*t, c.columna), nullptr) << c.columna;
            // This is a substring test, so it only proves that the table's name appears somewhere
            // in the view's origen text.
            EXPECT_TRUE(u(v.origen).contains(u(c.tabla), Qt::CaseInsensitive)) << c.tabla;
        }
    }
    // Each index must name a known table and only columns of that table.
    for (const bd::Indice& i : bd::indices()) {
        const bd::Tabla* t = bd::tabla(u(i.tabla));
        ASSERT_NE(t, nullptr) << i.nombre;
        for (const char* c : i.columnas) EXPECT_NE(columna(*t, c), nullptr) << i.nombre << " " << c;
    }
}

// The column order that positional INSERTs bind to.
TEST(PruebaCatalogo, OrdenDeLasColumnasDeInsercionPosicional) {
    // Each case lists the full column order of a table that is filled by INSERTs without a column
    // list. A table with an extra or moved column fails here.
    const struct {
        const char* tabla;
        std::vector<const char*> columnas;
    } casos[] = {
        {"PV_FACTURAS_LINEAS",
         {"ID_FACTURA", "LINEA", "CANTIDAD", "TIPO_LINEA", "TARIFA", "ID_ARTICULO", "DESCUENTO", "PRECIO_NETO",
          "IMPUESTO"}},
        {"PV_LOTE", {"Id_Establecimiento", "Id_Caja", "Id_Lote", "Activo"}},
        {"PV_DOTACIONES_LINEAS", {"ID_DOTACION", "ID_FORMAPAGO", "IMPORTE", "Id_Lote", "Id_Establecimiento", "Id_Caja"}},
        {"PV_RETIRADAS_LINEAS", {"ID_RETIRADA", "ID_FORMAPAGO", "IMPORTE", "Id_Lote", "Id_Establecimiento", "Id_Caja"}},
    };
    for (const auto& caso : casos) {
        const bd::Tabla* t = bd::tabla(u(caso.tabla));
        ASSERT_NE(t, nullptr) << caso.tabla;
        // The size check comes first so the loop below never reads past t->columnas.
        ASSERT_EQ(t->columnas.size(), caso.columnas.size()) << caso.tabla;
        // STREQ is exact, unlike columna(), so the spelling must match as well, e.g. "Id_Lote" and
        // not "ID_LOTE".
        for (size_t i = 0; i < caso.columnas.size(); ++i) EXPECT_STREQ(t->columnas[i].nombre, caso.columnas[i]);
    }
}

TEST(PruebaCatalogo, EsquemaInformaDeClavesAutonumericosYTipos) {
    const plataforma::bd::SchemaInfo& e = bd::esquema();
    // Both table and column lookups ignore case, as in "pv_facturas"/"fecha_apertura". Views such
    // as GUUsuarios and PV_ARTICULOS_PEDIDOS answer too. An unknown table or column gives Unknown
    // instead of failing.
    const struct {
        const char* tabla;
        const char* columna;
        ColumnType tipo;
    } tipos[] = {
        {"PV_FACTURAS", "CONTABILIZA", ColumnType::Boolean},
        {"pv_facturas", "fecha_apertura", ColumnType::DateTime},
        {"PV_FACTURAS", "idcliente", ColumnType::Integer},
        {"PV_FACTURAS", "ESTADO", ColumnType::Text},
        {"PV_FACTURAS_LINEAS", "TARIFA", ColumnType::Integer},
        {"PV_FACTURAS_LINEAS", "PRECIO_NETO", ColumnType::Float},
        {"pv_lote", "ACTIVO", ColumnType::Boolean},
        {"PV_SALAS", "DESCRIPCIÓN", ColumnType::Text},
        {"PV_SALAS", "Imagen", ColumnType::Blob},
        {"Clientes", "Notas", ColumnType::Text},
        {"ZULPaises", "Codigo", ColumnType::Integer},
        {"GUUsuarios", "perfil", ColumnType::Text},
        {"guusuarios", "ID_USUARIO", ColumnType::Integer},
        {"PV_ARTICULOS_PEDIDOS", "Fecha", ColumnType::DateTime},
        {"PV_ARTICULOS_PEDIDOS", "NOMBRE", ColumnType::Text},
        {"PV_UNIDADES", "Num_Unidades", ColumnType::Float},
        {"PV_FACTURAS", "NO_EXISTE", ColumnType::Unknown},
        {"NO_EXISTE", "ESTADO", ColumnType::Unknown},
    };
    for (const auto& c : tipos) EXPECT_EQ(e.columnType(u(c.tabla), u(c.columna)), c.tipo) << c.tabla << "." << c.columna;

    // Characters of the text columns; 0 for any other column, a memo or a name not known.
    const struct {
        const char* tabla;
        const char* columna;
        // Expected character count, following the rule in the comment above.
        int tamano;
    } tamanos[] = {
        {"PV_DOTACIONES", "cod_motivo", 50}, {"pv_modificadores", "CODIGO", 40}, {"PV_FACTURAS", "ESTADO", 2},
        {"GUUsuarios", "Perfil", 50},        {"PV_ARTICULOS_PEDIDOS", "NOMBRE", 100},
        {"Clientes", "Notas", 0},            {"PV_FACTURAS", "ID_FACTURA", 0},
        {"PV_FACTURAS", "NO_EXISTE", 0},     {"NO_EXISTE", "ESTADO", 0},
    };
    for (const auto& c : tamanos) EXPECT_EQ(e.textSize(u(c.tabla), u(c.columna)), c.tamano) << c.tabla << "." << c.columna;

    // keyColumns returns the catalogue's order and spelling, and autoIncrementColumn returns ""
    // when there is none. A view such as GUUsuarios and an unknown name both give an empty key.
    const struct {
        const char* tabla;
        QStringList clave;
        const char* autonumerico;
    } claves[] = {
        {"pv_facturas", {"ID_FACTURA"}, "ID_FACTURA"},
        {"PV_FACTURAS_LINEAS", {"ID_FACTURA", "LINEA"}, ""},
        {"PV_ARQUEO", {"Id_Establecimiento", "Id_Caja", "Id_Lote"}, ""},
        {"PV_IMPUESTOS", {"ID_IMPUESTO"}, ""},
        {"PV_SALAS", {"ID_SALA"}, ""},
        {"clientes", {"IdCliente"}, "IdCliente"},
        {"PV_SERIES", {"IdEstablecimiento", "SERIE"}, ""},
        {"GUUsuarios", {}, ""},
        {"NO_EXISTE", {}, ""},
    };
    for (const auto& c : claves) {
        EXPECT_EQ(e.keyColumns(u(c.tabla)), c.clave) << c.tabla;
        EXPECT_EQ(e.autoIncrementColumn(u(c.tabla)), u(c.autonumerico)) << c.tabla;
    }
    // hasTable ignores case and also accepts views: pv_articulos_proveedores names a view.
    EXPECT_TRUE(e.hasTable(QStringLiteral("pv_articulos_proveedores")));
    EXPECT_TRUE(e.hasTable(QStringLiteral("UNIDADES")));
    EXPECT_FALSE(e.hasTable(QStringLiteral("PV_NO_EXISTE")));
    // bd::tabla, unlike hasTable, finds only tables, so the view GUUsuarios gives nullptr.
    EXPECT_EQ(bd::tabla(QStringLiteral("GUUsuarios")), nullptr);
}

TEST(PruebaCatalogo, LasInstruccionesSiguenElCatalogo) {
    // Expects exactly one statement per table, per index and per view.
    const qsizetype total = bd::nombresTablas().size() + qsizetype(bd::indices().size()) + bd::nombresVistas().size();
    for (EngineKind m : {EngineKind::SQLCipher, EngineKind::MariaDB}) {
        const QStringList sql = bd::instruccionesEsquema(m);
        ASSERT_EQ(sql.size(), total);
        // Tables first, then indexes, then the views that read them.
        EXPECT_TRUE(sql.first().startsWith(QLatin1String("CREATE TABLE ")));
        EXPECT_TRUE(sql.last().startsWith(QLatin1String("CREATE VIEW ")));
    }
    // Finds a table's CREATE TABLE by its quoted name followed by " (". That ending keeps
    // "PV_FACTURAS" from matching "PV_FACTURAS_LINEAS". The quote is a backtick on MariaDB and a
    // double quote otherwise. An empty result means no statement matched.
    const auto crear = [](EngineKind m, const char* t) {
        const QString comilla = m == EngineKind::MariaDB ? QStringLiteral("`") : QStringLiteral("\"");
        const QString inicio = QStringLiteral("CREATE TABLE ") + comilla + u(t) + comilla + QStringLiteral(" (");
        for (const QString& s : bd::instruccionesEsquema(m))
            if (s.startsWith(inicio)) return s;
        return QString();
    };
    // Fragments ending in a comma or in "))" also pin where the column falls, e.g. PV_SERIES's Num
    // as the last column before the composite key.
    const struct {
        EngineKind motor;
        const char* tabla;
        const char* fragmento;
    } casos[] = {
        {EngineKind::SQLCipher, "PV_FACTURAS", "\"ID_FACTURA\" INTEGER PRIMARY KEY AUTOINCREMENT,"},
        {EngineKind::SQLCipher, "PV_FACTURAS", "\"NUMERO\" VARCHAR(10) COLLATE MVLT_NOCASE,"},
        {EngineKind::SQLCipher, "PV_FACTURAS", "\"CONTABILIZA\" INTEGER DEFAULT 0,"},
        {EngineKind::SQLCipher, "PV_FACTURAS", "\"FECHA_APERTURA\" REAL,"},
        {EngineKind::SQLCipher, "Clientes", "\"Notas\" TEXT COLLATE MVLT_NOCASE,"},
        {EngineKind::SQLCipher, "PV_SERIES", "\"Num\" INTEGER DEFAULT 0, PRIMARY KEY (\"IdEstablecimiento\", \"SERIE\"))"},
        {EngineKind::SQLCipher, "PV_SALAS", "\"Descripción\" VARCHAR(50)"},
        {EngineKind::MariaDB, "PV_FACTURAS", "`ID_FACTURA` INT NOT NULL AUTO_INCREMENT,"},
        {EngineKind::MariaDB, "PV_FACTURAS", "PRIMARY KEY (`ID_FACTURA`)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci"},
        {EngineKind::MariaDB, "PV_FACTURAS_LINEAS", "`TARIFA` TINYINT UNSIGNED,"},
        {EngineKind::MariaDB, "PV_FACTURAS_LINEAS", "`ID_FACTURA` INT NOT NULL,"},
        {EngineKind::MariaDB, "PV_LOTE", "`Activo` TINYINT DEFAULT 0,"},
        {EngineKind::MariaDB, "PV_USUARIOS", "`PV_PASSWORD` VARCHAR(128),"},
        {EngineKind::MariaDB, "PV_USUARIOS", "`FOTOGRAFIA` LONGBLOB,"},
        {EngineKind::MariaDB, "Clientes", "`Notas` LONGTEXT,"},
        {EngineKind::MariaDB, "ZULPaises", "`Codigo` SMALLINT NOT NULL,"},
    };
    for (const auto& c : casos) {
        const QString s = crear(c.motor, c.tabla);
        ASSERT_FALSE(s.isEmpty()) << c.tabla;
        // contains is case-sensitive here, so type names and quoting must match character for
        // character.
        EXPECT_TRUE(s.contains(u(c.fragmento))) << s.toStdString() << "\n  sin: " << c.fragmento;
    }
}

}  // namespace
