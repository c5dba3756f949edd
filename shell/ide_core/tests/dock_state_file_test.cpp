/*
 * Encodes bar names and an opaque dock state into bytes and decodes them again, then damages good
 * bytes at chosen offsets to see them refused. Decoding answers with an empty optional instead of
 * a partial result.
 */
#include "ide_core/dock_state_file.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(DockStateFileTest, TheNamesAndTheStateComeBack)
{
    const DockStateFile file{{"bar_382", "Standard"}, {1, 2, 3}};
    const std::vector<std::uint8_t> bytes = EncodeDockStateFile(file);
    // The header is the four letters, then version 2 and the name count 2, low byte first. The
    // explicit length 12 keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 12), std::string("ALC1\2\0\0\0\2\0\0\0", 12));
    const std::optional<DockStateFile> read = DecodeDockStateFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, kDockStateVersion);
    EXPECT_EQ(read->names, file.names);
    EXPECT_EQ(read->state, file.state);
    // The names of the file must all be in the given list; its order and extra names such as
    // "Edit" do not matter.
    EXPECT_TRUE(NamesAllExist(*read, {"Edit", "Standard", "bar_382"}));
    EXPECT_FALSE(NamesAllExist(*read, {"Standard", "bar_383"}));
}

TEST(DockStateFileTest, DamagedFilesAreRefused)
{
    const std::vector<std::uint8_t> good = EncodeDockStateFile({{"bar_382"}, {9}});
    std::vector<std::uint8_t> otherVersion = good;
    otherVersion[4] = 3;
    std::vector<std::uint8_t> noVersion = good;
    noVersion[4] = 0;
    std::vector<std::uint8_t> hugeName = good;
    // Byte 12 is the first one after the header, where the names begin.
    hugeName[12] = 0xFF;
    const std::vector<std::vector<std::uint8_t>> damaged{
        {}, {'A', 'L', 'C'}, otherVersion, noVersion, hugeName, std::vector<std::uint8_t>(good.begin(), good.end() - 1),
        std::vector<std::uint8_t>(good.begin(), good.begin() + 14)};
    for (const auto& bytes : damaged)
        EXPECT_FALSE(DecodeDockStateFile(bytes)) << bytes.size();
}

TEST(DockStateFileTest, AFileOfTheFirstVersionIsReadAndSaysSo)
{
    std::vector<std::uint8_t> bytes = EncodeDockStateFile({{"bar_382"}, {9}});
    bytes[4] = 1;
    const std::optional<DockStateFile> read = DecodeDockStateFile(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, 1u);
    EXPECT_EQ(read->state, std::vector<std::uint8_t>{9});
}

} // namespace
} // namespace shell
