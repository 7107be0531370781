/*
 * Validates the province, town and postal-code records of the address windows, and runs the
 * database lookups behind them: whether a province or town exists, and which code or
 * Identificativo to propose next. The Rechazo functions take the existence test as a callback, so
 * they run without a connection; the callback can be bound to ExisteProvincia or ExistePoblacion.
 * Each Rechazo function returns the first check that fails, with its message and where the focus
 * goes.
 */
#include "admin/maestros/ReglasDirecciones.h"

#include "plataforma/bd/Connection.h"
#include "plataforma/texto/Texto.h"

using plataforma::bd::Connection;

namespace {

// These messages are shared by the three checks, so a wrong code reads the same in every window.
const QString kPaisNoValido = QStringLiteral(" ¡ Código de país no válido !");
const QString kProvinciaNoValida = QStringLiteral(" ¡ Código de provincia no válido !");
const QString kPoblacionNoValida = QStringLiteral(" ¡ Código de población no válido !");
const QString kNoPuedeModificar = QStringLiteral(
    " ¡ No puede modificar estos datos !\n\n Borre los datos erróneos he introduzca los nuevos datos");

}  // namespace

// Only "" and "0" count as missing; "00" or " 0" do not.
bool CodigoFalta(const QString& codigo) { return codigo.isEmpty() || codigo == QLatin1String("0"); }

std::optional<RechazoDireccion> RechazoProvincia(const DatosDireccion& d, const std::function<bool()>& existe) {
    using F = FocoDireccion;
    // In the province window a refusal leaves the focus where it is, except for a duplicate code.
    if (CodigoFalta(d.Pais)) return RechazoDireccion{kPaisNoValido, F::NoSeMueve};
    if (CodigoFalta(d.Provincia)) return RechazoDireccion{kProvinciaNoValida, F::NoSeMueve};
    if (d.Nombre.isEmpty())
        return RechazoDireccion{QStringLiteral(" ¡ Nombre de provincia vacío !\n\nIntroduzca un dato válido"), F::NoSeMueve};
    // The callback is called only in mode 1 or 2, after the codes and the name have passed; in any
    // other mode it is never called. For a new record (mode 1), an existing province is a
    // duplicate and the focus goes to its code; for an edit (mode 2), an existing one refuses the
    // change.
    if (d.ModoEdicion == 1 && existe())
        return RechazoDireccion{
            QStringLiteral(" ¡ Ya existe el código de esta provincia en este país !\n\nIntroduzca otro código válido"),
            F::Provincia};
    if (d.ModoEdicion == 2 && existe()) return RechazoDireccion{kNoPuedeModificar, F::NoSeMueve};
    return std::nullopt;
}

std::optional<RechazoDireccion> RechazoPoblacion(const DatosDireccion& d, const std::function<bool()>& existe) {
    using F = FocoDireccion;
    // The checks follow the same order as for provinces with the town code added, and every
    // refusal moves the focus to its own field.
    if (CodigoFalta(d.Pais)) return RechazoDireccion{kPaisNoValido, F::Pais};
    if (CodigoFalta(d.Provincia)) return RechazoDireccion{kProvinciaNoValida, F::Provincia};
    if (CodigoFalta(d.Poblacion)) return RechazoDireccion{kPoblacionNoValida, F::Poblacion};
    if (d.Nombre.isEmpty())
        return RechazoDireccion{QStringLiteral(" ¡ Nombre de población vacío !\n\nIntroduzca un dato válido"), F::Nombre};
    if (d.ModoEdicion == 1 && existe())
        return RechazoDireccion{
            QStringLiteral(" ¡ Ya existe el código de esta población en esta provincia !\n\nIntroduzca otro código válido"),
            F::Poblacion};
    if (d.ModoEdicion == 2 && existe()) return RechazoDireccion{kNoPuedeModificar, F::NoSeMueve};
    return std::nullopt;
}

// This check uses no name and no existence test: it looks only at the four codes, in this order.
std::optional<RechazoDireccion> RechazoCodigoPostal(const DatosDireccion& d) {
    using F = FocoDireccion;
    if (CodigoFalta(d.Pais)) return RechazoDireccion{kPaisNoValido, F::Pais};
    if (CodigoFalta(d.Provincia)) return RechazoDireccion{kProvinciaNoValida, F::Provincia};
    if (CodigoFalta(d.Poblacion)) return RechazoDireccion{kPoblacionNoValida, F::Poblacion};
    if (CodigoFalta(d.CodPostal)) return RechazoDireccion{QStringLiteral(" ¡ Código Postal no válido !"), F::CodPostal};
    return std::nullopt;
}

bool ExisteProvincia(Connection& c, const QString& pais, const QString& provincia) {
    // A code that does not parse as an integer finds nothing without running any query. The codes
    // go into the statement as bound parameters.
    const auto p = plataforma::texto::parseInteger(pais), pr = plataforma::texto::parseInteger(provincia);
    if (!p || !pr) return false;
    return c.select(QStringLiteral("Select CodPais,Codigo from ZULProvincias where CodPais = :pais and Codigo = :codigo"),
                    {{QStringLiteral("pais"), *p}, {QStringLiteral("codigo"), *pr}})
               ->rowCount() > 0;
}

bool ExistePoblacion(Connection& c, const QString& pais, const QString& provincia, const QString& poblacion) {
    const auto p = plataforma::texto::parseInteger(pais), pr = plataforma::texto::parseInteger(provincia), po = plataforma::texto::parseInteger(poblacion);
    if (!p || !pr || !po) return false;
    return c.select(QStringLiteral("Select Pais,Provincia,Codigo from ZULPoblaciones where Pais = :pais and Provincia = "
                                   ":provincia and Codigo = :codigo"),
                    {{QStringLiteral("pais"), *p}, {QStringLiteral("provincia"), *pr}, {QStringLiteral("codigo"), *po}})
               ->rowCount() > 0;
}

// Example: for towns 1, 2 and 7 the proposal is 8. With no towns, MAX gives NULL, toInt gives 0,
// and the proposal is 1.
std::optional<int> SiguientePoblacion(Connection& c, const QString& pais, const QString& provincia) {
    const auto p = plataforma::texto::parseInteger(pais), pr = plataforma::texto::parseInteger(provincia);
    if (!p || !pr) return std::nullopt;
    const QVariant ultimo =
        c.scalar(QStringLiteral(" SELECT MAX(CODIGO) AS ULTIMO FROM ZULPOBLACIONES WHERE PAIS = :pais AND PROVINCIA = "
                                ":provincia"),
                 {{QStringLiteral("pais"), *p}, {QStringLiteral("provincia"), *pr}});
    return ultimo.toInt() + 1;
}

int SiguienteIdentificativoCodPos(Connection& c) {
    // This runs over the whole ZULCodPos table, not per province; an empty table gives 0 + 1 = 1.
    return c.scalar(QStringLiteral("select MAX (Identificativo) as Ultimo from ZULCodPos ")).toInt() + 1;
}
