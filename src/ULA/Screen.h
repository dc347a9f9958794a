// The ULA picture: the captured screen that the beam has drawn so far this frame.
#pragma once

// Brings the captured picture up to the current TStates.
void ScreenCatchUp();
