// CB-prefixed instructions: the table of the routines in CBOps.h.
#include "Z80/CBOps.h"

constinit const HandlerTable OpCB = BuildTable([]<int Op>() { return ops::DecodeCB<Op>(); });
