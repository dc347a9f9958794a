// The in-memory disk: sectors keep their buffers at least as long as their length, tracks insert
// where asked, and lookups outside the disk find nothing.
#include "../Discos/DiskFixture.h"

TEST(Disco, ASectorGrowsItsBufferWithItsLengthAndKeepsItWhenShorter) {
    TSector s(0, 0, 1, 2, 512);
    EXPECT_EQ(s.Data.size(), 512u);
    s.Data[511] = 0x5A;
    s.SetLength(100);
    EXPECT_EQ(s.Length(), 100);
    EXPECT_EQ(s.Data[511], 0x5A) << "bytes beyond a shorter length are kept";
    s.SetLength(1000);
    EXPECT_GE(s.Data.size(), 1000u);
    // A request of 1 << 20 bytes is clamped: Length reads MaxSectorBytes and the buffer grows at
    // least that far.
    s.SetLength(1 << 20);
    EXPECT_EQ(s.Length(), MaxSectorBytes);
    EXPECT_GE(s.Data.size(), size_t(MaxSectorBytes));
}

TEST(Disco, SizeCodesBeyondTheLargestTakeTheLargestSize) {
    EXPECT_EQ(SectorSize(0), 128);
    EXPECT_EQ(SectorSize(2), 512);
    EXPECT_EQ(SectorSize(MaxSizeCode), 32768);
    // Codes 0 and 2 give 128 and 512, and MaxSizeCode gives 32768. Code 255 gives 32768 too, so
    // larger codes are held at the largest size.
    EXPECT_EQ(SectorSize(255), 32768);
}

TEST(Disco, InsertPutsASectorBeforeTheIndexWithinTheTrack) {
    TPista track;
    track.Add(0, 0, 1, 2, 512);
    track.Add(0, 0, 3, 2, 512);
    // Index 1 puts R = 2 between the two added sectors, and 99, past the end, appends R = 4. Index
    // -5 puts R = 0 first, leaving R = 0..4 in order.
    track.Insert(1, 0, 0, 2, 2, 512);
    track.Insert(99, 0, 0, 4, 2, 512);
    track.Insert(-5, 0, 0, 0, 2, 512);
    ASSERT_EQ(track.Count(), 5);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(track[i].R, i);
}

TEST(Disco, TrackLookupIsBoundedBySideAndCylinder) {
    TUnidad drive(0);
    drive.NewDisk(false);
    drive.SideList[0].Add();
    drive.SideList[0].Add();
    // Side 0 has two tracks, so cylinders 0 and 1 are found while 2 and -1 are not. Side 1 has no
    // tracks, and side 2 is out of range.
    EXPECT_NE(drive.Track(0, 1), nullptr);
    EXPECT_EQ(drive.Track(0, 2), nullptr);
    EXPECT_EQ(drive.Track(0, -1), nullptr);
    EXPECT_EQ(drive.Track(1, 0), nullptr);
    EXPECT_EQ(drive.Track(2, 0), nullptr);
}

TEST(Disco, AHeldSectorOutlivesTheDiskItCameFrom) {
    TUnidad drive(0);
    drive.NewDisk(false);
    drive.SideList[0].Add().Add(0, 0, 1, 2, 512);
    // This TSectorRef still reaches the sector's buffer after NewDisk(true) replaces the disk;
    // that call also sets Protected, and Eject clears both flags.
    const TSectorRef held = drive.Track(0, 0)->Ref(0);
    drive.NewDisk(true);
    held->Data[0] = 1; // still a live buffer, no longer on any disk
    EXPECT_EQ(drive.Track(0, 0), nullptr);
    EXPECT_TRUE(drive.Present);
    EXPECT_TRUE(drive.Protected);
    drive.Eject();
    EXPECT_FALSE(drive.Present);
    EXPECT_FALSE(drive.Protected);
}
