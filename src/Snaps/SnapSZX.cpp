#include "Snaps/SnapSZX.h"

#include <algorithm>
#include <cstring>

#include "AY/AY.h"
#include "ULA/FDC.h"
#include "Snaps/SnapMachine.h"
#include "Snaps/SzxFile.h"
#include "ULA/Machine.h"
#include "ULA/Models.h"
#include "Z80/Z80State.h"

namespace {

constexpr const char* CreatorName = "Moxtel";
constexpr int NoModel = -1;
// Models of the model table the machine IDs load that it names no constant for.
constexpr int ModelPlus2 = 6, ModelPlus2A = 11, ModelPlus3e = 13;

// Each machine ID's name and the model that loads it.
struct TSzxMachineRow {
    const char* Name;
    int Model;
};
constexpr TSzxMachineRow MachineRows[SzxMachineCount] = {
    {"16K", Model16K},           {"48K", Model48K},
    {"128K", Model128K},         {"+2", ModelPlus2},
    {"+2A", ModelPlus2A},        {"+3", ModelPlus3},
    {"+3e", ModelPlus3e},        {"Pentagon 128", ModelPentagon},
    {"TC2048", NoModel},         {"TC2068", NoModel},
    {"Scorpion", ModelScorpion}, {"SE", NoModel},
    {"TS2068", NoModel},         {"Pentagon 512", NoModel},
    {"Pentagon 1024", NoModel},  {"48K NTSC", NoModel},
    {"128Ke", Model128K},
};

// The machine ID each model is saved as, in the order of the model table.
constexpr TSzxMachine MachineOfModel[] = {
    TSzxMachine::Spectrum16K,    TSzxMachine::Spectrum48K,    TSzxMachine::Spectrum48K,
    TSzxMachine::Spectrum48K,    TSzxMachine::Spectrum128K,   TSzxMachine::Spectrum128K,
    TSzxMachine::SpectrumPlus2,  TSzxMachine::SpectrumPlus2,  TSzxMachine::SpectrumPlus2,
    TSzxMachine::SpectrumPlus3,  TSzxMachine::SpectrumPlus3,  TSzxMachine::SpectrumPlus2A,
    TSzxMachine::SpectrumPlus2A, TSzxMachine::SpectrumPlus3e, TSzxMachine::SpectrumPlus3e,
    TSzxMachine::Pentagon128,    TSzxMachine::Pentagon128,    TSzxMachine::Scorpion,
    TSzxMachine::Spectrum48K,    TSzxMachine::Spectrum48K,
};
static_assert(std::size(MachineOfModel) == ModelCount);

// Our creator data: the model's FSU tags.
constexpr size_t TagBytes = 4;
enum TCreatorByte : size_t { FamilyTag = 0, ModelTag = TagBytes, CreatorBytes = 2 * TagBytes };

// The ROM banks as one run of bytes, as a ROM file fills them.
uint8_t* RomBytes() { return reinterpret_cast<uint8_t*>(RomBanks); }

// The ROM banks a model's ROM file fills.
int RomBankCount(TMachineClass c) {
    switch (c) {
    case TMachineClass::Sp48:
    case TMachineClass::Inves: return 1;
    case TMachineClass::Sp128:
    case TMachineClass::Penta: return 2;
    case TMachineClass::Ams:
    case TMachineClass::Scorp: return 4;
    }
    return 1; // not reached: every class is listed
}

bool OwnCreatorData(const TSzxImage& image) {
    return image.Creator == CreatorName && image.CreatorData.size() >= CreatorBytes;
}

// The model of a file: ours by its tags when they name a model of the same machine ID, else the
// one that loads the ID.
int ModelOf(const TSzxImage& image) {
    if (OwnCreatorData(image)) {
        const std::string family(image.CreatorData.begin() + FamilyTag, image.CreatorData.begin() + ModelTag);
        const std::string model(image.CreatorData.begin() + ModelTag, image.CreatorData.begin() + CreatorBytes);
        for (int m = 0; m < ModelCount; ++m)
            if (family == Models[m].FsuFamily && model == Models[m].FsuModel &&
                MachineOfModel[m] == image.Machine)
                return m;
    }
    const TSzxMachineRow& row = MachineRows[static_cast<int>(image.Machine)];
    if (row.Model == NoModel) throw TFormatError(std::string("SZX: the ") + row.Name + " is not emulated");
    return row.Model;
}

TSzxRegisters RegistersNow() {
    TSzxRegisters r;
    r.AF = ExchangeBytes(Z80.AF);
    r.AltAF = ExchangeBytes(Z80.AltAF);
    r.BC = Z80.BC;
    r.DE = Z80.DE;
    r.HL = Z80.HL;
    r.AltBC = Z80.AltBC;
    r.AltDE = Z80.AltDE;
    r.AltHL = Z80.AltHL;
    r.IX = Z80.IX;
    r.IY = Z80.IY;
    r.SP = Z80.SP;
    // A halted processor is saved at its HALT, which it fetches again and again.
    r.PC = Z80.Halted ? (Z80.PC - 1) & 0xFFFF : Z80.PC;
    r.I = Z80.I;
    r.R = static_cast<uint8_t>((Z80.R & 0x7F) | (Z80.R7 & 0x80));
    r.IFF1 = Z80.IFF1;
    r.IFF2 = Z80.IFF2;
    r.MemPtr = static_cast<uint16_t>(Z80.MEMPTR);
    r.IM = Z80.IM;
    r.CyclesStart = static_cast<uint32_t>(TStates);
    r.HoldIntReqCycles = InterruptWindow;
    r.Flags = static_cast<uint8_t>((Z80.EIPending ? SzxLastInstructionEI : 0) | (Z80.Halted ? SzxHalted : 0));
    return r;
}

void RestoreRegisters(const TSzxImage& image) {
    const TSzxRegisters& r = *image.Registers;
    Z80.AF = ExchangeBytes(r.AF);
    Z80.AltAF = ExchangeBytes(r.AltAF);
    Z80.BC = r.BC;
    Z80.DE = r.DE;
    Z80.HL = r.HL;
    Z80.AltBC = r.AltBC;
    Z80.AltDE = r.AltDE;
    Z80.AltHL = r.AltHL;
    Z80.IX = r.IX;
    Z80.IY = r.IY;
    Z80.SP = r.SP;
    Z80.I = r.I;
    Z80.R = Z80.R7 = r.R;
    Z80.IM = std::min<uint8_t>(r.IM, 2);
    RestoreTStates(static_cast<int32_t>(r.CyclesStart));
    ClearTransientProcessorState();
    Z80.Halted = (r.Flags & SzxHalted) != 0;
    Z80.PC = Z80.Halted ? (r.PC + 1) & 0xFFFF : r.PC;
    // An EI just run lets no interrupt in before the next instruction.
    Z80.EIPending = (r.Flags & SzxLastInstructionEI) != 0;
    Z80.IFF1 = r.IFF1 != 0;
    Z80.IFF2 = r.IFF2 != 0;
    Z80.MEMPTR = r.MemPtr;
}

std::vector<uint8_t> CreatorDataNow() {
    std::vector<uint8_t> data(CreatorBytes);
    std::memcpy(&data[FamilyTag], Models[ModelIndex].FsuFamily, TagBytes);
    std::memcpy(&data[ModelTag], Models[ModelIndex].FsuModel, TagBytes);
    return data;
}

void RestoreRam(const TSzxImage& image) {
    for (int page : SavedRamPages(RamKB)) {
        const auto found = image.Ram.find(page);
        if (found != image.Ram.end())
            std::copy(found->second.begin(), found->second.end(), RamPages[page]);
        else
            std::fill(std::begin(RamPages[page]), std::end(RamPages[page]), uint8_t{0});
    }
}

void RestoreRom(const TSzxImage& image) {
    if (image.Rom.empty()) return;
    const size_t room = static_cast<size_t>(RomBankCount(Models[ModelIndex].Class)) * PageSize;
    std::copy_n(image.Rom.begin(), std::min(room, image.Rom.size()), RomBytes());
    // The model's own ROM is replaced: a later save must carry it, and selecting the model again
    // must read the ROM file.
    ModelLoaded = 0;
}

void RestorePorts(const TSzxImage& image) {
    const TSzxPorts ports = image.Ports.value_or(TSzxPorts{});
    // Only the MIC and EAR bits of the last 0xFE write count; the border has its own field.
    RestoreUlaPort(static_cast<uint8_t>((ports.PortFE & 0xF8) | (ports.Border & 7)));
    std::optional<uint8_t> port7FFD, port1FFD;
    if (RamKB >= 128) port7FFD = ports.Port7FFD;
    if (ContentionGapRule) port1FFD = ports.Port1FFD;
    RestorePagingLatches(port7FFD, port1FFD);
}

void RestoreBeta(const TSzxImage& image) {
    if (!image.Beta || !(image.Beta->Flags & SzxBetaConnected)) return;
    const TSzxBeta& b = *image.Beta;
    RestoreBetaState({(b.Flags & SzxBetaPaged) != 0, b.System, b.Track, b.Sector, b.Data, b.Status});
}

TSzxImage ImageNow() {
    TSzxImage image;
    image.Machine = MachineOfModel[ModelIndex];
    image.Creator = CreatorName;
    image.CreatorData = CreatorDataNow();
    image.Registers = RegistersNow();
    image.Ports = TSzxPorts{BorderColour, Port7FFD, Port1FFD, PortFE};
    for (int page : SavedRamPages(RamKB)) image.Ram[page].assign(RamPages[page], RamPages[page] + PageSize);
    const TModel& model = Models[ModelIndex];
    if (AYPresent) {
        TSzxAY ay;
        const bool added = model.Class == TMachineClass::Sp48 || model.Class == TMachineClass::Inves;
        ay.Flags = added ? 2 : 0;
        ay.Selected = AYRegister;
        std::copy_n(AYRegs, ay.Registers.size(), ay.Registers.begin());
        image.AY = ay;
    }
    if (model.Floppy == TFloppyFit::Plus3) image.Plus3 = TSzxPlus3{1, DiskMotor};
    if (const std::optional<TBetaState> beta = BetaState()) {
        const uint32_t flags = SzxBetaConnected | (beta->Paged ? SzxBetaPaged : 0);
        image.Beta = TSzxBeta{flags,        static_cast<uint8_t>(FloppyController->Drives.size()),
                              beta->System, beta->Track,
                              beta->Sector, beta->Data,
                              beta->Status};
    }
    if (!ModelLoaded) {
        const uint8_t* banks = RomBytes();
        image.Rom.assign(banks, banks + RomBankCount(model.Class) * PageSize);
    }
    return image;
}

} // namespace

void TSnapSZX::Preview(TPreviewBitmap& bitmap, std::string& description) {
    const TSzxImage image = ReadSzx(Stream);
    description = MachineRows[static_cast<int>(image.Machine)].Name;
    const bool shadow =
        image.Ports && (image.Ports->Port7FFD & 0x08) && image.Machine >= TSzxMachine::Spectrum128K;
    const auto screen = image.Ram.find(shadow ? 7 : 5);
    if (screen != image.Ram.end()) std::copy_n(screen->second.begin(), ScreenBytes, PreviewScreen.begin());
    PreviewScreenToBitmap(bitmap);
}

void TSnapSZX::Load() {
    const TSzxImage image = ReadSzx(Stream);
    StartModel(ModelOf(image));
    RestoreRom(image);
    RestoreRam(image);
    RestoreRegisters(image);
    if (image.AY && AYPresent) RestoreAYState(image.AY->Selected, image.AY->Registers.data());
    RestorePorts(image);
    RestoreBeta(image);
}

void TSnapSZX::Save() {
    const std::vector<uint8_t> bytes = WriteSzx(ImageNow());
    Out.Write(bytes.data(), bytes.size());
}
