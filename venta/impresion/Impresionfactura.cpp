/*
 * Prints a ticket's invoice or a credit collection's receipt, picking the route from columns of
 * the positioned desk row. ImprimirFactura settles the copy count first through CopiasFactura and
 * a confirmation box. It then either hands the whole job to the A4 report or loads the text
 * invoice once and prints it once per copy. ImprimirReciboCobro parses the collection id before
 * loading its text receipt. Both take the establishment and desk from DatosKVO.
 */
#include "venta/impresion/Impresionfactura.h"

#include "plataforma/ui/Dialogos.h"
#include "shared/datos/Mdatos.h"
#include "shared/tactil/Formaceptarcancelar.h"
#include "shared/tactil/Modales.h"
#include "venta/impresion/Cimpresoratexto.h"
#include "venta/impresion/Informecobrocreditotexto.h"
#include "venta/impresion/Informefactura_a4.h"
#include "venta/impresion/Informefacturatexto.h"
#include "venta/nucleo/DatosVenta.h"

#include <QApplication>

namespace {

// A column of the desk's row as the start-up positioned it, as a number; 0 when
// the row is not there.
int columnaCaja(const char* nombre) {
    const plataforma::bd::Query& caja = ModDatos->qryCaja;
    // Without an open, non-empty desk query the column reads as 0, so both callers take the text
    // route.
    if (!caja.active() || caja.isEmpty()) return 0;
    return caja.fieldByName(QLatin1String(nombre))->asInteger();
}

// The question in the confirmation box's middle line, Aceptar and Cancelar.
bool confirmar(const QString& pregunta) {
    return conFormulario(frmAceptarCancelar, QApplication::activeWindow(), [&](TfrmAceptarCancelar& caja) {
        caja.PonerTextos(QString(), pregunta, QString(), 2);
        // Only a modal result of 1 counts as yes; any other way of closing the box declines.
        return plataforma::ui::execModal(caja) == 1;
    });
}

// A blank or non-numeric establishment id becomes 0 through toInt.
int idEstablecimiento() { return DatosKVO.IdEstablecimiento.trimmed().toInt(); }

}  // namespace

QStringList ImprimirFactura(int idFactura, int modoCopias) {
    // Asked before anything is loaded.
    const int copias = CopiasFactura(modoCopias, confirmar);
    // Zero copies means the user declined: nothing is loaded or printed and no notice is returned.
    if (copias == 0) return {};
    if (columnaCaja("MODOF") == 1) {
        // The A4 path prints every copy itself; an empty notice yields an empty list.
        const QString aviso = ImprimirFacturaA4(*ModDatos, idFactura, DatosKVO.IdCajaNum, copias);
        return aviso.isEmpty() ? QStringList() : QStringList{aviso};
    }
    conFormularioCreado(
        infFacturaTexto, [] { return new TinfFacturaTexto(*ModDatos); },
        [&](TinfFacturaTexto& factura) {
            factura.CargarDatos(idEstablecimiento(), DatosKVO.IdCajaNum, idFactura);
            // Loaded once, printed `copias` times; an exception from one copy leaves the loop and
            // skips the rest.
            for (int i = 0; i < copias; ++i) factura.Imprimir();
        });
    return {};
}

void ImprimirReciboCobro(const QString& idCobro, const QString& facturas) {
    // A graphic desk (MODO 1) prints no receipt, so it returns before the id is even checked.
    if (columnaCaja("MODO") == 1) return;
    bool ok = false;
    // Trimmed first, so " 27 " parses to 27, while "27a" fails and throws with the untrimmed text
    // in the message.
    const int cobro = idCobro.trimmed().toInt(&ok);
    if (!ok)
        throw ErrorImpresion(
            QStringLiteral("No se ha impreso el recibo del cobro: \"%1\" no es un número de cobro.").arg(idCobro));
    conFormularioCreado(
        infCobroCreditoTexto, [] { return new TinfCobroCreditoTexto(*ModDatos); },
        [&](TinfCobroCreditoTexto& recibo) {
            recibo.CargarDatos(idEstablecimiento(), DatosKVO.IdCajaNum, cobro, facturas);
            recibo.Imprimir();
        });
}
