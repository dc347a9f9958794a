// TRD and SCL files: TRD geometries and their file order, short and refused images, TRD written
// from any disk; SCL catalogues, free space, archives larger than the disk or its catalogue, and
// SCL written from a disk and read back.
#include <cstring>

#include "Comun_S_C/Previo.h"
#include "Discos/ArchivoSCL.h"
#include "Discos/ArchivoTRD.h"
#include "DiskFixture.h"
#include "TrdosFixture.h"

namespace {

// A TRD image of the given disk type: every sector's bytes are its pattern, the type byte in
// place.
Bytes TrdImage(uint8_t type, int32_t tracks, int32_t sides) {
    Bytes file;
    for (int32_t s = 0; s < tracks * sides * TRDOSTrackSectors; ++s) {
        const Bytes sector = PatternSector(s);
        file.insert(file.end(), sector.begin(), sector.end());
    }
    file[TRDOSInfoSector * TRDOSSectorBytes + InfoDiskType] = type;
    return file;
}

template <typename Format>
void LoadInto(TUnidad& drive, const Bytes& file) {
    Format(drive).Load(TStream(file), false);
}

template <typename Format>
Bytes Saved(TUnidad& drive) {
    TOutStream out;
    Format(drive).Save(out);
    return out.Bytes();
}

struct GeometryCase {
    uint8_t type;
    int32_t tracks, sides;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.tracks << " tracks, " << c.sides << " sides";
}

class TrdGeometries : public ::testing::TestWithParam<GeometryCase> {
protected:
    DrivesOnly fdc;
};

TEST_P(TrdGeometries, FillTheSideListsInFileOrderAndSaveIdentically) {
    const GeometryCase& c = GetParam();
    const Bytes file = TrdImage(c.type, c.tracks, c.sides);
    TUnidad& drive = fdc.DriveA();
    LoadInto<TArchivoTRD>(drive, file);
    EXPECT_EQ(drive.Tracks, c.tracks);
    EXPECT_EQ(drive.Sides, c.sides);
    ASSERT_EQ(drive.SideList[1].Count(), c.tracks);
    EXPECT_EQ(drive.SideList[0].Count(), c.sides == 2 ? c.tracks : 0) << "one side fills side list 1 only";
    // Track 1 of the file: cylinder 0 of the second side on two sides, cylinder 1 on one.
    const TSector& second = c.sides == 2 ? (*drive.Track(0, 0))[0] : (*drive.Track(1, 1))[0];
    EXPECT_EQ(second.Data, PatternSector(16));
    EXPECT_EQ(second.H, c.sides == 2 ? 0 : 1);
    const TSector& last = (*drive.Track(c.sides == 2 ? 0 : 1, c.tracks - 1))[15];
    EXPECT_EQ(last.C, c.tracks - 1);
    EXPECT_EQ(last.R, 16);
    EXPECT_EQ(last.N, 1);
    EXPECT_EQ(last.Length(), 256);
    EXPECT_EQ(Saved<TArchivoTRD>(drive), file);
}

INSTANTIATE_TEST_SUITE_P(Types, TrdGeometries,
                         ::testing::Values(GeometryCase{0x16, 80, 2}, GeometryCase{0x17, 40, 2},
                                           GeometryCase{0x18, 80, 1}, GeometryCase{0x19, 40, 1}),
                         [](const auto& info) {
                             return std::to_string(info.param.tracks) + "x" +
                                    std::to_string(info.param.sides);
                         });

TEST(TrdFile, AnUnknownTypeIsRefusedWithAnEmptyDisk) {
    DrivesOnly fdc;
    for (const Bytes& file : {TrdImage(0x15, 40, 1), Bytes(0x8E3, 0x16)}) {
        EXPECT_THROW(LoadInto<TArchivoTRD>(fdc.DriveA(), file), TFormatError);
        EXPECT_TRUE(fdc.DriveA().Present);
        EXPECT_EQ(fdc.DriveA().SideList[1].Count(), 0);
    }
}

// Writers may leave the unused sectors at the end out; a file cut inside a sector, or longer
// than its geometry, is no TRD image.
TEST(TrdFile, AShortFileLeavesTheRestCleared) {
    DrivesOnly fdc;
    Bytes file = TrdImage(0x16, 80, 2);
    file.resize(11 * TRDOSSectorBytes);
    LoadInto<TArchivoTRD>(fdc.DriveA(), file);
    EXPECT_EQ(LogicalSector(fdc.DriveA(), 10)->Data, PatternSector(10));
    EXPECT_EQ(LogicalSector(fdc.DriveA(), 11)->Data, Bytes(256, 0));
    EXPECT_EQ(LogicalSector(fdc.DriveA(), 2559)->Data, Bytes(256, 0));
    file.resize(10 * TRDOSSectorBytes + 100);
    EXPECT_THROW(TArchivoTRD(fdc.DriveA()).Load(TStream(file), false), TFormatError) << "cut inside a sector";
    file = TrdImage(0x19, 40, 1);
    file.resize(file.size() + TRDOSSectorBytes);
    EXPECT_THROW(TArchivoTRD(fdc.DriveA()).Load(TStream(file), false), TFormatError) << "beyond its geometry";
}

// A disk in another geometry (as a +3 disk or one formatted oddly): short and missing sectors
// are written as zeros, each track and side as 16 sectors of 256 bytes.
TEST(TrdFile, WritingAForeignGeometryPadsEverySector) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    drive.NewDisk(false);
    drive.Tracks = 2;
    drive.Sides = 2;
    TPista& t0 = drive.SideList[1].Add();
    t0.Add(0, 1, 1, 0, 128).Data.assign(128, 0xAA);
    t0.Add(0, 1, 2, 2, 512).Data.assign(512, 0xBB);
    drive.SideList[0].Add();
    drive.SideList[1].Add().Add(1, 1, 1, 1, 0);
    const Bytes file = Saved<TArchivoTRD>(drive);
    ASSERT_EQ(file.size(), size_t(2 * 2 * 16 * 256));
    EXPECT_EQ(file[0], 0xAA);
    EXPECT_EQ(file[128], 0);
    EXPECT_EQ(file[256], 0xBB);
    EXPECT_EQ(file[511], 0xBB);
    EXPECT_EQ(file[512], 0) << "only 256 bytes of the long sector";
    EXPECT_EQ(std::count(file.begin() + 4096, file.end(), 0), 3 * 4096);
}

