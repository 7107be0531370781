#pragma once

#include "admin/informes/Cabecerainforme.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QByteArray>
#include <QString>

// The stock of one warehouse: one line per article with its stock, minimum,
// maximum and what is pending reception, and a remark (with a small arrow) for
// an article below its minimum or above its maximum.
class TInfStock {
public:
    explicit TInfStock(plataforma::bd::Connection& conexion);

    // The warehouse's id as text, the filter ('T' all, 'M' below the minimum, 'X'
    // above the maximum, 'N' between both), the family and group names and ids
    // as text ("-1" for all).
    void CargarDatos(const QString& idAlmacen, char filtro, const QString& nombreFamilia, const QString& nombreGrupo,
                     const QString& idFamilia, const QString& idGrupo);
    plataforma::informes::PageModel Componer();

    // The remark of a row, on exact values: "Bajo de Uds." below the minimum;
    // otherwise "Exceso de Uds." above a maximum (a maximum of 0, or none, is no
    // maximum); otherwise " ".
    enum class Observacion { Ninguna, Bajo, Exceso };
    static Observacion ObservacionDe(double stock, double minimo, double maximo);
    static QString Mensaje(Observacion o);

    // The two pictures, drawn here: a red arrow down and an amber arrow up (PNG).
    static QByteArray FlechaBajo();
    static QByteArray FlechaExceso();

    plataforma::bd::Query qryStock;
    plataforma::bd::Table tblArticulos;
    EstablecimientoInforme Establecimiento;
    QString NombreAlmacen;
    QString lblGrupo, lblFamilia, lblArticulosMostrados, lblTitulo;
};

extern TInfStock* InfStock;
