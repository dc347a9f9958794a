/*
 * Level changes and end-of-frame sound work are accepted and ignored.
 */
#include "AY/Beeper.h"

void BeeperChange(uint8_t) {}
void FrameSoundWork() {}
