/*
 * Picks the object that previews a file, or the member taken from a ZIP. The extension of the
 * chosen name decides: a snapshot reader, an RZX object or a tape. That object then draws the
 * bitmap and writes the description.
 */
#include "Acciones/FilePreview.h"

#include <memory>
#include <optional>

#include "Acciones/RZX.h"
#include "Cintas/Deck.h"
#include "Comun_S_C/FileNames.h"
#include "Snaps/Snapshot.h"
#include "Zipi/Zipi.h"

void PreviewFile(const std::string& fileName, TPreviewBitmap& bitmap, std::string& description,
                 const std::string& zipFilter) {
    PreviewScreen.fill(0);
    description.clear();
    // The archive's screen member, if it has one, lands in PreviewScreen on the way.
    std::optional<TZipMember> member;
    if (IsZip(fileName)) member = TakeFromZip(fileName, zipFilter);
    // Only the stream is moved out of member later, so this reference to its name stays valid.
    const std::string& name = member ? member->Name : fileName;
    const std::string extension = FileExtension(name);
    TStream stream = member ? std::move(member->Stream) : TStream::FromFile(fileName);
    std::unique_ptr<TPrevio> file;
    // Any extension that is neither a snapshot nor RZX goes to MakeTape.
    if (SnapshotReadable(extension))
        file = SnapshotForReading(extension, std::move(stream));
    else if (extension == "RZX")
        file = std::make_unique<TRZX>(std::move(stream));
    else
        file = MakeTape(name, std::move(stream));
    file->Preview(bitmap, description);
}
