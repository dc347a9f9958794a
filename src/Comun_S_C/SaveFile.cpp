/*
 * Writes the bytes to fileName plus ".tmp", then renames that over fileName, so a failed write
 * never touches the existing file; either failure removes the temporary file and throws
 * TFormatError.
 */
#include "Comun_S_C/SaveFile.h"

#include <filesystem>
#include <fstream>

#include "Comun_S_C/FormatError.h"

void SaveFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    const std::string temporary = fileName + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a write error shows in the state tested next.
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
