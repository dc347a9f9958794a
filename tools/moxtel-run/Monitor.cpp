#include "Monitor.h"

#include <algorithm>

#include "ULA/Screen.h"
#include "Z80/Disassemble.h"
#include "Z80/Z80.h"

namespace {

// Room for four bytes ("DD CB 02 06"); longer prefix runs push the text along.
constexpr size_t HexColumn = 12;

} // namespace

bool RunFrameOrBreak(const TBreakpoints& breaks) {
    if (breaks.Count == 0) {
        FrameRunner();
        return true;
    }
    // As in the monitor: the picture is caught up at every memory write of the run.
    InDisplay = 1;
    const bool ended = RunToBreak(breaks, -1) == TRunStop::FrameEnd;
    ScreenCatchUp();
    InDisplay = 0;
    return ended;
}

std::string ListingText(const TListingRequest& request) {
    std::string text;
    uint16_t address = request.Address;
    for (int i = 0; i < request.Count; ++i) {
        const TListingRow row = ListingRow(address, TNumberBase::Hexadecimal);
        std::string hex = row.Hex;
        hex.resize(std::max(hex.size() + 1, HexColumn), ' ');
        text += row.Dir + " " + hex + row.Instr + "\n";
        address = static_cast<uint16_t>(address + row.Length);
    }
    return text;
}
