#include "platform/regular_file.h"
#include "platform/file_text.h"
#include "platform/large_pages.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The bytes of a whole-file read as a text with its zero byte behind them.
std::optional<std::string> TextRead(const fs::path& path, std::uint64_t limit = platform::kNoSizeLimit)
{
    const std::optional<platform::FileText> text = platform::ReadRegularFileText(path, limit);
    if (!text)
        return std::nullopt;
    EXPECT_EQ(text->c_str()[text->size()], '\0');
    return std::string(text->c_str(), text->size());
}

// Neither a FIFO without a writer (whose open would wait for ever) nor a
// link to an endless device is read; a regular file behind a link is.
TEST(RegularFileTest, OnlyRegularFilesAreRead)
{
    platform::TemporaryFolder folder;
    folder.Write("source.asm", std::string("NOP\0\r\n", 6));
    fs::create_symlink(folder / "source.asm", folder / "link.asm");
    ::mkfifo((folder / "pipe.asm").c_str(), 0666);
    fs::create_symlink("/dev/zero", folder / "zero.asm");
    fs::create_directory(folder / "folder.asm");
    struct Case {
        const char* name;
        bool regular;
    };
    for (const Case& c : {Case{"source.asm", true}, Case{"link.asm", true}, Case{"pipe.asm", false},
                          Case{"zero.asm", false}, Case{"folder.asm", false}, Case{"missing.asm", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::CanReadRegularFile(folder / c.name), c.regular);
        const auto bytes = platform::ReadRegularFile(folder / c.name);
        EXPECT_EQ(bytes.has_value(), c.regular);
        if (bytes) {
            EXPECT_EQ(*bytes, std::string("NOP\0\r\n", 6));
        }
        EXPECT_EQ(TextRead(folder / c.name), bytes);
        EXPECT_EQ(platform::RegularFileSize(folder / c.name), c.regular ? std::optional<std::uint64_t>(6) : std::nullopt);
        const platform::FilePtr stream = platform::OpenRegularFile(folder / c.name);
        EXPECT_EQ(stream != nullptr, c.regular);
        if (stream) {
            char head[3] = {};
            ASSERT_EQ(std::fread(head, 1, 3, stream.get()), 3u);
            EXPECT_EQ(std::string(head, 3), "NOP");
        }
    }
}

// A bounded read refuses a file larger than its limit instead of taking part of it.
TEST(RegularFileTest, ALimitedReadRefusesALargerFile)
{
    platform::TemporaryFolder folder;
    folder.Write("six.txt", "123456");
    EXPECT_EQ(platform::ReadRegularFile(folder / "six.txt", 6), "123456");
    EXPECT_EQ(platform::ReadRegularFile(folder / "six.txt", 5), std::nullopt);
    EXPECT_EQ(TextRead(folder / "six.txt", 6), "123456");
    EXPECT_EQ(TextRead(folder / "six.txt", 5), std::nullopt);
    folder.Write("empty.txt", "");
    EXPECT_EQ(TextRead(folder / "empty.txt"), "");
}

// A large file, its buffer backed at once, reads back exactly.
TEST(RegularFileTest, ALargeFileReadsBackByteForByte)
{
    platform::TemporaryFolder folder;
    std::string bytes(platform::kLargePageBytes * 2 + 123, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 4096);
    folder.Write("large.asm", bytes);
    EXPECT_EQ(platform::ReadRegularFile(folder / "large.asm"), bytes);
    EXPECT_EQ(TextRead(folder / "large.asm"), bytes);
}

} // namespace
