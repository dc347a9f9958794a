/*
 * Keeps the table of media formats keyed by file extension, and the lookups the file commands make
 * in it. Each row ties an extension to its kind of medium, the dialog that lists it, a size bound
 * for reading, a default role in that dialog, and function pointers that build a tape, snapshot,
 * disk or recording object or write a screen; a null pointer means the row cannot do that. Every
 * lookup scans Rows in table order and takes the first match, so the order decides defaults and
 * fallbacks. Names match case-insensitively, with or without a folder and dot before the
 * extension.
 */
#include "Medios/Formatos.h"

#include <algorithm>
#include <cctype>

#include "Acciones/RZX.h"
#include "Cintas/Csw.h"
#include "Cintas/Pzx.h"
#include "Cintas/Tap.h"
#include "Cintas/Tzx.h"
#include "Cintas/Voc.h"
#include "Cintas/Wav.h"
#include "Comun_S_C/CaseFold.h"
#include "Discos/ArchivoDSK.h"
#include "Discos/ArchivoSCL.h"
#include "Discos/ArchivoTRD.h"
#include "Snaps/ScreenBmp.h"
#include "Snaps/SnapFSU.h"
#include "Snaps/SnapImages.h"
#include "Snaps/SnapSNA.h"
#include "Snaps/SnapSP.h"
#include "Snaps/SnapSZX.h"
#include "Snaps/SnapZ80.h"
#include "Snaps/SnapshotFiles.h"
#include "ULA/Options.h"

