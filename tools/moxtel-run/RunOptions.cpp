/*
 * Turns the runner's argument list into a TRunOptions and builds its usage text, both from one
 * table. ParseRunOptions matches each argument against OptionTable by name. When the row has a
 * value it takes the next argument as that value, and the row's Apply fills the field through the
 * checkers above, which throw TRunError with a one-line message. CheckCombinations then judges the
 * options as a whole. RunUsage walks the same table, so every option in the help is one the parser
 * accepts, and WithExtensions fills each {key} marker in a help text with extensions from the
 * media table.
 */
#include "RunOptions.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "Medios/Formatos.h"
#include "Z80/Disassemble.h"

namespace {

// Accepts only the whole text as a decimal int within [low, high]. from_chars stops at the first
// non-digit, so "50x" leaves end short of the text and is refused. An empty text, a leading '+' or
// space, and a value too big for int (reported as out of range) are refused too. The message names
// the option and both bounds.
int Number(const std::string& name, const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw TRunError(name + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not \"" + text + "\"");
    return value;
}

// Only lowercase "on" or "off" pass; "ON", "1" or "yes" are refused.
bool OnOff(const std::string& name, const std::string& text) {
    if (text != "on" && text != "off") throw TRunError(name + " needs on or off, not \"" + text + "\"");
    return text == "on";
}

int SoundRate(const std::string& name, const std::string& text) {
    // Number runs first, so non-numeric text gets the general message; only then is the value
    // narrowed to the three rates --audio takes.
    const int rate = Number(name, text, 1, 1000000);
    if (rate != 11025 && rate != 22050 && rate != 44100)
        throw TRunError(name + " needs 11025, 22050 or 44100, not \"" + text + "\"");
    return rate;
}

// A file name the snapshot writers (or the screen image writers) can write.
std::string SavedSnapshotName(const std::string& name, const std::string& text) {
    const TMedio* format = FindMedium(text);
    // A row passes if it writes snapshots, or if it both reads a snapshot and writes a screen. The
    // refusal lists the extensions passing this same lambda, so the message and the check cannot
    // disagree.
    constexpr auto writes = [](const TMedio& row) {
        return row.WriteSnapshot != nullptr || (row.ReadSnapshot && row.WriteScreen);
    };
    if (!format || !writes(*format))
        throw TRunError(name + " cannot write \"" + text +
                        "\" (use a snapshot or screen extension: " + ExtensionList(writes) + ")");
    return text;
}

// A file name whose extension has a disk format.
std::string DiskName(const std::string& name, const std::string& text) {
    const TMedio* format = FindMedium(text);
    // Only the name's extension is judged, and the file is not opened here.
    if (!format || !format->Disk)
        throw TRunError(name + " cannot take \"" + text + "\" (use a disk image extension: " +
                        ExtensionList([](const TMedio& row) { return row.Disk != nullptr; }) + ")");
    return text;
}

// A disk image, or a ZIP archive holding one.
std::string InsertedDiskName(const std::string& name, const std::string& text) {
    // An archive passes without any look at what it holds; any other name must have a disk
    // extension.
    return IsArchive(text) ? text : DiskName(name, text);
}

// "C,H,S" within the limits of a new image.
THDGeometry Geometry(const std::string& name, const std::string& text) {
    // Splits at the first two commas: for "80,2,9" first is 2 and second is 4, giving "80", "2"
    // and "9". With no comma at all the second search starts at npos and fails too, so both cases
    // give the same message.
    const size_t first = text.find(','),
                 second = text.find(',', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        throw TRunError(name + " needs C,H,S (cylinders, heads, sectors), not \"" + text + "\"");
    // Each part has its own label, such as "--geometry heads", so the message says which part is
    // wrong. A fourth part, as in "1,2,3,4", leaves "3,4" for sectors, which Number refuses. Every
    // lower bound is 1, so no negative reaches the casts.
    return {static_cast<uint32_t>(Number(name + " cylinders", text.substr(0, first), 1, 16384)),
            static_cast<uint32_t>(Number(name + " heads", text.substr(first + 1, second - first - 1), 1, 16)),
            static_cast<uint32_t>(Number(name + " sectors", text.substr(second + 1), 1, 63))};
}

// Options that only mean something together.
void CheckCombinations(const TRunOptions& o) {
    // These checks run after every argument is read, so the rules hold whatever order the options
    // come in. A Geometry whose TotalSectors is zero counts as not given.
    if (!o.CreateHdf.empty() && o.Geometry.TotalSectors() == 0)
        throw TRunError("--create-hdf needs --geometry C,H,S");
    if (o.CreateHdf.empty() && (o.Geometry.TotalSectors() != 0 || o.FullSectors))
        throw TRunError("--geometry and --full-sectors go with --create-hdf");
    // Playing and recording in one run are refused, and so is a recording snapshot choice without
    // --record-rzx, because nothing would embed it.
    if (!o.PlayRZX.empty() && !o.RecordRZX.empty())
        throw TRunError("--play-rzx and --record-rzx cannot go together");
    if (o.RecordSnapshot && o.RecordRZX.empty())
        throw TRunError("--record-rzx-snapshot goes with --record-rzx");
}

uint16_t HexAddress(const std::string& name, const std::string& text) {
    // Parses in hexadecimal base. A value that is absent or outside 0 to 0xFFFF is refused, so the
    // cast to uint16_t never truncates.
    const std::optional<int32_t> value = ParseNumber(text, TNumberBase::Hexadecimal);
    if (!value || *value < 0 || *value > 0xFFFF)
        throw TRunError(name + " needs a hexadecimal address from 0 to FFFF, not \"" + text + "\"");
    return static_cast<uint16_t>(*value);
}

TListingRequest Listing(const std::string& name, const std::string& text) {
    // Splits at the first comma: "8000,10" gives address 0x8000 and a count of 10. Text after a
    // second comma lands in COUNT and is refused there.
    const size_t comma = text.find(',');
    if (comma == std::string::npos) throw TRunError(name + " needs ADDR,COUNT, not \"" + text + "\"");
    return {HexAddress(name, text.substr(0, comma)),
            Number(name + " COUNT", text.substr(comma + 1), 1, 65536)};
}

void AddBreak(TBreakpoints& breaks, const std::string& name, const std::string& text) {
    // Add returns false once the set holds MaxBreakpoints addresses. Each --break adds to the set,
    // while other options overwrite an earlier value.
    if (!breaks.Add(HexAddress(name, text)))
        throw TRunError(name + " may be given " + std::to_string(MaxBreakpoints) + " times at most");
}

std::string RecordingName(const std::string& name, const std::string& text) {
    const TMedio* format = FindMedium(text);
    // Records is tested as a flag. The extension must belong to a format marked as a recording.
    if (!format || !format->Records)
        throw TRunError(name + " needs a " + ExtensionList([](const TMedio& row) { return row.Records; }) +
                        " file, not \"" + text + "\"");
    return text;
}

// A recording, or a ZIP archive holding one.
std::string PlayedRecordingName(const std::string& name, const std::string& text) {
    // Only playback accepts an archive. --record-rzx goes through RecordingName alone, so it
    // cannot name an archive.
    return IsArchive(text) ? text : RecordingName(name, text);
}

TRecordingSnapshot EmbeddedSnapshot(const std::string& name, const std::string& text) {
    // Only exact lowercase names pass. With no --record-rzx-snapshot, RecordSnapshot stays empty.
    if (text == "szx") return TRecordingSnapshot::SZX;
    if (text == "z80") return TRecordingSnapshot::Z80;
    throw TRunError(name + " needs szx or z80, not \"" + text + "\"");
}

// One row per option. Value names the argument in the help and in errors, and Help may hold {key}
// markers. Apply gets the option name for its messages along with the value, which is empty for a
// flag.
struct TOptionRow {
    const char* Name;
    const char* Value; // nullptr for a flag
    const char* Help;
    void (*Apply)(TRunOptions&, const std::string& name, const std::string& value);
};

// The order here is the order of the usage text. Names must be unique, because the parser keeps
// the last row that matches.
constexpr TOptionRow OptionTable[] = {
    {"--model", "N", "machine model 0 to 19 (default 1, \"48 Kb\")",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         // ModelGiven records that the model was chosen, so --disk keeps it even when the chosen
         // value equals the default 1.
         o.Model = Number(n, v, 0, 19);
         o.ModelGiven = true;
     }},
    {"--beta", "on|off", "the Beta disk interface with TR-DOS on the models that take it (default off)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.Beta = OnOff(n, v); }},
    {"--roms", "DIR",
     "the only folder of the ROM files (default: Roms beside the program, then the installed places)",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Roms = v; }},
    {"--frames", "N", "frames to run (default 50)",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         // Zero is accepted, and then the frame loop runs no frame.
         o.Frames = Number(n, v, 0, 100000000);
     }},
    {"--keys", "SCRIPT",
     "keys typed from the first frame: A..Z 0..9 ENTER SPACE CAPS SYMBOL, chords as SYMBOL+P, wait:N",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Keys = v; }},
    {"--tape", "FILE", "insert a tape ({tapes}, or a {archives} holding one) before the first frame",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Tape = v; }},
    {"--tape-block", "N",
     "put the tape at block N (as --list-blocks numbers them, from 0) before the first frame",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         // Only the upper bound is checked here. Whether the tape has that many blocks is checked
         // in InsertRunTape, once the tape is in; the default -1 means not given.
         o.TapeBlock = Number(n, v, 0, 1 << 16);
     }},
    {"--list-blocks", nullptr, "print the tape browser's lines of the --tape, numbered, one a line, and exit",
     [](TRunOptions& o, const std::string&, const std::string&) { o.ListBlocks = true; }},
    {"--fast-load", "on|off", "load tape blocks through the ROM loader trap, unpaced (default on)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.FastLoad = OnOff(n, v); }},
    {"--auto-play", "on|off", "a loader polling the EAR bit starts the tape (default on)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.AutoPlay = OnOff(n, v); }},
    {"--auto-rewind", "on|off", "the end of the tape rewinds it (default on)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.AutoRewind = OnOff(n, v); }},
    {"--type-load", nullptr,
     "type the model's loader (LOAD \"\", or the 128 and +3 menus' Loader, which boots a disk) before --keys",
     [](TRunOptions& o, const std::string&, const std::string&) { o.TypeLoad = true; }},
    {"--until", "TEXT", "stop once the screen text contains TEXT (exit code 1 if it never does)",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Until = v; }},
    {"--text", nullptr, "print the screen as 24 lines of 32 characters",
     [](TRunOptions& o, const std::string&, const std::string&) { o.Text = true; }},
    {"--screenshot", "FILE",
     "save the picture as .png or {pictures} (320 x 240), or screen memory as {screens}",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Screenshot = v; }},
    {"--report", nullptr, "print frames, T-states, host seconds and speed",
     [](TRunOptions& o, const std::string&, const std::string&) { o.Report = true; }},
    {"--audio", "FILE", "write the sound as an 8-bit mono WAV file, as the sound device would play it",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Audio = v; }},
    {"--sound-rate", "HZ", "sample rate of --audio: 11025, 22050 or 44100 (default 44100)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.SoundRate = SoundRate(n, v); }},
    {"--snapshot", "FILE",
     "load a snapshot ({snapshots}), a ROM or screen image ({images}) or a {archives} holding one before "
     "the first frame",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Snapshot = v; }},
    {"--save-snapshot", "FILE",
     "save the machine after the last frame ({snapshots}), or screen memory as {screens}",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         // The extension is checked while parsing, so a bad name fails before any machine is built
         // or frame run.
         o.SaveSnapshot = SavedSnapshotName(n, v);
     }},
    {"--disk", "FILE",
     "put a disk image ({disks}, or a {archives} holding one) into drive A before the first frame; "
     "without --model it selects the model \"Abrir todo\" selects for the disk (\"+3\" or \"Pentagon\") "
     "when the default cannot take it",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.Disk = InsertedDiskName(n, v); }},
    {"--save-disk", "FILE", "write drive A after the last frame ({disks}; a +3 image as EXTENDED DSK)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.SaveDisk = DiskName(n, v); }},
    {"--blank-disk", nullptr,
     "put a blank, unformatted disk into drive A before the first frame (\"Crear...\")",
     [](TRunOptions& o, const std::string&, const std::string&) { o.BlankDisk = true; }},
    {"--write-protect", "on|off", "disks put into drive A are write-protected (default on, as \"Protegido\")",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.WriteProtect = OnOff(n, v); }},
    {"--hdf", "FILE", "attach an HDF image as the IDE hard disk (models 13 and 14, \"+3e\")",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Hdf = v; }},
    {"--create-hdf", "FILE", "write a blank HDF image of --geometry and exit (256-byte sectors)",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.CreateHdf = v; }},
    {"--geometry", "C,H,S", "of --create-hdf: 1..16384 cylinders, 1..16 heads, 1..63 sectors",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.Geometry = Geometry(n, v); }},
    {"--full-sectors", nullptr, "--create-hdf stores whole 512-byte sectors (high bytes 0)",
     [](TRunOptions& o, const std::string&, const std::string&) { o.FullSectors = true; }},
    {"--language", "NAME",
     "texts of the messages from Lenguas/NAME.txt beside the program or installed (default Castellano)",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Language = v; }},
    {"--disassemble", "ADDR,COUNT", "after the last frame, list COUNT instructions from hexadecimal ADDR",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.Disassembly = Listing(n, v); }},
    {"--break", "ADDR",
     "stop when PC reaches hexadecimal ADDR, tested after each instruction (up to 10; exit code 1 if none is "
     "reached)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { AddBreak(o.Breaks, n, v); }},
    {"--registers", nullptr, "print the registers when the run ends",
     [](TRunOptions& o, const std::string&, const std::string&) { o.Registers = true; }},
    {"--play-rzx", "FILE",
     "play an input recording ({recordings}, or a {archives} holding one) from the first frame (its "
     "snapshot chooses the model; an external one comes from --snapshot); the run goes on after its last "
     "frame",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         o.PlayRZX = PlayedRecordingName(n, v);
     }},
    {"--record-rzx", "FILE", "record the run as an input recording ({recordings}; 48K and 128K only)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.RecordRZX = RecordingName(n, v); }},
    {"--record-rzx-snapshot", "szx|z80", "the snapshot --record-rzx embeds at its start (default z80)",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         o.RecordSnapshot = EmbeddedSnapshot(n, v);
     }},
};

} // namespace

