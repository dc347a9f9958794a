// No file takes memory or time beyond a bound: images beyond the size limit are refused unread,
// and a file of nothing but empty blocks lists no more than the block list holds.
#include <filesystem>
#include <fstream>
#include <string>

#include "Medios/Abrir.h"
#include "TapeFixtures.h"

namespace {

// A sparse file of zeros one byte beyond the limit: no disk space used, nothing read.
std::string ZerosBeyond(const std::string& name, int64_t limit) {
    const std::string path = ::testing::TempDir() + name;
    std::filesystem::remove(path);
    { std::ofstream(path, std::ios::binary); }
    std::filesystem::resize_file(path, uint64_t(limit) + 1);
    return path;
}

class Bounds : public TapeTest, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(Bounds, TapeBeyondTheLimitIsRefused) {
    const std::string path = ZerosBeyond(std::string("zeros.") + GetParam(), TStream::MaxImageBytes);
    EXPECT_EQ(InsertTape(path), "Error Cinta");
    EXPECT_FALSE(CurrentTape);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Formats, Bounds, ::testing::Values("tap", "tzx", "wav", "csw", "voc"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TapeTest, SnapshotBeyondWhatTheFormatHoldsIsRefused) {
    const std::string path = ZerosBeyond("zeros.z80", 1 << 20);
    const TFileOutcome outcome = LoadSnapshotFile(path);
    EXPECT_EQ(outcome.Error, "Error Snapshot");
    EXPECT_FALSE(outcome.MachineReset);
    std::filesystem::remove(path);
}

TEST_F(TapeTest, EmptyBlocksListNoMoreThanTheBound) {
    const Bytes zeros(4 << 20, 0); // two million TAP blocks of no bytes
    Insert(zeros, "t.tap");
    EXPECT_EQ(CurrentTape->BlockList.Count(), TBlockList::MaxBlocks);
    Insert(Tzx({zeros}), "t.tzx"); // four million blocks of id 0 behind the signature
    EXPECT_EQ(CurrentTape->BlockList.Count(), TBlockList::MaxBlocks);
}
