#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace plataforma::bd {
class Connection;
}

// The rules on customers and hotel guests that the terminal's quick registration
// and the back office's customer window share: the postal-code look-ups, the
// codes of the police register's lists and the rooms.
namespace clientes {

// The codes a postal code gives in ZULCODPOS, as decimal texts; "0" where there
// is none. Unico: exactly one row had the code.
struct CodigosPostales {
    QString Pais = QStringLiteral("0");
    QString Provincia = QStringLiteral("0");
    QString Poblacion = QStringLiteral("0");
    bool Unico = false;
};

// One row: its codes. Several: the country and province of the first, town "0".
// None: all "0".
CodigosPostales BuscarCodigoPostal(plataforma::bd::Connection& c, const QString& codigo);

// The name of a code in its table: the row's Nombre when exactly one row matches,
// "" when none does (or a code is not a whole number), nothing when several do.
std::optional<QString> NombrePais(plataforma::bd::Connection& c, const QString& pais);
std::optional<QString> NombreProvincia(plataforma::bd::Connection& c, const QString& pais, const QString& provincia);
std::optional<QString> NombrePoblacion(plataforma::bd::Connection& c, const QString& pais, const QString& provincia,
                                       const QString& poblacion);

// The document types in the order of the terminal's list, and the letter each is
// stored as; the back office's list has the same order under shorter captions.
const QStringList& TiposDocumento();
QString LetraTipoDoc(int indice);
// The place of a stored letter in the lists; -1 for a letter that is none of them.
int IndiceTipoDoc(const QString& letra);
// "F" for "FEMENINO", "M" for "MASCULINO", one blank for none.
QString LetraSexo(const QString& sexo);

// The room typed: 0 when empty; nothing when it is not a whole number from 0 up.
std::optional<int> HabitacionTecleada(const QString& texto);
// How many customers are in a room (above 0).
int ClientesEnHabitacion(plataforma::bd::Connection& c, int habitacion);
// A room has one guest: takes the room from every customer in it but `excepto`
// (the customer being given it, when it has a row already). Nothing for a room
// of 0 or less. The caller runs it in the transaction that gives the room.
void LiberarHabitacion(plataforma::bd::Connection& c, int habitacion, std::optional<long long> excepto = {});

// The condition on PV_FACTURAS of a customer's credit still to collect: a ticket
// sold on credit or charged to a room that no credit collection has settled.
QString CondicionCreditoSinCobrar();

}  // namespace clientes
