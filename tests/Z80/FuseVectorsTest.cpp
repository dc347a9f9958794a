// The third-party per-opcode vectors: initial state, then the registers, memory, T-states and
// bus events expected after running to a T-state. The hidden address register column is not
// compared, nor the flag bits the vectors derive from it.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Harness.h"

namespace {

constexpr uint8_t Flags53Mask = 0x28;
const std::string FuseDir = MOXTEL_SHARED_DIR "/testdata/z80/fuse-tests/";

struct MemoryBlock {
    uint32_t address;
    std::vector<uint8_t> bytes;
};

struct Vector {
    std::string name;
    uint32_t af, bc, de, hl, af2, bc2, de2, hl2, ix, iy, sp, pc;
    uint32_t i, r, iff1, iff2, im, halted;
    int32_t tstates;
    std::vector<MemoryBlock> memory;
    std::vector<BusEvent> events; // expected only
};

bool ReadState(std::istream& in, Vector& v) {
    uint32_t memptr;
    in >> std::hex >> v.af >> v.bc >> v.de >> v.hl >> v.af2 >> v.bc2 >> v.de2 >> v.hl2 >> v.ix >> v.iy >>
        v.sp >> v.pc >> memptr;
    in >> v.i >> v.r >> std::dec >> v.iff1 >> v.iff2 >> v.im >> v.halted >> v.tstates;
    return static_cast<bool>(in);
}

// Blocks of "address byte byte ... -1", ended by "-1" (input) or by a blank line (expected).
void ReadMemory(std::istream& in, Vector& v, bool expected) {
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            if (expected) return;
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "-1") return;
        MemoryBlock block{static_cast<uint32_t>(std::stoul(word, nullptr, 16)), {}};
        while (words >> word && word != "-1")
            block.bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
        v.memory.push_back(block);
    }
}

std::vector<Vector> ReadInputs() {
    std::ifstream in(FuseDir + "tests.in");
    std::vector<Vector> vectors;
    std::string name;
    while (in >> name) {
        Vector v{};
        v.name = name;
        if (!ReadState(in, v)) break;
        std::string rest;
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
    std::ifstream in(FuseDir + "tests.expected");
    std::map<std::string, Vector> vectors;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        Vector v{};
        v.name = line;
        std::vector<BusEvent> events;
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
        vectors[v.name] = v;
    }
    return vectors;
}

// Where this processor's defined behaviour differs from the vectors, by rule. A vector in a class
// may differ only in what the class excuses; the T-state total, memory and all other registers
// must still match, and an excused bus trace must still hold the same writes and port cycles in
// the same order.
struct Deviation {
    const char* rule;
    std::set<std::string> opcodes;
    bool events = false;  // the placement of internal T-states differs
    uint8_t flagMask = 0; // F bits excused
    bool pc = false;      // PC excused
    bool iff1 = false;    // IFF1 excused
};

std::set<std::string> Indexed(std::initializer_list<const char*> suffixes) {
    std::set<std::string> names;
    for (const char* s : suffixes) names.insert(std::string("dd") + s), names.insert(std::string("fd") + s);
    return names;
}
std::set<std::string> Join(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}
std::set<std::string> Range(const char* prefix, int first, int last, int step) {
    std::set<std::string> names;
    for (int op = first; op <= last; op += step) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%02x", prefix, op);
        names.insert(text);
    }
    return names;
}

