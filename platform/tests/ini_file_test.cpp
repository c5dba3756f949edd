/*
 * Exercises reading and editing of INI files against real files in a temporary folder. A test lays
 * down bytes, acts through an IniFile, and compares either what a read returns or the exact bytes
 * left on disk. Reads are checked for matching without regard to case, trimming, quotes,
 * duplicates and defaults; writes for leaving other lines and the file's line ends alone. Several
 * tests change the file behind the object's back: an IniFile has to see the new bytes at its next
 * read, while an IniSnapshot keeps those it was taken from.
 */
#include "platform/ini_file.h"
#include "platform/ini_value.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

using platform::IniFile;
using Entries = std::vector<std::pair<std::string, std::string>>;

const char kSettings[] =
    "orphan=before any section\r\n"
    "; device settings\r\n"
    "[INI]\r\n"
    "VERSION=0.01\r\n"
    "\r\n"
    "[Dev1]\r\n"
    "cpu_type = X16 \r\n"
    "CPU_TYPE=second\r\n"
    ";RAM_SIZE=99\r\n"
    "ROM_SIZE=\r\n"
    "RAM_SIZE=12abc\r\n"
    "NEG=-5\r\n"
    "PLUS= +7\r\n"
    "WORD=abc\r\n"
    "no equals sign\r\n"
    "\r\n"
    "; next device\r\n"
    "[ dev1 ]\r\n"
    "CPU_TYPE=shadowed\r\n"
    "[Dev2\r\n"
    "BODY=B\r\n";

// GoogleTest builds a new fixture object for each test, so no test sees a file left by another.
class IniFileTest : public testing::Test {
protected:
    platform::TemporaryFolder folder;
    // A second call with the same name replaces the bytes, which the edit table relies on when it
    // runs every row against SET.INI. A test that needs two files at once has to pass two names.
    IniFile Make(std::string_view bytes, const char* name = "SET.INI")
    {
        folder.Write(name, bytes);
        return IniFile(folder / name);
    }
};

