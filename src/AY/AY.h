// The AY-3-8912 sound chip (the YM2149 behaves the same here), in two halves.
//
// The register side runs inside the port accesses: select, write and read. Every write to
// registers 0 to 13 is logged with its T-state. The generator side runs once, at the end of the
// frame: it replays the log in order, stepping tone, noise and envelope every 16 T-states, and
// adds the three channels into the frame's sample buffer, so a write takes effect at the right
// sample without any per-T-state work. The register file is what snapshots save and restore.
#pragma once

#include <array>
#include <cstdint>

// AYRegisters.cpp: the register side and the write log -----------------------------------------

inline uint8_t AYRegister = 0; // selected by the last select write, 0 to 15
// Registers 0 to 15 as kept after masking; entry 16 is the port A input latch.
inline uint8_t AYRegs[17];

// Port A input while the light gun is selected (TMouse::LightGun): returns the input latch with its
// trigger and light bits brought up to date. Filled by the input layer; unset leaves the latch.
inline uint8_t (*LightGunInput)() = nullptr;

struct TAYLogEntry {
    int32_t TStates;
    uint8_t Register;
    uint8_t Value;
};
// Room for every write of the longest frame (at most 5973 OUTs of 12 T-states) and more.
constexpr int32_t AYLogSize = 8192;
inline TAYLogEntry AYLog[AYLogSize];
inline int32_t AYLogCount = 0;
// Set when writes went unlogged because frames ran without sound work (tape fast loading): the
// log no longer tells the whole story, so it restarts from the register file.
inline uint8_t AYLogStale = 0;

void AYSelect(uint8_t value); // selects register value & 0x0F
void AYWrite(uint8_t value);  // writes the selected register, masked, and logs it
uint8_t AYRead();             // reads the selected register; 14 reads port A
void AYReset();               // the chip after a machine reset
void AYRelog();               // logs registers 0 to 13 anew, e.g. after a snapshot restore
void AYRestartLog();          // empties the log and logs registers 0 to 13 at T-state 0

// AYGenerator.cpp: tone, noise and envelope generators and the frame's replay ------------------

struct TAYChannel {
    int32_t TonePeriod; // 0 counts as 1
    int32_t ToneCounter;
    uint8_t ToneOutput;
    uint8_t ToneOff;      // register 7 bits 0 to 2
    uint8_t NoiseOff;     // register 7 bits 3 to 5
    uint8_t VolumeIndex;  // 0 to 31, into AYVolume
    uint8_t EnvelopeMode; // the volume follows the envelope
};

inline TAYChannel AYChannels[3];
inline uint8_t AYReplayRegs[14]; // registers 0 to 13 as the replay has reached them
inline int32_t NoisePeriod = 0, NoiseCounter = 0;
inline uint8_t NoiseToggle = 0; // the noise clock runs at half the generator's rate
inline uint8_t NoiseOutput = 0;
inline uint32_t NoiseShift = 1; // 17-bit shift register
inline int32_t EnvelopePeriod = 0, EnvelopeCounter = 0;
inline uint8_t EnvelopePosition = 0; // step within the 32-step cycle
inline uint8_t EnvelopeLevel = 0;    // 0 to 31
inline uint8_t EnvelopeRunning = 0;
inline uint8_t EnvelopeShape = 0; // bit 0 hold, 1 alternate, 2 attack, 3 continue
inline int32_t AYClock = 0;       // T-state of the next generator step, relative to this frame
inline int32_t AYRenderPos = 0;   // the sample the replay has rendered up to this frame

// Output level by volume index: the chip's 16 levels on the odd entries, the envelope's
// in-between steps on the even ones. Three channels at full volume sum to 126.
constexpr std::array<uint8_t, 32> BuildAYVolume() {
    constexpr uint8_t level[16] = {0, 2, 3, 5, 7, 10, 12, 15, 17, 20, 23, 26, 30, 34, 38, 42};
    std::array<uint8_t, 32> v{};
    for (int k = 0; k < 16; ++k) v[2 * k + 1] = level[k];
    for (int k = 1; k < 16; ++k) {
        // 0.75 L[k] + 0.25 L[k-1], rounded to nearest with halves to even
        const int quarters = 3 * level[k] + level[k - 1];
        int q = quarters / 4;
        const int r = quarters % 4;
        if (r > 2 || (r == 2 && (q & 1))) ++q;
        v[2 * k] = static_cast<uint8_t>(q);
    }
    return v;
}
inline constexpr std::array<uint8_t, 32> AYVolume = BuildAYVolume();

void AYResetGenerator();                  // all generator state to power-on
void AYTick();                            // one generator step (16 T-states)
void AYApply(uint8_t reg, uint8_t value); // a logged write reaches the generator
uint8_t AYMix();                          // the three channels' output as they stand
void AYRender(int32_t end);               // samples AYRenderPos to end - 1, then AYRenderPos = end
void AYRenderFrame();                     // replays the log into the frame's sample buffer
