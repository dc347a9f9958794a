// The threshold a sampled recording (TWav, TVoc) is read with, chosen from the recording itself.
//
// A recording may hold the tape signal anywhere on the 8-bit scale: our own sound captures swing
// it between 0 and 32 with key clicks at 96, quiet recordings use a few levels, recordings of
// tape players are centred on 128 with noise on both levels. Every change from one sample to the
// next crosses the level boundaries between the two samples; the threshold is the mean of the
// boundaries crossed, each crossing weighted by the size of its change, so the many large edges
// of the signal outweigh noise (small changes) and the few clicks. The hysteresis, a quarter of
// the gap between the commonest levels below and above the threshold, keeps noise on a slow edge
// from giving extra edges.
#pragma once

#include <array>
#include <cstdint>

// EAR goes high at a level of Rise or more, low at a level below Fall; between them it keeps its
// level. Fall <= Rise, and both lie in 1..255.
struct TThreshold {
    uint8_t Rise = 128, Fall = 128;

    // The EAR mask after a sample of `level` when it was `ear`.
    uint8_t Ear(uint8_t level, uint8_t ear) const { return level >= Rise ? 0xFF : level < Fall ? 0xBF : ear; }
};

class TThresholdFinder {
public:
    // The recording's next sample.
    void Add(uint8_t level);
    // The threshold for the samples added (the middle of the scale for a recording of one level).
    TThreshold Result() const;

private:
    // Sums over the changes between successive samples, of the change squared and of the change
    // squared times twice the mean boundary crossed (min + max + 1): at most 2^26 samples of
    // 255^2 * 511 each, well inside 64 bits.
    int64_t Weight = 0, WeightedBoundaries = 0;
    std::array<int64_t, 256> Histogram{};
    int Previous = -1;
};
