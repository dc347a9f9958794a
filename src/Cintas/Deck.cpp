#include "Cintas/Deck.h"

#include <optional>
#include <stdexcept>

#include "AY/Sound.h"
#include "Cintas/Csw.h"
#include "Cintas/EarTest.h"
#include "Cintas/Pzx.h"
#include "Cintas/Tap.h"
#include "Cintas/Tzx.h"
#include "Cintas/Voc.h"
#include "Cintas/Wav.h"
#include "Comun_S_C/FileNames.h"
#include "Comun_S_C/Filtros.h"
#include "ULA/Memory.h"
#include "Zipi/Zipi.h"

namespace {

template <typename Format>
std::unique_ptr<TCinta> Build(TStream stream) {
    return std::make_unique<Format>(std::move(stream));
}

struct TTapeFormat {
    const char* Extension;
    std::unique_ptr<TCinta> (*Make)(TStream stream);
};

constexpr TTapeFormat TapeFormats[] = {
    {"TAP", Build<TTap>}, {"TZX", Build<TTzx>}, {"WAV", Build<TWav>},
    {"VOC", Build<TVoc>}, {"CSW", Build<TCsw>}, {"PZX", Build<TPzx>},
};

const TTapeFormat* FindFormat(const std::string& extension) {
    for (const TTapeFormat& format : TapeFormats)
        if (extension == format.Extension) return &format;
    return nullptr;
}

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

bool TapeReadable(const std::string& fileName) { return FindFormat(FileExtension(fileName)) != nullptr; }

std::unique_ptr<TCinta> MakeTape(const std::string& fileName, TStream stream) {
    const TTapeFormat* format = FindFormat(FileExtension(fileName));
    if (!format) throw TFormatError("no tape format for " + fileName);
    return format->Make(std::move(stream));
}

std::string InsertTape(const std::string& fileName) {
    std::optional<TZipMember> member;
    if (IsZip(fileName)) {
        try {
            member = TakeFromZip(fileName, FiltroCinta);
        } catch (const TZipError&) {
            return "Error ZIP";
        }
    }
    const std::string& name = member ? member->Name : fileName;
    if (!TapeReadable(name)) return "Error Extension";
    // The new tape is built before the old one goes: a refused file leaves the deck as it was.
    std::unique_ptr<TCinta> tape;
    try {
        tape = MakeTape(name, member ? std::move(member->Stream) : TStream::FromFile(fileName));
    } catch (const std::exception&) {
        return "Error Cinta";
    }
    RemoveTape();
    CurrentTape = std::move(tape);
    Changed();
    return {};
}

void EjectTape() { RemoveTape(); }

void PlayTape() {
    if (CurrentTape) CurrentTape->Play();
}

void StopTape() {
    if (CurrentTape) CurrentTape->Stop(true);
}
