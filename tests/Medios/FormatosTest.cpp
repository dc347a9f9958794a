// The media table: how names find their row, what each dialog takes from an archive, and the
// language files' filters held against it, so that a format cannot be added in one place only.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "Medios/Formatos.h"
#include "MiDX/Perfil/Lengua.h"

namespace {

using TExtensions = std::set<std::string>;

// The language files in the source tree, which the filter tests load.
const std::string Shipped = std::string(MOXTEL_SOURCE_DIR) + "/Lenguas";

struct NameCase {
    const char* Name;
    // The extension the name's row must have.
    const char* Extension; // nullptr: no row
};

class Names : public ::testing::TestWithParam<NameCase> {};

// The lookup ignores case and takes the part after the last dot of the file name, so "/d.x/a.ZIP"
// gives zip. A name with no dot, such as "tzx", is matched as a whole; so "juegosp" and
// "juego.wsp" find nothing.
TEST_P(Names, FindTheRowOfTheirExtension) {
    const TMedio* row = FindMedium(GetParam().Name);
    if (!GetParam().Extension) {
        EXPECT_EQ(row, nullptr);
        return;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->Extension, GetParam().Extension);
}

INSTANTIATE_TEST_SUITE_P(Table, Names,
                         ::testing::Values(NameCase{"/a/juego.fsu", "fsu"}, NameCase{"JUEGO.SNA", "sna"},
                                           NameCase{"juego.Sp", "sp"}, NameCase{"*.tzx", "tzx"},
                                           NameCase{"tzx", "tzx"}, NameCase{"/d.x/a.ZIP", "zip"},
                                           NameCase{"juegosp", nullptr}, NameCase{"juego.wsp", nullptr},
                                           NameCase{"notas.txt", nullptr}, NameCase{"", nullptr},
                                           NameCase{".", nullptr}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // name is the case index followed by the name's alphanumerics. For
                             // example, "/a/juego.fsu" at index 0 becomes "0ajuegofsu", and the
                             // empty name and "." still differ as "9" and "10".
                             std::string name = std::to_string(info.index);
                             for (const char c : std::string(info.param.Name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// A duplicate extension fails through the insert's second value. Each kind must carry the
// functions its dialogs call, and a hard-disk row may never be openable from a dialog.
TEST(MediaTable, EveryRowHasTheReaderOrWriterOfItsKindAndOneExtension) {
    std::set<std::string> seen;
    for (const TMedio& row : Medios()) {
        EXPECT_TRUE(seen.insert(row.Extension).second) << row.Extension << " twice";
        switch (row.Kind) {
        case TMediaKind::Snapshot: EXPECT_TRUE(row.ReadSnapshot && row.WriteSnapshot && row.SavedFrom); break;
        case TMediaKind::Image: EXPECT_TRUE(row.ReadSnapshot || row.WriteScreen) << row.Extension; break;
        case TMediaKind::Tape: EXPECT_TRUE(row.ReadTape) << row.Extension; break;
        case TMediaKind::Disk: EXPECT_TRUE(row.Disk && row.HomeModel >= 0) << row.Extension; break;
        case TMediaKind::Recording: EXPECT_TRUE(row.ReadRecording && row.Records) << row.Extension; break;
        case TMediaKind::HardDisk:
        case TMediaKind::Archive: EXPECT_FALSE(OpensAnywhere(row) && row.Kind == TMediaKind::HardDisk); break;
        }
    }
}

// Each kind's members come in table order and in upper case. The Archive list holds all 18
// openable members, leaving out HDF and ZIP.
TEST(MediaTable, EachDialogTakesItsOwnKindsFromAnArchive) {
    EXPECT_EQ(ArchiveMembers(TMediaKind::Tape),
              (std::vector<std::string>{"TAP", "TZX", "CSW", "WAV", "VOC", "PZX"}));
    EXPECT_EQ(ArchiveMembers(TMediaKind::Snapshot),
              (std::vector<std::string>{"FSU", "SZX", "Z80", "SNA", "SP", "ROM", "BIN", "SCR"}));
    EXPECT_EQ(ArchiveMembers(TMediaKind::Disk), (std::vector<std::string>{"DSK", "TRD", "SCL"}));
    EXPECT_EQ(ArchiveMembers(TMediaKind::Recording), (std::vector<std::string>{"RZX"}));
    const std::vector<std::string> everything = ArchiveMembers(TMediaKind::Archive);
    EXPECT_EQ(everything.size(), 18u);
    EXPECT_EQ(std::count(everything.begin(), everything.end(), "HDF"), 0) << "the options attach hard disks";
    EXPECT_EQ(std::count(everything.begin(), everything.end(), "ZIP"), 0) << "no archive in an archive";
    EXPECT_EQ(ArchiveScreen(), "SCR");
}

// The second argument picks between two defaults of a kind; for snapshots, false gives SNA and
// true FSU. A name whose format cannot be written falls back to the SP writer.
TEST(MediaTable, TheDialogsDefaultsAndTheSnapshotsFallbackWriter) {
    EXPECT_STREQ(DefaultMedium(TMediaKind::Snapshot, false).Extension, "sna");
    EXPECT_STREQ(DefaultMedium(TMediaKind::Snapshot, true).Extension, "fsu");
    EXPECT_STREQ(DefaultMedium(TMediaKind::Tape, false).Extension, "tap");
    EXPECT_STREQ(DefaultMedium(TMediaKind::Disk, true).Extension, "dsk");
    EXPECT_STREQ(DefaultMedium(TMediaKind::Recording, true).Extension, "rzx");
    EXPECT_STREQ(DefaultMedium(TMediaKind::HardDisk, false).Extension, "hdf");
    EXPECT_STREQ(SnapshotWriter("a.Z80").Extension, "z80");
    EXPECT_STREQ(SnapshotWriter("a.txt").Extension, "sp") << "other names are written as SP";
    EXPECT_STREQ(SnapshotWriter("a.rom").Extension, "sp") << "ROM images are never written";
}

// Each case pairs a file name with a model and says whether saving it there is allowed.
TEST(MediaTable, SnapshotsAndDisksAreSavedOnlyFromTheirModels) {
    struct {
        const char* name;
        int model;
        bool allowed;
    } const cases[] = {
        {"a.fsu", Model16K, true},      {"a.sna", Model16K, false},   {"a.sna", Model128K, true},
        {"a.z80", Model48K, true},      {"a.sp", Model128K, false},   {"a.sp", Model48K, true},
        {"a.rom", Model48K, false},     {"a.dsk", ModelPlus3, true},  {"a.dsk", ModelPentagon, false},
        {"a.trd", ModelPentagon, true}, {"a.scl", ModelPlus3, false}, {"a.tap", Model48K, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveAllowed(c.name, c.model), c.allowed) << c.name << " " << c.model;
}

// The patterns of a filter's groups, extensions lower case without "*.".
std::vector<TExtensions> Groups(const std::string& filter) {
    // A filter alternates label and pattern list, separated by '|'. Only the odd parts are kept,
    // each split on ';' into one group. For example, "Todas|*.tap;*.zip" gives one group, {tap,
    // zip}.
    std::vector<TExtensions> groups;
    std::vector<std::string> parts;
    std::stringstream in(filter);
    for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
    for (size_t i = 1; i < parts.size(); i += 2) {
        TExtensions group;
        std::stringstream patterns(parts[i]);
        for (std::string pattern; std::getline(patterns, pattern, ';');) {
            // A pattern without "*." fails the test but is still inserted with its first two
            // characters dropped.
            EXPECT_TRUE(pattern.starts_with("*.")) << pattern;
            group.insert(pattern.substr(2));
        }
        groups.push_back(group);
    }
    return groups;
}

// What an open dialog lists: the rows of its group the program reads, and archives; "Abrir
// todo" (the Archive group) every kind it opens.
TExtensions Opened(TMediaKind dialog) {
    // Archive rows are listed in every open dialog, and the Archive dialog lists every row that
    // opens anywhere.
    TExtensions extensions;
    for (const TMedio& row : Medios())
        if (OpensAnywhere(row) &&
            (row.Kind == TMediaKind::Archive || dialog == TMediaKind::Archive || row.Dialog == dialog))
            extensions.insert(row.Extension);
    return extensions;
}

// What a save dialog lists: the rows of its group the program writes.
TExtensions Saved(TMediaKind dialog) {
    TExtensions extensions;
    for (const TMedio& row : Medios())
        if (row.Dialog == dialog && Writes(row)) extensions.insert(row.Extension);
    return extensions;
}

// Key is looked up in the DIALOGOS section; Saving chooses which rule the filter must meet.
struct FilterKey {
    const char* Key;
    TMediaKind Dialog;
    bool Saving;
};

// Tape has no save key, so no tape save filter is checked.
constexpr FilterKey FilterKeys[] = {
    {"Filtro Abre Snapshot", TMediaKind::Snapshot, false},
    {"Filtro Graba Snapshot", TMediaKind::Snapshot, true},
    {"Filtro Abre Cinta", TMediaKind::Tape, false},
    {"Filtro Abre Disco", TMediaKind::Disk, false},
    {"Filtro Graba Disco", TMediaKind::Disk, true},
    {"Filtro Abre Acciones", TMediaKind::Recording, false},
    {"Filtro Graba Acciones", TMediaKind::Recording, true},
    {"Filtro Abre Todo", TMediaKind::Archive, false},
};

// An open dialog's first group lists every extension the command opens and nothing else, and
// the later groups split it; a save dialog's groups together list every format it writes.
TEST(LanguageFilters, NameExactlyTheExtensionsTheTableOpensAndSaves) {
    const std::vector<std::string> languages = LanguageNames(Shipped);
    // At least two languages must load, so the comparison covers more than one file.
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& language : languages) {
        TLengua lengua;
        ASSERT_TRUE(lengua.Load(Shipped, language));
        for (const FilterKey& key : FilterKeys) {
            SCOPED_TRACE(language + ": " + key.Key);
            const std::vector<TExtensions> groups = Groups(lengua.Text("DIALOGOS", key.Key));
            ASSERT_FALSE(groups.empty());
            TExtensions later;
            // An open dialog's first group is the all-types group, which the later groups must add
            // up to. A save dialog has no such group, so every group counts.
            for (size_t i = key.Saving ? 0 : 1; i < groups.size(); ++i)
                later.insert(groups[i].begin(), groups[i].end());
            if (key.Saving) {
                EXPECT_EQ(later, Saved(key.Dialog));
            } else {
                EXPECT_EQ(groups[0], Opened(key.Dialog));
                // This equality means no extension appears only in the first group or only in a
                // later one.
                EXPECT_EQ(later, groups[0]);
            }
        }
    }
}

// The check itself: a filter that leaves out an extension, or names one the table does not
// read, is caught.
TEST(LanguageFilters, AMissingOrForeignExtensionIsCaught) {
    // The three filters differ by one extension: VOC missing, TSX added, then exact. Only the
    // exact one matches.
    EXPECT_NE(Groups("Todas|*.tap;*.tzx;*.csw;*.wav;*.pzx;*.zip")[0], Opened(TMediaKind::Tape))
        << "VOC left out";
    EXPECT_NE(Groups("Todas|*.tap;*.tzx;*.csw;*.wav;*.voc;*.pzx;*.tsx;*.zip")[0], Opened(TMediaKind::Tape));
    EXPECT_EQ(Groups("Todas|*.tap;*.tzx;*.csw;*.wav;*.voc;*.pzx;*.zip")[0], Opened(TMediaKind::Tape));
}

} // namespace
