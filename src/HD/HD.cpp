#include "HD/HD.h"

// No disk image is emulated yet: the +3e models run without a hard disk.
THD* OpenHardDisk() { return nullptr; }
