/*
 * Exercises CArchiveExtractor on archives from the fixture folder and on ones built on the spot
 * with minizip. Each extraction test works in a scratch folder, unpacks there and compares the
 * files on disk with the expected bytes. Between them the tests cover folder entries, reads past
 * the internal window, bad destinations, entry names that point elsewhere and damaged data.
 * SafeEntryParts, which splits an entry name into path parts, is also tested directly.
 */
#include "archive/archive_extractor.h"
#include "lu_test_support.h"

#include <zip.h>

#include <ctime>

namespace lubrik::testing {
namespace {

namespace fs = std::filesystem;

const std::string kArchives = kFixtures + "/archives";

struct Entry {
    std::string name;
    std::string bytes;
};

// An archive of stored entries, made here for names no archiver would write.
void MakeArchive(const fs::path& path, const std::vector<Entry>& entries)
{
    // An ASSERT in this helper returns only from the helper, not from the calling test, which then
    // goes on to fail on the archive itself.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        // Method 0 stores the bytes uncompressed, so an entry's text can be found as it is in the
        // archive file. ACorruptEntryLeavesNoPartialFile depends on this.
        ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0),
                  ZIP_OK);
        zipWriteInFileInZip(zip, entry.bytes.data(), static_cast<unsigned>(entry.bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// The time the fixtures' entries carry: 2021-03-04 05:06:08, local time.
fs::file_time_type FixtureTime()
{
    // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 mean March 2021.
    std::tm local{};
    local.tm_year = 121;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 8;
    // -1 leaves it to mktime to work out whether daylight saving applies, so the result holds in
    // whatever time zone the tests run.
    local.tm_isdst = -1;
    auto system = std::chrono::system_clock::from_time_t(std::mktime(&local));
    return fs::file_time_type::clock::from_sys(system);
}

TEST(ArchiveExtractor, ZipArchiveWithAFolderEntry)
{
    ScratchFolder scratch;
    CArchiveExtractor extractor(kArchives + "/NESTED.SDZ");
    ASSERT_TRUE(extractor.IsOpen());
    EXPECT_EQ(extractor.DefaultFolder(), fs::path(kArchives + "/NESTED"));
    // The folder entry counts too: "VOICES\" and the one file in it.
    EXPECT_EQ(extractor.GetEntryCount(), 2);
    ASSERT_TRUE(extractor.GoToFirst());
    ArchiveEntryInfo info;
    ASSERT_TRUE(extractor.GetCurrentInfo(info));
    EXPECT_EQ(info.name, "VOICES\\");
    EXPECT_TRUE(info.isFolder);
    // The filter passes over the folder entry and matches the extension without regard to case, as
    // the entry ends in ".WAV".
    ASSERT_TRUE(extractor.GoToFirst("wav"));
    ASSERT_TRUE(extractor.GetCurrentInfo(info));
    EXPECT_EQ(info.name, "VOICES\\A.WAV");
    EXPECT_EQ(info.uncompressedSize, 12u);
    EXPECT_FALSE(extractor.GoToNext("wav"));

    // With false the entry's folders are kept, and the destination is created along with its
    // missing parent. With true, below, only the file name is used.
    EXPECT_TRUE(extractor.ExtractAllTo(scratch / "deep/dest", false));
    EXPECT_EQ(ReadFile(scratch / "deep/dest/VOICES/A.WAV"), "nested voice");
    EXPECT_EQ(fs::last_write_time(scratch / "deep/dest/VOICES/A.WAV"), FixtureTime());
    EXPECT_TRUE(extractor.ExtractAllTo(scratch / "flat", true));
    EXPECT_EQ(ReadFile(scratch / "flat/A.WAV"), "nested voice");
    EXPECT_FALSE(fs::exists(scratch / "flat/VOICES"));
}

// Bytes that show any misplaced piece of an entry.
std::string Pattern(size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    // The i / 251 term breaks the 256-byte period that i * 131 alone would have: with seed 1, byte
    // 0 is 1 but byte 256 is 2. A block written at the wrong offset therefore shows up in the
    // comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251 + seed) & 0xFF);
    return bytes;
}

TEST(ArchiveExtractor, AnArchiveLargerThanItsReadWindowUnpacksWhole)
{
    ScratchFolder scratch;
    // Entries larger than the window, one of them straddling its edges, and
    // a central directory of many entries, so that reads run across the
    // window's refills and the search from the end crosses entries.
    std::vector<Entry> entries{{"big.wav", Pattern(150000, 1)}};
    // Sizes run from 0 to 96, so empty entries (i = 0, 97, 194 and 291) are covered as well.
    for (unsigned i = 0; i < 300; ++i)
        entries.push_back({"small" + std::to_string(i) + ".wav", Pattern(i % 97, i)});
    entries.push_back({"last.wav", Pattern(70000, 2)});
    MakeArchive(scratch / "LARGE.SDZ", entries);

    CArchiveExtractor extractor(scratch / "LARGE.SDZ");
    ASSERT_TRUE(extractor.IsOpen());
    EXPECT_EQ(extractor.GetEntryCount(), static_cast<int>(entries.size()));
    EXPECT_TRUE(extractor.ExtractAllTo(scratch / "dest", false));
    for (const Entry& entry : entries)
        EXPECT_EQ(ReadFile(scratch / ("dest/" + entry.name)), entry.bytes) << entry.name;
}

TEST(ArchiveExtractor, FolderProblemsAndEmptyArchives)
{
    ScratchFolder scratch;
    // An archive without entries does not even open: nothing is made.
    MakeArchive(scratch / "EMPTY.ZIP", {});
    EXPECT_FALSE(CArchiveExtractor::ExtractArchive(scratch / "EMPTY.ZIP", scratch / "made/here", false));
    EXPECT_FALSE(fs::exists(scratch / "made"));

    // A plain file stands where the destination folder should be; the extraction must fail and
    // leave that file as it was.
    WriteFile(scratch / "FILE", "x");
    EXPECT_FALSE(CArchiveExtractor::ExtractArchive(kArchives + "/SOUND.SDZ", scratch / "FILE", false));
    EXPECT_EQ(ReadFile(scratch / "FILE"), "x");
    EXPECT_FALSE(CArchiveExtractor::ExtractArchive(scratch / "NONE.SDZ", scratch.Path(), false));

    // The old content is longer than the new (16 bytes against 11), so a file overwritten without
    // being cut would keep a tail and fail the comparison.
    WriteFile(scratch / "HELLO.WAV", "older and longer");
    EXPECT_TRUE(CArchiveExtractor::ExtractArchive(kArchives + "/SOUND.SDZ", scratch.Path(), false));
    EXPECT_EQ(ReadFile(scratch / "HELLO.WAV"), "hello voice");

    // An extractor that was never given an archive answers each call with zero or false.
    CArchiveExtractor closed;
    EXPECT_EQ(closed.GetEntryCount(), 0);
    EXPECT_FALSE(closed.GoToFirst());
    EXPECT_FALSE(closed.ExtractCurrent(std::nullopt, false));
    EXPECT_FALSE(closed.Close());
}

TEST(ArchiveExtractor, EntriesThatWouldLeaveTheFolderAreRefused)
{
    ScratchFolder scratch;
    fs::create_directories(scratch / "dest");
    fs::create_directories(scratch / "outside");
    // The links lie inside the destination but lead out of it, so checking entry names alone would
    // not stop a write through them.
    fs::create_directory_symlink(scratch / "outside", scratch / "dest/link");
    WriteFile(scratch / "outside/target.wav", "theirs");
    fs::create_symlink(scratch / "outside/target.wav", scratch / "dest/target.wav");
    WriteFile(scratch / "dest/OUT.ASM", "own asm");
    // In order: a step to the parent, an absolute path, a drive letter, a climb after entering a
    // folder, a linked folder, a linked file and the file named as protected in the call below.
    // The acceptable entry comes last, so it is only unpacked if the refusals before it do not end
    // the run.
    MakeArchive(scratch / "EVIL.SDZ", {{"../evil.wav", "x"},
                                       {"/abs.wav", "x"},
                                       {"C:\\drive.wav", "x"},
                                       {"sub/../../up.wav", "x"},
                                       {"link/inside.wav", "x"},
                                       {"target.wav", "x"},
                                       {"OUT.ASM", "x"},
                                       {"sub\\good.wav", "good"}});

    // Refused entries make the whole result false, even though the last one is written.
    EXPECT_FALSE(CArchiveExtractor::ExtractArchive(scratch / "EVIL.SDZ", scratch / "dest", false,
                                                   {scratch / "dest/OUT.ASM"}));
    EXPECT_EQ(ReadFile(scratch / "dest/sub/good.wav"), "good");
    EXPECT_EQ(ReadFile(scratch / "outside/target.wav"), "theirs");
    EXPECT_EQ(ReadFile(scratch / "dest/OUT.ASM"), "own asm");
    // Listing the folder also catches a stray "inside.wav" that came through the link, which
    // reading target.wav would miss.
    std::vector<std::string> outside;
    for (const auto& entry : fs::recursive_directory_iterator(scratch / "outside"))
        outside.push_back(entry.path().filename().string());
    EXPECT_EQ(outside, std::vector<std::string>{"target.wav"});
    // From dest, "../evil.wav" and "sub/../../up.wav" would both land directly in the scratch
    // folder.
    EXPECT_FALSE(fs::exists(scratch / "evil.wav"));
    EXPECT_FALSE(fs::exists(scratch / "up.wav"));
    EXPECT_FALSE(fs::exists("/abs.wav"));
}

TEST(ArchiveExtractor, ACorruptEntryLeavesNoPartialFile)
{
    ScratchFolder scratch;
    MakeArchive(scratch / "BAD.SDZ", {{"first.wav", "fine"}, {"second.wav", "payload that breaks"}});
    std::string bytes = ReadFile(scratch / "BAD.SDZ");
    // The word occurs only in the second entry's data, so the change below leaves the headers and
    // the first entry intact.
    size_t data = bytes.find("payload");
    ASSERT_NE(data, std::string::npos);
    bytes[data] = 'P'; // the stored CRC no longer matches
    WriteFile(scratch / "BAD.SDZ", bytes);
    fs::create_directories(scratch / "dest");
    // An earlier file under the damaged entry's name must survive, so the extractor may not
    // overwrite it before the data has proved good.
    WriteFile(scratch / "dest/second.wav", "previous");

    EXPECT_FALSE(CArchiveExtractor::ExtractArchive(scratch / "BAD.SDZ", scratch / "dest", false));
    EXPECT_EQ(ReadFile(scratch / "dest/first.wav"), "fine");
    EXPECT_EQ(ReadFile(scratch / "dest/second.wav"), "previous");
    // Comparing the full listing also shows that no temporary file stays behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch / "dest"))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no particular order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"first.wav", "second.wav"}));
}

TEST(ArchiveExtractor, EntryNamesBelowTheFolder)
{
    using Parts = std::vector<std::string>;
    // Both kinds of slash separate parts, and "." and empty parts are dropped.
    EXPECT_EQ(SafeEntryParts("a/b.wav"), Parts({"a", "b.wav"}));
    EXPECT_EQ(SafeEntryParts("a\\.\\b.wav"), Parts({"a", "b.wav"}));
    EXPECT_EQ(SafeEntryParts("a//b/"), Parts({"a", "b"}));
    // ".." is refused wherever it stands, even in "a/../b", which would end up inside the folder.
    // An empty name is refused too.
    for (const char* unsafe : {"../x", "a/../b", "..", "/x", "\\x", "C:x", "c:\\x", ""})
        EXPECT_FALSE(SafeEntryParts(unsafe)) << unsafe;
}

} // namespace
} // namespace lubrik::testing
