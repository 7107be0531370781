#pragma once

#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The police entry form of one guest, on A5 landscape: the establishment's data,
// the guest's identity and entry, the place and date, room for the stamp and the
// signature.

// The printed name of a document type ("D" DNI, "P" PASAPORTE, "C" PERMISO DE
// CONDUCIR, "I" CARTA O DOCUMENTO DE IDENTIDAD, "N" PERMISO DE RESIDENCIA ESPAÑOL,
// "X" PERMISO DE RESIDENCIA DE OTRO ESTADO MIEMBRO DE LA U.E.); "" for any other.
QString NombreTipoDocumento(const QString& codigo);
// "MASCULINO" for "M", "FEMENINO" for "F", "" otherwise.
QString NombreSexo(const QString& codigo);

class TinfEntradaViajeros {
public:
    explicit TinfEntradaViajeros(plataforma::bd::Connection& conexion);

    // Opens the establishment and the customer, and finds the entry date of the
    // customer's reservation. A customer that does not exist prints empty.
    void CargarDatos(int idCliente, int idEstablecimiento);
    // Today as the form writes it: " dd de <mes> de yyyy".
    QString FechaActual() const;
    plataforma::informes::PageModel Componer() const;

    // The day the form is filled in (today unless set before CargarDatos).
    QDate Hoy;
    // The entry date of the customer's one reservation not yet closed (state below
    // 3); Hoy when there is none or more than one.
    QDateTime FechaEntradaRes;
    plataforma::bd::Query qryEstablecimiento;
    plataforma::bd::Query qryCliente;
    plataforma::bd::Query qryConsulta;
};

extern TinfEntradaViajeros* infEntradaViajeros;

// The establishment id of the traveller register as a whole number; when it is
// empty or no whole number, a message says the workstation has no establishment
// and nothing is returned.
std::optional<int> IdEstablecimientoViajeros(const QString& idEstablecimiento);

// The customer's police entry form, on the data module's connection: previewed or
// printed on the back office's printer, by the form-opening rule. A customer or
// establishment id that is empty or no whole number prints nothing: one message
// says what is missing.
void ImprimirEntradaViajeros(const QString& idCliente, const QString& idEstablecimiento, bool previsualizar);
