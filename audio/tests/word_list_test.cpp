/*
 * Checks how a text list of hex values is compiled into a file of 16-bit little-endian words, and
 * how its tokens are cleaned and parsed. Failures are checked through the returned -1 and the log
 * written to the folder given to the compiler.
 */
#include "word_list/data_list_compiler.h"

#include "files/little_endian.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace vawen::test {
namespace {

// Values go up to 0x3FF and end with a space; a newline alone doesn't part them. An end word 0x038
// follows, then filling to a multiple of 16 or 32, so 3 values give 4 words and 16 in all. An
// empty list gets no end word.
TEST(WordList, CompilesAndFills)
{
    platform::TemporaryFolder folder;
    struct Case {
        const char* list;
        bool fill32;
        int words;
        std::vector<uint16_t> head;
    } cases[] = {
        {"3FF 000 12 ", false, 16, {0x3FF, 0x000, 0x012, 0x038}},
        {"3FF 000 12 ", true, 32, {0x3FF, 0x000, 0x012, 0x038}},
        {"1a ;note 001 ", false, 16, {0x01A, 0x001, 0x038}},
        {"", false, 0, {}},
        {"3FF\n001 ", false, -1, {}},
        {"400 ", false, -1, {}},
    };
    for (const Case& c : cases) {
        auto list = folder.Write("l.DAT", c.list);
        auto out = folder / "l.DA";
        EXPECT_EQ(CDataListCompiler(folder.Path(), c.fill32).Compile(list, out), c.words) << c.list;
        std::string bytes = folder.Read("l.DA");
        EXPECT_EQ(bytes.size(), c.words < 0 ? 0u : size_t(c.words) * 2) << c.list;
        for (size_t i = 0; i < c.head.size(); ++i)
            EXPECT_EQ(ReadLe16(bytes, i * 2), c.head[i]) << c.list;
        // Without this, a failing case would find the previous case's output and its size check
        // would break.
        std::filesystem::remove(out);
    }
}

TEST(WordList, TheSecondQxpcmBuildInvertsBitsFourToNine)
{
    platform::TemporaryFolder folder;
    auto list = folder.Write("l.DAT", "3FF 00F ");
    ASSERT_EQ(CDataListCompiler(folder.Path(), false, DataWordForm::BitsFourToNineInverted).Compile(list, folder / "l.DA"), 16);
    // Inverting bits 4 to 9 is an XOR with 0x3F0: 0x3FF becomes 0x00F and 0x00F becomes 0x3FF.
    EXPECT_EQ(ReadLe16(folder.Read("l.DA"), 0), 0x00F);
    EXPECT_EQ(ReadLe16(folder.Read("l.DA"), 2), 0x3FF);
    list = folder.Write("l.DAT", "400 ");
    EXPECT_EQ(CDataListCompiler(folder.Path(), false, DataWordForm::BitsFourToNineInverted).Compile(list, folder / "l.DA"), -1);
    EXPECT_EQ(folder.Read("error#XO.log"), "File:" + list.string() + "\r\nFailed to recognize data : 400 in " +
                                                list.string() + "\r\n");
}

TEST(WordList, TokenHelpers)
{
    EXPECT_EQ(ParseHexWord("7FFF"), 0x7FFF);
    EXPECT_EQ(ParseHexWord("8000"), -1);
    EXPECT_EQ(ParseHexWord("00000001"), 1);
    EXPECT_EQ(ParseHexWord("1g"), -1);
    EXPECT_EQ(ParseHexWord(""), -1);
    std::string token = " \tab;c ";
    EXPECT_TRUE(CleanListToken(token));
    EXPECT_EQ(token, "AB");
    token = ";x";
    EXPECT_FALSE(CleanListToken(token));
}

} // namespace
} // namespace vawen::test
