#include "shared/busqueda/Cperfiles.h"