TEST_F(IniFileTest, ReadsWithPrivateProfileRules)
{
    IniFile ini = Make(kSettings);
    struct Read {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The default "dflt" differs from every value in the file, so a key that is absent cannot be
    // mistaken for one that is present but empty, as ROM_SIZE is.
    const Read reads[] = {
        {"DEV1", "CPU_TYPE", "X16"},   // case-blind, trimmed, first of duplicate keys and sections
        {"dev1", "rom_size", ""},      // present but empty is not the default
        {"Dev1", "RAM_SIZE", "12abc"}, // a commented-out line is no key
        {"Dev1", "MISSING", "dflt"},
        {"Nowhere", "CPU_TYPE", "dflt"},
        {"INI", "orphan", "dflt"},     // lines before the first section belong to none
        {"Dev2", "BODY", "B"},         // a header without ']' still opens a section
        {"Dev1", "BODY", "dflt"},
    };
    for (const Read& r : reads)
        EXPECT_EQ(ini.ReadString(r.section, r.key, "dflt"), r.expected) << r.section << "/" << r.key;

    // The same reads where Dev1 is long enough to be looked up by its index.
    std::string longDev1 = kSettings;
    std::string filler;
    for (int i = 0; i < 40; ++i)
        filler += "FILL" + std::to_string(i) + "=x\r\n";
    // The 40 filler keys go between the two cpu_type lines and ROM_SIZE, so the repeated reads
    // need keys from both ends of the long section. The search cannot stop at the commented-out
    // line, which says RAM_SIZE.
    longDev1.insert(longDev1.find("ROM_SIZE="), filler);
    IniFile indexed = Make(longDev1, "LONG.INI");
    for (const Read& r : reads)
        EXPECT_EQ(indexed.ReadString(r.section, r.key, "dflt"), r.expected) << r.section << "/" << r.key << " (long)";
    // The last filler key, asked for in another case, shows that the long section is matched
    // without regard to case as well.
    EXPECT_EQ(indexed.ReadString("dev1", "fill39"), "x");
}

// As the private-profile read: a value in a pair of quotes comes without
// them; a section read gives the lines as written.
TEST_F(IniFileTest, QuotedValuesReadWithoutTheirQuotes)
{
    IniFile ini = Make("[A]\r\nKEY=\"a b\"\r\nONE='x'\r\nHALF=\"a\r\nINNER=a \"b\"\r\nMIXED=\"a'\r\n"
                       "EMPTY=\"\"\r\nQUOTE=\"\r\nNUM=\"42\"\r\n");
    // Only a pair of the same quote around the whole value is removed. HALF has no closing quote,
    // MIXED has two different ones, INNER has its pair inside the value, and the single character
    // of QUOTE cannot be both ends of a pair.
    const std::pair<const char*, const char*> reads[] = {
        {"KEY", "a b"}, {"ONE", "x"}, {"HALF", "\"a"}, {"INNER", "a \"b\""},
        {"MIXED", "\"a'"}, {"EMPTY", ""}, {"QUOTE", "\""},
    };
    for (const auto& [key, expected] : reads)
        EXPECT_EQ(ini.ReadString("A", key), expected) << key;
    // The quotes have to go before the digits are read: a value that starts with no digit gives 0,
    // as WORD=abc does.
    EXPECT_EQ(ini.ReadInt("A", "NUM", 0), 42);
    EXPECT_EQ(ini.ReadSection("A").front(), (std::pair<std::string, std::string>{"KEY", "\"a b\""}));
}

// A value that a read would trim or unquote is written in quotes; any other
// stays as it is.
TEST_F(IniFileTest, ValueTextReadsBackAsTheValue)
{
    // A value already in quotes gets a second pair, because a read removes just one: "q" is
    // written as ""q"" and comes back as "q". The lone quote of "half is no pair, so that text
    // needs no protection.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},         {" lead", "\" lead\""},      {"tail\t", "\"tail\t\""},
        {"\"q\"", "\"\"q\"\""},       {"'q'", "\"'q'\""},          {"\"half", "\"half"},
        {"a \"b\"", "a \"b\""},     {"", ""},
    };
    IniFile ini = Make("");
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(platform::IniValueText(value), text) << value;
        // WriteString puts its text into the file as given, so the caller has to pass the value
        // through IniValueText first. A bare " lead" would read back as "lead".
        ASSERT_TRUE(ini.WriteString("S", "K", platform::IniValueText(value)));
        EXPECT_EQ(ini.ReadString("S", "K"), value);
    }
}

TEST_F(IniFileTest, ReadsLeadingDigitsAsInteger)
{
    IniFile ini = Make(kSettings);
    // The number ends at the first character that is no digit, so 12abc gives 12. Text without
    // leading digits and an empty value both give 0; the default 77 is only for a key that is not
    // there.
    const std::pair<const char*, long> reads[] = {
        {"RAM_SIZE", 12}, {"NEG", -5}, {"PLUS", 7}, {"WORD", 0}, {"ROM_SIZE", 0}, {"MISSING", 77},
    };
    for (const auto& [key, expected] : reads)
        EXPECT_EQ(ini.ReadInt("Dev1", key, 77), expected) << key;
}

TEST_F(IniFileTest, ReadsSectionsAndTheirNames)
{
    IniFile ini = Make(kSettings);
    // Names come in file order and in the spelling of their first header. The later "[ dev1 ]"
    // adds no second entry.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"INI", "Dev1", "Dev2"}));
    // Unlike a keyed read, a section read returns both cpu_type lines. Names and values are
    // trimmed, comments and blank lines are left out, and a line without an equals sign comes with
    // an empty key. Nothing from the second dev1 section is merged in.
    EXPECT_EQ(ini.ReadSection("dev1"),
              (Entries{{"cpu_type", "X16"}, {"CPU_TYPE", "second"}, {"ROM_SIZE", ""},
                       {"RAM_SIZE", "12abc"}, {"NEG", "-5"}, {"PLUS", "+7"}, {"WORD", "abc"},
                       {"", "no equals sign"}}));
    EXPECT_TRUE(ini.ReadSection("none").empty());
}

