/*
 * Checks the RIFF form type, walks the chunks to find the format and the data, and works out the
 * sample and frame sizes from the format. It then lists the blocks, rewinds, reads every sample
 * once to choose a threshold, and rewinds again. From then on, Advance reads one frame per Period
 * of elapsed time and compares its most significant byte of the first channel with the threshold
 * to set the EAR level. GoToBlock gives SamplesLeft its count only for block 0.
 */
#include "Cintas/Wav.h"

#include <algorithm>
#include <cstring>

#include "Cintas/Deck.h"
#include "Cintas/Sampled.h"

namespace {

constexpr int64_t ChunkHeader = 8;
constexpr uint16_t FormatPcm = 1;

bool Is(const uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

} // namespace

TWav::TWav(TStream stream) : TCinta(std::move(stream)) {
    // Only the form type at bytes 8 to 11 is checked; a file shorter than 12 bytes leaves the rest
    // zero, and that fails the check.
    uint8_t riff[12] = {};
    Stream.Read(riff, sizeof riff);
    if (!Is(riff + 8, "WAVE")) throw TFormatError("not a WAVE file");
    bool haveFormat = false, haveData = false;
    uint32_t rate = 0;
    // Every chunk moves the walk on by at least its header, so the file bounds it.
    while (!(haveFormat && haveData) && Stream.Remaining() >= ChunkHeader) {
        uint8_t id[4];
        Stream.Read(id, 4);
        const int64_t size = Stream.Long();
        const int64_t start = Stream.Position();
        // A second format or data chunk falls through to the skip below like any unknown chunk.
        if (Is(id, "fmt ") && !haveFormat) {
            if (size < 16) throw TFormatError("a WAV format chunk of " + std::to_string(size) + " bytes");
            const uint32_t tag = Stream.Word(), channels = Stream.Word();
            rate = Stream.Long();
            Stream.Skip(6); // byte rate, block alignment
            const uint32_t bits = Stream.Word();
            if (tag != FormatPcm) throw TFormatError("a WAV file that is not PCM");
            if (channels != 1 && channels != 2)
                throw TFormatError("a WAV file of neither one nor two channels");
            // Only 8, 16, 24 and 32 bits pass; 16-bit stereo, for example, gives SampleBytes 2 and
            // FrameBytes 4.
            if (bits < 8 || bits > 32 || bits % 8)
                throw TFormatError("a WAV file of " + std::to_string(bits) + "-bit samples");
            SampleBytes = static_cast<int32_t>(bits / 8);
            FrameBytes = SampleBytes * static_cast<int32_t>(channels);
            haveFormat = true;
        } else if (Is(id, "data") && !haveData) {
            DataOffset = start;
            // A data chunk whose size claims more than the file holds plays only the bytes that
            // are there.
            DataLength = std::min(size, Stream.Remaining());
            haveData = true;
        }
        // Chunks are padded to an even size, so a 7-byte chunk moves the walk to start + 8; a size
        // past the end clamps the cursor there and ends the loop.
        Stream.Seek(start + size + (size & 1));
    }
    if (!haveFormat || !haveData) throw TFormatError("a WAV file without its format or data chunk");
    Period = SamplePeriod(rate);
    Description = std::to_string(rate) + "Hz";
    ListBlocks();
    // This sets SamplesLeft, which ChooseThreshold counts down.
    GoToBlock(0);
    ChooseThreshold();
}

void TWav::ChooseThreshold() {
    TThresholdFinder finder;
    // NextLevel moves the stream, so the GoToBlock below rewinds it and restores SamplesLeft.
    for (int32_t i = 0; i < SamplesLeft; ++i) finder.Add(NextLevel());
    Threshold = finder.Result();
    GoToBlock(0);
}

void TWav::ListBlocks() { ListSamples(*this, DataOffset, DataLength); }

void TWav::GoToBlock(int32_t index) {
    TCinta::GoToBlock(index);
    // Whole frames of the first listed block only: a length of 10 with 4-byte frames gives 2
    // samples. Every other index plays nothing.
    SamplesLeft = index == 0 && BlockList.Count() ? BlockList[0].Length / FrameBytes : 0;
}

// Signed samples wider than a byte are brought to the unsigned scale of 8-bit ones.
uint8_t TWav::NextLevel() {
    // Samples are little-endian, so the most significant byte comes last: for 16-bit stereo this
    // skips 1 byte, reads the left high byte, then skips the 2 bytes of the right channel.
    Stream.Skip(SampleBytes - 1);
    const uint8_t high = Stream.Byte();
    Stream.Skip(FrameBytes - SampleBytes);
    // 8-bit samples are already unsigned; wider ones are signed, and flipping the top bit moves
    // their zero, 0x00, to 0x80.
    return SampleBytes == 1 ? high : uint8_t(high ^ 0x80);
}

// The tape stops as its last sample is read, so that one is not played.
void TWav::Advance() {
    // Catches up on all the time that has passed, one sample per Period.
    while (Elapsed() >= Period) {
        const uint8_t level = NextLevel();
        // It returns before PassTime, so the last sample never sets the level.
        if (--SamplesLeft <= 0) return Stop(true);
        EarMask = Threshold.Ear(level, EarMask);
        PassTime(Period);
    }
}
