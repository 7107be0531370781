#pragma once

#include "admin/informes/Cabecerainforme.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QHash>
#include <QString>
#include <array>

// The article list: the catalogue with the prices of the five rates (with tax,
// or net), one family a page, for all groups or one, all families or one, every
// article or only the active ones.
class TInfArticulos {
public:
    explicit TInfArticulos(plataforma::bd::Connection& conexion);

    // Group and family ids as text ("-1" for all), the price kind ('C' with tax,
    // 'S' net), the names for the captions, the models flag (not used) and only
    // the active articles.
    void CargarDatos(const QString& idGrupo, const QString& idFamilia, char tipoPrecio, const QString& nombreFamilia,
                     const QString& nombreGrupo, bool modelos, bool soloActivos);
    plataforma::informes::PageModel Componer();

    plataforma::bd::Query qryArticulos;
    EstablecimientoInforme Establecimiento;
    std::array<QString, 5> NombresTarifa;  // empty for a rate that prints blank
    QHash<int, double> Impuestos;           // the percentage of each tax
    QHash<int, QString> Familias, Grupos;   // names
    QHash<int, int> GrupoDeFamilia;
    char TipoPrecio = 'C';
    QString lblGrupo, lblFamilia, lblArticulosMostrados, lblPrecios, lblTitulo;
};

extern TInfArticulos* InfArticulos;
