// UnpackZ80 and PackZ80: the runs, the escapes of 0xED, the stored page and the bounds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../DescriptionName.h"
#include "Snaps/Z80Packing.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every buffer byte past count is set to this value, so any write beyond the count shows up as a
// changed byte.
constexpr uint8_t Guard = 0xCC;
constexpr size_t GuardSize = 300; // more than the longest run

// Unpacks into a buffer of count bytes followed by a guard that must stay untouched.
Bytes Unpack(const Bytes& source, size_t count) {
    // The buffer holds count bytes for the output, followed by GuardSize guard bytes.
    Bytes out(count + GuardSize, Guard);
    // UnpackZ80 takes the destination, the source, its size and the most bytes to produce, and
    // returns how many it wrote.
    const size_t produced = UnpackZ80(out.data(), source.data(), source.size(), count);
    EXPECT_LE(produced, count);
    for (size_t i = count; i < out.size(); ++i)
        EXPECT_EQ(out[i], Guard) << "written past the buffer at " << i;
    // The output is trimmed to what was produced, so a short source gives a short result.
    out.resize(produced);
    return out;
}

struct UnpackCase {
    const char* what;
    Bytes source;
    size_t count;
    Bytes expected;
};

class UnpackRuns : public ::testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackRuns, ProduceTheirBytes) {
    EXPECT_EQ(Unpack(GetParam().source, GetParam().count), GetParam().expected) << GetParam().what;
}

// The cases show the rules. A lone ED followed by any other byte is literal. ED ED n v gives n
// copies of v, cut at the count; "a run cut at the count" gives 10 of its 200. A run header
// missing its value byte stops the output: {4, ED, ED, 3} gives only {4}.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnpackRuns,
    ::testing::Values(UnpackCase{"plain bytes", {1, 2, 3}, 3, {1, 2, 3}},
                      UnpackCase{"a run", {0xED, 0xED, 5, 0xAA, 7}, 6, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 7}},
                      UnpackCase{"a run of EDs", {0xED, 0xED, 2, 0xED}, 2, {0xED, 0xED}},
                      UnpackCase{"ED then another byte", {0xED, 1, 2}, 3, {0xED, 1, 2}},
                      UnpackCase{"a lone ED at the end", {9, 0xED}, 5, {9, 0xED}},
                      UnpackCase{"a run cut at the count", {0xED, 0xED, 200, 1, 2}, 10, Bytes(10, 1)},
                      UnpackCase{"a run header cut short", {4, 0xED, 0xED, 3}, 10, {4}},
                      UnpackCase{"a source that ends early", {1, 2}, 10, {1, 2}},
                      UnpackCase{"bytes beyond the count", {1, 2, 3, 4}, 2, {1, 2}},
                      UnpackCase{"nothing", {}, 10, {}}),
    [](const auto& info) { return DescriptionName(info.param.what); });

// n = 0 stands for 256 copies.
TEST(UnpackZ80, EdEd00MakesTwoHundredFiftySixBytes) {
    // The count of 16384 is far above 256, so the exactly 256 bytes come from n = 0 itself.
    EXPECT_EQ(Unpack({0xED, 0xED, 0x00, 0x41}, 16384), Bytes(256, 0x41));
}

// Whatever the input, the unpacker stays within its source and its count.
TEST(UnpackZ80, CorruptInputStaysInBounds) {
    // The fixed seed keeps the trials the same on every run.
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        Bytes source(random() % 64);
        // About one byte in three is ED, so escapes, runs and cut headers all occur often.
        for (uint8_t& b : source) b = (random() % 3 == 0) ? 0xED : static_cast<uint8_t>(random());
        // The source ends exactly at the vector's end, so an over-read is caught by ASan.
        Unpack(source, random() % 600);
    }
}

// PackedPageCapacity leaves room for a page that grows. When PackZ80 answers UnpackedBlock, the
// first PageSize bytes of out are taken as the stored page.
Bytes Pack(const Bytes& page, uint32_t& length) {
    Bytes out(PackedPageCapacity);
    length = PackZ80(page.data(), out.data());
    out.resize(length == UnpackedBlock ? PageSize : length);
    return out;
}

struct PackCase {
    const char* what;
    Bytes start; // the page's first bytes, zeros after them
    Bytes packedStart;
};

class PackRuns : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackRuns, StartAsTheRulesSay) {
    Bytes page = GetParam().start;
    page.resize(PageSize, 0);
    uint32_t length;
    const Bytes packed = Pack(page, length);
    ASSERT_NE(length, UnpackedBlock);
    ASSERT_GE(packed.size(), GetParam().packedStart.size());
    EXPECT_EQ(Bytes(packed.begin(), packed.begin() + GetParam().packedStart.size()), GetParam().packedStart)
        << GetParam().what;
}

