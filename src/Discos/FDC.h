// The floppy controller slot: the base of the +3 controller and of the Beta disk controller, and
// the one controller of the current machine. The port map reaches a controller only through
// this interface; the machine model makes one for the models that carry it.
#pragma once

#include <cstdint>

class TFDC {
public:
    virtual ~TFDC() = default;
    virtual void Reset() = 0;
    virtual void WriteRegister(int index, uint8_t value) = 0;
    virtual uint8_t ReadRegister(int index) = 0;

    uint8_t Status = 0; // the +3 controller's main status, the Beta disk controller's status
};

enum class TFloppyKind : uint8_t { None, Beta, Plus3 };

inline TFDC* FloppyController = nullptr; // owned by the machine object; none on most models
inline uint8_t DiskMotor = 0;

// A new controller of that kind, or none while that kind is not emulated.
TFDC* NewFloppyController(TFloppyKind kind);
