#pragma once

#include "admin/informes/Cabecerainforme.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QDateTime>
#include <QString>
#include <memory>

namespace plataforma::informes {
class DatasetSource;
}

// The lines of the paid tickets of a period, filtered by group, family and
// series: by article (one block per article, or per modifier, with its totals)
// or by closing date (one list, the totals at the end). A modifier line is named,
// and grouped, by its modifier and the modifier's family. Laid out on demand.
class TInfVentaArticulosBase {
public:
    TInfVentaArticulosBase(plataforma::bd::Connection& conexion, bool porFecha);
    virtual ~TInfVentaArticulosBase();

    // Group and family ids as text, "-1" for all; the names for the captions.
    void CargarDatos(bool seriesTodas, const QString& serie, const QString& idGrupo, const QString& idFamilia,
                     const QDateTime& desde, const QDateTime& hasta, const QString& nombreGrupo,
                     const QString& nombreFamilia);
    plataforma::informes::PageModel Componer();

    // "Id. " + id + "  Artículo > " + name + " [ Fam. : " + family + " ]".
    static QString TextoArticulo(const QString& id, const QString& nombre, const QString& familia);

    plataforma::bd::Query qryPrincipal;
    EstablecimientoInforme Establecimiento;
    QString lblInfo, lblGrupo, lblFamilia, lblTitulo;

private:
    const bool porFecha_;
    std::unique_ptr<plataforma::informes::DatasetSource> filas_;
};

class TInfVentaArticulos : public TInfVentaArticulosBase {
public:
    explicit TInfVentaArticulos(plataforma::bd::Connection& conexion) : TInfVentaArticulosBase(conexion, false) {}
};

class TInfVentaArticulosFecha : public TInfVentaArticulosBase {
public:
    explicit TInfVentaArticulosFecha(plataforma::bd::Connection& conexion) : TInfVentaArticulosBase(conexion, true) {}
};

extern TInfVentaArticulos* InfVentaArticulos;
extern TInfVentaArticulosFecha* InfVentaArticulosFecha;

// The captions of a group and family choice (ids as text, "-1" for all):
// "GRUPO : Todos" / "GRUPO : -" (a family chosen without a group) / "GRUPO : " + name,
// and "FAMILIA : Todas" / "FAMILIA : " + name.
QString TextoGrupo(const QString& idGrupo, const QString& idFamilia, const QString& nombreGrupo);
QString TextoFamilia(const QString& idFamilia, const QString& nombreFamilia);