// A header without a name ("[]", "[ ]") opens a section named "" like any
// other; the index once took its name for an offset outside the file.
TEST_F(IniFileTest, SectionsWithoutANameAreSectionsLikeOthers)
{
    IniFile ini = Make("[]\nA=1\n[B]\nK=b\n[ ]\nA=2\n[c]\nK=c\n");
    // Trimmed, "[ ]" has the same empty name as "[]", so it is a duplicate: it is listed once and
    // A reads 1, not 2.
    EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"", "B", "c"}));
    EXPECT_EQ(ini.ReadString("", "A"), "1");
    EXPECT_EQ(ini.ReadString("B", "K"), "b");
    EXPECT_EQ(ini.ReadString("C", "K"), "c");
}

TEST_F(IniFileTest, MissingFileGivesDefaults)
{
    IniFile ini(folder / "absent.ini");
    EXPECT_FALSE(ini.Exists());
    EXPECT_EQ(ini.ReadString("INI", "VERSION", "d"), "d");
    EXPECT_EQ(ini.ReadInt("INI", "VERSION", 3), 3);
    EXPECT_TRUE(ini.SectionNames().empty());
    // Deleting what is not there counts as success, and it must not create the file on the way.
    EXPECT_TRUE(ini.DeleteKey("INI", "VERSION"));
    EXPECT_FALSE(std::filesystem::exists(folder / "absent.ini"));
}

TEST_F(IniFileTest, FindsTheFileWithoutRegardToCase)
{
    folder.Write("Prog/varlo40k.ini", "[INI]\nTITLE=t\n");
    IniFile ini(folder / "PROG/VARLO40K.INI");
    EXPECT_TRUE(ini.Exists());
    EXPECT_EQ(ini.ReadString("ini", "title"), "t");
    EXPECT_TRUE(ini.WriteString("INI", "TITLE", "u"));
    // The write has to land in the file found under the other spelling. Had it created one under
    // the name as asked, this file would still say TITLE=t.
    EXPECT_EQ(folder.Read("Prog/varlo40k.ini"), "[INI]\nTITLE=u\n");
}

TEST_F(IniFileTest, ReadsAfreshAfterAnotherProgramWrites)
{
    IniFile ini = Make("[A]\r\nK=1\r\n");
    EXPECT_EQ(ini.ReadString("A", "K"), "1");
    folder.Write("SET.INI", "[A]\nK=2\n");
    EXPECT_EQ(ini.ReadString("A", "K"), "2");
    // In place, at once and to the same size: the file's time stamp may not
    // have moved, its bytes have.
    folder.Write("SET.INI", "[A]\nK=3\n");
    EXPECT_EQ(ini.ReadString("A", "K"), "3");
    // A new object that reaches the file by another spelling must not get older content either.
    EXPECT_EQ(IniFile(folder / "set.ini").ReadString("A", "K"), "3");
}

// A write in place that puts the old modification time back is still seen.
TEST_F(IniFileTest, AnOldFileChangedInPlaceIsReadAgain)
{
    IniFile ini = Make("[A]\nK=1\n");
    // The two entries are the access and the modification time, in that order.
    const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "SET.INI").c_str(), old, 0), 0);
    EXPECT_EQ(ini.ReadString("A", "K"), "1");
    // The read is repeated so that the unchanged file has been read twice before its bytes change.
    EXPECT_EQ(ini.ReadString("A", "K"), "1");
    folder.Write("SET.INI", "[A]\nK=2\n");
    // Size and modification time now equal those of the first version, so comparing these two
    // alone would miss the change from 1 to 2.
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "SET.INI").c_str(), old, 0), 0);
    EXPECT_EQ(ini.ReadString("A", "K"), "2");
}

