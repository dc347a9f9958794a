/*
 * Writes the --screenshot file, choosing the writer by extension. If the media row for the
 * extension writes screens, that row's writer is used, called without the picture. Otherwise .png,
 * in builds with libpng, encodes the composed picture as RGB. Any other extension is refused with
 * the list of accepted ones. Every write goes through WriteReplacing, which turns a TFormatError
 * from SaveFile into a TRunError so main reports it with exit code 2.
 */
#include "Screenshot.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#ifdef MOXTEL_HAVE_PNG
#include <png.h>
#endif

#include "Comun_S_C/CaseFold.h"
#include "Comun_S_C/FormatError.h"
#include "Comun_S_C/SaveFile.h"
#include "Medios/Formatos.h"
#include "RunOptions.h"
#include "Snaps/ScreenBmp.h"

namespace {

std::string Extension(const std::string& fileName) {
    // Lowercased, so "SHOT.PNG" matches ".png". A name with no extension gives an empty string,
    // which the refusal quotes.
    return Lower(std::filesystem::path(fileName).extension().string());
}

#ifdef MOXTEL_HAVE_PNG
// RGB rows from the top, 3 bytes a pixel.
std::vector<uint8_t> RgbRows(const TPicture& picture) {
    std::vector<uint8_t> rgb(picture.size() * 3);
    for (size_t i = 0; i < picture.size(); ++i) {
        // Only the low four bits pick a palette entry. Each entry is 0xRRGGBB, so 0x123456 gives
        // the bytes 0x12, 0x34 and 0x56.
        const uint32_t c = ColourRgb[picture[i] & 15];
        rgb[3 * i] = static_cast<uint8_t>(c >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(c >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(c);
    }
    return rgb;
}

std::vector<uint8_t> EncodePng(const TPicture& picture) {
    const std::vector<uint8_t> rgb = RgbRows(picture);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = PictureWidth;
    image.height = PictureHeight;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only measures the encoded size. The second call encodes
    // into a buffer of that size and sets size to the bytes written, hence the resize. A row
    // stride of 0 means rows packed at width times 3 bytes, as RgbRows builds them.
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

void SaveScreenshot(const std::string& fileName, const TPicture& picture) {
    if (const TMedio* format = FindMedium(fileName); format && format->WriteScreen)
        return WriteReplacing(fileName, format->WriteScreen());
    const std::string ext = Extension(fileName);
#ifdef MOXTEL_HAVE_PNG
    if (ext == ".png") return WriteReplacing(fileName, EncodePng(picture));
#endif
    throw TRunError("cannot save a screenshot as \"" + ext + "\" (use .png, " +
                    ExtensionList([](const TMedio& row) { return row.WriteScreen != nullptr; }) + ")");
}
