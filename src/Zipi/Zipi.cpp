/*
 * Walks a ZIP archive's local file headers from the start without using the central directory.
 * ReadHeader parses each header and leaves the stream at the member's data; Unpack copies a stored
 * member or inflates a deflated one as raw deflate data, and rejects it unless it yields exactly
 * the header's size. Extract keeps the best member and the first screen found, then seeks past
 * each member's data to the next header. TakeFromZip turns every failure into TZipError.
 */
#include "Zipi/Zipi.h"

#include <algorithm>
#include <cctype>

#include "Comun_S_C/CaseFold.h"
#include "Comun_S_C/Previo.h"
#include "Zipi/Deflate.h"

namespace {

constexpr uint32_t LocalHeaderSignature = 0x04034B50; // "PK", 3, 4
// Bits of the header's flag word: a member with any of them set is never taken.
constexpr uint32_t Encrypted = 0x01, DataDescriptor = 0x08, Patched = 0x20;
// A data descriptor after the member's data holds the CRC-32 and both sizes, 4 bytes each.
constexpr int64_t DescriptorBytes = 12;
enum TMethod : uint32_t { Stored = 0, Deflated = 8 };

struct TLocalHeader {
    uint32_t Flags = 0, Method = 0;
    int64_t Compressed = 0, Size = 0;
    std::string Name;

    bool Plain() const {
        return !(Flags & (Encrypted | DataDescriptor | Patched)) && (Method == Stored || Method == Deflated);
    }
    std::string Extension() const {
        const size_t dot = Name.rfind('.');
        // Takes the text after the last dot, or the whole name when there is none: "games/a.b.tap"
        // gives "TAP", "README" gives "README".
        return Upper(dot == std::string::npos ? Name : Name.substr(dot + 1));
    }
};

// Reads a local header and its name, and skips its extra field; false at the end of the walk.
bool ReadHeader(TStream& zip, TLocalHeader& header) {
    // 30 bytes is the fixed part of a local header; any other signature, such as the central
    // directory's, ends the walk.
    if (zip.Remaining() < 30 || zip.Long() != LocalHeaderSignature) return false;
    zip.Word(); // version needed
    header.Flags = zip.Word();
    header.Method = zip.Word();
    zip.Skip(8); // time, date, CRC-32
    header.Compressed = zip.Long();
    header.Size = zip.Long();
    const uint32_t nameLength = zip.Word(), extraLength = zip.Word();
    header.Name.resize(nameLength);
    // Shrinks the name to what was really read when the archive ends inside it.
    header.Name.resize(size_t(zip.Read(reinterpret_cast<uint8_t*>(header.Name.data()), nameLength)));
    zip.Skip(extraLength);
    return true;
}

// The member's bytes, or none when its data is cut short or does not inflate to its size.
std::optional<std::vector<uint8_t>> Unpack(const TStream& zip, const TLocalHeader& header, int64_t start) {
    // The member cannot claim more data than the archive holds after start.
    const int64_t available = std::min(header.Compressed, zip.Size() - start);
    std::vector<uint8_t> bytes;
    if (header.Method == Stored) {
        if (available < header.Size) return std::nullopt;
        bytes.assign(zip.Data() + start, zip.Data() + start + header.Size);
        return bytes;
    }
    // The limit stops inflating at the declared size; the outcome is ignored because the size
    // comparison below decides.
    InflateAppend(zip.Data() + start, size_t(available), bytes, size_t(header.Size), TDeflateWrap::Raw);
    if (int64_t(bytes.size()) != header.Size) return std::nullopt;
    return bytes;
}

} // namespace

void TZipi::Extract(const std::string& archiveName) { Extract(TStream::FromFile(archiveName)); }

void TZipi::Extract(TStream zip) {
    MemberName.clear();
    MemberStream.reset();
    bool screenTaken = false;
    std::optional<std::vector<uint8_t>> screenMember;
    std::string screenName;
    TLocalHeader header;
    // Every header moves the walk on by at least its 30 bytes, so the archive bounds it.
    while (ReadHeader(zip, header)) {
        const int64_t start = zip.Position();
        const std::string extension = header.Extension();
        const bool allowed = std::find(Allowed.begin(), Allowed.end(), extension) != Allowed.end();
        // Only the first plain screen of exactly ScreenBytes is taken; a later one falls through
        // to the member branch.
        if (!screenTaken && !Screen.empty() && extension == Screen && header.Plain() &&
            header.Size == ScreenBytes) {
            if (auto screen = Unpack(zip, header, start)) {
                std::copy(screen->begin(), screen->end(), PreviewScreen.begin());
                screenTaken = true;
                // A member found before the screen completes the search.
                if (!MemberName.empty()) return;
                // Kept as the fallback member for an archive that holds nothing else.
                if (allowed && header.Name.size() <= MaxNameBytes)
                    screenMember = std::move(screen), screenName = header.Name;
            }
        } else if (allowed && header.Plain() && header.Size <= MaxMemberBytes &&
                   header.Name.size() <= MaxNameBytes) {
            if (auto bytes = Unpack(zip, header, start)) {
                MemberName = header.Name;
                MemberStream.emplace(std::move(*bytes));
                // While no screen is taken, a later suitable member replaces this one.
                if (screenTaken) return;
            }
        }
        // The header's compressed size is trusted for the skip; a data descriptor adds its 12
        // bytes.
        zip.Seek(start + header.Compressed + ((header.Flags & DataDescriptor) ? DescriptorBytes : 0));
    }
    // An archive holding only a screen opens it where screens are opened.
    if (MemberName.empty() && screenMember) {
        MemberName = screenName;
        MemberStream.emplace(std::move(*screenMember));
    }
}

TZipMember TakeFromZip(const std::string& archiveName, std::vector<std::string> allowed, std::string screen) {
    TZipi zip;
    zip.Allowed = std::move(allowed);
    zip.Screen = std::move(screen);
    try {
        zip.Extract(archiveName);
    } catch (const std::exception& e) {
        // Any read failure, including the stream's own, reaches the caller as TZipError.
        throw TZipError(e.what());
    }
    if (zip.MemberName.empty() || !zip.MemberStream)
        throw TZipError(archiveName + " holds nothing to open here");
    return TZipMember{zip.MemberName, std::move(*zip.MemberStream)};
}
