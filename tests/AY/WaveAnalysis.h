// Measuring captured sound: level changes, the steady stretch of a square wave, plateaus.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// Indices where the sample differs from the one before.
inline std::vector<size_t> LevelChanges(const std::vector<uint8_t>& s, size_t from = 0,
                                        size_t to = SIZE_MAX) {
    std::vector<size_t> changes;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i)
        if (s[i] != s[i - 1]) changes.push_back(i);
    return changes;
}

// The longest stretch of a square wave among the changes: consecutive half-periods within 20 %
// of the median (key clicks and silences fall outside it).
struct TSquareWave {
    size_t HalfPeriods = 0; // half-periods in the stretch
    double HalfPeriod = 0;  // mean, in samples
    size_t First = 0;       // sample of its first change
    double Frequency(double rate) const { return HalfPeriod > 0 ? rate / (2 * HalfPeriod) : 0; }
    // From the first change to one half-period past the last: the sound's whole length.
    double Seconds(double rate) const { return (HalfPeriods + 1) * HalfPeriod / rate; }
};

inline TSquareWave SteadySquareWave(const std::vector<size_t>& changes) {
    TSquareWave best;
    if (changes.size() < 3) return best;
    std::vector<size_t> gaps;
    for (size_t i = 1; i < changes.size(); ++i) gaps.push_back(changes[i] - changes[i - 1]);
    std::vector<size_t> sorted = gaps;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = static_cast<double>(sorted[sorted.size() / 2]);
    size_t start = 0;
    for (size_t i = 0; i <= gaps.size(); ++i) {
        if (i < gaps.size() && std::abs(static_cast<double>(gaps[i]) - median) <= 0.2 * median) continue;
        if (i - start > best.HalfPeriods) {
            best.HalfPeriods = i - start;
            best.First = changes[start];
            best.HalfPeriod =
                static_cast<double>(changes[i] - changes[start]) / static_cast<double>(i - start);
        }
        start = i + 1;
    }
    return best;
}

// Centres of the runs of samples equal to value lasting at least minLength samples.
inline std::vector<double> PlateauCentres(const std::vector<uint8_t>& s, uint8_t value, size_t minLength,
                                          size_t from) {
    std::vector<double> centres;
    size_t i = from;
    while (i < s.size()) {
        if (s[i] != value) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && s[j] == value) ++j;
        if (j - i >= minLength && j < s.size()) centres.push_back((i + j - 1) / 2.0);
        i = j;
    }
    return centres;
}
