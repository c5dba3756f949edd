/*
 * Checks how bytes are taken as characters. The first test feeds lines to an EncodingDetector and
 * reads its verdict after the last one; the second asks for the length and width of the character
 * at a byte column. Each table mixes well-formed text with cut-off or misplaced bytes.
 */
#include "editor/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace editor;

TEST(TextEncodingTest, AFileIsUtf8OnlyWhenValidAndNotAllAscii)
{
    struct Case {
        std::vector<std::string> lines;
        TextEncoding encoding;
    };
    // One bad line decides for the whole file, even after a valid one. The first literal is in two
    // parts because an 'e' right after \x9F would be read as another hex digit.
    const Case cases[] = {
        {{"; gr\xC3\xBC\xC3\x9F" "e", "mov a,#1"}, TextEncoding::Utf8},
        {{"plain", "ascii"}, TextEncoding::CodePage936},
        {{"; \xD6\xD0\xCE\xC4"}, TextEncoding::CodePage936},              // code page 936 text
        {{"\xC3\xBC", "\xB0\xA1"}, TextEncoding::CodePage936},              // one line that is not UTF-8
        {{"\xC3"}, TextEncoding::CodePage936},                              // a sequence cut off by the line end
        {{"\xC0\xAF"}, TextEncoding::CodePage936},                          // overlong
        {{"\xED\xA0\x80"}, TextEncoding::CodePage936},                      // a surrogate
        {{"\xF4\x90\x80\x80"}, TextEncoding::CodePage936},                  // past U+10FFFF
        {{"\xF0\x9F\x98\x80"}, TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        // A new detector for each case, since it gathers its verdict over all lines fed to it.
        EncodingDetector detector;
        for (const std::string& line : c.lines)
            detector.Feed(line);
        EXPECT_EQ(detector.Result(), c.encoding) << c.lines.front();
    }
}

TEST(TextEncodingTest, CharacterLengthsAndWidths)
{
    struct Case {
        std::string text;
        int column;
        TextEncoding encoding;
        int length;
        int width;
    };
    // Length counts bytes and width counts screen columns, so they can differ: \xC3\xBC is two
    // bytes in one column. A byte that forms no character counts as 1 and 1, so a walk over the
    // text still moves on.
    const Case cases[] = {
        {"a\xB0\xA1", 1, TextEncoding::CodePage936, 2, 2},
        {"a\xB0", 1, TextEncoding::CodePage936, 1, 1},               // a lead byte at the end stands alone
        {"\xC3\xBCx", 0, TextEncoding::Utf8, 2, 1},
        {"\xE4\xB8\xAD", 0, TextEncoding::Utf8, 3, 2},               // CJK: two columns
        {"\xF0\x9F\x98\x80", 0, TextEncoding::Utf8, 4, 2},
        {"\xB0\xA1", 0, TextEncoding::Utf8, 1, 1},                   // no UTF-8 character starts here
        {"\xC3\xBC", 1, TextEncoding::Utf8, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CharLengthAt(c.text, c.column, c.encoding), c.length) << c.text;
        EXPECT_EQ(CharWidthAt(c.text, c.column, c.encoding), c.width) << c.text;
    }
    EXPECT_EQ(EncodingName(TextEncoding::Utf8), "UTF-8");
    EXPECT_EQ(EncodingName(TextEncoding::CodePage936), "CP936");
}

} // namespace
