/*
 * Prints the consult report of an open batch. CargarDatos loads the batch through the inherited
 * Cargar, then marks the data as a consult and stores the totals the caller passes. Imprimir
 * composes the pages and sends them through ImprimirPaginas. ImprimirInformeConsulta runs both
 * steps through conFormularioCreado on the shared global.
 */
#include "venta/impresion/Informeconscerradocaja.h"

#include "shared/tactil/Modales.h"
#include "venta/impresion/Impresiongrafica.h"

TInformeConsCierreCaja* InformeConsCierreCaja = nullptr;

void TInformeConsCierreCaja::CargarDatos(const QString& idEstablecimiento, const QString& idCaja, const QString& lote,
                                         const QString& infoFacturas, const CifrasConsulta& cifras) {
    Cargar(idEstablecimiento, idCaja, lote, infoFacturas);
    // These are set after Cargar, so whatever Cargar leaves in Consulta and Cifras is replaced by
    // the consult's values.
    Datos.Consulta = true;
    Datos.Cifras = cifras;
}

QString TInformeConsCierreCaja::Imprimir() {
    return ImprimirPaginas(Componer(), Impresora.name, QStringLiteral("el informe de consulta del lote %1").arg(Datos.Lote),
                           QStringLiteral("Vuelva a consultar la caja cuando la impresora esté lista."));
}

QString ImprimirInformeConsulta(TModDatos& modDatos, const QString& idEstablecimiento, const QString& idCaja,
                                const QString& lote, const QString& infoFacturas, const CifrasConsulta& cifras) {
    return conFormularioCreado(
        InformeConsCierreCaja, [&modDatos] { return new TInformeConsCierreCaja(modDatos); },
        [&](TInformeConsCierreCaja& informe) {
            informe.CargarDatos(idEstablecimiento, idCaja, lote, infoFacturas, cifras);
            return informe.Imprimir();
        });
}
