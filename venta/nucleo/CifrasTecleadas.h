#pragma once

#include <QString>

// What the terminal takes of an amount or a quantity typed on its keys: what the
// database keeps of that kind of figure (bd::kImporteMaximo, bd::kCantidadMaxima,
// either sign), the ranges the back office holds its boxes to. A figure outside is
// refused in the back office's words, naming the box the user typed it in, before
// anything is written: plataforma::bd::DatabaseError, shown by the one place that
// shows errors.
namespace cifras {

// `caja` is the caption beside the box as the screen shows it; the message names
// it as plataforma::ui::captionText reads it ("Entregado :" names «Entregado»).
void ComprobarImporte(double euros, const QString& caja);
void ComprobarCantidad(double cantidad, const QString& caja);
// A count of things counted one by one (the notes or coins of one value in the
// drawer): a whole number from 0 to a quantity's whole part, 99.999. NaN stands for
// a text that is no number at all.
void ComprobarCuenta(double cuenta, const QString& caja);

}  // namespace cifras
