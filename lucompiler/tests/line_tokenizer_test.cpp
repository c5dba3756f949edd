/*
 * Checks that a line is split at blanks into words, each with its offset in the line. A helper
 * drains the tokenizer into a list, which is compared with hand-written cases and then with a
 * blank moved through a fixed line.
 */
#include "sections/line_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lubrik {
namespace {

std::vector<std::pair<std::string, int>> Tokens(std::string_view line)
{
    std::vector<std::pair<std::string, int>> tokens;
    LineTokenizer tokenizer(line);
    // Next() hands out one word per call and an empty result at the end, so a blank line gives no
    // tokens.
    while (auto token = tokenizer.Next())
        tokens.emplace_back(std::string(token->text), token->offset);
    return tokens;
}

// Words shorter and longer than eight bytes, a blank at every place of an
// eight-byte word, runs of blanks, blanks at both ends.
TEST(LuLineTokenizer, SplitsAtBlanksWithEachWordsOffset)
{
    using Tokens_ = std::vector<std::pair<std::string, int>>;
    const struct {
        const char* line;
        Tokens_ tokens;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"A", {{"A", 0}}},
        {"  A  ", {{"A", 2}}},
        {"GREET0:BUSY HELLO.WAV DELAY(0.5)", {{"GREET0:BUSY", 0}, {"HELLO.WAV", 12}, {"DELAY(0.5)", 22}}},
        {"ABCDEFGH IJ", {{"ABCDEFGH", 0}, {"IJ", 9}}},
        {"ABCDEFG HIJKLMNOPQRSTUVWXYZ", {{"ABCDEFG", 0}, {"HIJKLMNOPQRSTUVWXYZ", 8}}},
        {"A BCDEFGHIJKLMNOP Q", {{"A", 0}, {"BCDEFGHIJKLMNOP", 2}, {"Q", 18}}},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 0}}},
        {"        & LAMP_ON JUMP_Y0", {{"&", 8}, {"LAMP_ON", 10}, {"JUMP_Y0", 18}}},
        {"X!\x7f\x80\xff ABC", {{"X!\x7f\x80\xff", 0}, {"ABC", 6}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tokens(c.line), c.tokens) << '"' << c.line << '"';
    // Seventeen characters cover two eight-byte words and one byte more. A blank at 7 gives seven
    // letters at offset 0 and nine at offset 8.
    for (size_t blank = 0; blank < 17; ++blank) {
        std::string line(17, 'W');
        line[blank] = ' ';
        Tokens_ expected;
        // A blank at either end must not produce an empty word.
        if (blank > 0)
            expected.emplace_back(line.substr(0, blank), 0);
        if (blank < 16)
            expected.emplace_back(line.substr(blank + 1), static_cast<int>(blank) + 1);
        EXPECT_EQ(Tokens(line), expected) << blank;
    }
}

} // namespace
} // namespace lubrik