const std::vector<Deviation>& Deviations() {
    static const std::vector<Deviation> table = {
        {"BIT n,(IX+d): bits 5 and 3 come from the tested value; no address during the internal T-states",
         Join(Range("ddcb", 0x40, 0x7f, 1), Range("fdcb", 0x40, 0x7f, 1)), true, Flags53Mask},
        {"internal T-states counted as plain additions, without an address on the bus",
         Join(Join(Join({"03",   "0b",   "13",   "1b",   "23",   "2b",   "33",   "3b",   "09",   "19",
                         "29",   "39",   "10",   "f9",   "e3",   "ed47", "ed4f", "ed57", "ed5f", "ed42",
                         "ed4a", "ed52", "ed5a", "ed62", "ed6a", "ed72", "ed7a", "ed67", "ed6f"},
                        Join(Range("", 0xc0, 0xf8, 8),
                             Join(Range("", 0xc5, 0xf5, 0x10), Range("", 0xc7, 0xff, 8)))),
                   Indexed({"09", "19", "29", "39", "23", "2b", "e3", "e5", "f9", "36", "46",
                            "4e", "56", "5e", "66", "6e", "7e", "70", "71", "72", "73", "74",
                            "75", "77", "86", "8e", "96", "9e", "a6", "ae", "b6", "be"})),
              Join(Range("ddcb", 0x00, 0xff, 1), Range("fdcb", 0x00, 0xff, 1))),
         true},
        {"read-modify-write of (HL) or (IX+d): the internal T-state comes before the read",
         Join(Join({"34", "35"}, Indexed({"34", "35"})),
              Join(Range("cb", 0x06, 0x3e, 8), Range("cb", 0x86, 0xfe, 8))),
         true},
        {"BIT n,(HL) is one read of 4 T-states; bits 5 and 3 come from the tested value",
         Range("cb", 0x46, 0x7e, 8), true, Flags53Mask},
        {"SCF and CCF take bits 5 and 3 from A alone", {"37", "3f"}, false, Flags53Mask},
        {"HALT leaves PC past the instruction", {"76"}, false, 0, true},
        {"only ED 45 copies IFF2 to IFF1; the other returns are RET",
         {"ed55", "ed5d", "ed65", "ed6d", "ed75", "ed7d"},
         false,
         0,
         false,
         true},
        {"block input and output: F from DecFlags of B; the repeat cycles of the block rules",
         {"eda2", "eda3", "edaa", "edab", "edb2", "edb3", "edba", "edbb"},
         true,
         0xFF},
    };
    return table;
}

const Deviation* DeviationOf(const std::string& name) {
    const std::string opcode = name.substr(0, name.find('_'));
    // The first class that names the opcode decides.
    for (const Deviation& d : Deviations())
        if (d.opcodes.count(opcode)) return &d;
    return nullptr;
}

std::vector<BusEvent> WritesAndPorts(const std::vector<BusEvent>& events) {
    std::vector<BusEvent> kept;
    for (BusEvent e : events)
        if (e.kind != 'R') e.time = 0, kept.push_back(e);
    return kept;
}

class FuseVectors : public Z80Test {};

