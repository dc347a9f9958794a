// The block list of a tape: one entry per block in file order, the deck's map of block
// positions (GoToBlock, TZX jumps, loops and calls count in entries) and the browser's lines.
//
// Each tape object owns its list, so a tape built for a preview never touches the inserted
// tape's list. Entries between a group start and its end, or a loop start and its end, sit one
// level deeper; an entry's number is its index in file order whatever its depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Comun_S_C/Stream.h"

struct TBloque {
    int32_t Offset = 0; // TAP: the block's length word; TZX: the id byte
    int32_t Length = 0; // the block's data as the walker measured it
    uint8_t Id = 0;     // 16 for TAP blocks, the block id for TZX
    uint8_t Icon = 8;   // picture of the browser's image list
    int32_t Depth = 0;  // nesting level: 0 at the top
    std::string Line;   // description and length, as the browser shows it
};

// The text of a key of the "CINTA" section, as the block lines show it.
std::string TapeLineText(const std::string& key);
// The line text of a ROM block read from the stream (flag first, length bytes): the file a header
// names, "Datos", or the flag.
std::string RomBlockText(int32_t length, TStream& stream);
// What a line shows for a block not known.
inline constexpr const char* UnknownBlockText = "\xC2\xBF?";

class TBlockList {
public:
    // Deletes every entry and returns to the top level.
    void ClearBlocks();
    // Adds an entry for a block whose data starts at the stream's position, describing it from
    // the data; leaves the stream length bytes on from where it stood.
    void AddBlock(int32_t offset, int32_t length, TStream& stream, uint8_t id);
    // Adds an entry of Id 0, a block of a format whose blocks are not TZX ones, at the current
    // level: line, then the length as AddBlock shows it.
    void AddLine(int32_t offset, int32_t length, const std::string& line, uint8_t icon);

    int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
    // The walkers list no more than MaxBlocks entries, whatever the file holds: far more than
    // any real tape, few enough to keep a file of nothing but empty blocks small and quick.
    bool Full() const { return Count() >= MaxBlocks; }
    static constexpr int32_t MaxBlocks = 1 << 16;
    const TBloque& operator[](int32_t index) const { return Entries[index]; }
    const std::vector<TBloque>& All() const { return Entries; }

private:
    std::vector<TBloque> Entries;
    int32_t Depth = 0;
};
