/*
 * Passes byte strings through the line reader, from a temporary file or from memory, and compares
 * the lines handed back with expected lists. ReadFile and ReadBlock return the same kind of
 * result, so one table of line ends serves both ways of reading. The remaining tests cover what
 * just one of them has: chunks, progress calls and a key for the file, a spare byte for the block.
 */
#include "editor/line_reader.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editor;

std::vector<std::string> ReadFile(const std::string& bytes, const assembler::ProtectedKey* key = nullptr,
                                  uint64_t position = 0)
{
    platform::TemporaryFolder folder;
    const auto path = folder.Write("t.txt", bytes);
    // Declared after the folder, so the file is closed before the folder object is destroyed.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextFileLines(file.get(), key, position, [&](std::string_view line) { lines.emplace_back(line); }));
    return lines;
}

std::vector<std::string> ReadBlock(std::string bytes)
{
    const size_t size = bytes.size();
    // The last line may end at the block's end, so its terminating NUL needs one byte more. '#'
    // there shows that the reader writes the NUL itself.
    bytes.push_back('#'); // the spare byte
    std::vector<std::string> lines;
    EXPECT_TRUE(ReadTextBlockLines(bytes.data(), size, bytes.size(), [&](std::string_view line) {
        EXPECT_EQ(line.data()[line.size()], '\0');
        lines.emplace_back(line);
    }));
    return lines;
}

TEST(LineReaderTest, LineEndsAreCrLfOrEitherAlone)
{
    using Lines = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A break ends a line and does not start another: "AB\r\n" is one line and no bytes are none.
    // LF CR counts as two breaks. The NUL case gives its length, as a plain literal would be cut
    // at the NUL.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"AB\r\n", {"AB"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"x\r\r\ny", {"x", "", "y"}},
        {std::string("n\0l\r\n", 5), {std::string("n\0l", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFile(c.bytes), c.lines);
        EXPECT_EQ(ReadBlock(c.bytes), c.lines);
    }
}

// The file is read in chunks of 65535 bytes: a CR that ends one chunk and an
// LF that starts the next are one line break, and lines run across chunks.
TEST(LineReaderTest, ChunkBoundaries)
{
    std::string bytes(65534, 'a');
    bytes += "\r\nb";
    EXPECT_EQ(ReadFile(bytes), (std::vector<std::string>{std::string(65534, 'a'), "b"}));

    // The CR is byte 65535 again, but 'b' starts the next chunk and must not be swallowed as an LF
    // would be.
    std::string crOnly(65534, 'a');
    crOnly += "\rb\n";
    EXPECT_EQ(ReadFile(crOnly), (std::vector<std::string>{std::string(65534, 'a'), "b"}));

    std::string long3(3 * 65535 + 7, 'q');
    EXPECT_EQ(ReadFile(long3 + "\n" + "z"), (std::vector<std::string>{long3, "z"}));
}

// After each chunk the reader tells the bytes read; told false, it stops
// there and answers false, the lines of the chunks read already handed on.
TEST(LineReaderTest, ProgressAfterEachChunkCanStopTheRead)
{
    // With its LF each long line fills one chunk exactly, so the lines handed on equal the chunks
    // read: 1, 2, then 3 with the tail.
    const std::string line(kLineReadChunk - 1, 'x');
    const std::string bytes = line + "\n" + line + "\n" + "tail";
    platform::TemporaryFolder folder;
    const auto path = folder.Write("t.txt", bytes);
    // told.size() is at least 1 in the callback, so 0 never matches and the read runs to the end.
    for (const int stopAt : {1, 2, 0}) {
        SCOPED_TRACE(stopAt);
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
        std::vector<uint64_t> told;
        int lines = 0;
        const bool read = ReadTextFileLines(
            file.get(), nullptr, 0, [&](std::string_view) { ++lines; },
            [&](uint64_t bytesRead) {
                told.push_back(bytesRead);
                return static_cast<int>(told.size()) != stopAt;
            });
        const std::vector<uint64_t> all{kLineReadChunk, 2 * kLineReadChunk, bytes.size()};
        EXPECT_EQ(read, stopAt == 0);
        EXPECT_EQ(told, std::vector<uint64_t>(all.begin(), all.begin() + (stopAt ? stopAt : 3)));
        EXPECT_EQ(lines, stopAt ? stopAt : 3);
    }
}

TEST(LineReaderTest, KeyUnscramblesWithTheFileOffset)
{
    assembler::ProtectedKey key{};
    for (size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(0x35 * i + 1);
    // Longer than one chunk, so the key position must carry on from 48 into the second chunk.
    std::string plain(70000, 'k');
    plain += "\r\nend";
    std::string scrambled = plain;
    assembler::ScrambleProtectedBytes(scrambled, 48, key);
    EXPECT_EQ(ReadFile(scrambled, &key, 48), (std::vector<std::string>{std::string(70000, 'k'), "end"}));
}

TEST(LineReaderTest, BlockWithoutItsSpareByteIsRefused)
{
    std::string bytes = "a\nb";
    int calls = 0;
    EXPECT_FALSE(ReadTextBlockLines(bytes.data(), bytes.size(), bytes.size(), [&](std::string_view) { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bytes, "a\nb");
    EXPECT_TRUE(ReadTextBlockLines(nullptr, 0, 0, [&](std::string_view) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

} // namespace
