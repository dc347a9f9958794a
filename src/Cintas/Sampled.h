// What the sampled tapes (TWav, TCsw, TVoc) share: the sample period of a rate and their one
// entry in the block list.
#pragma once

#include <cstdint>

#include "Cintas/Cinta.h"

// T-states per sample of a rate in Hz on the current model: the 48K's clock of 3,500,000 Hz, or
// 3,546,900 on the 128K family and the Inves+. Never below 1; a rate of 0 counts as 1 Hz, so
// nothing divides by zero and every sample takes time.
int32_t SamplePeriod(uint32_t rate);

// A sampled image's block list: one entry of Id 20 for its samples; leaves the stream at offset.
void ListSamples(TCinta& tape, int64_t offset, int64_t length);
