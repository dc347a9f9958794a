/*
 * Deck operations shared by every tape format. Previews search the image for a loading screen and
 * put the stream back where the player left it. Play and Stop reset EarMask, set the sound and
 * notify the host. GoToBlock turns a block-list entry into a stream offset.
 */
#include "Cintas/Cinta.h"

#include "AY/Sound.h"
#include "Cintas/Deck.h"
#include "ULA/MachineState.h"

// The player's place in the image is kept: the inserted tape may be previewed too.
bool TCinta::FindScreen() {
    const int64_t position = Stream.Position();
    const bool draw = ReadScreen();
    Stream.Seek(position);
    return draw;
}

void TCinta::Preview(TPreviewBitmap& bitmap, std::string& description) {
    description = Description;
    if (FindScreen()) PreviewScreenToBitmap(bitmap);
}

std::array<uint8_t, ScreenBytes> TCinta::LoadingScreen() {
    FindScreen();
    return PreviewScreen;
}

void TCinta::Play() {
    Playing = true;
    // 0xBF clears bit 6, the EAR bit that ToggleEar flips.
    EarMask = 0xBF;
    TapeClock = 0;
    LastEdge = 0;
    // Sound stays off while fast loading or running the tape at full speed.
    SoundOn = !(OptFastLoad || OptFullSpeedTape);
    UntouchedSinceReset = false;
    if (Host.TapeStateChanged) Host.TapeStateChanged();
}

void TCinta::Stop(bool atEnd) {
    Playing = false;
    EarMask = 0xBF;
    SoundOn = 1;
    if (OptAutoRewind && atEnd) GoToBlock(0);
    if (Host.TapeStateChanged) Host.TapeStateChanged();
}

void TCinta::GoToBlock(int32_t index) {
    // BlockIndex stands one before index; an index outside the list seeks to the end of the
    // stream.
    BlockIndex = index - 1;
    Stream.Seek(index >= 0 && index < BlockList.Count() ? BlockList[index].Offset : Stream.Size());
}

void TCinta::ToggleEar() { EarMask ^= 0x40; }

bool TCinta::ScreenHeader(const uint8_t* header) {
    // Counting from the flag, bytes 12 and 13 are the little-endian data length and 14 and 15 the
    // start; type 3 is code.
    const unsigned dataLength = header[12] | header[13] << 8, start = header[14] | header[15] << 8;
    return header[0] == 0 && header[1] == 3 && (dataLength == ScreenBytes || start == 0x4000);
}
