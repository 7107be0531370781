#pragma once

#include "venta/impresion/Informecerradocaja.h"

// The consult report of an open batch: the opening from the batch row, the totals
// as the consult screen passes them; printed directly on the desk's printer.
class TInformeConsCierreCaja : public InformeLoteCaja {
public:
    explicit TInformeConsCierreCaja(TModDatos& modDatos) : InformeLoteCaja(modDatos) {}
    // The ten totals are CifrasConsulta's texts (its difference is not printed).
    void CargarDatos(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                     const QString& infoFacturas, const CifrasConsulta& cifras);
    // Prints it (ImprimirPaginas, Impresiongrafica.h): returns the notice of a printer
    // other than the desk's; throws ErrorImpresion when it did not print.
    QString Imprimir();
};

extern TInformeConsCierreCaja* InformeConsCierreCaja;

// Loads the consult report and prints it, by the form-opening rule; as Imprimir.
QString ImprimirInformeConsulta(TModDatos& modDatos, const QString& idEstablecimiento, const QString& idCaja,
                                const QString& lote, const QString& infoFacturas, const CifrasConsulta& cifras);
