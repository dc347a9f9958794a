/*
 * Builds a level histogram and weighted boundary sums sample by sample, then derives the rise and
 * fall levels; every sample must be added, in order, before Result.
 */
#include "Cintas/Threshold.h"

#include <algorithm>
#include <cstdlib>

void TThresholdFinder::Add(uint8_t level) {
    ++Histogram[level];
    if (Previous >= 0 && Previous != level) {
        const int64_t change = std::abs(Previous - level);
        Weight += change * change;
        // Previous + level + 1 is twice the mean boundary crossed: 10 to 20 crosses 11..20, mean
        // 15.5, giving 31.
        WeightedBoundaries += change * change * (Previous + level + 1);
    }
    Previous = level;
}

TThreshold TThresholdFinder::Result() const {
    constexpr uint8_t Middle = 128;
    if (Weight == 0) return {Middle, Middle};
    // Clamping to 1..255 leaves both halves of the histogram non-empty for max_element.
    const int threshold = std::clamp<int>(int(WeightedBoundaries / (2 * Weight)), 1, 255);
    const auto below = Histogram.begin() + threshold;
    const int low = int(std::max_element(Histogram.begin(), below) - Histogram.begin());
    const int high = int(std::max_element(below, Histogram.end()) - Histogram.begin());
    // Never so wide that the commonest levels themselves would fall between Fall and Rise.
    const int hysteresis =
        std::max(0, std::min({(high - low) / 4, (threshold - low - 1) / 2, (high - threshold) / 2}));
    return {uint8_t(threshold + hysteresis), uint8_t(threshold - hysteresis)};
}
