/*
 * Builds the unprefixed instruction table at compile time, with entry Op from
 * ops::DecodeMain<Op>().
 */
#include "Z80/MainOps.h"

constinit const HandlerTable OpMain = BuildTable([]<int Op>() { return ops::DecodeMain<Op>(); });
