#pragma once

#include <QIcon>

// The pictures of the maintenance windows' toolbar, drawn at 32 by 32 pixels.
enum class Icono { Salir, Nuevo, Borrar, Editar, Aceptar, Cancelar, Refrescar, BuscarRegistro, BuscarDato, Ventana };

QIcon IconoCabecera(Icono icono);
