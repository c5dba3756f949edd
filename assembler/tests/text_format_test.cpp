#include "assembler/text_format.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

TEST(TextFormatTest, FormatsLikePrintfForTheConversionsMessagesUse)
{
    struct Case {
        std::string format;
        std::initializer_list<FormatArg> args;
        std::string expected;
    };
    const Case cases[] = {
        {"%s(%d) : %s : %s", {"a.asm", 7, "error", "text"}, "a.asm(7) : error : text"},
        {" %5d  %06X ", {42, 0xABC}, "    42  000ABC "},
        {"%04X|%08X|%x", {0x1F, 0xDEADBEEFu, 255}, "001F|DEADBEEF|ff"},
        {"%-4d|%3s|%c", {7, "ab", 'Q'}, "7   | ab|Q"},
        {"%d", {-5}, "-5"},
        {"%05d", {-5}, "-0005"},
        {"100%% done", {}, "100% done"},
        {"missing %s and %d", {}, "missing  and 0"},   // absent arguments never read past the list
        {"%d %s", {"text", 3}, "0 "},                  // a mismatched kind reads as 0 or empty
        {"%q %", {}, "%q %"},                          // not a conversion: shown as written
        {"%999999999d", {1}, std::string(63, ' ') + "1"}, // width is bounded
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.format;
}

TEST(TextFormatTest, ConversionLettersListTheArgumentsAFormatReads)
{
    EXPECT_EQ(ConversionLetters("\"%s\" at %5d%% %04X"), "sdX");
    EXPECT_EQ(ConversionLetters("none %% here"), "");
}

} // namespace
} // namespace assembler
