// The blocks of a PZX image as its reader and player see them: where each lies, the fields of a
// DATA block, and each block's line in the browser.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "Comun_S_C/Stream.h"

struct TPzxBlock {
    char Tag[4] = {};
    int64_t Body = 0; // stream position of the data after the tag and size
    int64_t Size = 0; // the size field, cut to the bytes the image has
    int64_t End = 0;  // Body + Size
    bool Is(const char* tag) const { return std::memcmp(Tag, tag, 4) == 0; }
};

// The block at position at, inside the image (a block cut short by the end of the image reads as
// far as it goes): its End lies past at, so a walk from block to block always moves on.
TPzxBlock ReadPzxBlock(TStream& stream, int64_t at);

// A DATA block's fields; Bytes is the stream position of its first data byte.
struct TPzxData {
    uint32_t Bits = 0;
    bool High = false; // the initial level
    uint16_t Tail = 0;
    uint8_t PulseCount[2] = {};
    int64_t Pulses[2] = {}; // stream positions of the pulse lengths of 0 and 1
    int64_t Bytes = 0;
};

// False when the block is too short for the fields and data they announce.
bool ReadPzxData(TStream& stream, const TPzxBlock& block, TPzxData& data);

// The browser's line and icon of a block.
std::string PzxLine(TStream& stream, const TPzxBlock& block);
uint8_t PzxIcon(const TPzxBlock& block);
