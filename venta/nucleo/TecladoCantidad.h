#pragma once

#include <QString>

// The quantity keypad of the main screen: the quantity, or a quantity and a price
// with tax, for the next article added to the ticket. Plain state; the screen
// shows Display() in lblCantidad, TextoAux() in lblAuxCant and enables btnPrecio
// by PrecioHabilitado() after every call.
class TecladoCantidad {
public:
    // "0" to "9" and ".": the first digit replaces the text, a leading "0" is
    // replaced by the next digit, "." first gives "0." and a second point is ignored.
    void Tecla(const QString& tecla);
    // Appends a key to TextoCantidad; "." only when the text has no point yet.
    void AgregarDigito(const QString& tecla);
    // "C".
    void Borrar() { ReiniciarCantidad(true); }
    // "X": the typed text becomes the quantity and a price is typed next. Ignored
    // while the key is disabled (until the next reset).
    void Precio();
    // TextoCantidad "1", the next digit replaces it; with the label, leaves price mode.
    void ReiniciarCantidad(bool etiqueta);

    // TextoCantidad formatted "%7s".
    QString Display() const;
    // "Cant.   ", or in price mode the typed quantity followed by " X" ("%-8s").
    const QString& TextoAux() const { return aux_; }
    bool PrecioHabilitado() const { return precioHabilitado_; }

    // What the next line takes: the quantity text (in price mode the one typed
    // before "X") and, in price mode only, the price with tax as typed.
    QString CantidadTecleada() const { return ModoPrecio ? TextoPrecio : TextoCantidad; }
    QString PrecioTecleado() const { return ModoPrecio ? TextoCantidad : QString(); }
    // A failed weighing: the quantity becomes "0" (price mode is kept).
    void AnularCantidad();

    QString TextoCantidad = QStringLiteral("1");
    bool PrimeraTecla = true;
    bool ModoPrecio = false;
    QString TextoPrecio;  // in price mode, the quantity typed before "X"

private:
    QString aux_ = QStringLiteral("Cant.   ");
    bool precioHabilitado_ = true;
};
