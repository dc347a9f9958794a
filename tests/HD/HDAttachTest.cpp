// The disk at the model switch and from the options: which models get one, "Error HD", and the
// port decode that reaches its registers.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Comun_S_C/Host.h"
#include "HDFixture.h"
#include "ULA/Machine.h"
#include "ULA/Memory.h"
#include "ULA/Models.h"
#include "ULA/Options.h"

namespace {

// Model number that SelectModel takes for the +3e, the only model these tests expect to get a
// disk.
constexpr int ModelPlus3e = 13;

// Collects the key of each message passed to Host.ShowError. SetUp clears it, so a test can check
// whether "Error HD" was shown and how many times.
std::vector<std::string> Errors;

// ROM files of the right size for the 48K and the +3e; what they hold does not matter here.
class HDAttach : public HDImage {
protected:
    void SetUp() override {
        // The base SetUp must run first, because it creates the folder that the ROM files and the
        // image are written into.
        HDImage::SetUp();
        InitMemory();
        for (const char* name : {"48.rom", "+3Ei.rom"}) {
            std::ofstream rom(folder / name, std::ios::binary);
            const std::string bytes(4 * PageSize, '\0');
            rom.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        RomFolder = folder.string();
        Errors.clear();
        // Only the key is kept and the message text is dropped, so tests compare against keys such
        // as "Error HD".
        Host.ShowError = [](const char* key, const std::string&) { Errors.emplace_back(key); };
        OptBeta = 0;
        ModelLoaded = 0;
        // A half-sector image of 4 cylinders, 2 heads and 8 sectors, named in HardDiskFile, so
        // switching to the +3e finds a valid disk by default.
        ASSERT_EQ(CreateHardDiskImage(path, {4, 2, 8}, true), "");
        HardDiskFile = path;
    }
    void TearDown() override {
        // The machine is deleted before the base TearDown removes the folder that holds the image.
        delete Machine;
        Machine = nullptr;
        ModelLoaded = 0;
        // Resetting Host drops the ShowError lambda, so later code no longer appends to Errors.
        Host = {};
        HardDiskFile.clear();
        HDImage::TearDown();
    }
};

TEST_F(HDAttach, PlusThreeEAttachesTheNamedImage) {
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    ASSERT_NE(HardDisk, nullptr);
    EXPECT_EQ(HardDisk->Layout().Geometry, (THDGeometry{4, 2, 8}));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(HDAttach, OtherModelsHaveNoDisk) {
    ASSERT_TRUE(SelectModel(Model48K));
    EXPECT_EQ(HardDisk, nullptr);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(HDAttach, MissingFileGivesNoDiskSilently) {
    // A file that does not exist is not reported, unlike a file that exists but cannot be attached
    // in the next test.
    HardDiskFile = (folder / "none.hdf").string();
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    EXPECT_EQ(HardDisk, nullptr);
    EXPECT_TRUE(Errors.empty());
}

TEST_F(HDAttach, ImageThatCannotBeAttachedShowsErrorHD) {
    // The file still exists but holds text instead of an image, so the model switch reports
    // exactly one "Error HD".
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a disk";
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    EXPECT_EQ(HardDisk, nullptr);
    EXPECT_EQ(Errors, std::vector<std::string>{"Error HD"});
}

TEST_F(HDAttach, SwitchingModelFreesTheDisk) {
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    ASSERT_TRUE(SelectModel(Model48K));
    EXPECT_EQ(HardDisk, nullptr);
}

// Port bit 4 low selects the disk; A8, A12 and A13 form the register number (6 here).
TEST_F(HDAttach, PortsReachTheRegisters) {
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    // In 0xEF bit 4 is clear, so the disk is selected. High byte 0x30 sets A12 and A13 with A8
    // clear, which gives register 6, the drive and head. Writing 0xE3 makes the head 3.
    Machine->OutPort(0x30EF, 0xE3);
    EXPECT_EQ(HardDisk->Head, 3);
    // Register 6 reads back 0xA3, not the 0xE3 written; the two differ in bit 6.
    EXPECT_EQ(Machine->InPort(0x30EF), 0xA3);
    // Adding A8 (0x31) gives register 7.
    EXPECT_EQ(Machine->InPort(0x31EF), 0x52) << "register 7, the status";
    EXPECT_NE(Machine->InPort(0x30FF), 0xA3) << "bit 4 set: not the disk";
}

TEST_F(HDAttach, ChoosingAnImageReplacesTheDiskAndResets) {
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    const std::string other = (folder / "other.hdf").string();
    ASSERT_EQ(CreateHardDiskImage(other, {9, 3, 5}, false), "");
    // Writes 7 to port 0x7FFD so that Port7FFD is non-zero, and the reset that follows the attach
    // can be seen.
    Machine->OutPort(0x7FFD, 0x07);
    EXPECT_EQ(AttachHardDisk(other), THDOpenResult::Opened);
    ASSERT_NE(HardDisk, nullptr);
    EXPECT_EQ(HardDisk->Layout().Geometry, (THDGeometry{9, 3, 5}));
    EXPECT_EQ(Port7FFD, 0) << "the machine was reset";
    EXPECT_EQ(HardDiskFile, other);
}

TEST_F(HDAttach, ChoosingABadImageLeavesNoDisk) {
    ASSERT_TRUE(SelectModel(ModelPlus3e));
    std::ofstream(folder / "bad.hdf") << "RS";
    // "RS" is too short to hold the header. AttachHardDisk reports the failure only through its
    // return value.
    EXPECT_EQ(AttachHardDisk((folder / "bad.hdf").string()), THDOpenResult::NotHDF);
    EXPECT_EQ(HardDisk, nullptr);
    EXPECT_TRUE(Errors.empty()) << "silently, unlike the model switch";
}

TEST_F(HDAttach, ChoosingAnImageOnAnotherModelOnlyKeepsTheName) {
    ASSERT_TRUE(SelectModel(Model48K));
    // A 48K has no disk to fit. The result is NotFitted, yet HardDiskFile still takes the name.
    EXPECT_EQ(AttachHardDisk(path), THDOpenResult::NotFitted);
    EXPECT_EQ(HardDisk, nullptr);
    EXPECT_EQ(HardDiskFile, path);
}

} // namespace