namespace {

// These templates turn each format class into a plain function pointer that builds it from a
// stream, a file name or a drive.
template <typename Format>
std::unique_ptr<TCinta> TapeReader(TStream stream) {
    return std::make_unique<Format>(std::move(stream));
}
template <typename Format>
std::unique_ptr<TSnapshot> Reader(TStream stream) {
    return std::make_unique<Format>(std::move(stream));
}
template <typename Format>
std::unique_ptr<TSnapshot> Writer(std::string fileName) {
    return std::make_unique<Format>(std::move(fileName));
}
template <typename Format>
std::unique_ptr<TArchivoDisco> Drive(TUnidad& drive) {
    return std::make_unique<Format>(drive);
}
std::unique_ptr<TRZX> RecordingReader(TStream stream) { return std::make_unique<TRZX>(std::move(stream)); }

using enum TMediaKind;
using enum TDialogDefault;

// MaxBytes bounds how much of a plain file is read: 16 * KB * KB is 16 MiB.
constexpr int64_t KB = 1024;

// The Spectrum's own formats get MIME types of their own; the sound files keep the system's.
constexpr TMedio Rows[] = {
    {.Extension = "fsu",
     .Kind = Snapshot,
     .Dialog = Snapshot,
     .MaxBytes = 16 * KB * KB,
     .Default = Save,
     .ReadSnapshot = Reader<TSnapFSU>,
     .WriteSnapshot = Writer<TSnapFSU>,
     .SavedFrom = SavedOnAnyModel,
     .MimeType = "application/x-zx-spectrum-fsu"},
    {.Extension = "szx",
     .Kind = Snapshot,
     .Dialog = Snapshot,
     .MaxBytes = 16 * KB * KB,
     .ReadSnapshot = Reader<TSnapSZX>,
     .WriteSnapshot = Writer<TSnapSZX>,
     .SavedFrom = SavedOnAnyModel,
     .MimeType = "application/x-zx-spectrum-szx"},
    {.Extension = "z80",
     .Kind = Snapshot,
     .Dialog = Snapshot,
     .MaxBytes = KB * KB,
     .ReadSnapshot = Reader<TSnapZ80>,
     .WriteSnapshot = Writer<TSnapZ80>,
     .SavedFrom = SavedOn48Or128,
     .MimeType = "application/x-zx-spectrum-z80"},
    {.Extension = "sna",
     .Kind = Snapshot,
     .Dialog = Snapshot,
     .MaxBytes = TSnapSNA::Size128Dual,
     .Default = Open,
     .ReadSnapshot = Reader<TSnapSNA>,
     .WriteSnapshot = Writer<TSnapSNA>,
     .SavedFrom = SavedOn48Or128,
     .MimeType = "application/x-zx-spectrum-sna"},
    {.Extension = "sp",
     .Kind = Snapshot,
     .Dialog = Snapshot,
     .MaxBytes = TSnapSP::FileSize,
     .ReadSnapshot = Reader<TSnapSP>,
     .WriteSnapshot = Writer<TSnapSP>,
     .SavedFrom = SavedOn48,
     .Fallback = true,
     .MimeType = "application/x-zx-spectrum-sp"},
    {.Extension = "rom",
     .Kind = Image,
     .Dialog = Snapshot,
     .MaxBytes = 64 * KB,
     .ReadSnapshot = Reader<TSnapROM>,
     .MimeType = "application/x-zx-spectrum-rom"},
    {.Extension = "tap",
     .Kind = Tape,
     .Dialog = Tape,
     .Default = Open,
     .ReadTape = TapeReader<TTap>,
     .MimeType = "application/x-zx-spectrum-tap"},
    {.Extension = "tzx",
     .Kind = Tape,
     .Dialog = Tape,
     .ReadTape = TapeReader<TTzx>,
     .MimeType = "application/x-zx-spectrum-tzx"},
    {.Extension = "csw",
     .Kind = Tape,
     .Dialog = Tape,
     .ReadTape = TapeReader<TCsw>,
     .MimeType = "application/x-zx-spectrum-csw"},
    {.Extension = "wav",
     .Kind = Tape,
     .Dialog = Tape,
     .ReadTape = TapeReader<TWav>,
     .MimeType = "audio/x-wav"},
    {.Extension = "voc",
     .Kind = Tape,
     .Dialog = Tape,
     .ReadTape = TapeReader<TVoc>,
     .MimeType = "audio/x-voc"},
    {.Extension = "dsk",
     .Kind = Disk,
     .Dialog = Disk,
     .Default = OpenAndSave,
     .Disk = Drive<TArchivoDSK>,
     .Home = TFloppyFit::Plus3,
     .HomeModel = ModelPlus3,
     .MimeType = "application/x-zx-spectrum-dsk"},
    {.Extension = "trd",
     .Kind = Disk,
     .Dialog = Disk,
     .Disk = Drive<TArchivoTRD>,
     .Home = TFloppyFit::BetaAlways,
     .HomeModel = ModelPentagon,
     .MimeType = "application/x-zx-spectrum-trd"},
    {.Extension = "scl",
     .Kind = Disk,
     .Dialog = Disk,
     .Disk = Drive<TArchivoSCL>,
     .Home = TFloppyFit::BetaAlways,
     .HomeModel = ModelPentagon,
     .MimeType = "application/x-zx-spectrum-scl"},
    {.Extension = "pzx",
     .Kind = Tape,
     .Dialog = Tape,
     .ReadTape = TapeReader<TPzx>,
     .MimeType = "application/x-zx-spectrum-pzx"},
    // Not offered for association: BIN names every other kind of binary file too.
    {.Extension = "bin",
     .Kind = Image,
     .Dialog = Snapshot,
     .MaxBytes = 64 * KB,
     .ReadSnapshot = Reader<TSnapROM>},
    {.Extension = "scr",
     .Kind = Image,
     .Dialog = Snapshot,
     .MaxBytes = 64 * KB,
     .ReadSnapshot = Reader<TSnapSCR>,
     .WriteScreen = ScreenOnShow},
    {.Extension = "bmp", .Kind = Image, .Dialog = Image, .WriteScreen = ScreenBmp},
    {.Extension = "rzx",
     .Kind = Recording,
     .Dialog = Recording,
     .Default = OpenAndSave,
     .ReadRecording = RecordingReader,
     .Records = true},
    {.Extension = "hdf", .Kind = HardDisk, .Dialog = HardDisk, .Default = OpenAndSave},
    {.Extension = "zip", .Kind = Archive, .Dialog = Archive},
};

// "tzx", "*.tzx", "game.tzx" and "/a/GAME.TZX" all name the row of "tzx"; "gametzx" does not.
bool Names(const TMedio& row, const std::string& name) {
    // Row extensions are lower case, so lowering the name alone makes the match case-insensitive.
    // For "game.tzx" the size 8 exceeds 3, the name ends in tzx and index 8-3-1 = 4 holds '.'; for
    // "gametzx" index 3 holds 'e', so it fails.
    const std::string extension = row.Extension;
    const std::string lower = Lower(name);
    if (lower == extension) return true;
    return lower.size() > extension.size() && lower.ends_with(extension) &&
           lower[lower.size() - extension.size() - 1] == '.';
}

} // namespace