TEST_F(FuseVectors, MatchOrDifferOnlyByRule) {
    if (!std::ifstream(FuseDir + "tests.in")) GTEST_SKIP() << "no vectors in " << FuseDir;
    const std::vector<Vector> inputs = ReadInputs();
    const std::map<std::string, Vector> expected = ReadExpected();
    ASSERT_GT(inputs.size(), 1000u);
    int matched = 0;
    std::map<const Deviation*, int> explained;
    for (const Vector& in : inputs) {
        SetUp();
        Z80.AF = (in.af & 0xFF) << 8 | in.af >> 8;
        Z80.AltAF = (in.af2 & 0xFF) << 8 | in.af2 >> 8;
        Z80.BC = in.bc, Z80.DE = in.de, Z80.HL = in.hl, Z80.AltBC = in.bc2, Z80.AltDE = in.de2;
        Z80.AltHL = in.hl2, Z80.IX = in.ix, Z80.IY = in.iy, Z80.SP = in.sp, Z80.PC = in.pc;
        Z80.I = in.i, Z80.R = Z80.R7 = in.r, Z80.IFF1 = in.iff1, Z80.IFF2 = in.iff2, Z80.IM = in.im;
        Z80.Halted = in.halted;
        for (const MemoryBlock& b : in.memory) {
            uint32_t a = b.address;
            for (uint8_t byte : b.bytes) PlainWrite(a++ & 0xFFFF, byte);
        }
        std::vector<uint8_t> image(0x10000);
        for (uint32_t a = 0; a < 0x10000; ++a) image[a] = PlainRead(a);
        ExecuteUntil(in.tstates);

        const auto found = expected.find(in.name);
        ASSERT_NE(found, expected.end()) << in.name;
        const Vector& ex = found->second;
        for (const MemoryBlock& b : ex.memory) {
            uint32_t a = b.address;
            for (uint8_t byte : b.bytes) image[a++ & 0xFFFF] = byte;
        }
        // EI and DI take effect at the next step; the vectors show them at once.
        const uint32_t iff1 = Z80.EIPending ? 1 : Z80.DIPending ? 0 : Z80.IFF1;
        const uint32_t iff2 = Z80.EIPending ? 1 : Z80.DIPending ? 0 : Z80.IFF2;
        const uint32_t r = (Z80.R & 0x7F) | (Z80.R7 & 0x80);
        std::vector<BusEvent> got = BusLog;
        std::vector<BusEvent> want = ex.events;
        for (BusEvent& e : got)
            if (e.kind == 'R') e.value = 0;

        for (int strict = 1; strict >= 0; --strict) {
            const Deviation* d = strict ? nullptr : DeviationOf(in.name);
            if (!strict && !d) break;
            const uint8_t flagMask = d ? d->flagMask : 0;
            std::ostringstream diff;
            auto check = [&](const char* what, uint32_t got, uint32_t want) {
                if (got != want)
                    diff << ' ' << what << std::hex << " got " << got << " want " << want << std::dec;
            };
            check("A", Z80.AF & 0xFF, ex.af >> 8),
                check("F", Z80.AF >> 8 & ~flagMask, ex.af & 0xFF & ~flagMask);
            check("BC", Z80.BC, ex.bc), check("DE", Z80.DE, ex.de), check("HL", Z80.HL, ex.hl);
            check("AF'", (Z80.AltAF & 0xFF) << 8 | Z80.AltAF >> 8, ex.af2), check("BC'", Z80.AltBC, ex.bc2);
            check("DE'", Z80.AltDE, ex.de2), check("HL'", Z80.AltHL, ex.hl2), check("IX", Z80.IX, ex.ix);
            check("IY", Z80.IY, ex.iy), check("SP", Z80.SP, ex.sp), check("I", Z80.I, ex.i),
                check("R", r, ex.r);
            if (!d || !d->pc) check("PC", Z80.PC, ex.pc);
            if (!d || !d->iff1) check("IFF1", iff1, ex.iff1);
            check("IFF2", iff2, ex.iff2), check("IM", Z80.IM, ex.im);
            check("halted", Z80.Halted, ex.halted), check("T", TStates, ex.tstates);
            for (uint32_t a = 0; a < 0x10000; ++a)
                if (PlainRead(a) != image[a]) diff << " memory at " << std::hex << a << std::dec;
            const bool eventsExcused = d && d->events;
            if (eventsExcused ? WritesAndPorts(got) != WritesAndPorts(want) : got != want) {
                diff << " bus:";
                for (size_t k = 0; k < std::max(got.size(), want.size()); ++k) {
                    diff << "\n   ";
                    if (k < got.size()) diff << got[k];
                    diff << " | ";
                    if (k < want.size()) diff << want[k];
                }
            }
            if (diff.str().empty()) {
                if (strict)
                    ++matched;
                else
                    ++explained[d];
                break;
            }
            if (!strict || !DeviationOf(in.name)) ADD_FAILURE() << in.name << ':' << diff.str();
        }
    }
    std::cout << "vectors matched exactly: " << matched << " of " << inputs.size() << '\n';
    for (const auto& [d, count] : explained)
        std::cout << "  differing by rule (" << count << "): " << d->rule << '\n';
}

} // namespace
