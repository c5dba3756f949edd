#include "lu_test_support.h"
#include "output/text_output.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace lubrik::testing {
namespace {

TEST(CrLfFileOutput, StoresCrLfAndReplacesTheFileOnlyWhenClosed)
{
    ScratchFolder scratch;
    WriteFile(scratch / "OUT.ASM", "old");
    {
        CrLfFileOutput output(scratch / "OUT.ASM");
        ASSERT_TRUE(output.IsOpen());
        output << "\tNOP\n" << "L1:\r" << "\n" << "body\r\nend";
        EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "old");
        EXPECT_TRUE(output.Close());
    }
    EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), "\tNOP\r\nL1:\r\nbody\r\nend");

    CrLfFileOutput unwritable(scratch / "MISSING/OUT.ASM");
    unwritable << "lost\n";
    EXPECT_FALSE(unwritable.Close());
}

TEST(CrLfFileOutput, GivesEveryLoneLfACrWhereverItFalls)
{
    const struct {
        std::string_view text;
        std::string_view stored;
    } cases[] = {
        {"\n", "\r\n"},
        {"\n\n\n\n\n\n\n\n\n", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"},
        {"12345678\n", "12345678\r\n"},
        {"1234567\r\n12345\n", "1234567\r\n12345\r\n"},
        {"\r\r\n\n", "\r\r\n\r\n"},
        {"\tMOV\tA,#1\n\tJMP\t@@_A\n@@_A:", "\tMOV\tA,#1\r\n\tJMP\t@@_A\r\n@@_A:"},
    };
    ScratchFolder scratch;
    for (const auto& c : cases) {
        CrLfFileOutput output(scratch / "OUT.ASM");
        output << c.text;
        ASSERT_TRUE(output.Close());
        EXPECT_EQ(ReadFile(scratch / "OUT.ASM"), c.stored) << ::testing::PrintToString(std::string(c.text));
    }
}

// Text whose writer ends its lines with CR LF is stored as it comes, over
// several buffers as in one.
TEST(CrLfFileOutput, StoresTextWrittenWithCrLfAsItComes)
{
    ScratchFolder scratch;
    for (const size_t lines : {3, 30000}) {
        std::string text;
        for (size_t i = 0; i < lines; ++i)
            text += "12,\t5,\t9,\t40,\r\n";
        CrLfFileOutput output(scratch / "OUT.DBG", TextOutput::LineEndCount::kNotKept,
                              CrLfFileOutput::LineEndForm::kCrLf);
        output << text;
        ASSERT_TRUE(output.Close());
        EXPECT_TRUE(ReadFile(scratch / "OUT.DBG") == text) << lines;
    }
}

// Text made in place goes where a write of it would: into the buffer, or,
// where the buffer has no room for the most it may take, in order after the
// text before it; so too into an output without a buffer.
TEST(CrLfFileOutput, StoresTextMadeInPlaceAsWritten)
{
    const auto make = [](int i) {
        return [i](char* out) {
            const std::string entry = std::to_string(i) + ",\t" + std::string(static_cast<size_t>(i % 7), 'x') + "\r\n";
            return std::copy(entry.begin(), entry.end(), out);
        };
    };
    ScratchFolder scratch;
    for (const int entries : {3, 30000}) {
        std::string expected;
        StringOutput unbuffered;
        CrLfFileOutput output(scratch / "OUT.DBG", TextOutput::LineEndCount::kNotKept,
                              CrLfFileOutput::LineEndForm::kCrLf);
        for (int i = 0; i < entries; ++i) {
            char entry[32];
            expected.append(entry, make(i)(entry));
            output.WriteMade<32>(make(i));
            unbuffered.WriteMade<32>(make(i));
        }
        ASSERT_TRUE(output.Close());
        EXPECT_TRUE(ReadFile(scratch / "OUT.DBG") == expected) << entries;
        EXPECT_TRUE(unbuffered.Text() == expected) << entries;
    }
}

// Many small writes fill the buffer to its last byte; one large write passes
// it by. Every LF is counted and stored once as CR LF, also where a CR ends one
// buffer and its LF begins the next.
TEST(CrLfFileOutput, CountsAndConvertsAcrossFullBuffersAndLargeWrites)
{
    constexpr int kPairs = 300000;
    ScratchFolder scratch;
    CrLfFileOutput output(scratch / "OUT.ASM", TextOutput::LineEndCount::kKept);
    // After the one-byte start, a buffer of even size ends on a CR.
    output << "x";
    for (int i = 0; i < kPairs; ++i)
        output << "\r" << "\n";
    EXPECT_EQ(output.LineEnds(), kPairs);
    std::string lines;
    for (int i = 0; i < kPairs; ++i)
        lines += "a\n";
    output << lines << "end";
    EXPECT_EQ(output.LineEnds(), 2 * kPairs);
    ASSERT_TRUE(output.Close());

    std::string expected = "x";
    for (int i = 0; i < kPairs; ++i)
        expected += "\r\n";
    for (int i = 0; i < kPairs; ++i)
        expected += "a\r\n";
    expected += "end";
    const std::string stored = ReadFile(scratch / "OUT.ASM");
    const auto [mismatch, unused] = std::mismatch(stored.begin(), stored.end(), expected.begin(), expected.end());
    EXPECT_TRUE(stored == expected) << "the first difference at byte " << mismatch - stored.begin();
}

// Text whose line ends the writer gives is stored as it is and counted once,
// whether it lands in the buffer after uncounted text, waits for a full
// buffer to go or passes the buffer by; what is written after it is counted
// from there.
TEST(CrLfFileOutput, TextOfKnownLineEndsCountsWithTheRest)
{
    constexpr int kLines = 40000;
    std::string large;
    std::string half;
    for (int i = 0; i < kLines; ++i)
        large += "b\n";
    for (int i = 0; i < kLines / 4; ++i)
        half += "e\n";
    ScratchFolder scratch;
    CrLfFileOutput output(scratch / "OUT.ASM", TextOutput::LineEndCount::kKept);
    std::string written;
    for (int round = 1; round <= 3; ++round) {
        output << "a\na";
        output.WriteCounted("\nc\n", 2);
        output.WriteCounted(large, kLines);
        output << "d\n";
        output.WriteCounted(half, kLines / 4);
        output.WriteCounted(half, kLines / 4);
        written += "a\na\nc\n" + large + "d\n" + half + half;
        EXPECT_EQ(output.LineEnds(), round * (kLines + kLines / 2 + 4));
    }
    ASSERT_TRUE(output.Close());
    std::string expected;
    for (char c : written)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(ReadFile(scratch / "OUT.ASM") == expected);
}

// A write that fails after the file opened fails the Close with the reason,
// on the writing thread or without one (a file of one buffer), whether the
// replacement was left to the Close or asked for as soon as the file is
// written; the old file stays, also a large one whose cached pages the thread
// dropped, and no temporary is left behind.
TEST(CrLfFileOutput, AFailedWriteKeepsTheOldFileAndTellsWhy)
{
    ScratchFolder scratch;
    const struct {
        size_t bytes;
        rlim_t limit;
        std::string old;
    } cases[] = {{300 * 1024, 100 * 1024, "old"}, {20 * 1024, 10 * 1024, "old"},
                 {300 * 1024, 100 * 1024, std::string(90 * 1024, 'o')}};
    for (const auto& c : cases) {
        WriteFile(scratch / "OUT.ASM", c.old);
        for (const bool replaceWhenWritten : {false, true}) {
            FileSizeLimit limit(c.limit);
            CrLfFileOutput output(scratch / "OUT.ASM");
            ASSERT_TRUE(output.IsOpen());
            output << std::string(c.bytes, 'x');
            if (replaceWhenWritten)
                output.FinishAndReplace();
            EXPECT_FALSE(output.Close()) << c.bytes;
            EXPECT_EQ(output.Failure(), "File too large");
            EXPECT_TRUE(ReadFile(scratch / "OUT.ASM") == c.old) << c.old.size();
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);
        }
    }
}