// Runs start at five equal bytes, while a pair of EDs is always a run. After a lone ED the next
// byte is written plainly, so of six 5s the first is literal and five make the run. 300 nines
// split into runs of 255 and 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackRuns,
    ::testing::Values(PackCase{"four equal bytes stay as they are", {7, 7, 7, 7, 1}, {7, 7, 7, 7, 1}},
                      PackCase{"five make a run", {7, 7, 7, 7, 7, 1}, {0xED, 0xED, 5, 7, 1}},
                      PackCase{"two EDs make a run", {0xED, 0xED, 1}, {0xED, 0xED, 2, 0xED, 1}},
                      PackCase{"the byte after a lone ED goes as it is",
                               {0xED, 5, 5, 5, 5, 5, 5, 1},
                               {0xED, 5, 0xED, 0xED, 5, 5, 1}},
                      PackCase{"runs stop at 255", Bytes(300, 9), {0xED, 0xED, 255, 9, 0xED, 0xED, 45, 9}}),
    [](const auto& info) { return DescriptionName(info.param.what); });

// A page without runs packs to 16384 bytes or more, so it is stored as it is.
TEST(PackZ80, PageWithoutRunsIsStoredUnpacked) {
    // i % 251 never puts equal bytes side by side, and every ED stands alone, so no run shortens
    // the page.
    Bytes page(PageSize);
    for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i % 251);
    uint32_t length;
    EXPECT_EQ(Pack(page, length), page);
    EXPECT_EQ(length, UnpackedBlock);
}

TEST(PackZ80, LoneEdAtThePageEnd) {
    // The final ED has no byte after it to pair with, so it must go out literally and still unpack
    // to ED.
    Bytes page(PageSize, 0);
    page.back() = 0xED;
    uint32_t length;
    const Bytes packed = Pack(page, length);
    EXPECT_EQ(packed.back(), 0xED);
    EXPECT_EQ(Unpack(packed, PageSize), page);
}

// edShare is the percentage chance that each byte is ED.
Bytes RandomPage(std::mt19937& random, unsigned edShare) {
    Bytes page(PageSize);
    for (uint8_t& b : page) b = static_cast<uint8_t>(random() % 100 < edShare ? 0xED : random());
    return page;
}

// Pages of runs of every length, of EDs and of other bytes, side by side.
Bytes RunsPage(uint8_t other) {
    Bytes page;
    // n goes 1, 2, … 300, then back to 1. Each step appends n EDs, n copies of other and the byte
    // n, so run lengths cross the 255 limit.
    for (size_t n = 1; page.size() < PageSize; n = n % 300 + 1) {
        page.insert(page.end(), n, 0xED);
        page.insert(page.end(), n, other);
        page.push_back(static_cast<uint8_t>(n));
    }
    page.resize(PageSize);
    return page;
}

TEST(PackZ80, RoundTripsRandomAndStructuredPages) {
    std::mt19937 random(42);
    // Pages of all zeros and all EDs are the longest runs. RunsPage with 0xED - 1 sets the runs of
    // other right next to the ED value.
    std::vector<Bytes> pages = {Bytes(PageSize, 0), Bytes(PageSize, 0xED), RunsPage(0), RunsPage(0xED - 1)};
    Bytes alternating(PageSize);
    for (size_t i = 0; i < PageSize; ++i) alternating[i] = i % 2 ? 0 : 0xED;
    pages.push_back(alternating);
    Bytes pairs(PageSize);
    for (size_t i = 0; i < PageSize; ++i) pairs[i] = i % 3 == 2 ? 1 : 0xED; // the worst case
    pages.push_back(pairs);
    for (unsigned share : {0u, 5u, 30u, 60u, 95u})
        for (int i = 0; i < 4; ++i) pages.push_back(RandomPage(random, share));
    for (size_t p = 0; p < pages.size(); ++p) {
        uint32_t length;
        const Bytes packed = Pack(pages[p], length);
        // A page that is not stored as it is must pack to fewer bytes than a page.
        if (length != UnpackedBlock) {
            EXPECT_LT(length, PageSize) << "page " << p;
        }
        // A stored page is compared directly; a packed one is unpacked first.
        const Bytes back = length == UnpackedBlock ? packed : Unpack(packed, PageSize);
        EXPECT_EQ(back, pages[p]) << "page " << p;
    }
}

} // namespace
