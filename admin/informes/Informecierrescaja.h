#pragma once

#include "admin/informes/Cabecerainforme.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QDateTime>
#include <QString>

// The closed batches of one cash desk in a period, one line each (PV_ARQUEO), on
// A4 landscape: opening cash, sales, takings, floats and withdrawals, the cash at
// closing, the cash counted and the difference, and the totals.
class TInfCierresCaja {
public:
    explicit TInfCierresCaja(plataforma::bd::Connection& conexion);

    // The batches of the desk closed on the whole days from `desde` to `hasta`, by
    // closing date and batch; true when there is one.
    bool CargarDatos(const QString& idCaja, const QDateTime& desde, const QDateTime& hasta);
    plataforma::informes::PageModel Componer();

    plataforma::bd::Query qryPrincipal;
    plataforma::bd::Table tblUsuarios;
    EstablecimientoInforme Establecimiento;  // where the first listed batch was closed; empty without one
};

extern TInfCierresCaja* InfCierresCaja;
