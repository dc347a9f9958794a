/*
 * Loads raw ROM and screen images. Each method first checks the stream's exact size, so a wrongly
 * sized file throws before anything of the machine changes.
 */
#include "Snaps/SnapImages.h"

#include "ULA/Models.h"

namespace {

void CheckSize(const TStream& stream, int64_t size, const char* what) {
    if (stream.Size() != size)
        throw TFormatError(std::string("a ") + what + " image of " + std::to_string(stream.Size()) +
                           " bytes");
}

} // namespace

void TSnapROM::Preview(TPreviewBitmap& bitmap, std::string& description) {
    CheckSize(Stream, FileSize, "ROM");
    description.clear();
    PreviewScreenToBitmap(bitmap);
}

void TSnapROM::Load() {
    CheckSize(Stream, FileSize, "ROM");
    StartModel(Model48K);
    ModelLoaded = 0;
    Stream.Seek(0);
    // The image is read from offset 0 into the page mapped at 0x0000 once StartModel has set up
    // the 48K.
    ReadPage(ReadPages[0]);
}

void TSnapSCR::Preview(TPreviewBitmap& bitmap, std::string& description) {
    CheckSize(Stream, ScreenBytes, "SCR");
    description.clear();
    PreviewScreenAt(0, bitmap);
}

void TSnapSCR::Load() {
    CheckSize(Stream, ScreenBytes, "SCR");
    // A null ScreenPage leaves nowhere to copy the screen, so the load throws before TouchMachine.
    if (!ScreenPage) throw TFormatError("no machine to show the screen");
    TouchMachine();
    Stream.Seek(0);
    Stream.Read(ScreenPage, ScreenBytes);
}
