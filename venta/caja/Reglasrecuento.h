#pragma once

#include "venta/caja/Aperturalote.h"

#include <QString>
#include <array>

// The caller's record of a money count: the count of each denomination 1 to 14
// (200 € down to 1 cent); entry 0 is never used.
using TDesgloseMonedas = std::array<int, 15>;

// The money count without its window: fourteen count texts, the one the keypad
// writes to, and the total. Texts are what the count edits hold; a text that is
// not a whole number of the record's type counts as 0.
class ReglasRecuento {
public:
    static constexpr int kDenominaciones = 14;
    // Value of denomination n (1 to 14) in cents.
    static caja::Centimos Valor(int n);
    // The keys a count edit takes from the keyboard: digits and backspace.
    static bool TeclaPermitida(int tecla, const QString& texto);
    // A count text as the record holds it: 0 when it is not a valid whole number.
    static int Cuenta(const QString& texto);

    // The counts of the record as texts.
    void Cargar(const TDesgloseMonedas& desglose);
    // A tap on the picture of denomination n: one more of it; the next keypad key
    // replaces its count. A count that is not a number is left as it is and the
    // message to show is returned.
    QString TocarImagen(int n);
    // A click into the edit of denomination n: the keypad appends to it.
    void Seleccionar(int n);
    // The edit of denomination n was changed by hand.
    void Editar(int n, const QString& texto);
    // A keypad key: "0" to "9" or "C". Without a selected denomination nothing
    // changes and the message to show is returned.
    QString PulsarTecla(const QString& tecla);
    // "Borrar Datos": every count "0".
    void Limpiar();

    caja::Centimos TotalCentimos() const;
    // The total as the count shows it: "0,88", "240", "0".
    QString Total() const { return caja::textoImporte(TotalCentimos()); }
    // The counts as the record takes them.
    TDesgloseMonedas Desglose() const;

    std::array<QString, 15> Textos;  // 1 to 14
    int Seleccionado = -1;
    bool BorrarAlTeclear = false;
};

// The message of a keypad key with no denomination selected.
inline const QString kSeleccioneDenominacion = QStringLiteral("Seleccione un botón o caja de texto");
