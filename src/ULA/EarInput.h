// The EAR input of the ULA port: the level every ULA port read sees, and the one device that
// may drive it (the tape deck), which the port reaches through this seam only.
#pragma once

#include <cstdint>

// ANDed into every ULA port read; bit 6 is the EAR level (0xBF low, 0xFF high).
inline uint8_t EarMask = 0xBF;

class TEarInput {
public:
    virtual ~TEarInput() = default;
    // Whether the device sets the EAR level now; the port's MIC output then echoes that level
    // instead of setting it.
    virtual bool Driving() const = 0;
    // Called by each ULA port read (address bit 0 = 0) before EarMask is applied.
    virtual void PortRead() = 0;
};

// The device plugged in; null when none is (the EAR level then follows the port's output).
inline TEarInput* EarInput = nullptr;
