/*
 * Feeds a table of words to ClassifyPinWord and compares code and attribute with exact values. The
 * rows cover named keys, aliases in mixed case, both inversion prefixes, the toggle, modified
 * keys, source levels, conditions and pins, then malformed words that must give zero for both.
 */
#include "pin_stimulus/pin_words.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

struct WordCase {
    const char* word;
    std::uint32_t code;
    std::uint32_t attribute;
};

TEST(ClassifyPinWord, CodesAndAttributes)
{
    // Pin rows follow from octal digits: p77 is 384 + 63 = 447 and -P10 is 384 + 8 = 392. P08 and
    // P80 fail on the digit 8, P1 on its length, and a lone - leaves an empty word.
    const WordCase cases[] = {
        {"SPACE", 32, kPinKindKey | kPinModePlain},
        {"pgup", 33, kPinKindKey | kPinModePlain},
        {"PageDown", 34, kPinKindKey | kPinModePlain},
        {"DEL", 46, kPinKindKey | kPinModePlain},
        {"a", 'A', kPinKindKey | kPinModePlain},
        {"7", '7', kPinKindKey | kPinModePlain},
        {"-a", 'A', kPinKindKey | kPinModeInverted},
        {"/B", 'B', kPinKindKey | kPinModeInverted},
        {"^A", 'A', kPinKindKey | kPinModeToggle},
        {"SHIFT+1", '1' + 48, kPinKindKey | kPinModePlain},
        {"shf+z", 'Z' + 48, kPinKindKey | kPinModePlain},
        {"CONTROL+0", '0' + 96, kPinKindKey | kPinModePlain},
        {"ctrl+A", 'A' + 96, kPinKindKey | kPinModePlain},
        {"CTL+9", '9' + 96, kPinKindKey | kPinModePlain},
        {"VDD", 240, kPinKindSource | kPinModePlain},
        {"vcc", 240, kPinKindSource | kPinModePlain},
        {"VSS", 241, kPinKindSource | kPinModePlain},
        {"ph", 242, kPinKindSource | kPinModePlain},
        {"PL", 243, kPinKindSource | kPinModePlain},
        {"END", 244, kPinModePlain},
        {"true", 245, kPinModePlain},
        {"P00", 384, kPinKindPin | kPinModePlain},
        {"p77", 447, kPinKindPin | kPinModePlain},
        {"-P10", 392, kPinKindPin | kPinModeInverted},
        {"P08", 0, 0},
        {"P80", 0, 0},
        {"P1", 0, 0},
        {"VDC", 0, 0},
        {"PHX", 0, 0},
        {"SHIFT+", 0, 0},
        {"SHIFT+AB", 0, 0},
        {"-", 0, 0},
        {"", 0, 0},
        {"é", 0, 0},
    };
    for (const WordCase& c : cases) {
        const PinWord word = ClassifyPinWord(c.word);
        // The word is printed on failure, since one loop checks the whole table.
        EXPECT_EQ(word.code, c.code) << c.word;
        EXPECT_EQ(word.attribute, c.attribute) << c.word;
    }
}

} // namespace
} // namespace debugger