// The program's threads read the same files at once while one of them writes.
TEST_F(IniFileTest, ReadsFromSeveralThreadsWhileOneWrites)
{
    IniFile ini = Make("[A]\r\nK=0\r\n");
    std::atomic<bool> wrong{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                // The writer only stores 0 to 50, so the default -1 exposes a read that met a
                // missing, empty or half-written file. Each turn opens its own IniFile, so the
                // readers share the path and not an object.
                const long value = IniFile(folder / "SET.INI").ReadInt("A", "K", -1);
                if (value < 0 || value > 50)
                    wrong = true;
            }
        });
    }
    for (int value = 1; value <= 50; ++value)
        EXPECT_TRUE(ini.WriteString("A", "K", std::to_string(value)));
    // The readers use the flag and the folder by reference, so they must end before either goes
    // away. Only then is the flag final.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_FALSE(wrong);
    EXPECT_EQ(ini.ReadInt("A", "K", -1), 50);
}

TEST_F(IniFileTest, KeyLineIsTheLineAReadTakes)
{
    IniFile ini = Make(kSettings);
    const platform::IniSnapshot snapshot = ini.Snapshot();
    EXPECT_EQ(snapshot.KeyLine("dev1", "cpu_type"), 7u);
    EXPECT_EQ(snapshot.KeyLine("Dev2", "BODY"), 21u);
    EXPECT_EQ(snapshot.KeyLine("Dev1", "MISSING"), std::nullopt);
}

// One row of the edit table: the bytes to start from, the change, and the exact bytes expected
// afterwards. The change is a plain function pointer, so its lambda cannot capture and has to work
// through the IniFile it is given.
struct Edit {
    const char* name;
    const char* before;
    void (*change)(IniFile&);
    const char* after;
};

