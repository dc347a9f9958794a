// The floppy controller slot: the base of the +3 controller and of the Beta disk controller, and
// the one controller of the current machine. The port map reaches a controller only through
// this interface; the machine model makes one for the models that carry it.
//
// A controller owns four drives (A to D, numbers 0 to 3) and works on their in-memory disks
// (Disco.h) byte by byte; it never touches a file. Only drive A is ever given a disk.
//
// FDC.cpp: the base, the disk light, NewFloppyController.
#pragma once

#include <array>
#include <cstdint>

#include "Comun_S_C/Host.h"
#include "ULA/Disco.h"

class TFDC {
public:
    TFDC();
    // Frees the drives with their disks and puts the disk light out.
    virtual ~TFDC();
    // Called when the controller is made (by the derived constructor) and at every machine reset.
    virtual void Reset() = 0;
    // A processor write or read of register `index` (0 to 7; the +3 controller has one).
    virtual void WriteRegister(int index, uint8_t value) = 0;
    virtual uint8_t ReadRegister(int index) = 0;

    TUnidad& DriveA() { return Drives[0]; }

    std::array<TUnidad, 4> Drives;
    TUnidad* Drive;     // the current drive: A when made
    uint8_t Status = 0; // the +3 controller's main status, the Beta disk controller's status
};

enum class TFloppyKind : uint8_t { None, Beta, Plus3 };

inline TFDC* FloppyController = nullptr; // owned by the machine object; none on most models

// The +3 disk motor (bit 3 of port 0x1FFD) or a Beta disk transfer in progress: the status
// bar's disk light. The +3 controller refuses data commands while it is off.
inline uint8_t DiskMotor = 0;

// Sets DiskMotor and repaints the light when it changed.
void SetDiskMotor(bool on);

// A new controller of that kind, or none while that kind is not emulated.
TFDC* NewFloppyController(TFloppyKind kind);
