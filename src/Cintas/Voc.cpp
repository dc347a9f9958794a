#include "Cintas/Voc.h"

#include <algorithm>

#include "Cintas/Deck.h"
#include "Cintas/Sampled.h"

namespace {

enum TBlockType : uint8_t {
    Terminator = 0,
    SoundData = 1,
    SoundContinue = 2,
    Silence = 3,
    Marker = 4,
    Text = 5,
    RepeatStart = 6,
    RepeatEnd = 7,
    Extended = 8,
    SoundNew = 9,
};

// The rate of an 8-bit time constant.
uint32_t TimeConstantRate(uint8_t t) { return 1000000 / (256 - t); }

} // namespace

TVoc::TVoc(TStream stream) : TCinta(std::move(stream)) {
    Stream.Seek(20);
    if (Stream.Word() != HeaderSize) throw TFormatError("not a Creative voice file");
    Description = "CVF";
    ListBlocks();
    ChooseThreshold();
}

// Every sound block's samples, as the player would meet them; a block that cannot be played ends
// the walk as it ends the tape. Each header uses up at least 4 bytes, so the file bounds it.
void TVoc::ChooseThreshold() {
    GoToBlock(0);
    TThresholdFinder finder;
    while (!Stream.AtEnd() && ReadHeader()) {
        if (State == TState::Sound)
            for (int64_t left = std::min(BlockLeft, Stream.Remaining()); left > 0; --left)
                finder.Add(Stream.Byte());
        State = TState::BlockHeader;
    }
    Threshold = finder.Result();
    ExtendedRate = false;
    Period = 0;
    GoToBlock(0);
}

void TVoc::ListBlocks() { ListSamples(*this, HeaderSize, Stream.Size() - HeaderSize); }

void TVoc::GoToBlock(int32_t index) {
    TCinta::GoToBlock(index);
    State = TState::BlockHeader;
}

bool TVoc::StartBlock() {
    if (ReadHeader()) return true;
    Stop(true);
    return false;
}

bool TVoc::ReadHeader() {
    const uint8_t type = Stream.Byte();
    BlockLeft = Stream.Word3();
    switch (type) {
    case SoundData:
        BlockLeft -= 2;
        if (ExtendedRate) {
            ExtendedRate = false;
            Stream.Skip(2);
        } else {
            const uint32_t rate = TimeConstantRate(Stream.Byte());
            if (Stream.Byte() != 0) return false; // packed
            Period = SamplePeriod(rate);
        }
        State = TState::Sound;
        return true;
    case SoundContinue:
        if (Period == 0) return false; // no block before it gave a rate
        State = TState::Sound;
        return true;
    case Silence:
        BlockLeft = Stream.Word();
        Period = SamplePeriod(TimeConstantRate(Stream.Byte()));
        State = TState::Silence;
        return true;
    case Marker:
    case Text:
    case RepeatStart:
    case RepeatEnd: Stream.Skip(BlockLeft); return true;
    case Extended: {
        const uint32_t constant = Stream.Word();
        const uint32_t rate = 256000000u / (65536 - constant);
        Stream.Byte();                        // packing
        if (Stream.Byte() != 0) return false; // stereo
        ExtendedRate = true;
        Period = SamplePeriod(rate);
        return true;
    }
    case SoundNew: {
        const uint32_t rate = Stream.Long();
        BlockLeft -= 12;
        Stream.Byte(); // bits per sample
        const uint8_t channels = Stream.Byte();
        const uint32_t codec = Stream.Word();
        Stream.Skip(4);
        if (channels != 1 || codec != 0 || rate == 0) return false;
        Period = SamplePeriod(rate);
        State = TState::Sound;
        return true;
    }
    default: return false; // the terminator, or a block not known
    }
}

// Blocks that hold no samples (a length too short for its own fields) end at once, so the
// player never stands still; every block header uses up at least 4 bytes of the file.
void TVoc::Advance() {
    for (;;) {
        switch (State) {
        case TState::BlockHeader:
            if (Stream.AtEnd()) return Stop(true);
            if (!StartBlock()) return;
            break;
        case TState::Sound:
            while (Elapsed() >= Period) {
                if (BlockLeft <= 0) break;
                EarMask = Threshold.Ear(Stream.Byte(), EarMask);
                if (--BlockLeft <= 0) break;
                PassTime(Period);
            }
            if (BlockLeft > 0) return;
            State = TState::BlockHeader;
            return;
        case TState::Silence:
            if (Elapsed() < Period) return;
            EarMask = 0xBF;
            while (Elapsed() >= Period && BlockLeft > 0) --BlockLeft, PassTime(Period);
            if (BlockLeft > 0) return;
            State = TState::BlockHeader;
            break;
        }
    }
}