TEST_F(IniFileTest, WritesChangeOnlyTheirLines)
{
    // Added lines take the line end the file already uses, be it CR LF, LF or CR alone. If the
    // last line has none, it gets one before anything is added below it, so "[A]\nK=1" does not
    // run together with the new header.
    const Edit edits[] = {
        {"replace keeps comments and CR LF", "; top\r\n[Dev1]\r\ncpu_type = X16 \r\n; note\r\nRAM=1\r\n",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("DEV1", "CPU_TYPE", "Y8")); },
         "; top\r\n[Dev1]\r\ncpu_type=Y8\r\n; note\r\nRAM=1\r\n"},
        {"replace the first duplicate", "[A]\nK=1\nK=2\n",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("a", "k", "3")); }, "[A]\nK=3\nK=2\n"},
        {"new key after the last entry, LF kept", "[A]\nK=1\n\n; b\n[B]\nL=2\n",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("A", "NEW", "v")); },
         "[A]\nK=1\nNEW=v\n\n; b\n[B]\nL=2\n"},
        {"new key in an empty section", "[A]\r\n[B]\r\n",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("A", "K", "v")); }, "[A]\r\nK=v\r\n[B]\r\n"},
        {"new key when the last line has no line end", "[A]\r\nK=1",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("A", "L", "2")); }, "[A]\r\nK=1\r\nL=2\r\n"},
        {"new section appended", "[A]\nK=1",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("B", "L", " 2")); }, "[A]\nK=1\n[B]\nL= 2\n"},
        {"CR alone kept", "[A]\rK=1\r",
         [](IniFile& i) { EXPECT_TRUE(i.WriteString("A", "L", "2")); }, "[A]\rK=1\rL=2\r"},
        {"delete key", "[A]\r\nK=1\r\n;c\r\nL=2\r\n",
         [](IniFile& i) { EXPECT_TRUE(i.DeleteKey("a", "K")); }, "[A]\r\n;c\r\nL=2\r\n"},
        {"delete missing key", "[A]\r\nK=1\r\n",
         [](IniFile& i) { EXPECT_TRUE(i.DeleteKey("A", "X")); }, "[A]\r\nK=1\r\n"},
        {"delete section", "; top\r\n[A]\r\nK=1\r\n\r\n[B]\r\nL=2\r\n[C]\r\n",
         [](IniFile& i) { EXPECT_TRUE(i.DeleteSection("b")); }, "; top\r\n[A]\r\nK=1\r\n\r\n[C]\r\n"},
        {"delete last section", "[A]\nK=1\n[B]\nL=2",
         [](IniFile& i) { EXPECT_TRUE(i.DeleteSection("B")); }, "[A]\nK=1\n"},
        {"refused names leave the file", "[A]\r\nK=1\r\n",
         [](IniFile& i) {
             // The line break would turn the rest of the value into a header of its own.
             EXPECT_FALSE(i.WriteString("A", "K", "1\r\n[B]"));
             // Written out, this would be "K==1", which splits at the first equals sign into key K
             // and value "=1".
             EXPECT_FALSE(i.WriteString("A", "K=", "1"));
             EXPECT_FALSE(i.WriteString("A", "", "1"));
             EXPECT_FALSE(i.WriteString("A]", "K", "1"));
             // One bad entry refuses the whole call, even though the first entry is valid.
             EXPECT_FALSE(i.ReplaceSection("A", {{"K", "1"}, {"L\n", "2"}}));
             // The two names are the same section when case is ignored, so the request contradicts
             // itself. K=2 must not reach the file.
             EXPECT_FALSE(i.ReplaceSections({{"A", {{"K", "2"}}}, {"a", {}}}));
         },
         "[A]\r\nK=1\r\n"},
        {"replace a section in place, its comments kept", "; top\r\n[LINK]\r\n; sources\r\nITEM_1=a\r\n"
         "ITEM_2=b\r\n\r\n; headers\r\n[HEAD]\r\nITEM_1=h\r\n",
         [](IniFile& i) { EXPECT_TRUE(i.ReplaceSection("link", {{"ITEM_1", "c"}})); },
         "; top\r\n[LINK]\r\n; sources\r\nITEM_1=c\r\n\r\n; headers\r\n[HEAD]\r\nITEM_1=h\r\n"},
        {"replace several sections in one write; an emptied section keeps its header over a duplicate",
         "[A]\nK=1\n[B]\nL=2\n[A]\nK=9\n",
         [](IniFile& i) {
             // B is replaced where it stands and C is appended. A keeps its bare header: without
             // it, the later [A] would become the first and K=9 would appear.
             EXPECT_TRUE(i.ReplaceSections({{"B", {{"L", "3"}, {"M", "4"}}}, {"A", {}}, {"C", {{"N", "5"}}}}));
             EXPECT_EQ(i.ReadSection("A"), platform::IniEntries{});
         },
         "[A]\n[B]\nL=3\nM=4\n[A]\nK=9\n[C]\nN=5\n"},
        {"delete a section that shadows a duplicate", "[A]\r\n; c\r\nK=1\r\n[a]\r\nK=9",
         [](IniFile& i) {
             // Here too the header stays, so that the section reads as empty instead of giving way
             // to [a] with K=9. The comment and the key under it go.
             EXPECT_TRUE(i.DeleteSection("A"));
             EXPECT_EQ(i.ReadString("A", "K", "none"), "none");
         },
         "[A]\r\n[a]\r\nK=9"},
        {"replace into an empty section and at an end without line end", "[A]\r\n[B]\r\nK=1",
         [](IniFile& i) { EXPECT_TRUE(i.ReplaceSections({{"A", {{"X", "1"}}}, {"B", {{"K", "2"}}}})); },
         "[A]\r\nX=1\r\n[B]\r\nK=2"},
        {"replace a header that ends the file", "[A]\nK=1\n[B]",
         [](IniFile& i) { EXPECT_TRUE(i.ReplaceSection("B", {{"L", "2"}})); }, "[A]\nK=1\n[B]\nL=2\n"},
        {"lines without a key stand as they are; one that would read otherwise is refused", "[A]\nK=1\n",
         [](IniFile& i) {
             // An entry with an empty key is written as a bare line, so it must read back as one.
             // These four would come back as a key, a blank line, a header and a comment.
             EXPECT_FALSE(i.ReplaceSection("R", {{"", "x=1"}}));
             EXPECT_FALSE(i.ReplaceSection("R", {{"", " "}}));
             EXPECT_FALSE(i.ReplaceSection("R", {{"", "[B]"}}));
             EXPECT_FALSE(i.ReplaceSection("R", {{"", ";c"}}));
             EXPECT_TRUE(i.ReplaceSection("R", {{"", "PC A,d"}, {"", "B"}}));
             EXPECT_EQ(i.ReadSection("R"), (platform::IniEntries{{"", "PC A,d"}, {"", "B"}}));
         },
         "[A]\nK=1\n[R]\nPC A,d\nB\n"},
    };
    for (const Edit& edit : edits) {
        // The row's name is also added to failures inside the change function, which could not
        // otherwise be told apart by row.
        SCOPED_TRACE(edit.name);
        IniFile ini = Make(edit.before);
        edit.change(ini);
        // The file is compared as raw bytes, not through IniFile, so a changed comment, blank line
        // or line end fails the test.
        EXPECT_EQ(folder.Read("SET.INI"), edit.after);
    }
}

