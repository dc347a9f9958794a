// The devices on the port bus. Decoding is partial: each device looks at a few address bits
// only, so one access may reach several devices. A machine answers its ports through the list
// its class builds (TSp::PortDevices); what its board decodes itself (paging, the AY, contention,
// the floating bus) stays in the class.
#pragma once

#include <cstdint>
#include <vector>

class TPortDevice {
public:
    virtual ~TPortDevice() = default;
    // An OUT: the device takes value when it decodes port.
    virtual void Write(uint32_t port, uint8_t value) = 0;
    // An IN: a device that decodes port answers, changing value (every device's answer meets the
    // others' on the bus), and returns true.
    virtual bool Read(uint32_t port, uint8_t& value) = 0;
};

// What every machine has on its ports, in the order their answers meet: the ULA port (keyboard,
// EAR input, speaker, MIC, border), the GunStick on it, the IDE interface while a hard disk is
// attached, the Kempston joystick, the Kempston mouse and the Fuller joystick (each while the
// options select it).
std::vector<TPortDevice*> CommonPortDevices();
// The Beta disk's registers, while a Beta controller is fitted: 0x1F, 0x3F, 0x5F, 0x7F and 0xFF
// while TR-DOS (or the Scorpion's service ROM in bank 2) is paged in. Its answer comes last and
// prevails.
TPortDevice& BetaDiskPorts();
// The +3 disk controller's registers, while one is fitted: status at 0x2FFD, data at 0x3FFD.
TPortDevice& Plus3DiskPorts();
