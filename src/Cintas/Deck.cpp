#include "Cintas/Deck.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "Cintas/Tap.h"
#include "Cintas/Tzx.h"
#include "ULA/Memory.h"

namespace {

constexpr uint8_t OpAndImmediate = 0xE6;

// A loader about to test the EAR bit: AND 0x20 or AND 0x40 among the six bytes after the IN.
bool LoaderPolling() {
    for (uint32_t i = 0; i < 5; ++i) {
        const uint8_t mask = PlainRead((Z80.PC + i + 1) & 0xFFFF);
        if (PlainRead((Z80.PC + i) & 0xFFFF) == OpAndImmediate && (mask == 0x20 || mask == 0x40)) return true;
    }
    return false;
}

std::string Extension(const std::string& fileName) {
    std::string ext = fileName.substr(fileName.size() < 3 ? 0 : fileName.size() - 3);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

void Changed() {
    if (TapeStateChanged) TapeStateChanged();
}

// Takes the tape out; one pulled out while playing must not leave the machine unpaced.
void RemoveTape() {
    if (CurrentTape && CurrentTape->Playing) SoundOn = 1, EarMask = 0xBF;
    CurrentTape.reset();
    Changed();
}

} // namespace

void TapePortRead() {
    if (!CurrentTape) return;
    if (CurrentTape->Playing)
        CurrentTape->Advance();
    else if (OptAutoPlay && LoaderPolling())
        CurrentTape->Play();
}

std::unique_ptr<TCinta> MakeTape(const std::string& fileName, TStream stream) {
    const std::string ext = Extension(fileName);
    if (ext == "TAP") return std::make_unique<TTap>(std::move(stream));
    if (ext == "TZX") return std::make_unique<TTzx>(std::move(stream));
    throw TFormatError("no tape format for " + fileName);
}

std::string InsertTape(const std::string& fileName) {
    RemoveTape();
    const std::string ext = Extension(fileName);
    if (ext != "TAP" && ext != "TZX") return "Error Extension";
    try {
        CurrentTape = MakeTape(fileName, TStream::FromFile(fileName));
    } catch (const std::exception&) {
        return "Error Cinta";
    }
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
