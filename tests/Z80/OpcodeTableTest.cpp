// Every opcode of the six tables, run once from a fixed register file: the T-state, kind and
// address of each memory cycle, probe and port cycle in order, and the effect on R, FetchCount
// and PC. The expected cycles are written below from the timing tables of the instruction set,
// one script per family:
//   R3@a  read at a, then 3 T-states (R4 likewise)                W3@a  write at a, then 3
//   P@a   one probe at a (1 T-state); P5@a five                     +n    n T-states, no bus
//   IN@a, OUT@a  port cycle at a                                    =x    PC afterwards
// Addresses: pc (the next byte, which then advances), pc-1, hl, bc, de, sp, sp+1, sp-1, sp-2,
// nn, nn+1 (the word just read), e (the last byte read at pc), xd (IX+d or IY+d), an
// (A*256+n), bc-256 (B after a decrement), ir (I and R after the fetches). PC results: nn, rel,
// ret, rst, hl, x, back.
#include <set>
#include <sstream>
#include <string>

#include "Harness.h"
#include "Z80/Tables.h"

namespace {

constexpr uint32_t Start = 0xE000;
constexpr uint8_t Filler = 0x05; // every byte but the instruction's own: n, d, e and nn = 0x0505

std::string MainScript(int op) {
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, p = y >> 1, q = y & 1;
    const bool taken = (y & 1) == 0; // F = 0: NZ, NC, PO and P hold; Z, C, PE and M do not
    if (x == 0) {
        switch (z) {
        case 0:
            if (y == 2) return "P@ir R3@pc P5@e =rel";
            if (y == 3) return "R3@pc P5@e =rel";
            if (y >= 4) return (y - 4) % 2 == 0 ? "R3@pc P5@e =rel" : "R3@pc";
            return "";
        case 1: return q ? "P7@ir" : "R3@pc R3@pc";
        case 2: {
            const char* scripts[8] = {"W3@bc",
                                      "R3@bc",
                                      "W3@de",
                                      "R3@de",
                                      "R3@pc R3@pc W3@nn W3@nn+1",
                                      "R3@pc R3@pc R3@nn R3@nn+1",
                                      "R3@pc R3@pc W3@nn",
                                      "R3@pc R3@pc R3@nn"};
            return scripts[p * 2 + q];
        }
        case 3: return "P2@ir";
        case 4:
        case 5: return y == 6 ? "R3@hl P@hl W3@hl" : "";
        case 6: return y == 6 ? "R3@pc W3@hl" : "R3@pc";
        default: return "";
        }
    }
    if (x == 1) return op == 0x76 ? "" : z == 6 ? "R3@hl" : y == 6 ? "W3@hl" : "";
    if (x == 2) return z == 6 ? "R3@hl" : "";
    switch (z) {
    case 0: return taken ? "P@ir R3@sp R3@sp+1 =ret" : "P@ir";
    case 1: {
        const char* scripts[4] = {"R3@sp R3@sp+1 =ret", "", "=hl", "P2@ir"};
        return q ? scripts[p] : "R3@sp R3@sp+1";
    }
    case 2: return taken ? "R3@pc R3@pc =nn" : "R3@pc R3@pc";
    case 3: {
        const char* scripts[8] = {"R3@pc R3@pc =nn",
                                  "",
                                  "R4@pc OUT@an +3",
                                  "R4@pc IN@an +3",
                                  "R3@sp R3@sp+1 P@sp+1 W3@sp+1 W3@sp P2@sp",
                                  "",
                                  "",
                                  ""};
        return scripts[y];
    }
    case 4: return taken ? "R3@pc R3@pc P@pc-1 W3@sp-1 W3@sp-2 =nn" : "R3@pc R3@pc";
    case 5: return q ? "R3@pc R3@pc P@pc-1 W3@sp-1 W3@sp-2 =nn" : "P@ir W3@sp-1 W3@sp-2";
    case 6: return "R3@pc";
    default: return "P@ir W3@sp-1 W3@sp-2 =rst";
    }
}

std::string CBScript(int op) {
    if ((op & 7) != 6) return "";
    return (op >> 6) == 1 ? "R3@hl P@hl" : "R3@hl P@hl W3@hl";
}

std::string EDScript(int op) {
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7, q = y & 1;
    if (x == 1) {
        switch (z) {
        case 0: return "+1 IN@bc +3";
        case 1: return "+1 OUT@bc +3";
        case 2: return "P7@ir";
        case 3: return q ? "R3@pc R3@pc R3@nn R3@nn+1" : "R3@pc R3@pc W3@nn W3@nn+1";
        case 4: return "";
        case 5: return "R3@sp R3@sp+1 =ret";
        case 6: return "";
        default: return y < 4 ? "P@ir" : y < 6 ? "R3@hl P4@hl W3@hl" : "";
        }
    }
    if (x == 2 && y >= 4 && z <= 3) {
        // BC, B and A are set so that every repeating form repeats.
        const bool repeat = y >= 6;
        const char* once[4] = {"R3@hl W3@de P2@de", "R3@hl P5@hl", "P@ir +1 IN@bc +3 W3@hl",
                               "P@ir R4@hl OUT@bc-256 +3"};
        const char* again[4] = {" P5@de =back", " P5@hl =back", " P5@hl =back", " P5@bc-256 =back"};
        return std::string(once[z]) + (repeat ? again[z] : "");
    }
    return "";
}

// DD and FD: the routines of their own; every other opcode is the unprefixed one.
std::string IndexScript(int op) {
    const int x = op >> 6, y = (op >> 3) & 7, z = op & 7;
    if (op == 0x34 || op == 0x35) return "R3@pc P5@e R3@xd P@xd W3@xd";
    if (op == 0x36) return "R3@pc R3@pc P2@e W3@xd";
    if (x == 1 && z == 6 && y != 6) return "R3@pc P5@e R3@xd";
    if (x == 1 && y == 6 && z != 6) return "R3@pc P5@e W3@xd";
    if (x == 2 && z == 6) return "R3@pc P5@e R3@xd";
    if (op == 0xE9) return "=x";
    return MainScript(op);
}

std::string XYCBScript(int op) { return (op >> 6) == 1 ? "R3@xd P@xd" : "R3@xd P@xd W3@xd"; }

struct Expected {
    std::vector<BusEvent> events;
    int32_t tstates = 0;
    uint32_t pc = 0;
};

// Walks a script from the state after the fetches: T-state t, PC at pc.
Expected Follow(const std::string& script, int32_t t, uint32_t pc, uint32_t index, uint32_t ir,
                uint32_t instructionStart) {
    Expected ex;
    const uint32_t sp = Z80.SP, hl = Z80.HL, bc = Z80.BC, de = Z80.DE;
    const uint32_t nnRead = Filler << 8 | Filler;
    const uint32_t xd = (index + static_cast<int8_t>(Filler)) & 0xFFFF;
    uint32_t e = 0;
    bool pcSet = false;
    std::istringstream words(script);
    std::string w;
    while (words >> w) {
        if (w[0] == '+') {
            t += std::stoi(w.substr(1));
            continue;
        }
        if (w[0] == '=') {
            const std::string to = w.substr(1);
            pcSet = true;
            if (to == "nn")
                ex.pc = nnRead;
            else if (to == "rel")
                ex.pc = (pc + static_cast<int8_t>(Filler)) & 0xFFFF;
            else if (to == "ret")
                ex.pc = nnRead;
            else if (to == "rst")
                ex.pc = Z80.PC; // filled in by the caller
            else if (to == "hl")
                ex.pc = hl;
            else if (to == "x")
                ex.pc = index;
            else if (to == "back")
                ex.pc = instructionStart;
            else
                pcSet = false; // "rst": the caller knows the target
            continue;
        }
        const size_t at = w.find('@');
        const std::string head = w.substr(0, at), where = w.substr(at + 1);
        uint32_t address = 0;
        if (where == "pc")
            address = pc;
        else if (where == "pc-1")
            address = (pc - 1) & 0xFFFF;
        else if (where == "hl")
            address = hl;
        else if (where == "bc")
            address = bc;
        else if (where == "bc-256")
            address = (bc - 0x100) & 0xFFFF;
        else if (where == "de")
            address = de;
        else if (where == "sp")
            address = sp;
        else if (where == "sp+1")
            address = (sp + 1) & 0xFFFF;
        else if (where == "sp-1")
            address = (sp - 1) & 0xFFFF;
        else if (where == "sp-2")
            address = (sp - 2) & 0xFFFF;
        else if (where == "nn")
            address = nnRead;
        else if (where == "nn+1")
            address = (nnRead + 1) & 0xFFFF;
        else if (where == "e")
            address = e;
        else if (where == "xd")
            address = xd;
        else if (where == "ir")
            address = ir;
        else if (where == "an")
            address = (Z80.AF & 0xFF) << 8 | Filler;
        else
            ADD_FAILURE() << "unknown address " << where;
        if (head == "IN" || head == "OUT") {
            ex.events.push_back({t, head == "IN" ? 'I' : 'O', address, 0});
            continue;
        }
        const char kind = head[0] == 'W' ? 'W' : 'R';
        const int count = head[0] == 'P' ? (head.size() > 1 ? std::stoi(head.substr(1)) : 1) : 1;
        const int after = head[0] == 'P' ? 1 : std::stoi(head.substr(1));
        for (int k = 0; k < count; ++k) {
            ex.events.push_back({t, kind, address, 0});
            t += after;
        }
        if (where == "pc") {
            e = pc;
            pc = (pc + 1) & 0xFFFF;
        }
    }
    ex.tstates = t;
    if (!pcSet) ex.pc = pc;
    return ex;
}

struct TableCase {
    const char* table;
    std::vector<uint8_t> prefix; // bytes before the opcode (DDCB: DD CB d)
    int m1;                      // opcode fetches (M1 cycles) of the prefix and opcode
    std::string (*script)(int);
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.table; }

class OpcodeTable : public Z80Test, public ::testing::WithParamInterface<TableCase> {};

TEST_P(OpcodeTable, CyclesAndEffects) {
    const TableCase& c = GetParam();
    for (int op = 0; op < 256; ++op) {
        const bool chained =
            c.prefix.empty() ? false : (op == 0xDD || op == 0xFD || op == 0xED || op == 0xCB);
        if (c.prefix.size() == 1 && chained) continue; // prefixes after a prefix: tested as chains
        if (c.prefix.empty() && (op == 0xDD || op == 0xFD || op == 0xED || op == 0xCB)) continue;
        SetUp();
        for (uint32_t a = 0; a < 0x10000; ++a) PlainWrite(a, Filler);
        uint32_t a = Start;
        for (uint8_t b : c.prefix) PlainWrite(a++, b);
        PlainWrite(a, static_cast<uint8_t>(op));
        Z80.AF = 0x005A; // F = 0, A = 0x5A
        Z80.BC = 0x2345, Z80.DE = 0x4567, Z80.HL = 0x6789, Z80.IX = 0x8ABC, Z80.IY = 0x9BCD, Z80.SP = 0xC000;
        Z80.PC = Start;
        Z80.R = 0x10;
        const uint32_t index = c.prefix.empty() ? Z80.HL : c.prefix[0] == 0xDD ? Z80.IX : Z80.IY;

        // The fetches: M1 cycles of 4 T-states, then for DDCB the displacement (3) and opcode (3),
        // whose address stays on the bus for two more T-states.
        std::vector<BusEvent> fetches;
        int32_t t = 0;
        uint32_t pc = Start;
        const bool xycb = c.prefix.size() == 3;
        for (int k = 0; k < c.m1; ++k, t += 4) fetches.push_back({t, 'R', pc++, 0});
        if (xycb) {
            fetches.push_back({t, 'R', pc++, 0}), t += 3;
            fetches.push_back({t, 'R', pc++, 0}), t += 3;
            for (int k = 0; k < 2; ++k) fetches.push_back({t, 'R', pc - 1, 0}), t += 1;
        }
        const std::string script = c.script(op);
        Expected ex = Follow(script, t, pc, index, 0x10 + c.m1, Start);
        if (script.find("=rst") != std::string::npos) ex.pc = op & 0x38;
        ex.events.insert(ex.events.begin(), fetches.begin(), fetches.end());

        Step();
        std::vector<BusEvent> got = BusLog;
        for (BusEvent& e : got) e.value = 0;
        SCOPED_TRACE(::testing::Message()
                     << c.table << " opcode " << std::hex << op << " script \"" << script << '"');
        EXPECT_EQ(got, ex.events);
        EXPECT_EQ(TStates, ex.tstates);
        EXPECT_EQ(Z80.PC, ex.pc);
        EXPECT_EQ(FetchCount, c.m1);
        const uint8_t r = c.table == std::string("OpED") && op == 0x4F ? 0x5A : 0x10 + c.m1;
        EXPECT_EQ(Z80.R, r);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTables, OpcodeTable,
                         ::testing::Values(TableCase{"OpMain", {}, 1, MainScript},
                                           TableCase{"OpCB", {0xCB}, 2, CBScript},
                                           TableCase{"OpED", {0xED}, 2, EDScript},
                                           TableCase{"OpDD", {0xDD}, 2, IndexScript},
                                           TableCase{"OpFD", {0xFD}, 2, IndexScript},
                                           TableCase{"OpXYCB-DD", {0xDD, 0xCB, Filler}, 2, XYCBScript},
                                           TableCase{"OpXYCB-FD", {0xFD, 0xCB, Filler}, 2, XYCBScript}),
                         [](const auto& info) {
                             std::string name = info.param.table;
                             std::erase(name, '-');
                             return name;
                         });

// The layout of the tables: shared routines where the instruction set shares them.
TEST(HandlerTables, ShareRoutinesAsLaidOut) {
    auto distinct = [](const HandlerTable& t) { return std::set<Handler>(t.begin(), t.end()).size(); };
    EXPECT_EQ(distinct(OpMain), 249u);
    EXPECT_EQ(distinct(OpCB), 256u);
    EXPECT_EQ(distinct(OpXYCB), 200u);
    for (int op : {0x40, 0x49, 0x52, 0x5B, 0x64, 0x6D, 0x7F}) EXPECT_EQ(OpMain[op], OpMain[0x00]) << op;
    int edNops = 0;
    for (int op = 0; op < 256; ++op) edNops += OpED[op] == OpMain[0x00];
    EXPECT_EQ(edNops, 178);
    EXPECT_EQ(OpED[0x63], OpMain[0x22]);
    EXPECT_EQ(OpED[0x6B], OpMain[0x2A]);
    for (int op : {0x4D, 0x55, 0x5D, 0x65, 0x6D, 0x75, 0x7D}) EXPECT_EQ(OpED[op], OpED[0x45]) << op;
    for (const HandlerTable* t : {&OpDD, &OpFD}) {
        int own = 0;
        for (int op = 0; op < 256; ++op) own += (*t)[op] != OpMain[op];
        // 84 routines of their own; LD IXH,IXH and LD IXL,IXL are the NOP, like LD H,H and LD L,L.
        EXPECT_EQ(own, 84);
        EXPECT_EQ((*t)[0x00], OpMain[0x00]);
        EXPECT_EQ((*t)[0xEB], OpMain[0xEB]);
        EXPECT_EQ((*t)[0x76], OpMain[0x76]);
        EXPECT_EQ((*t)[0x64], OpMain[0x00]);
        EXPECT_EQ((*t)[0x6D], OpMain[0x00]);
        EXPECT_EQ((*t)[0xED], OpMain[0xED]);
    }
    for (int n = 0; n < 8; ++n)
        for (int z = 0; z < 8; ++z) EXPECT_EQ(OpXYCB[0x40 + n * 8 + z], OpXYCB[0x46 + n * 8]);
}

} // namespace
