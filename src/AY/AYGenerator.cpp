#include "AY/AY.h"

#include <algorithm>

#include "AY/Sound.h"

namespace {

constexpr uint8_t Hold = 1, Alternate = 2, Attack = 4, Continue = 8;
constexpr int32_t TStatesPerTick = 16;

int32_t AtLeastOne(int32_t period) { return std::max(period, 1); }

void TickTone(TAYChannel& c) {
    if (++c.ToneCounter >= c.TonePeriod) {
        c.ToneOutput ^= 1;
        c.ToneCounter = 0;
    }
}

void EndEnvelopeCycle() {
    if (!(EnvelopeShape & Continue)) {
        EnvelopeLevel = 0;
        EnvelopeRunning = 0;
        return;
    }
    if (EnvelopeShape & Alternate) EnvelopeShape ^= Attack;
    EnvelopeLevel = (EnvelopeShape & Attack) ? 31 : 0;
    if (EnvelopeShape & Hold) {
        EnvelopeRunning = 0;
    } else {
        // The next cycle starts from the other end of the ramp.
        EnvelopeLevel ^= 31;
    }
}

void TickEnvelope() {
    if (!EnvelopeRunning || ++EnvelopeCounter < EnvelopePeriod) return;
    EnvelopeCounter = 0;
    EnvelopePosition = (EnvelopePosition + 1) & 31;
    if (EnvelopePosition != 0) {
        EnvelopeLevel += (EnvelopeShape & Attack) ? 1 : -1;
    } else {
        EndEnvelopeCycle();
    }
}

void ShiftNoise() {
    const uint32_t b0 = NoiseShift & 1;
    if (b0 != ((NoiseShift >> 1) & 1)) NoiseOutput ^= 1;
    if (b0 != ((NoiseShift >> 2) & 1)) NoiseShift |= 1u << 17;
    NoiseShift >>= 1;
}

void TickNoise() {
    if (!NoiseToggle) {
        NoiseToggle = 1;
        return;
    }
    NoiseToggle = 0;
    if (++NoiseCounter >= NoisePeriod) {
        NoiseCounter = 0;
        ShiftNoise();
    }
}

// n calls of TickTone at once: the first flip after `first` ticks, then one every period.
void AdvanceTone(TAYChannel& c, int32_t n) {
    const int32_t period = AtLeastOne(c.TonePeriod);
    const int32_t first = c.ToneCounter >= period ? 1 : period - c.ToneCounter;
    if (n < first) {
        c.ToneCounter += n;
        return;
    }
    const int32_t after = n - first;
    c.ToneOutput ^= static_cast<uint8_t>((1 + after / period) & 1);
    c.ToneCounter = after % period;
}

// The generator steps from AYClock on that fall before sample `end` and inside the map, as the
// sample loop below takes them; the map only grows, so a binary search finds the first that does
// not.
int32_t TicksBefore(int32_t end) {
    int32_t low = 0, high = std::max(0, (TStateToSampleSize - AYClock + TStatesPerTick - 1) / TStatesPerTick);
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        if (SampleOf(AYClock + middle * TStatesPerTick) < end)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The chip's output is 0 whatever its tone and noise do: every channel's level is 0 and the
// envelope, which could raise one, stands still.
bool Silent() {
    if (EnvelopeRunning) return false;
    for (const TAYChannel& c : AYChannels)
        if (AYVolume[c.EnvelopeMode ? EnvelopeLevel : c.VolumeIndex] != 0) return false;
    return true;
}

} // namespace

void AYResetGenerator() {
    for (TAYChannel& c : AYChannels) c = TAYChannel{};
    for (uint8_t& r : AYReplayRegs) r = 0;
    NoisePeriod = NoiseCounter = 0;
    NoiseToggle = NoiseOutput = 0;
    NoiseShift = 1;
    EnvelopePeriod = EnvelopeCounter = 0;
    EnvelopePosition = EnvelopeLevel = EnvelopeRunning = EnvelopeShape = 0;
    AYClock = 0;
    AYRenderPos = 0;
}

void AYTick() {
    for (TAYChannel& c : AYChannels) TickTone(c);
    TickEnvelope();
    TickNoise();
}

void AYApply(uint8_t reg, uint8_t value) {
    // Periods combine two registers; take both as the replay has reached them, not as the frame
    // ended, so a period rewritten within the frame changes at the right sample.
    AYReplayRegs[reg] = value;
    switch (reg) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        const int ch = reg / 2;
        AYChannels[ch].TonePeriod = AtLeastOne(256 * AYReplayRegs[2 * ch + 1] + AYReplayRegs[2 * ch]);
        break;
    }
    case 6: NoisePeriod = AtLeastOne(value); break;
    case 7:
        for (int ch = 0; ch < 3; ++ch) {
            AYChannels[ch].ToneOff = (value >> ch) & 1;
            AYChannels[ch].NoiseOff = (value >> (ch + 3)) & 1;
        }
        break;
    case 8:
    case 9:
    case 10: {
        TAYChannel& c = AYChannels[reg - 8];
        c.EnvelopeMode = value > 15;
        c.VolumeIndex = static_cast<uint8_t>(2 * (value & 0x0F) + 1);
        break;
    }
    case 11:
    case 12:
        // One of the 32 steps per period, so a ramp lasts 256 x period chip clocks (512 x period
        // T-states), as on the chip, whose 16 coarser steps take twice as long each.
        EnvelopePeriod = AtLeastOne(256 * AYReplayRegs[12] + AYReplayRegs[11]);
        break;
    case 13:
        EnvelopeShape = value;
        EnvelopePosition = 0;
        EnvelopeRunning = 1;
        EnvelopeLevel = (value & Attack) ? 0 : 31;
        break;
    default: break;
    }
}

