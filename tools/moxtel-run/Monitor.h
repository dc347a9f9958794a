// The debugger from the command line: frames run instruction by instruction while breakpoints
// are set, the registers and a listing printed at the end.
#pragma once

#include "RunOptions.h"

// Runs one frame: the frame runner, or with breakpoints set the debugger's run, which stops
// where one is reached (false then, the frame unfinished). The picture is caught up either way.
bool RunFrameOrBreak(const TBreakpoints& breaks);
// The rows of --disassemble, each "ADDR BYTES  TEXT" in hexadecimal, bytes padded to a column.
std::string ListingText(const TListingRequest& request);
