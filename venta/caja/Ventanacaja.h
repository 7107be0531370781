#pragma once

#include <QFont>
#include <QString>

class BotonTactil;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLayout;
class QWidget;
enum class IconoTactil;

// What the cash-desk windows share in their looks.
QFont LetraCaja(int pixeles, bool negrita);
// A finger-sized button of that size with its picture at the left of the caption.
BotonTactil* BotonConIcono(const QString& texto, IconoTactil icono, int ancho, int alto, QWidget* padre);
// Aceptar and Cancelar at the right of a row.
QHBoxLayout* FilaAceptarCancelar(QWidget* aceptar, QWidget* cancelar);
// The window's title bar over its body, inside a thin frame.
void MontarConTitulo(QDialog* ventana, QLabel* titulo, QLayout* cuerpo);
