#include "ULA/Screen.h"

void ScreenCatchUp() {}
