#include "Cintas/Tap.h"

#include "Cintas/Deck.h"

using namespace TapTiming;

TTap::TTap(TStream stream) : TCinta(std::move(stream)) {
    if (Stream.Size() < 2) throw TFormatError("an empty TAP image");
    if (2 + int64_t(Stream.Word()) > Stream.Size())
        throw TFormatError("the TAP's first block runs past its end");
    ListBlocks();
    Description = "TAP (Z80)";
}

void TTap::ListBlocks() {
    BlockList.ClearBlocks();
    Stream.Seek(0);
    while (!Stream.AtEnd() && !BlockList.Full()) {
        const int64_t offset = Stream.Position();
        const int32_t length = static_cast<int32_t>(Stream.Word());
        BlockList.AddBlock(static_cast<int32_t>(offset), length, Stream, 16);
    }
    Stream.Seek(0);
}

void TTap::GoToBlock(int32_t index) {
    TCinta::GoToBlock(index);
    State = TTapState::BlockStart;
}

// Plays the pulses of the current run that the read has passed; true when the run is over.
bool TTap::PulseRun(int32_t& n, int32_t length) {
    while (n > length) {
        n -= length;
        PassTime(length);
        ToggleEar();
        if (--PulsesLeft == 0) return true;
    }
    return false;
}

// Takes the next bit (and, at a byte boundary, the next byte); false when the data is over.
bool TTap::StartBit() {
    if (BitsLeft == 0) {
        if (BytesLeft == 0) return false;
        --BytesLeft;
        CurrentByte = Stream.Byte();
        BitsLeft = 8;
    }
    PulsesLeft = 2;
    State = (CurrentByte & 0x80) ? TTapState::Bit1 : TTapState::Bit0;
    CurrentByte <<= 1;
    --BitsLeft;
    return true;
}

void TTap::Advance() {
    int32_t n = Elapsed();
    switch (State) {
    case TTapState::BlockStart: {
        if (Stream.AtEnd()) return Stop(true);
        const int32_t length = static_cast<int32_t>(Stream.Word());
        ++BlockIndex;
        if (FastLoadTrap(16, length)) {
            State = TTapState::Gap;
            return;
        }
        Stream.Skip(-2); // sync 2 reads the length again
        PulsesLeft = PilotPulses(length);
        State = TTapState::Pilot;
        return;
    }
    case TTapState::Pilot:
        if (PulseRun(n, Pilot)) State = TTapState::Sync1;
        return;
    case TTapState::Sync1:
        if (n > Sync1) PassTime(Sync1), ToggleEar(), State = TTapState::Sync2;
        return;
    case TTapState::Sync2:
        if (n > Sync2) {
            PassTime(Sync2), ToggleEar();
            BitsLeft = 0;
            BytesLeft = static_cast<int32_t>(Stream.Word());
            State = TTapState::NextBit;
        }
        return;
    case TTapState::NextBit:
        if (!StartBit()) {
            State = TTapState::Gap;
            return;
        }
        [[fallthrough]];
    case TTapState::Bit0:
    case TTapState::Bit1:
        if (PulseRun(n, State == TTapState::Bit1 ? Bit1 : Bit0)) State = TTapState::NextBit;
        return;
    case TTapState::Gap:
        if (n > Gap) {
            State = TTapState::BlockStart;
            Stop(false);
            LastEdge = TapeClock;
        }
        return;
    }
}

// A screen is the block after a code header for 6912 bytes or for address 0x4000; the headers
// read on the way stay in PreviewScreen when there is none.
bool TTap::ReadScreen() {
    while (!Stream.AtEnd()) {
        const int32_t length = static_cast<int32_t>(Stream.Word());
        if (length != HeaderLength) {
            Stream.Skip(length);
            continue;
        }
        uint8_t* header = PreviewScreen.data();
        Stream.Read(header, HeaderLength);
        if (ScreenHeader(header)) {
            Stream.Skip(3); // the next block's length and flag byte
            Stream.Read(PreviewScreen.data(), ScreenBytes);
            return true;
        }
    }
    return true;
}
