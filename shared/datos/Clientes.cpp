/*
 * Implements customer and guest rules on a plataforma::bd::Connection: postal-code and place-name
 * look-ups, the police register's document-type and sex codes, typed room numbers, room release,
 * and a SQL condition for unsettled credit. Every query binds its values as named parameters. The
 * name look-ups first parse their codes as integers and return an empty name without querying when
 * any code fails to parse. nombreUnico holds the one-row, no-row and many-row rule that all three
 * name functions share. TiposDocumento and LetraTipoDoc are parallel by position, and
 * IndiceTipoDoc depends on that.
 */
#include "shared/datos/Clientes.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/bd/RecordStore.h"
#include "plataforma/texto/Texto.h"

using plataforma::bd::Connection;
using plataforma::bd::Params;

namespace clientes {

namespace {

// The Nombre of the rows a statement gives: one row its name, none "", more nothing.
std::optional<QString> nombreUnico(Connection& c, const QString& sql, const Params& params) {
    const auto filas = c.select(sql, params);
    // No match gives an empty name, which callers can tell apart from nullopt, the sign of an
    // ambiguous code.
    if (filas->rowCount() == 0) return QString();
    if (filas->rowCount() > 1) return std::nullopt;
    return filas->value(0, 0).toString();
}

}  // namespace

CodigosPostales BuscarCodigoPostal(Connection& c, const QString& codigo) {
    CodigosPostales r;
    // Ordering by Identificativo keeps the "first row" used for several matches the same from call
    // to call.
    const auto filas = c.select(QStringLiteral("SELECT Pais, Provincia, Poblacion FROM ZULCODPOS WHERE Codigo = :codigo "
                                               "ORDER BY Identificativo"),
                                {{QStringLiteral("codigo"), codigo}});
    if (filas->rowCount() == 0) return r;
    // toInt followed by number turns the stored value into plain decimal text; a NULL or
    // non-numeric value becomes "0".
    r.Pais = QString::number(filas->value(0, 0).toInt());
    r.Provincia = QString::number(filas->value(0, 1).toInt());
    r.Unico = filas->rowCount() == 1;
    // The town is only filled for a single match; with several, Poblacion keeps its "0".
    if (r.Unico) r.Poblacion = QString::number(filas->value(0, 2).toInt());
    return r;
}

std::optional<QString> NombrePais(Connection& c, const QString& pais) {
    const auto p = plataforma::texto::parseInteger(pais);
    // A code that is not an integer, an empty one for example, never reaches the query and gives
    // an empty name.
    if (!p) return QString();
    return nombreUnico(c, QStringLiteral("SELECT Nombre FROM ZULPaises WHERE Codigo = :pais"),
                       {{QStringLiteral("pais"), *p}});
}

std::optional<QString> NombreProvincia(Connection& c, const QString& pais, const QString& provincia) {
    const auto p = plataforma::texto::parseInteger(pais);
    const auto pr = plataforma::texto::parseInteger(provincia);
    if (!p || !pr) return QString();
    return nombreUnico(c, QStringLiteral("SELECT Nombre FROM ZULProvincias WHERE Codigo = :provincia AND CodPais = :pais"),
                       {{QStringLiteral("provincia"), *pr}, {QStringLiteral("pais"), *p}});
}

std::optional<QString> NombrePoblacion(Connection& c, const QString& pais, const QString& provincia,
                                       const QString& poblacion) {
    const auto p = plataforma::texto::parseInteger(pais);
    const auto pr = plataforma::texto::parseInteger(provincia);
    const auto po = plataforma::texto::parseInteger(poblacion);
    if (!p || !pr || !po) return QString();
    return nombreUnico(c,
                       QStringLiteral("SELECT Nombre FROM ZULPoblaciones WHERE Codigo = :poblacion "
                                      "AND Provincia = :provincia AND Pais = :pais"),
                       {{QStringLiteral("poblacion"), *po}, {QStringLiteral("provincia"), *pr}, {QStringLiteral("pais"), *p}});
}

const QStringList& TiposDocumento() {
    // Position i in this list pairs with character i of LetraTipoDoc's letters; reordering one
    // without the other changes which letter each type is stored as.
    static const QStringList tipos{QStringLiteral("DNI"),
                                   QStringLiteral("PERMISO DE CONDUCIR"),
                                   QStringLiteral("PASAPORTE"),
                                   QStringLiteral("CARTA O DOC. IDENTIDAD"),
                                   QStringLiteral("PERMISO RESIDENCIA C.E."),
                                   QStringLiteral("PERMISO RESIDENCIA ESPAÑOL")};
    return tipos;
}

QString LetraTipoDoc(int indice) {
    // The police register's codes: "X" the residence permit of another EU state,
    // "N" the Spanish one.
    static const QString letras = QStringLiteral("DCPIXN");
    // An index out of range, negative ones included, gives an empty text; for example, 2 gives "P"
    // for PASAPORTE.
    return indice >= 0 && indice < letras.size() ? QString(letras[indice]) : QString();
}

int IndiceTipoDoc(const QString& letra) {
    // The comparison is on whole texts, so an empty or multi-character letra never matches and
    // yields -1.
    for (int i = 0; i < TiposDocumento().size(); ++i)
        if (LetraTipoDoc(i) == letra) return i;
    return -1;
}

QString LetraSexo(const QString& sexo) {
    if (sexo == QLatin1String("FEMENINO")) return QStringLiteral("F");
    if (sexo == QLatin1String("MASCULINO")) return QStringLiteral("M");
    // Any other text, lower-case spellings included, maps to a single blank.
    return QStringLiteral(" ");
}

std::optional<int> HabitacionTecleada(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    // isDigit also accepts non-ASCII digits, so the code-point check keeps only 0-9; a sign or
    // inner blank is rejected too.
    for (const QChar ch : t)
        if (!ch.isDigit() || ch.unicode() > 0x7F) return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    // A text of only digits can still overflow int, such as "99999999999", and toInt reports that
    // through ok.
    if (!ok) return std::nullopt;
    return n;
}

int ClientesEnHabitacion(Connection& c, int habitacion) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Habitacion = :habitacion"),
                    {{QStringLiteral("habitacion"), habitacion}})
        .toInt();
}

void LiberarHabitacion(Connection& c, int habitacion, std::optional<long long> excepto) {
    // Room 0 is the value held by customers without a room, so it is never cleared.
    if (habitacion <= 0) return;
    // excepto spares the customer who is receiving the room; without it, every occupant is
    // cleared, that customer included if already stored.
    if (excepto)
        c.execute(QStringLiteral("UPDATE Clientes SET Habitacion = 0 WHERE Habitacion = :habitacion AND IdCliente <> :id"),
                  {{QStringLiteral("habitacion"), habitacion}, {QStringLiteral("id"), *excepto}});
    else
        c.execute(QStringLiteral("UPDATE Clientes SET Habitacion = 0 WHERE Habitacion = :habitacion"),
                  {{QStringLiteral("habitacion"), habitacion}});
}

QString CondicionCreditoSinCobrar() {
    // Returns a fragment for a WHERE clause without a leading AND; ESTADO is compared with text
    // literals, and both 0 and NULL in ID_COBRO count as not yet collected.
    return QStringLiteral("ESTADO IN ('6','7') AND (ID_COBRO = 0 OR ID_COBRO IS NULL)");
}

}  // namespace clientes
