#include "editor/long_line_lexing.h"

#include "editor/edit_line.h"
#include "editor/line_lexer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace editor;

constexpr TextEncoding k936 = TextEncoding::CodePage936;

// Lines of a few hundred bytes whose state changes and settles often.
std::string RandomLine(std::mt19937& random, size_t length)
{
    static const char* const pieces[] = {"ab ", "/* c ", " */", "\"s ", "\" ", "\xB0/", "\xB0*", "\t", " ", "*", "/"};
    std::string line;
    while (line.size() < length)
        line += pieces[random() % std::size(pieces)];
    return line;
}

// Every line's state after it, as the lexer gives it from the top.
std::vector<uint32_t> StatesFromTheTop(const std::vector<std::string>& lines, TextEncoding encoding)
{
    std::vector<uint32_t> states;
    uint32_t state = 0;
    for (const std::string& line : lines)
        states.push_back(state = LexerStateAfter(line, state, encoding));
    return states;
}

// Edits of every kind, a few between two readings, against the plain lexer:
// the marks left and moved by the edits must give the same states.
TEST(LongLineLexingTest, StatesAfterEditsEqualALexingFromTheTop)
{
    for (const TextEncoding encoding : {k936, TextEncoding::Utf8}) {
        std::mt19937 random(encoding == k936 ? 63 : 64);
        std::vector<std::string> lines;
        for (int i = 0; i < 12; ++i)
            lines.push_back(RandomLine(random, i % 3 == 0 ? 40 : 150 + random() % 400));
        LongLineLexing lexing(100, 16);
        // What ends the lexing of a line comes rarely, or the lines would end early.
        const std::string pieces[] = {"/*", "*/", "\"", "x", "\xB0", "*", "/", "  "};
        const std::string endings[] = {";", "//", "//{{VARLO_", "//}}VARLO_"};
        for (int step = 0; step < 20000; ++step) {
            const int line = static_cast<int>(random() % lines.size());
            std::string& text = lines[static_cast<size_t>(line)];
            const int size = static_cast<int>(text.size());
            const int at = static_cast<int>(random() % static_cast<unsigned>(size + 1));
            switch (random() % 12) {
            case 0: // split
                lexing.Split(line, at, size);
                lines.insert(lines.begin() + line + 1, text.substr(static_cast<size_t>(at)));
                lines[static_cast<size_t>(line)].resize(static_cast<size_t>(at));
                break;
            case 1: // join
                if (line + 1 < static_cast<int>(lines.size())) {
                    lexing.Join(line, size, static_cast<int>(lines[static_cast<size_t>(line) + 1].size()));
                    text += lines[static_cast<size_t>(line) + 1];
                    lines.erase(lines.begin() + line + 1);
                }
                break;
            case 2:
            case 3: { // remove
                const int count = std::min(size - at, static_cast<int>(random() % 6));
                text.erase(static_cast<size_t>(at), static_cast<size_t>(count));
                lexing.Edited(line, at, count, 0, text.size());
                break;
            }
            case 4: { // a new text for the line
                const std::string piece = RandomLine(random, 100 + random() % 400);
                lexing.Edited(line, 0, size, static_cast<int>(piece.size()), piece.size());
                text = piece;
                break;
            }
            default: { // insert
                const std::string& piece =
                    random() % 16 == 0 ? endings[random() % std::size(endings)] : pieces[random() % std::size(pieces)];
                text.insert(static_cast<size_t>(at), piece);
                lexing.Edited(line, at, 0, static_cast<int>(piece.size()), text.size());
                break;
            }
            }
            if (lines.size() > 20 || lines.size() < 4)
                lines.size() > 20 ? (void)0 : lines.push_back(RandomLine(random, 300));
            if (lines.size() > 20) {
                lexing.Join(static_cast<int>(lines.size()) - 2, static_cast<int>(lines[lines.size() - 2].size()),
                            static_cast<int>(lines.back().size()));
                lines[lines.size() - 2] += lines.back();
                lines.pop_back();
            }
            if (random() % 3 != 0)
                continue; // several edits before the next reading
            const std::vector<uint32_t> expected = StatesFromTheTop(lines, encoding);
            uint32_t state = 0;
            for (size_t i = 0; i < lines.size(); ++i) {
                state = lexing.StateAfter(static_cast<int>(i), lines[i], state, encoding);
                ASSERT_EQ(state, expected[i]) << "step " << step << ", line " << i;
            }
        }
    }
}

// Typing near the end of a long line keeps the marks before it and those
// after it that the scan reached in the same state.
TEST(LongLineLexingTest, AnEditKeepsTheMarksItDoesNotReach)
{
    std::string line;
    while (line.size() < 4000)
        line += "mov a, #1 /* c */ \"s\" ";
    LexerMarks marks(256);
    EXPECT_EQ(marks.StateAfter(line, 0, k936), 0u);
    const std::vector<LexerMark> before = marks.Marks();
    ASSERT_GE(before.size(), 15u);
    line.insert(2000, "x");
    marks.Edited(2000, 0, 1);
    EXPECT_EQ(marks.StateAfter(line, 0, k936), 0u);
    for (LexerMark mark : before) {
        mark.byte += mark.byte >= 2000 ? 1 : 0;
        EXPECT_NE(std::find(marks.Marks().begin(), marks.Marks().end(), mark), marks.Marks().end()) << mark.byte;
    }
    line.insert(2000, "/*"); // the comment ends at the next "*/": the state settles again
    marks.Edited(2000, 0, 2);
    EXPECT_EQ(marks.StateAfter(line, 0, k936), 0u);
    line.insert(10, "\""); // no quote closes the last string now: every mark after it changes
    marks.Edited(10, 0, 1);
    EXPECT_EQ(marks.StateAfter(line, 0, k936), LexerStateAfter(line, 0, k936));
    EXPECT_EQ(marks.StateAfter(line, kLineInComment, k936), LexerStateAfter(line, kLineInComment, k936));
}

} // namespace
