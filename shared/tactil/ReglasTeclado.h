#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// What the keys of the on-screen keyboard do to the edit line, without the
// window: the character keys of a Spanish keyboard (numbered 1 to kTeclas),
// Shift, Caps Lock, AltGr, the dead accent keys, backspace, Enter and Esc.
// Texto is the edit line; the form shows it and copies back what is typed into
// the edit line with a physical keyboard.
class ReglasTeclado {
public:
    enum class Tipo { Letra, Otra, Espacio };

    // One character key. A letter key types its upper-case column with exactly
    // one of Shift and Caps Lock; the others with Shift. An empty AltGr column
    // types nothing. The two columns of a dead key are accents that wait for
    // the next key.
    struct Tecla {
        const char* nombre;  // of the key's component
        QStringView normal;
        QStringView mayusculas;
        QStringView altGr;
        Tipo tipo;
        bool muerta;
    };

    static constexpr int kTeclas = 50;
    // The key that carries a number, 1 to kTeclas; throws std::out_of_range.
    static const Tecla& TeclaNumero(int numero);
    // The number of the key with that component name; throws std::out_of_range.
    static int NumeroDe(QStringView nombre);
    // A pending accent and the text of the next key: the accented vowel for a
    // single vowel, else the accent followed by the text.
    static QString Componer(QChar acento, const QString& texto);

    // A character key: its text goes at the end of the line. One-shot modifiers
    // turn off; Caps Lock stays.
    void PulsarTecla(int numero);
    // Backspace: the line loses its last character, the pending accent and the
    // one-shot modifiers are cleared.
    void Borrar();
    void LimpiarTexto();
    // The result and the line become the text.
    void PonerTexto(const QString& texto);

    void PulsarMayusculas();      // either Shift key
    void PulsarBloqMayusculas();  // Caps Lock, which also turns Shift off
    void PulsarControl();         // either Ctrl key
    void PulsarAlt();
    void PulsarAltGr();

    // The result becomes the line; returns whether the window closes.
    bool Enter();
    // The line and the result become "", and the window is left cancelled.
    void Esc();

    // 2 after Esc, 1 otherwise.
    int ResultadoModal() const { return Cancelado ? 2 : 1; }

    bool Mayusculas = false;
    bool BloqMayusculas = false;
    bool Alt = false;
    bool AltGr = false;
    bool Control = false;
    QChar TeclaMuerta;  // 0 none, else "^", "`", "¨" or "´"
    bool TeclaMuertaNueva = false;
    QString TextoResultado;
    bool CerrarConEnter = true;
    bool Cancelado = false;
    QString Texto;  // the edit line

private:
    void SoltarModificadores();
};
