/*
 * Checks how a line gets its colours: the keyword lookup, the runs of a source line, the single
 * run of a pane line and the colour pair behind a class. SourceClasses expands a text to cells and
 * has ColourSourceLine colour them, then Expanded turns the runs into one class per column, so a
 * case can be written as a sum of Repeat pieces. State passes from line to line only through the
 * flags handed in, which LexerStateAfter supplies. Pane lines go through ColourPaneLine, which
 * takes no keyword table.
 */
#include "editor/line_colouring.h"

#include "editor/display_columns.h"
#include "editor/edit_line.h"
#include "editor/keyword_hash.h"
#include "editor/line_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor {
namespace {

using Classes = std::vector<int>;

// The class of each column of the line as painted, without the appended space.
Classes Expanded(const LineColours& colours, size_t columns)
{
    Classes classes;
    for (const ColourRun& run : colours.runs)
        for (int i = 0; i < run.length; ++i)
            classes.push_back(run.colourClass);
    // This cuts off the appended space. Runs that end too early would be filled up with class 0,
    // so they look the same as plain text here.
    classes.resize(columns);
    return classes;
}

// The column count is taken from the byte count, so the text must have one cell per byte. That
// holds for code page 936 pairs, two bytes in two columns, but not for a text with tabs.
Classes SourceClasses(std::string_view text, uint32_t flags = 0, LineSelection selection = {})
{
    const std::string expanded = ExpandLine(text, 8, TextEncoding::CodePage936).cells;
    return Expanded(ColourSourceLine(expanded, flags, selection, BuildKeywordHash()), text.size());
}

Classes Repeat(int colourClass, size_t count)
{
    return Classes(count, colourClass);
}

Classes operator+(Classes a, const Classes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(KeywordHashTest, BucketsIgnoreTheCaseOfLetters)
{
    EXPECT_EQ(EditorKeywordHash::Bucket("include"), EditorKeywordHash::Bucket("INCLUDE"));
    EXPECT_EQ(EditorKeywordHash::Bucket("Mov"), EditorKeywordHash::Bucket("mOV"));
    for (std::string_view name : {"INCLUDE", "include", "Include", "endm", "EQU"})
        EXPECT_NE(BuildKeywordHash().Find(name), nullptr) << name;
    EXPECT_EQ(BuildKeywordHash().Find("INCLUD"), nullptr);
    EXPECT_EQ(BuildKeywordHash().Find("INCLUDEX"), nullptr);
    EXPECT_EQ(BuildKeywordHash().Find("INCLUDE", 0x10000000), nullptr); // another scheme
}

TEST(KeywordHashTest, KeepsAtMostItsPoolOfNames)
{
    std::vector<std::string> owned;
    // The names run from K0 to five past the pool. K191 is the last one found, so 192 of them were
    // kept and the rest were dropped without an error.
    for (int i = 0; i < EditorKeywordHash::kPoolSize + 5; ++i)
        owned.push_back("K" + std::to_string(i));
    std::vector<std::string_view> names(owned.begin(), owned.end());
    const EditorKeywordHash hash(names);
    EXPECT_NE(hash.Find("K191"), nullptr);
    EXPECT_EQ(hash.Find("K192"), nullptr);
    // "endm" is not among the names handed over, so it is found besides them, even with the pool
    // full.
    EXPECT_NE(hash.Find("endm"), nullptr);
}

TEST(LineColouringTest, TokensTakeTheirClasses)
{
    struct Case {
        std::string text;
        Classes classes;
    };
    // Neighbours in the table differ in one point: M10 counts as a register word before "=" or at
    // the end but not inside M10A, P3 has a class where P7 has none, and "[FILES]" is a heading
    // where "[Files] x" is not. "0FFh" is a number through its suffix, while "12AB" and a bare
    // "0x" are plain text.
    const Case cases[] = {
        {"include", Repeat(12, 7)},
        {"InClUdE", Repeat(12, 7)},
        {"mov a", Repeat(0, 5)}, // instruction names are no keywords
        {"M10=1", Classes{12, 12, 12, 0, 10}},
        {"M10A", Repeat(0, 4)},
        {"M10", Repeat(12, 3)},
        {"x M1:", Classes{0, 0, 12, 12, 0}},
        {"p3+1", Classes{24, 24, 0, 10}},
        {"P7=1", Classes{0, 0, 0, 10}},
        {"/* ; */ x", Repeat(2, 7) + Repeat(0, 2)},
        {"a ; c", Repeat(0, 2) + Repeat(2, 3)},
        {"a // c", Repeat(0, 2) + Repeat(2, 4)},
        {"\"a//b\" c", Repeat(8, 6) + Repeat(0, 2)},
        {"\"open", Repeat(8, 5)},
        {"0x1F 12 0FFh 12h", Repeat(10, 4) + Repeat(0, 1) + Repeat(10, 2) + Repeat(0, 1) + Repeat(10, 4) +
                                 Repeat(0, 1) + Repeat(10, 3)},
        {"12AB 0x a1", Repeat(0, 10)},
        {"[FILES]", Repeat(8, 7)},
        {"[Files] x", Repeat(0, 9)},
        {"x=PRODUCTIONTESTMODE", Repeat(0, 2) + Repeat(22, 18)},
        {";P3 M1", Repeat(2, 6)},
        {"\x81" "EQU", Repeat(0, 4)}, // a trail byte starts no word
    };
    for (const Case& c : cases)
        EXPECT_EQ(SourceClasses(c.text), c.classes) << c.text;
}

TEST(LineColouringTest, LexerStatesCarryIntoTheNextLine)
{
    // The states the document keeps per line (LexerStateAfter) start each line.
    const std::vector<std::string> lines = {"a /* open", "still ; here */ x", "//{{VARLO_DATA", "include a",
                                            "//}}VARLO_DATA", "include b", "\"str", "ing\" q"};
    std::vector<Classes> classes;
    uint32_t state = 0;
    for (const std::string& line : lines) {
        // The line is coloured with the state left by the lines before it, so this must come
        // before the state moves on.
        classes.push_back(SourceClasses(line, state));
        state = LexerStateAfter(line, state, TextEncoding::CodePage936);
    }
    EXPECT_EQ(classes[1], Repeat(2, 15) + Repeat(0, 2));
    EXPECT_EQ(classes[3], Repeat(6, 9)); // inside a generated region, no keyword
    // The closing marker on the line before has ended the region, so the keyword shows again.
    EXPECT_EQ(classes[5], Repeat(12, 7) + Repeat(0, 2));
    EXPECT_EQ(classes[7], Repeat(8, 4) + Repeat(0, 2));
}

TEST(LineColouringTest, TheSelectionSplitsRunsAndIsClassFour)
{
    // The end of a selection is exclusive: {2, 5} takes columns 2, 3 and 4.
    EXPECT_EQ(SourceClasses("include x", 0, {2, 5}), Repeat(12, 2) + Repeat(4, 3) + Repeat(12, 2) + Repeat(0, 2));
    // The third field selects the whole line, although the range itself is empty.
    EXPECT_EQ(SourceClasses("; c", 0, {0, 0, true}), Repeat(4, 3));
    // A register word still shows in the unselected part.
    EXPECT_EQ(SourceClasses("a M1 b", 0, {0, 2}), Repeat(4, 2) + Repeat(12, 2) + Repeat(0, 2));
    // The appended space is selected too when the selection runs past the line end.
    const LineColours colours = ColourSourceLine(ExpandLine("ab", 8, TextEncoding::CodePage936).cells, 0, {1, 1000}, BuildKeywordHash());
    // "ab" and the appended space make three cells, so the end at 1000 is cut to 3 and the run
    // from column 1 has length 2.
    EXPECT_EQ(colours.runs.back(), (ColourRun{1, 2, kClassSelected}));
}

TEST(LineColouringTest, PaneLinesAreOneRun)
{
    struct Case {
        PaneMessageLine message;
        PaneLineKind kind;
        int colourClass;
    };
    const Case cases[] = {
        {PaneMessageLine::None, PaneLineKind::Plain, kClassText},
        {PaneMessageLine::None, PaneLineKind::Bookmarked, kClassSecondKeyword},
        {PaneMessageLine::Message, PaneLineKind::Bookmarked, kClassString},
        {PaneMessageLine::Message, PaneLineKind::CurrentMessage, kClassString}, // a numbered current line stays red
        {PaneMessageLine::None, PaneLineKind::CurrentMessage, kClassCurrentMessage},
        // A warning's message stands apart from the errors'.
        {PaneMessageLine::Warning, PaneLineKind::Plain, kClassNumber},
        {PaneMessageLine::Warning, PaneLineKind::CurrentMessage, kClassNumber},
    };
    for (const Case& c : cases) {
        const LineColours colours = ColourPaneLine(ExpandLine("x include 12", 8, TextEncoding::CodePage936).cells, c.message, c.kind, {});
        // Twelve characters and the appended space make 13 cells. The keyword and the number
        // inside the text do not split the run.
        EXPECT_EQ(colours.runs, (std::vector<ColourRun>{{0, 13, c.colourClass}}));
        EXPECT_EQ(colours.paddingClass, c.colourClass);
    }
    // A heading in brackets takes the string class even on a plain line without a message.
    EXPECT_EQ(ColourPaneLine(ExpandLine("[FILES]", 8, TextEncoding::CodePage936).cells, PaneMessageLine::None, PaneLineKind::Plain, {}).runs.front().colourClass,
              kClassString);
}

TEST(ColourClassesTest, PairsAreThoseOfTheTable)
{
    EXPECT_EQ(ColoursOf(kClassSelected), (ColourPair{0x000000, 0xFFFFFF}));
    EXPECT_EQ(ColoursOf(kClassKeyword), (ColourPair{0xFFFFFF, 0x0000FF}));
    EXPECT_EQ(ColoursOf(kClassSecondKeyword), (ColourPair{0x80FFFF, 0x000000}));
    EXPECT_EQ(ColoursOf(kClassPort), (ColourPair{0xFFFFFF, 0xF020E0}));
    // Class 7 shares the colour pair of plain text.
    EXPECT_EQ(ColoursOf(7), ColoursOf(kClassText));
}

} // namespace
} // namespace editor
