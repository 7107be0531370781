/*
 * Base fixture for the touch tests; si() gives the connection's own true value.
 */
#pragma once

#include "soporte/ModuloPrueba.h"

class ModuloTactil : public soporte::PruebaModulo {
protected:
    QVariant si() { return conexion().trueValue(); }
};
