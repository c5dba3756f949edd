/*
 * Dumps made-up stack memory and compares the text: the layout of full and partial lines, the size
 * limit, and the end at unreadable memory.
 */
#include "crash_report/stack_dump.h"

#include "log_capture.h"

#include <gtest/gtest.h>

namespace crash_report {
namespace {

constexpr uintptr_t kBase = 0x7ffc1000;

// Goes by the length of the view, so zero bytes inside the text are kept.
std::vector<unsigned char> Bytes(std::string_view text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

TEST(StackDump, FiveWordsMakeTwoLinesThePartialOnePaddedToTheCharacterColumn)
{
    // "ABCD" "efgh" 0x00 0x1F 0x7F 0x80 "~ !x" "1234" "WXYZ"
    BufferReader memory(kBase, Bytes(std::string("ABCDefgh\x00\x1f\x7f\x80~ !x1234WXYZ", 20)));
    // The 20 bytes are five words, which leaves "WXYZ" out. Bytes 00 1f 7f 80 print as the word
    // 807f1f00 and as four dots, since none is a printable character.
    const std::string text = CaptureLog([&](CrashLogWriter& log) { WriteStackDump(log, memory, kBase, kBase + 20); });
    EXPECT_EQ(text,
              "\r\n\r\nStack:\r\n"
              "0x7ffc1000: 44434241 68676665 807f1f00 7821207e ABCDefgh....~ !x\r\n"
              "0x7ffc1010: 34333231                            1234\r\n"
              "\r\n");
}

TEST(StackDump, StopsTwelveKilobytesAboveTheStackPointer)
{
    BufferReader memory(kBase, std::vector<unsigned char>(20000, 'a'));
    const std::string text =
        CaptureLog([&](CrashLogWriter& log) { WriteStackDump(log, memory, kBase, kBase + 20000); });
    // 12288 bytes are 768 lines of four words.
    EXPECT_NE(text.find("0x7ffc3ff0: "), std::string::npos);
    // The limit is 0x3000 bytes, so the last line starts at 0x7ffc1000 + 0x3000 - 0x10 =
    // 0x7ffc3ff0, although the memory goes on.
    EXPECT_EQ(text.find("0x7ffc4000: "), std::string::npos);
}

TEST(StackDump, AnUnreadableWordEndsTheDumpWithANote)
{
    BufferReader memory(kBase, Bytes("ABCDEFGH"));
    // Only two of the sixteen words can be read. The line breaks off after them, without its
    // character column.
    const std::string text = CaptureLog([&](CrashLogWriter& log) { WriteStackDump(log, memory, kBase, kBase + 64); });
    EXPECT_EQ(text,
              "\r\n\r\nStack:\r\n"
              "0x7ffc1000: 44434241 48474645 \r\n"
              "Exception encountered during stack dump.\r\n");
}

} // namespace
} // namespace crash_report
