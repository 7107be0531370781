/*
 * Applies the pad's keys to Entrada and redraws Pantalla after each one. The first key replaces
 * the entry, and later keys append while the entry is under 11 characters. Ok and Esc set
 * TextoResultado and Aceptado.
 */
#include "shared/tactil/ReglasNumberPad.h"

#include <stdexcept>

void ReglasNumberPad::Limpiar() {
    Entrada = QStringLiteral("0");
    PrimeraTecla = true;
    Dibujar();
}

void ReglasNumberPad::Digito(int digito) {
    // Throws before anything changes, so a bad digit leaves entry and display as they were.
    if (digito < 0 || digito > 9) throw std::invalid_argument("ReglasNumberPad::Digito: not a digit");
    const QChar tecla(u'0' + digito);
    Teclear(tecla, QString(tecla));
}

void ReglasNumberPad::Punto() { Teclear(u'.', QStringLiteral("0.")); }

void ReglasNumberPad::Teclear(QChar tecla, const QString& comoPrimera) {
    if (PrimeraTecla) {
        Entrada = comoPrimera;
        PrimeraTecla = false;
    } else if (Entrada.size() < kMaxCaracteres && !(tecla == u'.' && Entrada.contains(u'.'))) {
        Entrada += tecla;
    }
    Dibujar();
}

void ReglasNumberPad::Ok() {
    if (EsPassword) {
        TextoResultado = Entrada;
    } else {
        qsizetype blancos = 0;
        while (blancos < Pantalla.size() && Pantalla[blancos] == u' ') ++blancos;
        TextoResultado = Pantalla.mid(blancos);
    }
    Aceptado = true;
}

void ReglasNumberPad::Esc() {
    TextoResultado.clear();
    Aceptado = false;
}

void ReglasNumberPad::Dibujar() {
    Pantalla = EsPassword ? QString(Entrada.size(), u'*') : Entrada.rightJustified(kMaxCaracteres, u' ');
}