// Every argument must be an option name. A row with a Value takes the next argument verbatim, even
// one starting with "--", so "--tape --text" inserts a tape named "--text". A value missing at the
// end is refused. --help and --version are not rows, so main honours them only when given alone.
TRunOptions ParseRunOptions(const std::vector<std::string>& args) {
    TRunOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const TOptionRow* row = nullptr;
        // Scans the table in order for an exact, case-sensitive match. Abbreviations and
        // "--name=value" forms are unknown options.
        for (const TOptionRow& s : OptionTable)
            if (args[i] == s.Name) row = &s;
        if (!row) throw TRunError("unknown option \"" + args[i] + "\" (see --help)");
        std::string value;
        if (row->Value) {
            if (i + 1 >= args.size()) throw TRunError(args[i] + " needs a value " + row->Value);
            // The pre-increment consumes the value, so the loop's ++i moves on to the next option.
            value = args[++i];
        }
        // A flag gets an empty value. Repeating an option calls Apply again, so the last value
        // wins, except for --break, which accumulates.
        row->Apply(options, row->Name, value);
    }
    CheckCombinations(options);
    return options;
}

namespace {

// The help texts name the formats by what they hold; the extensions come from the media table.
struct THelpList {
    std::string_view Key;
    bool (*Test)(const TMedio& row);
};
// Each key is a literal marker in the help texts. Its test picks the media rows whose extensions
// replace it, so {disks} becomes the extensions of rows with a disk format.
constexpr THelpList HelpLists[] = {
    {"{tapes}", [](const TMedio& row) { return row.ReadTape != nullptr; }},
    {"{snapshots}", [](const TMedio& row) { return row.WriteSnapshot != nullptr; }},
    {"{images}", [](const TMedio& row) { return row.Kind == TMediaKind::Image && row.ReadSnapshot; }},
    {"{screens}", [](const TMedio& row) { return row.ReadSnapshot && row.WriteScreen; }},
    {"{pictures}", [](const TMedio& row) { return !row.ReadSnapshot && row.WriteScreen; }},
    {"{disks}", [](const TMedio& row) { return row.Disk != nullptr; }},
    {"{recordings}", [](const TMedio& row) { return row.Records; }},
    {"{archives}", [](const TMedio& row) { return row.Kind == TMediaKind::Archive; }},
};

// Replaces every occurrence of every key, working on its own copy of the text. A text with no
// marker comes back unchanged.
std::string WithExtensions(std::string help) {
    for (const THelpList& list : HelpLists)
        for (size_t at = help.find(list.Key); at != std::string::npos; at = help.find(list.Key, at))
            help.replace(at, list.Key.size(), ExtensionList(list.Test));
    return help;
}

} // namespace

std::string RunUsage() {
    std::string text = "usage: moxtel-run [options]\n";
    for (const TOptionRow& s : OptionTable) {
        std::string left = std::string("  ") + s.Name + (s.Value ? std::string(" ") + s.Value : "");
        // Pads the left column to 22 characters, or to one past its length when it is longer, so
        // name and help never touch. "  --model N" (11 characters) grows to 22; "
        // --record-rzx-snapshot szx|z80" (31) gets one space.
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        text += left + WithExtensions(s.Help) + "\n";
    }
    // --help and --version are added by hand because main handles them before parsing, outside the
    // table.
    return text + "  --help, -h          print this list and exit\n"
                  "  --version           print the version and the commit built, and exit\n";
}
