#pragma once

#include <QString>

// What the keys of the number pad do to the number being typed, without the
// window: the form draws Pantalla and closes after Ok or Esc.
//
// Entrada holds only the digits and ".", is never empty, has at most
// kMaxCaracteres characters and at most one ".".
class ReglasNumberPad {
public:
    static constexpr int kMaxCaracteres = 11;

    // A new pad shows the right-aligned "0".
    ReglasNumberPad() { Dibujar(); }

    // The entry becomes "0" and the next key replaces it; the display is redrawn.
    void Limpiar();
    // A digit key, 0 to 9.
    void Digito(int digito);
    // The "." key: "0." as the first key, ignored when the entry has a point.
    void Punto();
    // The confirmed text: the entry in password mode, else the display without
    // its leading blanks. Aceptado becomes true.
    void Ok();
    // The confirmed text becomes "" and Aceptado false.
    void Esc();
    // Draws the entry into Pantalla: a star per character in password mode, else
    // right-aligned in kMaxCaracteres columns.
    void Dibujar();

    // 1 after Ok, 2 otherwise.
    int ResultadoModal() const { return Aceptado ? 1 : 2; }

    bool PrimeraTecla = true;
    QString TextoResultado;
    QString Entrada = QStringLiteral("0");
    bool Aceptado = false;
    bool EsPassword = false;
    // What the display shows, as last drawn.
    QString Pantalla;

private:
    void Teclear(QChar tecla, const QString& comoPrimera);
};
