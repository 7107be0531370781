/*
 * Holds the keypad's typed quantity and price as text. PrimeraTecla decides whether a key replaces
 * the text or extends it. ModoPrecio swaps which text is the quantity and which is the price.
 */
#include "venta/nucleo/TecladoCantidad.h"

#include "plataforma/texto/Texto.h"

void TecladoCantidad::Tecla(const QString& tecla) {
    if (!PrimeraTecla) {
        AgregarDigito(tecla);
        return;
    }
    if (tecla == QLatin1String("0")) {
        TextoCantidad = tecla;  // the next digit replaces the zero
    } else if (tecla == QLatin1String(".")) {
        TextoCantidad = QStringLiteral("0.");
        PrimeraTecla = false;
    } else {
        TextoCantidad = tecla;
        PrimeraTecla = false;
    }
}

void TecladoCantidad::AgregarDigito(const QString& tecla) {
    if (tecla == QLatin1String(".") && TextoCantidad.contains(QLatin1Char('.'))) return;
    TextoCantidad += tecla;
}

void TecladoCantidad::Precio() {
    if (!precioHabilitado_) return;
    // Freezes the typed quantity into the label: "3" gives "3 X" padded to eight characters. The
    // reset then puts "1" back for the price, staying in price mode.
    aux_ = plataforma::texto::format(QStringLiteral("%-8s"), {TextoCantidad + QStringLiteral(" X")});
    TextoPrecio = TextoCantidad;
    ModoPrecio = true;
    ReiniciarCantidad(false);
    // Set after the reset because ReiniciarCantidad re-enables the key, so X stays disabled until
    // ReiniciarCantidad runs again.
    precioHabilitado_ = false;
}

void TecladoCantidad::ReiniciarCantidad(bool etiqueta) {
    TextoCantidad = QStringLiteral("1");
    PrimeraTecla = true;
    if (etiqueta) {
        aux_ = QStringLiteral("Cant.   ");
        ModoPrecio = false;
    }
    precioHabilitado_ = true;
}

QString TecladoCantidad::Display() const { return plataforma::texto::format(QStringLiteral("%7s"), {TextoCantidad}); }

// Zeroes whichever text CantidadTecleada returns.
void TecladoCantidad::AnularCantidad() { (ModoPrecio ? TextoPrecio : TextoCantidad) = QStringLiteral("0"); }
