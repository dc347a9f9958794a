#include "Snaps/Snapshot.h"

#include <filesystem>
#include <fstream>

#include "ULA/Machine.h"
#include "ULA/Models.h"

bool SavedOnAnyModel(int) { return true; }
bool SavedOn48Or128(int model) { return model == Model48K || model == Model128K; }
bool SavedOn48(int model) { return model == Model48K; }

void TSnapshot::StartModel(int m) {
    TouchMachine();
    if (!SelectModel(m) || ModelIndex != m || !Machine)
        throw TFormatError(std::string("the model \"") + Models[m].Caption + "\" cannot be built");
    Machine->MachineReset();
}

void TSnapshot::PreviewScreenAt(int64_t offset, TPreviewBitmap& bitmap) {
    Stream.Seek(offset);
    Stream.Read(PreviewScreen.data(), ScreenBytes);
    PreviewScreenToBitmap(bitmap);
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
