#pragma once

#include "venta/impresion/Cimpresoratexto.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace plataforma::bd {
class Connection;
}

// One row of a closing's per-user or per-series table: the user id (decimal text) or the series code, and the
// summed value of its paid tickets, in cents.
struct ImporteEstadistica {
    QString clave;
    qint64 centimos = 0;
};
using TablaEstadistica = std::vector<ImporteEstadistica>;

// The consult printout's ten amounts as the consult screen shows them, the cash the
// drawer should hold and the difference.
struct CifrasConsulta {
    QString efectivo, tarjetas, vales, totalVentas, invitaciones, autoconsumo, impagados, dotacionAdicional,
        retiradaAdicional, creditosConcedidos;
    qint64 efectivoEsperadoCentimos = 0;  // the cash the drawer should hold (the screen's "Saldo Caja")
    qint64 descuadreCentimos = 0;         // counted money minus expected cash
};

// Tickets of a batch counted by ESTADO (index 0..10; other texts not counted).
std::array<int, 11> ContarEstadosLote(plataforma::bd::Connection& c, int idEstablecimiento, int idCaja, int idLote);
// The ticket summary, one state a line: " Cobrados         : 41\n" ... " Anulados         : 1\n".
QString TextoResumenFacturas(const std::array<int, 11>& cuentas);

// The batch row (PV_ARQUEO) as the closing printouts read it.
struct ArqueoImpreso {
    QString UsuarioApertura, UsuarioCierre;  // the ids as texts, "" when empty
    QDateTime FechaApertura, FechaCierre;
    double CajaInicio = 0, CajaFin = 0, ImporteRetirado = 0, VentasLoteActual = 0, DevolucionesLoteActual = 0,
           TotalVentasLoteActual = 0, Metalico = 0, MetalicoAnt = 0, Tarjeta = 0, TarjetaAnt = 0, ValeCobrado = 0,
           ValeCobradoAnt = 0, ValeEmitido = 0, ValeEmitidoAnt = 0, ACredito = 0, ACreditoAnt = 0,
           CreditosCobradosEfectivo = 0, CreditosCobradosTarjeta = 0, Invitaciones = 0, InvitacionesAnt = 0,
           Autoconsumo = 0, AutoconsumoAnt = 0, Impagados = 0, ImpagadosAnt = 0, DotAdicional = 0, RetAdicional = 0,
           Descuadre = 0;
};

// The batch row; none when it is not in the database.
std::optional<ArqueoImpreso> LeerArqueoImpreso(plataforma::bd::Connection& c, int idEstablecimiento, int idCaja,
                                               int idLote);

// Everything a closing or consult printout prints but the consult's figures.
struct DatosCierreTexto {
    QString Establecimiento, Caja, Lote;  // as the caller passed them
    QString InfoFacturas;
    QDateTime Momento;  // the moment printed (and of the file's name)
    ArqueoImpreso Arqueo;
    QString NombreApertura, NombreCierre;
    std::vector<std::pair<QString, double>> Usuarios;  // name and euros
    std::vector<std::pair<QString, double>> Series;    // code and euros
};

// The printouts as the printer or the file receives them.
QByteArray ComponerCierreTexto(const DatosCierreTexto& d, TImpresoraTexto& impresora);
QByteArray ComponerConsultaTexto(const DatosCierreTexto& d, const CifrasConsulta& cifras, TImpresoraTexto& impresora);
QByteArray ComponerCierreCsv(const DatosCierreTexto& d, TImpresoraTexto& impresora);

// The closing and consult printouts of a batch on the desk's text printer, and the
// closing as a semicolon-separated file in the export folder.
class TInfCierreCajaTexto {
public:
    TInfCierreCajaTexto();
    ~TInfCierreCajaTexto();
    // Each throws ErrorImpresion when the printout or file did not go out (the message names the printer or file),
    // also when the desk has no ticket format (printouts) or the batch row is not there.
    void ImprimirCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                        const QString& infoFacturas, const TablaEstadistica& usuarios);
    void ExportarCsv(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                     const QString& infoFacturas, const TablaEstadistica& usuarios, const TablaEstadistica& series);
    void ImprimirConsulta(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                          const QString& infoFacturas, const CifrasConsulta& cifras, const TablaEstadistica& usuarios);
    // The user's USUARIO; "----" when there is no such user.
    QString NombreUsuario(const QString& idUsuario);

    TImpresoraTexto Impresora;
    std::function<QDateTime()> Ahora = [] { return QDateTime::currentDateTime(); };
    QString FicheroAjustes;  // where EXCELDIR is read; the program's settings file

private:
    DatosCierreTexto cargar(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                            const QString& infoFacturas, const TablaEstadistica& usuarios, const QString& documento);
    void prepararImpresora(const QString& idCaja, const QString& documento);
};

extern TInfCierreCajaTexto* InfCierreCajaTexto;
