#include "Screenshot.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#ifdef MOXTEL_HAVE_PNG
#include <png.h>
#endif

#include "RunOptions.h"
#include "Snaps/Snapshot.h"

namespace {

constexpr int ScrBytes = 6912;

std::string Extension(const std::string& fileName) {
    std::string ext = std::filesystem::path(fileName).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// RGB rows from the top, 3 bytes a pixel.
std::vector<uint8_t> RgbRows(const TPicture& picture) {
    std::vector<uint8_t> rgb(picture.size() * 3);
    for (size_t i = 0; i < picture.size(); ++i) {
        const uint32_t c = ColourRgb[picture[i] & 15];
        rgb[3 * i] = static_cast<uint8_t>(c >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(c >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(c);
    }
    return rgb;
}

void PutLittleEndian(uint8_t* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// 24-bit, bottom-up rows of 960 bytes (already a multiple of 4), pixels blue, green, red.
std::vector<uint8_t> EncodeBmp(const TPicture& picture) {
    constexpr uint32_t rowBytes = PictureWidth * 3, dataBytes = rowBytes * PictureHeight, header = 54;
    // Offset, value, size of the header fields that are not 0.
    constexpr uint32_t fields[][3] = {{2, header + dataBytes, 4},
                                      {10, header, 4},
                                      {14, 40, 4},
                                      {18, PictureWidth, 4},
                                      {22, PictureHeight, 4},
                                      {26, 1, 2},
                                      {28, 24, 2},
                                      {34, dataBytes, 4},
                                      {38, 2835, 4},
                                      {42, 2835, 4}};
    std::vector<uint8_t> out(header + dataBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    for (const auto& f : fields) PutLittleEndian(&out[f[0]], f[1], static_cast<int>(f[2]));
    const std::vector<uint8_t> rgb = RgbRows(picture);
    for (int y = 0; y < PictureHeight; ++y) {
        const uint8_t* source = &rgb[y * rowBytes];
        uint8_t* row = &out[header + (PictureHeight - 1 - y) * rowBytes];
        for (uint32_t x = 0; x < rowBytes; x += 3) {
            row[x] = source[x + 2];
            row[x + 1] = source[x + 1];
            row[x + 2] = source[x];
        }
    }
    return out;
}

#ifdef MOXTEL_HAVE_PNG
std::vector<uint8_t> EncodePng(const TPicture& picture) {
    const std::vector<uint8_t> rgb = RgbRows(picture);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = PictureWidth;
    image.height = PictureHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        throw TRunError(std::string("cannot encode PNG: ") + image.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr))
        throw TRunError(std::string("cannot encode PNG: ") + image.message);
    out.resize(size);
    return out;
}
#endif

void WriteReplacing(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    try {
        SaveFile(fileName, bytes);
    } catch (const TFormatError& e) {
        throw TRunError(e.what());
    }
}

} // namespace

void SaveScreenshot(const std::string& fileName, const TPicture& picture, const uint8_t* screenPage) {
    const std::string ext = Extension(fileName);
    if (ext == ".scr")
        return WriteReplacing(fileName, std::vector<uint8_t>(screenPage, screenPage + ScrBytes));
    if (ext == ".bmp") return WriteReplacing(fileName, EncodeBmp(picture));
#ifdef MOXTEL_HAVE_PNG
    if (ext == ".png") return WriteReplacing(fileName, EncodePng(picture));
#endif
    throw TRunError("cannot save a screenshot as \"" + ext + "\" (use .png, .bmp or .scr)");
}
