#include "ULA/Mouse.h"

#include <algorithm>

#include "ULA/Input.h"
#include "ULA/MachineState.h"
#include "ULA/UlaTables.h"
#include "Z80/Z80State.h"

namespace {

// The gun's photocell sees a point for this long after the beam drew it.
constexpr int32_t LightAfterglow = 400;

void FillMap(int32_t* map, int32_t size, int32_t pictureSize) {
    const int32_t n = std::clamp(size, 1, MouseMapSize - 1);
    for (int32_t i = 0; i <= n; ++i) map[i] = (i * pictureSize * 2 + n) / (2 * n);
    for (int32_t i = n + 1; i < MouseMapSize; ++i) map[i] = pictureSize;
}

} // namespace

void RebuildMouseMaps(int32_t width, int32_t height) {
    FillMap(MouseXMap, width, 320);
    FillMap(MouseYMap, height, 240);
}

void MouseAt(int32_t x, int32_t y, int32_t width, int32_t height, bool leftButton) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    MouseX = std::min(x, MouseMapSize - 1);
    MouseY = std::min(y, MouseMapSize - 1);
    MouseButton = leftButton;
}

// The pointer names a point of the picture; the beam drew it at T-state t. A cell is bright
// enough when its brighter colour (bright bit aside) is above 3: green, cyan, yellow or white.
uint8_t ReadLightGun(uint8_t latch) {
    latch = static_cast<uint8_t>((latch & ~0x30) | (MouseButton ? 0 : 0x20));
    const int32_t x = MouseXMap[std::clamp(MouseX, 0, MouseMapSize - 1)];
    const int32_t y = MouseYMap[std::clamp(MouseY, 0, MouseMapSize - 1)] - PaperTop;
    if (x <= 31 || x >= 288 || y < 0 || y >= 216) return latch;
    const int32_t t = y * LineTStates + DisplayStart + x / 2 - 24;
    if (t >= TStates || TStates - t >= LightAfterglow) return latch;
    const int32_t cell = AtTState(ScreenProgress, t);
    if (cell < 0) return latch;
    const uint8_t a = ScreenPage[CellAttrOffset[std::min(cell, CellCount)]];
    if (std::max(InkTable[a] & 7, PaperTable[a] & 7) > 3) latch |= 0x10;
    return latch;
}