// Counting reads no page past the one of the last byte written: the page
// after it is not readable here (in a buffer it would be one not written yet).
TEST(TextOutput, CountsLineEndsWithoutReadingThePageAfterTheText)
{
    class PageOutput : public TextOutput {
    public:
        PageOutput(char* storage, size_t size) { SetBuffer(storage, size); }

    private:
        void Take(std::string_view) override {}
    };
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    void* pages = ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    char* const storage = static_cast<char*>(pages);
    ASSERT_EQ(::mprotect(storage + page, page, PROT_NONE), 0);
    // Counted from every offset within a block, up to every place near the page's end.
    for (size_t counted = 1; counted <= 16; ++counted) {
        for (size_t left = 0; left <= 40; ++left) {
            PageOutput output(storage, 2 * page);
            output << std::string(counted - 1, 'x') + "\n";
            ASSERT_EQ(output.LineEnds(), 1);
            output << std::string(page - left - counted - 1, 'x') + "\n";
            EXPECT_EQ(output.LineEnds(), 2) << counted << " " << left;
        }
    }
    ::munmap(pages, 2 * page);
}

TEST(TextSink, HostWritesReachTheOutput)
{
    StringOutput output;
    LuTextSink sink = AsTextSink(output);
    sink.write(sink.context, "MOV\tA,#1\r\nxyz", 10);
    EXPECT_EQ(output.Text(), "MOV\tA,#1\r\n");
    EXPECT_EQ(output.LineEnds(), 1);
}

} // namespace
} // namespace lubrik::testing
