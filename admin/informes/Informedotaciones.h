#pragma once

#include "admin/informes/Cabecerainforme.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QDateTime>
#include <QString>

// The lists of the money put into the drawers (floats) and taken out of them
// (withdrawals), by cash desk, one desk a page, with a total per desk and, when
// more than one desk is listed, a grand total. One design over two pairs of
// tables: TInfDotaciones and TInfRetiradas differ only in their texts.
class TInfMovimientosCaja {
public:
    struct Textos {
        const char *tabla, *alias, *lineas, *aliasLineas, *clave;
        const char *unDia, *varios;    // lblInfo by dates
        const char *unDia2, *varios2;  // lblInfo2 by dates
        const char* titulo;
    };

    TInfMovimientosCaja(plataforma::bd::Connection& conexion, const Textos& textos);
    virtual ~TInfMovimientosCaja() = default;

    // Loads the rows of every desk (`todas`) or of one (its id as text), of the
    // whole days from `desde` to `hasta` or, by shift, of one batch (its number as
    // text, its description for the captions), of the settings' establishment.
    void CargarDatos(bool todas, const QString& idCaja, const QDateTime& desde, const QDateTime& hasta,
                     bool porTurno, const QString& lote, const QString& descTurno);
    // Laid out (A4 portrait): a new page for every desk.
    plataforma::informes::PageModel Componer();

    plataforma::bd::Query qryPrincipal;
    plataforma::bd::Table tblCaja;
    plataforma::bd::Table tblUsuario;
    EstablecimientoInforme Establecimiento;
    QString lblInfo, lblInfo2, lblTitulo;
    int NumCajas = 0;  // the desks listed: the grand total prints with two or more

private:
    const Textos& textos_;
};

class TInfDotaciones : public TInfMovimientosCaja {
public:
    explicit TInfDotaciones(plataforma::bd::Connection& conexion);
};

class TInfRetiradas : public TInfMovimientosCaja {
public:
    explicit TInfRetiradas(plataforma::bd::Connection& conexion);
};

extern TInfDotaciones* InfDotaciones;
extern TInfRetiradas* InfRetiradas;
