#include "RunOptions.h"

#include <algorithm>
#include <charconv>

#include "Snaps/Snapshot.h"

namespace {

int Number(const std::string& name, const std::string& text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw TRunError(name + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", not \"" + text + "\"");
    return value;
}

bool OnOff(const std::string& name, const std::string& text) {
    if (text != "on" && text != "off") throw TRunError(name + " needs on or off, not \"" + text + "\"");
    return text == "on";
}

int SoundRate(const std::string& name, const std::string& text) {
    const int rate = Number(name, text, 1, 1000000);
    if (rate != 11025 && rate != 22050 && rate != 44100)
        throw TRunError(name + " needs 11025, 22050 or 44100, not \"" + text + "\"");
    return rate;
}

// A file name the snapshot writers (or the screen save) can write.
std::string SavedSnapshotName(const std::string& name, const std::string& text) {
    const std::string extension = FileExtension(text);
    if (extension != "SCR" && !SnapshotWritable(extension))
        throw TRunError(name + " cannot write \"" + text +
                        "\" (use a snapshot extension such as .sna, or .scr)");
    return text;
}

struct TOptionRow {
    const char* Name;
    const char* Value; // nullptr for a flag
    const char* Help;
    void (*Apply)(TRunOptions&, const std::string& name, const std::string& value);
};

constexpr TOptionRow OptionTable[] = {
    {"--model", "N", "machine model 0 to 19 (default 1, \"48 Kb\")",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.Model = Number(n, v, 0, 19); }},
    {"--roms", "DIR", "folder of the ROM files (default: Roms beside the program)",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Roms = v; }},
    {"--frames", "N", "frames to run (default 50)",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         o.Frames = Number(n, v, 0, 100000000);
     }},
    {"--keys", "SCRIPT",
     "keys typed from the first frame: A..Z 0..9 ENTER SPACE CAPS SYMBOL, chords as SYMBOL+P, wait:N",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Keys = v; }},
    {"--tape", "FILE",
     "insert a tape (.tap, .tzx, .wav, .csw, .voc, or a .zip holding one) before the first frame",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Tape = v; }},
    {"--tape-block", "N",
     "put the tape at block N (as --list-blocks numbers them, from 0) before the first frame",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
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
    {"--type-load", nullptr, "type the model's tape loader (LOAD \"\" or the 128 menu's) before --keys",
     [](TRunOptions& o, const std::string&, const std::string&) { o.TypeLoad = true; }},
    {"--until", "TEXT", "stop once the screen text contains TEXT (exit code 1 if it never does)",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Until = v; }},
    {"--text", nullptr, "print the screen as 24 lines of 32 characters",
     [](TRunOptions& o, const std::string&, const std::string&) { o.Text = true; }},
    {"--screenshot", "FILE", "save the picture as .png or .bmp (320 x 240), or screen memory as .scr",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Screenshot = v; }},
    {"--report", nullptr, "print frames, T-states, host seconds and speed",
     [](TRunOptions& o, const std::string&, const std::string&) { o.Report = true; }},
    {"--audio", "FILE", "write the sound as an 8-bit mono WAV file, as the sound device would play it",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Audio = v; }},
    {"--sound-rate", "HZ", "sample rate of --audio: 11025, 22050 or 44100 (default 44100)",
     [](TRunOptions& o, const std::string& n, const std::string& v) { o.SoundRate = SoundRate(n, v); }},
    {"--snapshot", "FILE",
     "load a snapshot (.fsu, .z80, .sna, .sp), ROM (.rom, .bin), screen (.scr) or a .zip holding a snapshot "
     "before the first frame",
     [](TRunOptions& o, const std::string&, const std::string& v) { o.Snapshot = v; }},
    {"--save-snapshot", "FILE",
     "save the machine after the last frame (.fsu, .z80, .sna, .sp), or screen memory as .scr",
     [](TRunOptions& o, const std::string& n, const std::string& v) {
         o.SaveSnapshot = SavedSnapshotName(n, v);
     }},
};

} // namespace

TRunOptions ParseRunOptions(const std::vector<std::string>& args) {
    TRunOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const TOptionRow* row = nullptr;
        for (const TOptionRow& s : OptionTable)
            if (args[i] == s.Name) row = &s;
        if (!row) throw TRunError("unknown option \"" + args[i] + "\" (see --help)");
        std::string value;
        if (row->Value) {
            if (i + 1 >= args.size()) throw TRunError(args[i] + " needs a value " + row->Value);
            value = args[++i];
        }
        row->Apply(options, row->Name, value);
    }
    return options;
}

std::string RunUsage() {
    std::string text = "usage: moxtel-run [options]\n";
    for (const TOptionRow& s : OptionTable) {
        std::string left = std::string("  ") + s.Name + (s.Value ? std::string(" ") + s.Value : "");
        left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
        text += left + s.Help + "\n";
    }
    return text;
}
