/*
 * Holds the shared snapshot helpers and the predicates naming which models each format saves.
 * StartModel touches the machine first, so even a failed model build counts as a change.
 */
#include "Snaps/Snapshot.h"

#include "ULA/Machine.h"
#include "ULA/Models.h"

bool SavedOnAnyModel(int) { return true; }
bool SavedOn48Or128(int model) { return model == Model48K || model == Model128K; }
bool SavedOn48(int model) { return model == Model48K; }

void TSnapshot::StartModel(int m) {
    TouchMachine();
    // Success also needs the requested model active and a machine built.
    if (!SelectModel(m) || ModelIndex != m || !Machine)
        throw TFormatError(std::string("the model \"") + Models[m].Caption + "\" cannot be built");
    Machine->MachineReset();
}

void TSnapshot::PreviewScreenAt(int64_t offset, TPreviewBitmap& bitmap) {
    Stream.Seek(offset);
    Stream.Read(PreviewScreen.data(), ScreenBytes);
    PreviewScreenToBitmap(bitmap);
}
