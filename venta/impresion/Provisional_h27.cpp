// Stand-ins until the invoice and receipt printouts join this build.
#include "venta/impresion/Impresionfactura.h"

#include <stdexcept>

QStringList ImprimirFactura(int, int) { throw std::logic_error("provisional"); }

void ImprimirReciboCobro(const QString&, const QString&) { throw std::logic_error("provisional"); }
