/*
 * Splits generated images in temporary folders, once through the dialog's runner and otherwise
 * through the command-line entry, and checks the parts and the log left beside the image. The
 * first test takes the system's split command as its reference, so it needs a POSIX shell and a
 * split that knows -d. The last one checks the naming of the parts without any files.
 */
#include "bin_split/bin_splitter.h"
#include "dispatcher/tool_runners.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vawen::test {
namespace {

const std::string kLogHeader = "Varlo Tools\r\nUtility Program for TM37/TM38/TM39/TM3A/TM36 series\r\nVer 1.0\r\n" +
                               std::string(57, '=') + "\r\n";

// The i / 251 term keeps the pattern from repeating every 256 bytes, so a cut at a wrong place
// shows. Byte 0 is 0, while byte 262144 is 20 (1044 modulo 256).
std::string Image(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    return bytes;
}

TEST(BinSplit, PartsMatchSplitOfTheSameSize)
{
    platform::TemporaryFolder folder;
    auto bin = folder.Write("GAME.BIN", Image(300000));
    RunBinSplit(bin.c_str(), 1); // the dialog's second choice: 2 Mbit
    std::string command = "cd '" + folder.Path().string() + "' && split -b 262144 -d GAME.BIN reference.";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.Read("GAME.bn1"), folder.Read("reference.00"));
    EXPECT_EQ(folder.Read("GAME.bn2"), folder.Read("reference.01"));
    EXPECT_EQ(folder.Read("GAME.bn1").size(), 262144u);
    EXPECT_EQ(folder.Read("GAME.bn2").size(), 37856u);
    EXPECT_EQ(folder.Read("Error#XO.log"), kLogHeader + (folder / "GAME.bn1").string() + " OK!!\r\n" +
                                               (folder / "GAME.bn2").string() +
                                               " OK!!\r\nTransfer OK!! There are 2 files.\r\n");
}

TEST(BinSplit, SizesCountsAndRefusals)
{
    // Argument "1" stands for parts of 131072 bytes and "2" for 262144, one more than the runner's
    // choice number. An image of exactly one part gives one file, a smaller one none. Part names
    // run through nine digits and 26 letters, so 35 parts fit; one byte more fails but keeps the
    // 35 already written.
    struct Case {
        size_t size;
        std::vector<std::string> arguments; // after the program name and the BIN path
        std::string logTail;
        int parts;
    } cases[] = {
        {262144, {"2"}, "GAME.bn1 OK!!\r\nTransfer OK!! There are 1 files.\r\n", 1},
        {1000, {"1"}, "Splitting File is not nessary.\r\nNo file has been generated!!\r\n", 0},
        {300000, {"3"}, "Cannot identify EPROM type!!\r\n", 0},
        {300000, {}, "", 0},
        {9 * 131072 + 1, {"1"}, "GAME.bna OK!!\r\nTransfer OK!! There are 10 files.\r\n", 10},
        {35 * 131072, {"1"}, "GAME.bnz OK!!\r\nTransfer OK!! There are 35 files.\r\n", 35},
        {35 * 131072 + 1, {"1"}, "GAME.bnz OK!!\r\nExceed the Maximum Number 35\r\nFile Transfer Fail After .bnz\r\n", 35},
    };
    for (const Case& c : cases) {
        platform::TemporaryFolder folder;
        folder.Write("GAME.BIN", Image(c.size));
        std::vector<std::string> arguments = {"", "GAME.BIN"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        BinSplitMain(arguments, folder.Path());
        std::string log = folder.Read("Error#XO.log");
        EXPECT_EQ(log.rfind(kLogHeader, 0), 0u) << c.size;
        EXPECT_EQ(log.substr(log.size() - c.logTail.size()), c.logTail) << c.size;
        // The prefix is matched by case, so GAME.BIN itself isn't counted.
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            files += entry.path().filename().string().rfind("GAME.bn", 0) == 0;
        EXPECT_EQ(files, c.parts) << c.size;
    }
    platform::TemporaryFolder empty;
    BinSplitMain({"", "NONE.BIN", "2"}, empty.Path());
    EXPECT_EQ(empty.Read("Error#XO.log"), kLogHeader + "Cannot Not find binary file: NONE.BIN\r\n");
}

TEST(BinSplit, PartNames)
{
    // An extension is replaced and a missing one added; after 9 the number goes on as a letter,
    // with 10 as "a" and 35 as "z".
    EXPECT_EQ(BinPartName("C:\\ROM\\GAME.BIN", 1), "C:\\ROM\\GAME.bn1");
    EXPECT_EQ(BinPartName("rom/game", 9), "rom/game.bn9");
    EXPECT_EQ(BinPartName("game.bin", 10), "game.bna");
    EXPECT_EQ(BinPartName("game.bin", 35), "game.bnz");
}

} // namespace
} // namespace vawen::test
