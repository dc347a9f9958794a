// The hard-disk slot: the IDE disk of the +3e models as the port map sees it.
#pragma once

#include <cstdint>

class THD {
public:
    virtual ~THD() = default;
    virtual void Reset() = 0;
    virtual void WriteRegister(int index, uint8_t value) = 0;
    virtual uint8_t ReadRegister(int index) = 0;
};

inline THD* HardDisk = nullptr; // owned by the machine object; only on the +3e models

// The disk named in the options, opened; none when no file is named or it cannot be opened.
THD* OpenHardDisk();