TEST_F(IniFileTest, WriteCreatesAMissingFileWithCrLf)
{
    IniFile ini(folder / "NEW.INI");
    EXPECT_TRUE(ini.WriteString("INI", "VERSION", "0.01"));
    // A new file has no line ends to follow, so CR LF is used.
    EXPECT_EQ(folder.Read("NEW.INI"), "[INI]\r\nVERSION=0.01\r\n");
}

// A snapshot is one read of the file; later edits are not seen through it.
TEST_F(IniFileTest, ASnapshotIsOneRead)
{
    IniFile ini = Make("[A]\r\nK=1\r\n");
    platform::IniSnapshot snapshot = ini.Snapshot();
    folder.Write("SET.INI", "[A]\nK=2\n");
    EXPECT_EQ(snapshot.ReadString("a", "k"), "1");
    EXPECT_EQ(ini.ReadString("a", "k"), "2");
}

// Something that is there but does not read as a file (a FIFO, a file without
// read permission) reads as missing and is never replaced by a write.
TEST_F(IniFileTest, ANameThatDoesNotReadIsNotOverwritten)
{
    // Opening a FIFO for reading normally blocks until a writer appears, and none comes here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo((folder / "PIPE.INI").c_str(), 0666), 0);
    IniFile pipe(folder / "PIPE.INI");
    EXPECT_FALSE(pipe.Exists());
    EXPECT_EQ(pipe.ReadString("A", "K", "d"), "d");
    EXPECT_FALSE(pipe.WriteString("A", "K", "v"));
    EXPECT_NE(pipe.LastError().find("Cannot read"), std::string::npos) << pipe.LastError();
    // A write that put a new file in its place would have left a regular file under this name.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "PIPE.INI"));
}

TEST_F(IniFileTest, AReadOnlyFileIsNotReplaced)
{
    IniFile ini = Make("[LINK]\r\nITEM_1=a.asm\r\n");
    // Mode 0444 takes the write permission from owner, group and others alike.
    std::filesystem::permissions(folder / "SET.INI", std::filesystem::perms(0444));
    EXPECT_FALSE(ini.ReplaceSection("LINK", {{"ITEM_1", "b.asm"}}));
    EXPECT_NE(ini.LastError().find("The file is read-only."), std::string::npos) << ini.LastError();
    EXPECT_TRUE(ini.ReplaceSection("LINK", {{"ITEM_1", "a.asm"}})); // nothing to change, nothing written
    EXPECT_EQ(folder.Read("SET.INI"), "[LINK]\r\nITEM_1=a.asm\r\n");
}

TEST_F(IniFileTest, WriteIntoAMissingFolderFails)
{
    IniFile ini(folder / "no/such/folder/X.INI");
    // A write creates a missing file but not the folders above it.
    EXPECT_FALSE(ini.WriteString("INI", "VERSION", "0.01"));
}

} // namespace
