// TCinta: the contract every tape format follows, and the deck operations they share.
//
// A tape turns its image into EAR edges one port read at a time: Advance plays the image from
// LastEdge up to TapeClock, toggling bit 6 of EarMask at each edge. Nothing runs between port
// reads, so a tape nobody reads does not move. Times are T-states; differences are taken in
// modulo-2^32 arithmetic, so the wrap of TapeClock does no harm.
//
// Cinta.cpp: construction, Play, Stop, GoToBlock, previews. FastLoad.cpp: FastLoadTrap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Cintas/Bloques.h"
#include "Comun_S_C/Previo.h"
#include "Comun_S_C/Stream.h"
#include "Z80/Z80State.h"

class TCinta : public TPrevio {
public:
    // Gives Description and converts the tape's loading screen (or whatever PreviewScreen holds
    // when the tape has none).
    void Preview(TPreviewBitmap& bitmap, std::string& description) override;
    // The loading screen as the preview finds it: PreviewScreen after the search.
    std::array<uint8_t, ScreenBytes> LoadingScreen();

    // Starts the tape where it stopped; the pulse in progress restarts its timing now.
    void Play();
    // Stops the tape; at the end (or a user stop) with OptAutoRewind set, rewinds to block 0.
    void Stop(bool atEnd);
    // Plays the image from LastEdge up to TapeClock (called by the port read while Playing).
    virtual void Advance() = 0;
    // Puts the tape at the start of entry index of the block list; outside the list, at the end.
    virtual void GoToBlock(int32_t index);
    // Offered every data block by the players, with the stream at its flag byte: loads it
    // straight into memory when the ROM loader is waiting for it. True when the block was taken
    // (loaded or failed); the stream is then past the block.
    bool FastLoadTrap(uint8_t id, int32_t length);

    std::string Description;
    TStream Stream;
    int32_t LastEdge = 0; // TapeClock when the current pulse (or pause) began
    int32_t BlockIndex = -1;
    bool Playing = false;
    TBlockList BlockList;

protected:
    explicit TCinta(TStream stream) : Stream(std::move(stream)) {}
    // Fills the block list from the whole image and leaves the stream at 0.
    virtual void ListBlocks() = 0;
    // Reads the image's loading screen into PreviewScreen, if it has one; false when the
    // preview must not be drawn at all.
    virtual bool ReadScreen() = 0;

    // T-states since LastEdge.
    int32_t Elapsed() const { return static_cast<int32_t>(uint32_t(TapeClock) - uint32_t(LastEdge)); }
    void PassTime(int32_t length) { LastEdge = static_cast<int32_t>(uint32_t(LastEdge) + uint32_t(length)); }
    static void ToggleEar();
    // A ROM header (19 bytes from the flag) announcing a screen: code of 6912 bytes or at 0x4000.
    static bool ScreenHeader(const uint8_t* header);

private:
    bool FindScreen();
};
