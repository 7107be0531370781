#pragma once

#include <QIcon>

// The pictures of the back-office windows' toolbars (maintenance windows and report
// launchers), drawn at 32 by 32 pixels.
enum class Icono {
    Salir, Nuevo, Borrar, Editar, Aceptar, Cancelar, Refrescar, BuscarRegistro, BuscarDato, Ventana,
    Previsualizar, Imprimir, ConfigImpresora,
    Accesos, Copiar
};

QIcon IconoCabecera(Icono icono);
