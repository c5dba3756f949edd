/*
 * Pins the checksum to known values, including sums that end in the reserved range, and checks
 * that reading a file in blocks agrees with hashing its bytes at once.
 */
#include "transfer/file_checksum.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace transfer {
namespace {

TEST(FileChecksum, SmallSumsAreComplementedSoNoChecksumIsBelowFour)
{
    struct Case {
        std::string bytes;
        uint32_t checksum;
    } cases[] = {
        {"", 0xFFFFFFFF},
        {std::string("\xaa\x6c\x7a\x70\xcf\x1a\x18", 7), 0xFFFFFFFD}, // the running sum ends at 2
        {"ambrel", 0x6050FD2F},
        {std::string(3, '\0'), 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileChecksum(c.bytes), c.checksum) << c.bytes.size();
}

TEST(FileChecksum, OfAFileReadsItInPieces)
{
    platform::TemporaryFolder folder;
    std::string bytes;
    // Each byte value three times. With the 40000 bytes added below this makes 40768, read as
    // 16384, 16384 and 8000.
    for (int i = 0; i < 3 * 256; ++i)
        bytes += char(i);
    bytes += std::string(40000, 'x');
    EXPECT_EQ(FileChecksumOf(folder.Write("f.bin", bytes)), FileChecksum(bytes));
    EXPECT_EQ(FileChecksumOf(folder / "missing"), std::nullopt);
}

} // namespace
} // namespace transfer
