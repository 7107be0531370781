/*
 * Sends a laid-out page model to a printer through the report layer and turns the outcome into
 * either a notice for the user or an ErrorImpresion.
 */
#include "venta/impresion/Impresiongrafica.h"

#include "plataforma/informes/Render.h"
#include "venta/impresion/Cimpresoratexto.h"

QString ImprimirPaginas(const plataforma::informes::PageModel& paginas, const QString& impresora,
                        const QString& documento, const QString& despues) {
    using namespace plataforma::informes;
    try {
        const PrinterChoice eleccion = print(paginas, PrinterTarget{impresora});
        if (eleccion.notice.isEmpty()) return {};
        // The layer's notice loses its last character, the document goes in parentheses after it,
        // and a full stop ends it.
        return QStringLiteral("%1 (%2)").arg(eleccion.notice.chopped(1), documento) + QLatin1Char('.');
    } catch (const ReportError& e) {
        QString m = QStringLiteral("No se ha impreso %1. %2").arg(documento, e.message());
        if (!despues.isEmpty()) m += QLatin1Char('\n') + despues;
        throw ErrorImpresion(m);
    }
}
