#pragma once

// The form-opening rule is shared with the touch dialogs.
#include "shared/tactil/Modales.h"
