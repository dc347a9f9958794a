// TZipi: takes from a ZIP archive the member an open command can use, so that every command
// (tapes, snapshots, disks, recordings) accepts an archive in place of the file itself.
//
// The walk follows the archive's local file headers from the start: the member taken is a
// stored or deflated one, not encrypted and without a data descriptor, whose extension (after
// its last '.', upper-cased) is allowed and which unpacks to at most MaxMemberBytes; a screen
// member (of the Screen extension) of 6912 bytes met on the way is copied into PreviewScreen, so
// that previews of the member show it. The walk stops once it has both; without a screen, the
// last suitable member is taken; with nothing else, the screen itself when screens are allowed.
// CRCs are not checked. Every size, length and offset is checked against the archive, and the
// archive itself is read only up to TStream::MaxImageBytes.
//
// A command calls TakeFromZip with the extensions it opens (the media table's) and opens the
// member's stream as if the member's file had been opened; an empty result shows "Error ZIP".
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Comun_S_C/Stream.h"

struct TZipMember {
    std::string Name; // as stored in the archive, folders included
    TStream Stream;   // the member's bytes, at position 0
};

class TZipi {
public:
    // Walks the archive; MemberName is empty when no member suits. Throws std::runtime_error (or
    // TFormatError) when the archive cannot be read.
    void Extract(const std::string& archiveName);
    void Extract(TStream archive);

    std::vector<std::string> Allowed; // the upper-case extensions the command opens
    std::string Screen;               // the upper-case extension of screen images
    std::string MemberName;
    std::optional<TStream> MemberStream;

    static constexpr int64_t MaxMemberBytes = 2 << 20;
    static constexpr size_t MaxNameBytes = 256;
};

// An archive that cannot be read or holds no member for the command: "Error ZIP".
class TZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The member of the archive of one of the allowed extensions, over its screen of the screen
// extension. Throws TZipError.
TZipMember TakeFromZip(const std::string& archiveName, std::vector<std::string> allowed, std::string screen);
