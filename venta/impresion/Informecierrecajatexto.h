#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace plataforma::bd { class Connection; }

// One row of a closing's per-user or per-series table: the user id (decimal text) or the series code, and the
// summed value of its paid tickets, in cents.
struct ImporteEstadistica {
    QString clave;
    qint64 centimos = 0;
};
using TablaEstadistica = std::vector<ImporteEstadistica>;

// The consult printout's ten amounts as the consult screen shows them, and the difference.
struct CifrasConsulta {
    QString efectivo, tarjetas, vales, totalVentas, invitaciones, autoconsumo, impagados, dotacionAdicional,
        retiradaAdicional, creditosConcedidos;
    qint64 descuadreCentimos = 0;  // counted money minus expected cash
};

// Tickets of a batch counted by ESTADO (index 0..10; other texts not counted).
std::array<int, 11> ContarEstadosLote(plataforma::bd::Connection& c, int idEstablecimiento, int idCaja, int idLote);
// The nine-line ticket summary (" Cobrados         : " ...) with "\n" after each line when `conSaltos`
// (a text-printer desk, MODO 0) and nothing otherwise.
QString TextoResumenFacturas(const std::array<int, 11>& cuentas, bool conSaltos);

class TInfCierreCajaTexto {
public:
    TInfCierreCajaTexto();
    ~TInfCierreCajaTexto();
    // Each throws ErrorImpresion when the printout or file did not go out (the message names the printer or file).
    void ImprimirCierre(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                        const QString& infoFacturas, const TablaEstadistica& usuarios);
    void ExportarCsv(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                     const QString& infoFacturas, const TablaEstadistica& usuarios, const TablaEstadistica& series);
    void ImprimirConsulta(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                          const QString& infoFacturas, const CifrasConsulta& cifras, const TablaEstadistica& usuarios);
    QString NombreUsuario(const QString& idUsuario);
};
