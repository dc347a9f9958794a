#include "Discos/FDC.h"

// No controller is emulated yet: models that carry one run without it.
TFDC* NewFloppyController(TFloppyKind) { return nullptr; }
