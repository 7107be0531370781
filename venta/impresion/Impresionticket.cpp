/*
 * Prints a ticket's customer ticket or bill by the desk's row. It prints nothing when
 * IMPRIME_TICKET is off, and one graphic ticket through TfrmTicket on a MODO 1 desk. Otherwise it
 * prints the text ticket through TfrmTicketTexto with its copy rule. Each form is loaded once with
 * DatosKVO's establishment and desk before printing.
 */
#include "venta/impresion/Impresionticket.h"

#include "shared/datos/Mdatos.h"
#include "shared/tactil/Modales.h"
#include "venta/impresion/Forminformeticket.h"
#include "venta/impresion/Formtickettexto.h"
#include "venta/nucleo/DatosVenta.h"

namespace {

// A value of the desk's row as the start-up positioned it; none when the row is not there.
const plataforma::bd::Field* campoCaja(const char* nombre) {
    const plataforma::bd::Query& caja = ModDatos->qryCaja;
    // A closed or empty desk query gives null, which both readers take as false: no tickets, and
    // text mode.
    return caja.active() && !caja.isEmpty() ? caja.fieldByName(QLatin1String(nombre)) : nullptr;
}

bool cajaEnModoGrafico() {
    const plataforma::bd::Field* f = campoCaja("MODO");
    return f && f->asInteger() == 1;
}

}  // namespace

bool CajaImprimeTickets() {
    const plataforma::bd::Field* f = campoCaja("IMPRIME_TICKET");
    return f && f->asBoolean();
}

QString ImprimirTicketCliente(int idFactura, bool cuenta, int copias, const std::function<bool()>& segundaCopia) {
    if (!CajaImprimeTickets()) return {};
    if (cajaEnModoGrafico())
        return conFormularioCreado(
            frmTicket, [] { return new TfrmTicket(*ModDatos); },
            [&](TfrmTicket& ticket) {
                ticket.CargarDatos(DatosKVO.IdEstablecimiento.toInt(), DatosKVO.IdCajaNum, cuenta, idFactura);
                return ticket.Imprimir();
            });
    conFormularioCreado(
        frmTicketTexto, [] { return new TfrmTicketTexto(*ModDatos); },
        [&](TfrmTicketTexto& ticket) {
            ticket.CargarDatos(DatosKVO.IdEstablecimiento.toInt(), DatosKVO.IdCajaNum, cuenta, idFactura);
            ticket.Imprimir();
            // The second copy follows only a first that returned; segundaCopia is called only in
            // PreguntarSegunda and only when it is set.
            if (copias == ModoCopias::Dos ||
                (copias == ModoCopias::PreguntarSegunda && segundaCopia && segundaCopia()))
                ticket.Imprimir();
        });
    return {};
}
