#pragma once

#include "venta/caja/Aperturalote.h"

#include <QString>
#include <array>

// The caller's record of a money count: the count of each denomination 1 to 14
// (200 € down to 1 cent); entry 0 is never used.
using TDesgloseMonedas = std::array<int, 15>;

// The money count without its window: fourteen count texts, the one the keypad
// writes to, and the total. Texts are what the count edits hold; while they are
// typed, a text that is not a whole number of the record's type counts as 0 in the
// total, but the record never takes it: "  Aceptar" refuses it.
class ReglasRecuento {
public:
    static constexpr int kDenominaciones = 14;
    // Value of denomination n (1 to 14) in cents.
    static caja::Centimos Valor(int n);
    // The keys a count edit takes from the keyboard: digits and backspace.
    static bool TeclaPermitida(int tecla, const QString& texto);
    // A count text as the record holds it: 0 when it is not a valid whole number.
    static int Cuenta(const QString& texto);
    // Denomination n as a refusal names it: its value, "200 €", "0,50 €".
    static QString Nombre(int n);

    // The counts of the record as texts.
    void Cargar(const TDesgloseMonedas& desglose);
    // A tap on the picture of denomination n: one more of it; the next keypad key
    // replaces its count. One more than a count takes is refused as "  Aceptar"
    // refuses it, the count left as it is.
    void TocarImagen(int n);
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
    // "  Aceptar": the counts as the record takes them, once each is a whole number
    // from 0 to 99.999 and their total an amount (cifras::). The first count outside
    // is refused by its denomination's name, a total outside as «Total»: a
    // plataforma::bd::DatabaseError in the terminal's words. The texts stay as
    // typed; the count to correct becomes the selected one (for the total, the
    // selected count when it holds any, else the largest denomination counted) and
    // the next keypad key replaces it.
    TDesgloseMonedas Aceptar();

    std::array<QString, 15> Textos;  // 1 to 14
    int Seleccionado = -1;
    bool BorrarAlTeclear = false;

private:
    // Denomination n is the one the keypad writes to, replacing its count.
    void Corregir(int n);
};

// The message of a keypad key with no denomination selected.
inline const QString kSeleccioneDenominacion = QStringLiteral("Seleccione un botón o caja de texto");
