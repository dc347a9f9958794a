#include "Snaps/Snapshot.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "ULA/Models.h"

std::string FileExtension(const std::string& fileName) {
    std::string ext = fileName.size() >= 3 ? fileName.substr(fileName.size() - 3) : fileName;
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

bool SnapshotAllowed(const std::string& extension, int model) {
    if (extension == "FSU") return true;
    if (extension == "SNA" || extension == "Z80") return model == Model48K || model == 4;
    if (extension == ".SP") return model == Model48K;
    return false;
}

void SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    const std::string temporary = fileName + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw TFormatError("cannot write " + fileName);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, fileName, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw TFormatError("cannot write " + fileName);
    }
}
