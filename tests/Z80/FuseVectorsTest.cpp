// The third-party per-opcode vectors: initial state, then the registers (MEMPTR included),
// memory, T-states and bus events expected after running to a T-state.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Harness.h"
#include "Z80/Flags.h"

namespace {

// The test is skipped when tests.in cannot be opened here; tests.expected is read from the same
// directory.
const std::string FuseDir = MOXTEL_SHARED_DIR "/testdata/z80/fuse-tests/";

// A run of bytes stored from address onward; the test writes them with the address wrapped at
// 0xFFFF.
struct MemoryBlock {
    uint32_t address;
    std::vector<uint8_t> bytes;
};

// One vector from either file, keyed by name; the same fields hold the start state in tests.in and
// the result in tests.expected.
struct Vector {
    std::string name;
    // AF and AF' keep the file's order, with A in the high byte and F in the low. The test swaps
    // them because the processor holds F high and A low, so a file value of 0x1234 becomes Z80.AF
    // = 0x3412.
    uint32_t af, bc, de, hl, af2, bc2, de2, hl2, ix, iy, sp, pc, memptr;
    uint32_t i, r, iff1, iff2, im, halted;
    // In tests.in this is the T-state to run until; in tests.expected it is the count after the
    // run.
    int32_t tstates;
    std::vector<MemoryBlock> memory;
    std::vector<BusEvent> events; // expected only
};

bool ReadState(std::istream& in, Vector& v) {
    in >> std::hex >> v.af >> v.bc >> v.de >> v.hl >> v.af2 >> v.bc2 >> v.de2 >> v.hl2 >> v.ix >> v.iy >>
        v.sp >> v.pc >> v.memptr;
    in >> v.i >> v.r >> std::dec >> v.iff1 >> v.iff2 >> v.im >> v.halted >> v.tstates;
    return static_cast<bool>(in);
}

// Blocks of "address byte byte ... -1", ended by "-1" (input) or by a blank line (expected).
void ReadMemory(std::istream& in, Vector& v, bool expected) {
    std::string line;
    while (std::getline(in, line)) {
        // A blank line ends an expected vector's memory; in tests.in it is skipped, so only "-1"
        // ends the list there.
        if (line.empty()) {
            if (expected) return;
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        // Only a "-1" as the first word ends the whole list; a "-1" later on the line ends just
        // that block.
        if (word == "-1") return;
        MemoryBlock block{static_cast<uint32_t>(std::stoul(word, nullptr, 16)), {}};
        while (words >> word && word != "-1")
            block.bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
        v.memory.push_back(block);
    }
}

// Each vector is a name, the state from ReadState, then its memory blocks. A vector whose state
// fails to read is dropped, along with everything after it.
std::vector<Vector> ReadInputs() {
    std::ifstream in(FuseDir + "tests.in");
    std::vector<Vector> vectors;
    std::string name;
    while (in >> name) {
        Vector v{};
        v.name = name;
        if (!ReadState(in, v)) break;
        std::string rest;
        // Discards the rest of the state's last line so that ReadMemory begins on the next line.
        std::getline(in, rest);
        ReadMemory(in, v, false);
        vectors.push_back(v);
    }
    return vectors;
}

// Memory cycles become one event at the T-state the cycle begins ("MC"), a read when a read
// follows, a write when a write does, a probe (read) when nothing does. Port contention events
// belong to the machine's port routines, not to the processor.
std::map<std::string, Vector> ReadExpected() {
    // Each vector is a name line, event lines that begin with a space, the state, and memory
    // blocks ended by a blank line. An MC at T-state 3 for 0x8000, followed by an MW of 0x5A to
    // 0x8000, becomes one event {3, 'W', 0x8000, 0x5A}. An MC followed by an MR stays a read with
    // value 0, and lines of other types are dropped.
    std::ifstream in(FuseDir + "tests.expected");
    std::map<std::string, Vector> vectors;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        Vector v{};
        v.name = line;
        std::vector<BusEvent> events;
        // This is the position after the last line taken as an event. The loop's final getline
        // swallows the first state line, so the stream is rewound to here before ReadState.
        std::streampos mark = in.tellg();
        while (std::getline(in, line) && !line.empty() && line[0] == ' ') {
            std::istringstream words(line);
            int32_t time;
            std::string type;
            uint32_t address, value = 0;
            words >> time >> type >> std::hex >> address >> value;
            if (type == "MC")
                events.push_back({time, 'R', address, 0});
            else if ((type == "MR" || type == "MW") && !events.empty() && events.back().address == address &&
                     events.back().kind == 'R' && events.back().value == 0 && type == "MW")
                events.back().kind = 'W', events.back().value = static_cast<uint8_t>(value);
            else if (type == "PR")
                events.push_back({time, 'I', address, static_cast<uint8_t>(value)});
            else if (type == "PW")
                events.push_back({time, 'O', address, static_cast<uint8_t>(value)});
            mark = in.tellg();
        }
        in.seekg(mark);
        if (!ReadState(in, v)) break;
        std::getline(in, line);
        ReadMemory(in, v, true);
        v.events = events;
        // A name that appears twice keeps its last vector.
        vectors[v.name] = v;
    }
    return vectors;
}

// Where this processor follows the chip as measured and the vectors' model does not, by rule.
// A vector in a class may differ only in what the class excuses; the T-state total, memory, the
// bus trace and all other registers must still match.
struct Deviation {
    const char* rule;
    std::set<std::string> vectors; // vector names, which single out the step that repeats
    uint8_t flagMask = 0;          // F bits excused
    bool memptr = false;           // MEMPTR excused
    bool pc = false;               // PC excused
};

// Built once on first use. The first entry excuses PC alone, the second F bits 5 and 3 alone, and
// the third those bits together with H, P/V and MEMPTR.
const std::vector<Deviation>& Deviations() {
    static const std::vector<Deviation> table = {
        {"HALT: PC stays past the instruction while halted (the vectors hold it at the HALT)",
         {"76"},
         0,
         false,
         true},
        {"a step of LDIR/LDDR/CPIR/CPDR that repeats: F bits 5 and 3 from the instruction's address "
         "(Banks, checked on a 128 and a Spectrum+); the vectors keep the single step's",
         {"edb9_2"},
         Flags53},
        {"a step of INIR/INDR/OTIR/OTDR that repeats: MEMPTR = its address + 1 (measured 2023); F bits 5 "
         "and 3 from that address, and H and P/V from the repeat cycle's pass of B through the ALU "
         "(Banks); the vectors give the single step's",
         {"edb2_1", "edb3_1", "edba_1", "edbb_1"},
         Flags53 | FlagH | FlagPV,
         true},
    };
    return table;
}

// Returns the first entry whose set holds name, or nullptr when the vector has no excuse and must
// match exactly.
const Deviation* DeviationOf(const std::string& name) {
    for (const Deviation& d : Deviations())
        if (d.vectors.count(name)) return &d;
    return nullptr;
}

class FuseVectors : public Z80Test {};

TEST_F(FuseVectors, MatchOrDifferOnlyByRule) {
    if (!std::ifstream(FuseDir + "tests.in")) GTEST_SKIP() << "no vectors in " << FuseDir;
    const std::vector<Vector> inputs = ReadInputs();
    const std::map<std::string, Vector> expected = ReadExpected();
    // Guards against a parse that stops early, which would otherwise leave almost nothing to
    // compare.
    ASSERT_GT(inputs.size(), 1000u);
    int matched = 0;
    std::map<const Deviation*, int> explained;
    for (const Vector& in : inputs) {
        // The fixture's SetUp runs once per test, so it is called again here to clear the
        // processor, RAM and BusLog between vectors.
        SetUp();
        Z80.AF = (in.af & 0xFF) << 8 | in.af >> 8;
        Z80.AltAF = (in.af2 & 0xFF) << 8 | in.af2 >> 8;
        Z80.BC = in.bc, Z80.DE = in.de, Z80.HL = in.hl, Z80.AltBC = in.bc2, Z80.AltDE = in.de2;
        Z80.AltHL = in.hl2, Z80.IX = in.ix, Z80.IY = in.iy, Z80.SP = in.sp, Z80.PC = in.pc;
        Z80.MEMPTR = in.memptr;
        // R and R7 both take the loaded value; the result is rebuilt below from R's low seven bits
        // and R7's bit 7.
        Z80.I = in.i, Z80.R = Z80.R7 = in.r, Z80.IFF1 = in.iff1, Z80.IFF2 = in.iff2, Z80.IM = in.im;
        Z80.Halted = in.halted;
        for (const MemoryBlock& b : in.memory) {
            uint32_t a = b.address;
            for (uint8_t byte : b.bytes) PlainWrite(a++ & 0xFFFF, byte);
        }
        // A snapshot of all 64 KB after loading. The expected blocks are laid over it so that
        // every address is compared, not only those the vector lists.
        std::vector<uint8_t> image(0x10000);
        for (uint32_t a = 0; a < 0x10000; ++a) image[a] = PlainRead(a);
        ExecuteUntil(in.tstates);

        const auto found = expected.find(in.name);
        // The ASSERT ends the whole test at the first vector missing from tests.expected.
        ASSERT_NE(found, expected.end()) << in.name;
        const Vector& ex = found->second;
        for (const MemoryBlock& b : ex.memory) {
            uint32_t a = b.address;
            for (uint8_t byte : b.bytes) image[a++ & 0xFFFF] = byte;
        }
        const uint32_t r = (Z80.R & 0x7F) | (Z80.R7 & 0x80);
        std::vector<BusEvent> got = BusLog;
        std::vector<BusEvent> want = ex.events;
        // Logged reads carry the byte read, but expected reads carry 0, so the values are cleared
        // before comparing.
        for (BusEvent& e : got)
            if (e.kind == 'R') e.value = 0;

        // The first pass allows no excuse. The second runs only when the vector has a deviation,
        // and it masks or skips what that entry excuses.
        for (int strict = 1; strict >= 0; --strict) {
            const Deviation* d = strict ? nullptr : DeviationOf(in.name);
            if (!strict && !d) break;
            const uint8_t flagMask = d ? d->flagMask : 0;
            std::ostringstream diff;
            auto check = [&](const char* what, uint32_t got, uint32_t want) {
                if (got != want)
                    diff << ' ' << what << std::hex << " got " << got << " want " << want << std::dec;
            };
            // A is the processor's low byte and the file's high byte; F is the reverse.
            check("A", Z80.AF & 0xFF, ex.af >> 8),
                check("F", Z80.AF >> 8 & ~flagMask, ex.af & 0xFF & ~flagMask);
            check("BC", Z80.BC, ex.bc), check("DE", Z80.DE, ex.de), check("HL", Z80.HL, ex.hl);
            // AF' is swapped back into the file's order before comparing.
            check("AF'", (Z80.AltAF & 0xFF) << 8 | Z80.AltAF >> 8, ex.af2), check("BC'", Z80.AltBC, ex.bc2);
            check("DE'", Z80.AltDE, ex.de2), check("HL'", Z80.AltHL, ex.hl2), check("IX", Z80.IX, ex.ix);
            check("IY", Z80.IY, ex.iy), check("SP", Z80.SP, ex.sp), check("I", Z80.I, ex.i),
                check("R", r, ex.r);
            if (!d || !d->pc) check("PC", Z80.PC, ex.pc);
            if (!d || !d->memptr) check("MEMPTR", Z80.MEMPTR, ex.memptr);
            check("IFF1", Z80.IFF1, ex.iff1), check("IFF2", Z80.IFF2, ex.iff2), check("IM", Z80.IM, ex.im);
            check("halted", Z80.Halted, ex.halted), check("T", TStates, ex.tstates);
            for (uint32_t a = 0; a < 0x10000; ++a)
                if (PlainRead(a) != image[a]) diff << " memory at " << std::hex << a << std::dec;
            // On a mismatch both traces are printed side by side, event by event, with blanks
            // where one is shorter.
            if (got != want) {
                diff << " bus:";
                for (size_t k = 0; k < std::max(got.size(), want.size()); ++k) {
                    diff << "\n   ";
                    if (k < got.size()) diff << got[k];
                    diff << " | ";
                    if (k < want.size()) diff << want[k];
                }
            }
            // A clean pass counts once and ends the loop, so a vector that matches strictly is
            // never credited to its deviation.
            if (diff.str().empty()) {
                if (strict)
                    ++matched;
                else
                    ++explained[d];
                break;
            }
            // A strict miss is reported only when no deviation will be tried next; a miss under
            // the deviation is always reported.
            if (!strict || !DeviationOf(in.name)) ADD_FAILURE() << in.name << ':' << diff.str();
        }
    }
    std::cout << "vectors matched exactly: " << matched << " of " << inputs.size() << '\n';
    for (const auto& [d, count] : explained)
        std::cout << "  differing by rule (" << count << "): " << d->rule << '\n';
}

} // namespace
