#pragma once

#include <QString>
#include <functional>

// The customer ticket, or the bill, of a ticket as the desk prints it, for whoever prints one (the charging on
// the main screen, the reprint of ticket management). The desk is the data module's positioned qryCaja and the
// establishment DatosKVO's.

// The copies argument of the print dispatchers.
namespace ModoCopias {
inline constexpr int Una = 0;
inline constexpr int Dos = 1;
inline constexpr int PreguntarSegunda = 2;    // one, then "¿Desea imprimir una 2º copia?"
inline constexpr int PreguntarSiImprimir = 3;  // a customer ticket: one
}  // namespace ModoCopias

// Whether the desk prints tickets (IMPRIME_TICKET).
bool CajaImprimeTickets();

// When the desk prints tickets: on the text printer, one copy, a second one in ModoCopias Dos or, in
// PreguntarSegunda, when `segundaCopia` says so; on a desk in graphic mode (MODO 1) one graphic ticket on the desk's
// installed printer. Throws ErrorImpresion when a copy did not print (the copies after it, and the question, are
// skipped). Returns the notice of a graphic ticket printed on another printer than the desk's; empty otherwise.
QString ImprimirTicketCliente(int idFactura, bool cuenta, int copias, const std::function<bool()>& segundaCopia);
