// A blank HDF image in a folder of the test's own, a disk on it, and the register moves the
// +3e's ROM makes: set an address and a count, issue a command, move the data bytes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "HD/HD.h"

namespace fs = std::filesystem;

// Register numbers.
constexpr int RegData = 0, RegError = 1, RegCount = 2, RegSector = 3, RegCylLow = 4, RegCylHigh = 5,
              RegDriveHead = 6, RegStatus = 7;
constexpr uint8_t CmdRead = 0x20, CmdWrite = 0x30, CmdVerify = 0x40, CmdSeek = 0x70, CmdIdentify = 0xEC;
constexpr uint8_t StatusErrorBit = 0x01, StatusDataRequestBit = 0x08;
constexpr uint8_t ErrorIdNotFoundBits = 0x10, ErrorAbortedBits = 0x04;

class HDImage : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("moxtel-hd-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        path = (folder / "disk.hdf").string();
        HardDiskActive = 0;
    }
    void TearDown() override {
        disk.reset();
        HardDiskActive = 0;
        fs::remove_all(folder);
    }

    // A new image of that geometry, opened.
    void Create(THDGeometry g, bool half) {
        ASSERT_EQ(CreateHardDiskImage(path, g, half), "");
        Open();
    }
    void Open() {
        disk = std::make_unique<THD>(path);
        ASSERT_TRUE(disk->Opened()) << HardDiskOpenText(disk->OpenResult());
    }
    std::vector<uint8_t> FileBytes() const {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void WriteFileBytes(size_t offset, const std::vector<uint8_t>& bytes) const {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(offset));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Cylinder, head and sector number, the count, then the command.
    void Issue(uint8_t command, int cylinder, int head, int sector, int count = 1) {
        disk->WriteRegister(RegCylLow, static_cast<uint8_t>(cylinder));
        disk->WriteRegister(RegCylHigh, static_cast<uint8_t>(cylinder >> 8));
        disk->WriteRegister(RegDriveHead, static_cast<uint8_t>(0xA0 | head));
        disk->WriteRegister(RegSector, static_cast<uint8_t>(sector));
        disk->WriteRegister(RegCount, static_cast<uint8_t>(count));
        disk->WriteRegister(RegStatus, command);
    }
    std::vector<uint8_t> ReadData(size_t count) {
        std::vector<uint8_t> bytes(count);
        for (uint8_t& b : bytes) b = disk->ReadRegister(RegData);
        return bytes;
    }
    void WriteData(const std::vector<uint8_t>& bytes) {
        for (uint8_t b : bytes) disk->WriteRegister(RegData, b);
    }

    fs::path folder;
    std::string path;
    std::unique_ptr<THD> disk;
};

// n bytes counting up from first.
inline std::vector<uint8_t> Pattern(size_t n, uint8_t first) {
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}
