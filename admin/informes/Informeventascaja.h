#pragma once

#include "admin/informes/Cabecerainforme.h"
#include "plataforma/bd/Dataset.h"
#include "plataforma/informes/PageModel.h"

#include <QDateTime>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

namespace plataforma::informes {
class DatasetSource;
class RowSource;
}  // namespace plataforma::informes

// The sales list: every paid ticket of a period (or of one cash-desk batch) with
// its lines, by cash desk ('C') or by seller ('V'), the grand total charged and
// the number of tickets. A year of sales is a report of thousands of pages: its
// pages are laid out on demand.
class TInfVentasCaja {
public:
    explicit TInfVentasCaja(plataforma::bd::Connection& conexion);
    ~TInfVentasCaja();

    // Loads the tickets and, in one ordered statement, the lines of exactly those
    // tickets; the grand total from them.
    void CargarDatos(char modo, bool seriesTodas, const QString& serie, bool todos, const QString& id,
                     const QDateTime& desde, const QDateTime& hasta, bool porTurno, const QString& lote,
                     const QString& descTurno);
    // Laid out on demand (Report.h): the model reads this form's rows.
    plataforma::informes::PageModel Componer();

    // "· Ticket : " + number + six blanks + the closing time as "dd/mm/yy hh:mm".
    static QString CadenaFactura(const QString& numero, const QDateTime& cierre);

    plataforma::bd::Query qryPrincipal;  // the tickets
    plataforma::bd::Table tblCaja;
    plataforma::bd::Table tblUsuario;
    // The lines of the listed tickets, in the tickets' order, each ticket's by line
    // number; held compactly and in blocks (a year of sales has a million), their
    // names once.
    struct Linea {
        qint64 factura = 0;
        qint64 articulo = 0;
        int nombre = -1;  // in NombresLineas; -1 for none
        double cantidad = 0, descuento = 0, precio = 0, impuesto = 0;
    };
    std::deque<Linea> Lineas;
    std::vector<QString> NombresLineas;
    QString SqlLineas;  // the statement that read them (with the tickets' parameters)
    EstablecimientoInforme Establecimiento;
    char Modo = 'C';
    double TotalCobrado = 0;
    QString lblInfo, lblInfo2, lblTitulo, lblTotalGeneral;

private:
    std::unique_ptr<plataforma::informes::DatasetSource> tickets_;
    std::unique_ptr<plataforma::informes::RowSource> lineas_;
};

extern TInfVentasCaja* InfVentasCaja;
