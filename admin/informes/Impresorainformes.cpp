/*
 * Keeps one report printer name for the whole process in a function-local static, read through
 * ImpresoraInformes and changed through CambiarImpresoraInformes. It sends a page model either to
 * the preview or to that printer, with a given number of copies.
 */
#include "admin/informes/Impresorainformes.h"

#include "plataforma/informes/Preview.h"
#include "plataforma/ui/Dialogos.h"

namespace {

// The application's current printer: one for the whole back office.
QString& impresoraElegida() {
    static QString impresora;
    return impresora;
}

}  // namespace

QString ImpresoraInformes() { return impresoraElegida(); }

void CambiarImpresoraInformes(const QString& impresora) { impresoraElegida() = impresora; }

plataforma::informes::PrinterTarget DestinoInformes() { return plataforma::informes::PrinterTarget{ImpresoraInformes()}; }

bool ConfigurarImpresoraInformes() {
    const QString actual = ImpresoraInformes();
    const std::optional<QString> elegida =
        plataforma::ui::askPrinter(actual.isEmpty() ? plataforma::informes::defaultPrinter() : actual);
    if (!elegida) return false;
    CambiarImpresoraInformes(*elegida);
    return true;
}

void PresentarInforme(const plataforma::informes::PageModel& paginas, char modo, int copias) {
    using namespace plataforma::informes;
    PrinterTarget destino = DestinoInformes();
    destino.copies = copias;
    // Any mode other than 'P' or 'I' shows nothing. After printing, a non-empty notice from print
    // is shown to the user.
    if (modo == 'P') {
        showPreview(paginas, destino);
    } else if (modo == 'I') {
        const PrinterChoice usada = print(paginas, destino);
        if (!usada.notice.isEmpty())
            plataforma::ui::showMessage(usada.notice, QStringLiteral("Impresión"), plataforma::ui::Icon::Information);
    }
}
