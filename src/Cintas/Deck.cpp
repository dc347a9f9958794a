#include "Cintas/Deck.h"

#include "AY/Sound.h"
#include "Cintas/EarTest.h"
#include "ULA/Memory.h"

namespace {

void Changed() {
    if (Host.TapeStateChanged) Host.TapeStateChanged();
}

// Takes the tape out; one pulled out while playing must not leave the machine unpaced.
void RemoveTape() {
    if (CurrentTape && CurrentTape->Playing) SoundOn = 1, EarMask = 0xBF;
    CurrentTape.reset();
    Changed();
}

// The deck as the ULA port sees it.
class TDeckEar final : public TEarInput {
public:
    bool Driving() const override { return CurrentTape && CurrentTape->Playing; }
    void PortRead() override { TapePortRead(); }
};

TDeckEar DeckEar;

} // namespace

TTapeSlot& TTapeSlot::operator=(std::unique_ptr<TCinta> tape) {
    Tape = std::move(tape);
    EarInput = Tape ? &DeckEar : nullptr;
    return *this;
}

void TapePortRead() {
    if (!CurrentTape) return;
    if (CurrentTape->Playing)
        CurrentTape->Advance();
    else if (OptAutoPlay && LoaderTestsEar(Z80.PC))
        CurrentTape->Play();
}

void InsertTapeImage(std::unique_ptr<TCinta> tape) {
    RemoveTape();
    CurrentTape = std::move(tape);
    Changed();
}

void EjectTape() { RemoveTape(); }

void PlayTape() {
    if (CurrentTape) CurrentTape->Play();
}

void StopTape() {
    if (CurrentTape) CurrentTape->Stop(true);
}