uint8_t AYMix() {
    int mix = 0;
    for (TAYChannel& c : AYChannels) {
        if (c.EnvelopeMode) c.VolumeIndex = EnvelopeLevel;
        if ((c.ToneOutput | c.ToneOff) & (NoiseOutput | c.NoiseOff)) mix += AYVolume[c.VolumeIndex];
    }
    return static_cast<uint8_t>(mix);
}

void AYRender(int32_t end) {
    if (AYRenderPos >= end) return;
    // A silent chip adds nothing: its generators are only moved on, in bulk, so a chip left
    // untouched (the 48K's AY at the BASIC prompt) costs next to nothing per frame.
    if (Silent()) {
        const int32_t ticks = TicksBefore(end);
        AYClock += ticks * TStatesPerTick;
        for (TAYChannel& c : AYChannels) AdvanceTone(c, ticks);
        for (int32_t t = 0; t < ticks; ++t) TickNoise();
        AYRenderPos = end;
        return;
    }
    for (int32_t i = AYRenderPos; i < end; ++i) {
        // Bounded by the map's end, so a map built for another frame length cannot hang here.
        while (AYClock < TStateToSampleSize && SampleOf(AYClock) <= i) {
            AYClock += TStatesPerTick;
            AYTick();
        }
        SampleBuffer[i] += AYMix();
    }
    AYRenderPos = std::max(AYRenderPos, end);
}

void AYRenderFrame(int32_t frameTStates) {
    if (AYLogStale) AYRestartLog();
    AYRenderPos = 0;
    for (int32_t n = 0; n < AYLogCount; ++n) {
        AYRender(SampleOf(AYLog[n].TStates));
        AYApply(AYLog[n].Register, AYLog[n].Value);
    }
    AYRender(SampleOf(frameTStates) + 1);
    // The filter averages the frame's last sample with the first spare one, which the next
    // frame's sound covers; give it the chip's output as it stands so the frame ends smoothly.
    if (AYRenderPos == SamplesPerFrame) SampleBuffer[AYRenderPos] += AYMix();
    AYLogCount = 0;
    AYClock -= frameTStates;
}