// An SCL archive of files of the given sector counts; the data of file f are bytes f + 1.
Bytes SclImage(const std::vector<int>& sectors, bool checksum = true) {
    Bytes file(8);
    std::memcpy(file.data(), "SINCLAIR", 8);
    file.push_back(uint8_t(sectors.size()));
    for (size_t f = 0; f < sectors.size(); ++f) {
        Bytes header = {'F',  'I',
                        'L',  'E',
                        ' ',  ' ',
                        ' ',  uint8_t('0' + f % 10),
                        'C',  0,
                        0x80, 0,
                        0x40, uint8_t(sectors[f])};
        file.insert(file.end(), header.begin(), header.end());
    }
    for (size_t f = 0; f < sectors.size(); ++f)
        file.insert(file.end(), size_t(sectors[f]) * 256, uint8_t(f + 1));
    if (checksum) {
        uint32_t sum = 0;
        for (uint8_t b : file) sum += b;
        for (int i = 0; i < 4; ++i) file.push_back(uint8_t(sum >> (8 * i)));
    }
    return file;
}

const uint8_t* Info(TUnidad& drive) { return (*drive.Track(1, 0))[TRDOSInfoSector].Data.data(); }
const uint8_t* Entry(TUnidad& drive, int i) {
    return (*drive.Track(1, 0))[i / EntriesPerSector].Data.data() + (i % EntriesPerSector) * TRDOSEntryBytes;
}
int FreeSectors(TUnidad& drive) {
    return Info(drive)[InfoFreeSectors] | Info(drive)[InfoFreeSectors + 1] << 8;
}

TEST(SclFile, CataloguesTheFilesOnABlankDisk) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    LoadInto<TArchivoSCL>(drive, SclImage({3, 20}));
    EXPECT_EQ(drive.Tracks, 80);
    EXPECT_EQ(drive.Sides, 2);
    EXPECT_EQ(Info(drive)[InfoDiskType], 0x16);
    EXPECT_EQ(Info(drive)[InfoTRDOSId], 0x10);
    EXPECT_EQ(std::memcmp(Info(drive) + InfoLabel, "Tavirond", 8), 0);
    EXPECT_EQ(Info(drive)[InfoFileCount], 2);
    EXPECT_EQ(FreeSectors(drive), 2544 - 23);
    // The first file from track 1 sector 0, the second after it; then the first free sector.
    EXPECT_EQ(std::memcmp(Entry(drive, 0), "FILE   0C", 9), 0);
    EXPECT_EQ(Entry(drive, 0)[EntryFirstSector], 0);
    EXPECT_EQ(Entry(drive, 0)[EntryFirstTrack], 1);
    EXPECT_EQ(Entry(drive, 1)[EntryFirstSector], 3);
    EXPECT_EQ(Entry(drive, 1)[EntryFirstTrack], 1);
    EXPECT_EQ(Info(drive)[InfoFirstFreeSector], 7);
    EXPECT_EQ(Info(drive)[InfoFirstFreeTrack], 2);
    EXPECT_EQ(Entry(drive, 2)[0], EntryEnd);
    EXPECT_EQ(LogicalSector(drive, 16)->Data, Bytes(256, 1));
    EXPECT_EQ(LogicalSector(drive, 18)->Data, Bytes(256, 1));
    EXPECT_EQ(LogicalSector(drive, 19)->Data, Bytes(256, 2));
    EXPECT_EQ(LogicalSector(drive, 38)->Data, Bytes(256, 2));
}

