#include "ULA/Mouse.h"

#include <algorithm>

#include "ULA/Input.h"

namespace {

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
