// The CREATE statements and reference rows of both engines, built from the
// catalogue.
#include "bd/Esquema.h"
#include "plataforma/bd/MotorSqlite.h"

namespace bd {

using plataforma::bd::EngineKind;

namespace {

// Converts a catalogue C string, read as UTF-8, to a QString.
QString u(const char* texto) { return QString::fromUtf8(texto); }

// Wraps an identifier in backticks for MariaDB and in double quotes for SQLite; for example,
// ID_CAJA becomes `ID_CAJA` or "ID_CAJA".
QString nombre(const char* identificador, EngineKind motor) {
    const QLatin1Char comilla(motor == EngineKind::MariaDB ? '`' : '"');
    return comilla + u(identificador) + comilla;
}

// Quotes each name and joins them with ", "; for example, {"ID_FACTURA", "LINEA"} on SQLite gives
// "ID_FACTURA", "LINEA".
QString lista(const std::vector<const char*>& nombres, EngineKind motor) {
    QStringList l;
    for (const char* n : nombres) l << nombre(n, motor);
    return l.join(QLatin1String(", "));
}

// Every text or memo column gets the platform's text collation. Booleans and all integer widths
// become INTEGER, and dates are stored as REAL numbers like the doubles.
QString tipoSqlite(const Columna& c) {
    const QString texto = QStringLiteral(" COLLATE ") + QLatin1String(plataforma::bd::kSqliteTextCollation);
    switch (c.tipo) {
    case Tipo::Autonumerico: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case Tipo::Entero:
    case Tipo::EnteroCorto:
    case Tipo::Byte:
    case Tipo::Booleano: return QStringLiteral("INTEGER");
    case Tipo::Doble:
    case Tipo::Moneda:
    case Tipo::FechaHora: return QStringLiteral("REAL");
    case Tipo::Texto: return QStringLiteral("VARCHAR(%1)").arg(c.tamano) + texto;
    case Tipo::Memo: return QStringLiteral("TEXT") + texto;
    case Tipo::Blob: return QStringLiteral("BLOB");
    }
    // This is reached only for a value outside the enumeration, and it gives an empty type.
    return {};
}

// The autonumber's NOT NULL is part of its type here, and its key is declared at table level by
// crearTabla.
QString tipoMariaDb(const Columna& c) {
    switch (c.tipo) {
    case Tipo::Autonumerico: return QStringLiteral("INT NOT NULL AUTO_INCREMENT");
    case Tipo::Entero: return QStringLiteral("INT");
    case Tipo::EnteroCorto: return QStringLiteral("SMALLINT");
    case Tipo::Byte: return QStringLiteral("TINYINT UNSIGNED");
    case Tipo::Booleano: return QStringLiteral("TINYINT");
    case Tipo::Doble:
    case Tipo::Moneda:
    case Tipo::FechaHora: return QStringLiteral("DOUBLE");
    case Tipo::Texto: return QStringLiteral("VARCHAR(%1)").arg(c.tamano);
    case Tipo::Memo: return QStringLiteral("LONGTEXT");
    case Tipo::Blob: return QStringLiteral("LONGBLOB");
    }
    return {};
}

// The comparison is exact and case-sensitive, so a key spelt in a different case from its column
// would not get NOT NULL.
bool enClave(const Tabla& t, const char* columna) {
    for (const char* k : t.clave)
        if (qstrcmp(k, columna) == 0) return true;
    return false;
}

// The optional como argument replaces the table's name in the statement, which is how
// completarEsquema builds a copy under another name. For example, PV_LOTE on SQLite gives CREATE
// TABLE "PV_LOTE" ("Id_Establecimiento" INTEGER NOT NULL, …, "Activo" INTEGER DEFAULT 0, PRIMARY
// KEY ("Id_Establecimiento", "Id_Caja")).
QString crearTabla(const Tabla& t, EngineKind motor, const char* como = nullptr) {
    QStringList partes;
    bool claveAutonumerica = false;
    for (const Columna& c : t.columnas) {
        QString d = nombre(c.nombre, motor) + QLatin1Char(' ') + (motor == EngineKind::MariaDB ? tipoMariaDb(c) : tipoSqlite(c));
        // An autonumber column never gets NOT NULL added here: its type string already carries the
        // key or the constraint.
        if (c.tipo == Tipo::Autonumerico)
            claveAutonumerica = true;
        else if (enClave(t, c.nombre))
            d += QLatin1String(" NOT NULL");
        // The default is pasted in as SQL text, so the "0" from col::cero becomes DEFAULT 0.
        if (c.defecto) d += QLatin1String(" DEFAULT ") + u(c.defecto);
        partes << d;
    }
    // SQLite declares its autonumber key on the column itself.
    if (motor == EngineKind::MariaDB || !claveAutonumerica)
        partes << QStringLiteral("PRIMARY KEY (") + lista(t.clave, motor) + QLatin1Char(')');
    QString sql = QStringLiteral("CREATE TABLE ") + nombre(como ? como : t.nombre, motor) + QStringLiteral(" (") +
                  partes.join(QLatin1String(", ")) + QLatin1Char(')');
    // Only MariaDB tables get the storage-engine and character-set suffix.
    if (motor == EngineKind::MariaDB)
        sql += QLatin1String(" ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci");
    return sql;
}

// The optional como argument moves the index onto a renamed copy of its table while keeping the
// index's own name.
QString crearIndice(const Indice& i, EngineKind motor, const char* como = nullptr) {
    return QStringLiteral("CREATE INDEX ") + nombre(i.nombre, motor) + QStringLiteral(" ON ") +
           nombre(como ? como : i.tabla, motor) +
           QStringLiteral(" (") + lista(i.columnas, motor) + QLatin1Char(')');
}

// Each column is written as table.column AS name, and the view's origen is pasted in unquoted as
// the whole FROM clause.
QString crearVista(const Vista& v, EngineKind motor) {
    QStringList columnas;
    for (const ColumnaVista& c : v.columnas)
        columnas << nombre(c.tabla, motor) + QLatin1Char('.') + nombre(c.columna, motor) + QStringLiteral(" AS ") +
                        nombre(c.nombre, motor);
    return QStringLiteral("CREATE VIEW ") + nombre(v.nombre, motor) + QStringLiteral(" AS SELECT ") +
           columnas.join(QLatin1String(", ")) + QStringLiteral(" FROM ") + u(v.origen);
}

// Rows that no program writes and some read: the names of the table states
// (EstadoMesa) and of the payment types (TipoCobro), and the base names of the
// table pictures offered by the table properties.
struct FilasReferencia {
    const char* tabla;
    std::vector<const char*> columnas;
    std::vector<std::vector<const char*>> filas;  // SQL literals
};

// The list is built once, on the first call, and kept for the life of the program.
const std::vector<FilasReferencia>& referencia() {
    static const std::vector<FilasReferencia> filas{
        {"Estados", {"IdEstado", "Descripcion"}, {{"0", "'Libre'"}, {"1", "'Ocupada'"}}},
        {"PV_TIPOSCOBRO", {"IdTipoCobro", "Descripcion"}, {{"1", "'Efectivo'"}, {"2", "'Tarjeta'"}, {"3", "'Vale'"}}},
        {"PV_TIPOMESA", {"Imagen"}, {{"'Mesa2'"}, {"'Mesa4'"}, {"'Mesa6'"}, {"'Barra'"}}},
    };
    return filas;
}

}  // namespace

// Tables come first, then indexes, then views, so every index and every view refers to tables that
// were created earlier in the list.
QStringList instruccionesEsquema(EngineKind motor) {
    QStringList sql;
    for (const Tabla& t : tablas()) sql << crearTabla(t, motor);
    for (const Indice& i : indices()) sql << crearIndice(i, motor);
    for (const Vista& v : vistas()) sql << crearVista(v, motor);
    return sql;
}

// The QByteArray keeps the bytes behind c alive until the statements are built; an empty como
// gives the table's own name. Indexes are matched to the table ignoring case.
QStringList instruccionesTabla(const Tabla& t, EngineKind motor, const QString& como) {
    const QByteArray nombreComo = como.toUtf8();
    const char* c = como.isEmpty() ? nullptr : nombreComo.constData();
    QStringList sql{crearTabla(t, motor, c)};
    for (const Indice& i : indices())
        if (qstricmp(i.tabla, t.nombre) == 0) sql << crearIndice(i, motor, c);
    return sql;
}

QString instruccionIndice(const Indice& i, EngineKind motor) { return crearIndice(i, motor); }

// Emits one INSERT per row, pasting the values in unchanged. For example, the first Estados row on
// SQLite gives INSERT INTO "Estados" ("IdEstado", "Descripcion") VALUES (0, 'Libre').
QStringList instruccionesReferencia(EngineKind motor) {
    QStringList sql;
    for (const FilasReferencia& r : referencia()) {
        const QString cabecera = QStringLiteral("INSERT INTO ") + nombre(r.tabla, motor) + QStringLiteral(" (") +
                                 lista(r.columnas, motor) + QStringLiteral(") VALUES (");
        for (const auto& fila : r.filas) {
            QStringList valores;
            for (const char* v : fila) valores << u(v);
            sql << cabecera + valores.join(QLatin1String(", ")) + QLatin1Char(')');
        }
    }
    return sql;
}

}  // namespace bd