std::span<const TMedio> Medios() { return Rows; }

// The first row whose extension the name carries; nullptr for a name no row matches.
const TMedio* FindMedium(const std::string& fileName) {
    for (const TMedio& row : Rows)
        if (Names(row, fileName)) return &row;
    return nullptr;
}

const TMedio& DefaultMedium(TMediaKind dialog, bool saving) {
    const TDialogDefault wanted = saving ? Save : Open;
    // Saving accepts rows marked Save or OpenAndSave, opening rows marked Open or OpenAndSave. The
    // Snapshot dialog opens sna but saves fsu, and the Disk dialog takes dsk both ways.
    for (const TMedio& row : Rows)
        if (row.Dialog == dialog && (row.Default == wanted || row.Default == OpenAndSave)) return row;
    // With no match, as when saving from the Tape dialog, the first row (fsu) comes back.
    return Rows[0];
}

bool IsArchive(const std::string& fileName) {
    const TMedio* row = FindMedium(fileName);
    return row && row->Kind == Archive;
}

// Screen-only rows such as scr and bmp count as not writing, since they have no snapshot writer.
bool Writes(const TMedio& medio) { return medio.WriteSnapshot || medio.Disk || medio.Records; }

const TMedio& ScreenMedium(std::vector<uint8_t> (*writer)()) {
    for (const TMedio& row : Rows)
        if (row.WriteScreen == writer) return row;
    // A writer no row holds gets the first row.
    return Rows[0];
}

bool OpensAnywhere(const TMedio& medio) {
    // The hdf and bmp rows open nothing here; the archive row counts so a ZIP can be opened.
    return medio.ReadTape || medio.ReadSnapshot || medio.Disk || medio.ReadRecording || medio.Kind == Archive;
}

std::vector<std::string> ArchiveMembers(TMediaKind dialog) {
    std::vector<std::string> members;
    for (const TMedio& row : Rows)
        if (row.Kind != Archive && OpensAnywhere(row) && (dialog == Archive || row.Dialog == dialog))
            members.push_back(Upper(row.Extension));
    return members;
}

// ScreenOnShow belongs to the scr row, so this gives "SCR".
std::string ArchiveScreen() { return Upper(ScreenMedium(ScreenOnShow).Extension); }

std::string ExtensionList(bool (*test)(const TMedio& row)) {
    std::vector<std::string> names;
    for (const TMedio& row : Rows)
        if (test(row)) names.push_back(std::string(".") + row.Extension);
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

// The Beta disk formats are also at home where the "Betadisk" option fits the interface: a disk
// made there could otherwise never be saved.
bool ModelTakesDisk(const TMedio& disk, int m) {
    // A model index out of range or a row without a disk format never fits.
    if (m < 0 || m >= ModelCount || !disk.Disk) return false;
    const TFloppyFit fit = Models[m].Floppy;
    return fit == disk.Home ||
           (disk.Home == TFloppyFit::BetaAlways && fit == TFloppyFit::BetaOption && OptBeta);
}

// Disk rows follow the model's floppy fit; other rows need a snapshot writer whose SavedFrom
// accepts the model. Unknown and screen-only names are refused.
bool SaveAllowed(const std::string& fileName, int m) {
    const TMedio* row = FindMedium(fileName);
    if (!row) return false;
    if (row->Disk) return ModelTakesDisk(*row, m);
    return row->WriteSnapshot && row->SavedFrom(m);
}

const TMedio& SnapshotWriter(const std::string& fileName) {
    const TMedio* row = FindMedium(fileName);
    if (row && row->WriteSnapshot) return *row;
    // An unknown or read-only name, such as .rom, gets the first row marked Fallback (sp); Rows[0]
    // is used only when none is marked.
    for (const TMedio& fallback : Rows)
        if (fallback.Fallback) return fallback;
    return Rows[0];
}
