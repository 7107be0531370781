#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace plataforma::bd {
class Connection;
}

// The rules of the address tables' windows (countries, regions, provinces, towns,
// postal codes) that need no window.

// The country of new towns, postal codes and customers.
inline constexpr int kPaisPorDefecto = 108;

// A code counts as missing when its text is empty or "0".
bool CodigoFalta(const QString& codigo);

// What a province, town or postal-code record holds as typed. ModoEdicion: 1
// after Nuevo, 2 after Editar.
struct DatosDireccion {
    QString Pais, Provincia, Poblacion, Nombre, CodPostal;
    int ModoEdicion = 0;
};

// Where the focus goes when a record is refused.
enum class FocoDireccion { NoSeMueve, Pais, Provincia, Poblacion, Nombre, CodPostal };

struct RechazoDireccion {
    QString Mensaje;
    FocoDireccion Foco = FocoDireccion::NoSeMueve;
    bool operator==(const RechazoDireccion&) const = default;
};

// The first check a record fails, in the windows' order, or nothing. `existe` says
// whether the province (of Pais and Provincia) or the town (of Pais, Provincia and
// Poblacion) is stored; it is asked only once the codes and the name are there.
std::optional<RechazoDireccion> RechazoProvincia(const DatosDireccion& d, const std::function<bool()>& existe);
std::optional<RechazoDireccion> RechazoPoblacion(const DatosDireccion& d, const std::function<bool()>& existe);
std::optional<RechazoDireccion> RechazoCodigoPostal(const DatosDireccion& d);

// Whether the province or the town of those codes is stored (codes that are no
// whole numbers find nothing).
bool ExisteProvincia(plataforma::bd::Connection& c, const QString& pais, const QString& provincia);
bool ExistePoblacion(plataforma::bd::Connection& c, const QString& pais, const QString& provincia,
                     const QString& poblacion);

// The code a new town of the province is proposed: the province's highest plus 1
// (1 for its first town); nothing while the country or the province is empty or
// no whole number.
std::optional<int> SiguientePoblacion(plataforma::bd::Connection& c, const QString& pais, const QString& provincia);

// The Identificativo of a new postal code: the highest plus 1 (1 for the first).
int SiguienteIdentificativoCodPos(plataforma::bd::Connection& c);
