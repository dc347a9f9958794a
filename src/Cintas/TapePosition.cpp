/*
 * Packs the inserted tape's playing flag, block, block count and percent into one atomic word
 * after each frame, and unpacks it on any thread; a stopped or absent tape publishes zero, which
 * reads as not playing.
 */
#include "Cintas/TapePosition.h"

#include <algorithm>
#include <atomic>

#include "Cintas/Deck.h"

namespace {

// One word, so a reader never sees half of an update: playing, block, blocks and percent.
std::atomic<uint64_t> Published{0};

constexpr uint64_t Field = 0xFFFF;

} // namespace

void PublishTapePosition() {
    const TCinta* tape = CurrentTape.get();
    uint64_t word = 0;
    if (tape && tape->Playing) {
        // A size of at least 1 keeps an empty image from dividing by zero.
        const int64_t size = std::max<int64_t>(tape->Stream.Size(), 1);
        const uint64_t percent =
            static_cast<uint64_t>(std::clamp<int64_t>(100 * tape->Stream.Position() / size, 0, 100));
        const uint64_t blocks = static_cast<uint64_t>(std::clamp(tape->BlockList.Count(), 0, 0xFFFF));
        const uint64_t block = static_cast<uint64_t>(std::clamp(tape->BlockIndex + 1, 1, 0xFFFF));
        // Bit 48 is the flag; each 16-bit field is clamped to fit, e.g. index 2 of 10 at 40% packs
        // 3, 10, 40.
        word = 1ull << 48 | block << 32 | blocks << 16 | percent;
    }
    Published.store(word, std::memory_order_relaxed);
}

TTapePosition TapePosition() {
    const uint64_t word = Published.load(std::memory_order_relaxed);
    return {(word >> 48) != 0, int32_t(word >> 32 & Field), int32_t(word >> 16 & Field),
            int32_t(word & Field)};
}
