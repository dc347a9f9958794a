// The open dialogs' preview of every file kind that has one: snapshots and screens, tapes and
// RZX recordings. It sits above all three, so none of them needs to know the others.
#pragma once

#include <string>

#include "Comun_S_C/Filtros.h"
#include "Comun_S_C/Previo.h"

// The open dialogs' preview: clears PreviewScreen, builds the snapshot, tape or RZX object of
// the file's extension (for a ZIP archive, of the member zipFilter's dialog would open, with the
// archive's screen member in PreviewScreen), draws its picture and gives its description. Throws
// on any failure (no such file, an extension with no format, a file the format refuses). The
// inserted tape, its block list and the tape actions are left alone: a tape built here owns its
// own list and says nothing to the deck; an RZX built here is not the current one and loads
// nothing.
void PreviewFile(const std::string& fileName, TPreviewBitmap& bitmap, std::string& description,
                 const std::string& zipFilter = std::string(FiltroCinta));