TEST(SclFile, AFileLargerThanTheFreeSpaceIsNotCatalogued) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    // Ten files of 255 sectors fill 2550 sectors: the tenth does not fit in what the nine leave.
    LoadInto<TArchivoSCL>(drive, SclImage(std::vector<int>(10, 255), false));
    EXPECT_EQ(Info(drive)[InfoFileCount], 9);
    EXPECT_EQ(FreeSectors(drive), 2544 - 9 * 255);
    EXPECT_EQ(Entry(drive, 9)[0], EntryEnd);
    EXPECT_EQ(LogicalSector(drive, 16 + 9 * 255)->Data, Bytes(256, 10)) << "its data are still read";
}

TEST(SclFile, MoreThan128FilesKeepTheCatalogueToItsEightSectors) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    LoadInto<TArchivoSCL>(drive, SclImage(std::vector<int>(150, 1)));
    EXPECT_EQ(Info(drive)[InfoFileCount], 128);
    EXPECT_EQ(Info(drive)[InfoDiskType], 0x16) << "the information sector is intact";
    EXPECT_EQ(FreeSectors(drive), 2544 - 128);
}

TEST(SclFile, WithoutTheSignatureItIsRefused) {
    DrivesOnly fdc;
    Bytes file = SclImage({1});
    file[4] = 'X';
    EXPECT_THROW(LoadInto<TArchivoSCL>(fdc.DriveA(), file), TFormatError);
    EXPECT_THROW(LoadInto<TArchivoSCL>(fdc.DriveA(), Bytes{'S', 'I', 'N'}), TFormatError);
}

// An archive holds exactly its catalogue's sectors, with or without the checksum after them;
// one cut short (or with bytes to spare) is refused.
TEST(SclFile, ALengthOtherThanItsCatalogueSaysIsRefused) {
    DrivesOnly fdc;
    Bytes file = SclImage({4});
    file.resize(file.size() - 4);
    LoadInto<TArchivoSCL>(fdc.DriveA(), file);
    EXPECT_EQ(Info(fdc.DriveA())[InfoFileCount], 1) << "no checksum";
    for (const size_t size : {file.size() - 300, file.size() + 1, size_t(9)}) {
        Bytes cut = file;
        cut.resize(size, 0);
        EXPECT_THROW(TArchivoSCL(fdc.DriveA()).Load(TStream(cut), false), TFormatError) << size;
    }
}

TEST(SclFile, SavedArchiveIsTheOneRead) {
    DrivesOnly fdc;
    const Bytes file = SclImage({3, 1, 7});
    LoadInto<TArchivoSCL>(fdc.DriveA(), file);
    EXPECT_EQ(Saved<TArchivoSCL>(fdc.DriveA()), file);
}

// A disk as TR-DOS leaves it after a delete: deleted entries are left out, the others keep their
// sectors wherever they lie.
TEST(SclFile, SavingSkipsDeletedFilesAndReadsBack) {
    DrivesOnly fdc;
    TUnidad& drive = fdc.DriveA();
    LoadInto<TArchivoSCL>(drive, SclImage({2, 3, 1}));
    (*drive.Track(1, 0))[0].Data[TRDOSEntryBytes] = EntryDeleted;
    DrivesOnly other;
    LoadInto<TArchivoSCL>(other.DriveA(), Saved<TArchivoSCL>(drive));
    EXPECT_EQ(Info(other.DriveA())[InfoFileCount], 2);
    EXPECT_EQ(std::memcmp(Entry(other.DriveA(), 1), Entry(drive, 2), 14), 0);
    EXPECT_EQ(LogicalSector(other.DriveA(), 18)->Data, Bytes(256, 3));
}

TEST(SclFile, AnEmptyOrForeignDiskSavesAnEmptyArchive) {
    DrivesOnly fdc;
    fdc.DriveA().NewDisk(false);
    const Bytes file = Saved<TArchivoSCL>(fdc.DriveA());
    EXPECT_EQ(file, SclImage({}));
}

} // namespace
