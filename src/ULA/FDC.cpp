/*
 * Holds the controller base with its four drives, the disk light that SetDiskMotor repaints only
 * on a change, and the factory that builds a +3 or Beta controller by kind.
 */
#include "ULA/FDC.h"

#include "ULA/FDC3.h"
#include "ULA/FDCVG.h"

TFDC::TFDC() : Drives{TUnidad(0), TUnidad(1), TUnidad(2), TUnidad(3)}, Drive(&Drives[0]) {}

TFDC::~TFDC() { SetDiskMotor(false); }

void SetDiskMotor(bool on) {
    if (DiskMotor == uint8_t(on)) return;
    DiskMotor = on;
    if (Host.DiskLightChanged) Host.DiskLightChanged();
}

TFDC* NewFloppyController(TFloppyKind kind) {
    switch (kind) {
    case TFloppyKind::Plus3: return new TFDC_3;
    case TFloppyKind::Beta: return new TFDC_VG;
    default: return nullptr;
    }
}
