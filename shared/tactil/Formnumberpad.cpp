#include "shared/tactil/Formnumberpad.h"
