#pragma once

#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QDate>
#include <QString>

// The daily list of the travellers lodged: the customers whose entry date is the
// given day, for the police, on A4 landscape.
class TInfRelacionViajeros {
public:
    explicit TInfRelacionViajeros(plataforma::bd::Connection& conexion);

    // Keeps the day, the establishment's name and type, opens the establishment and
    // the customers who entered that day (any time of it). True when there is one.
    bool CargarDatos(int idEstablecimiento, const QString& nombre, const QString& tipo, const QDate& dia);
    // The title line, wholly upper case: "RELACIÓN DE LOS VIAJEROS HOSPEDADOS EN
    // <tipo> "<nombre>" EL DÍA dd DE <mes> DE yyyy".
    QString Titulo() const;
    // Laid out from the loaded rows; no pages without rows.
    plataforma::informes::PageModel Componer();

    QDate Dia;
    QString NombreEstablecimiento;
    QString TipoEstablecimiento;
    plataforma::bd::Query qryEstablecimiento;
    plataforma::bd::Query qryClientes;
};

extern TInfRelacionViajeros* InfRelacionViajeros;
