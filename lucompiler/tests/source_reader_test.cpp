/*
 * Checks how script text becomes numbered, upper-cased source lines, first through the free
 * functions that cut, expand, trim and test one line, then through ReadSource and the
 * ReadingThread. Text is split at its line ends, each line is prepared in place or in a copy, and
 * lines that are empty, too long or hold an illegal character are left out while still counting in
 * the numbering. Line number and column travel with the text because later errors and command
 * positions are built on them.
 */
#include "lu_test_support.h"
#include "reader/line_preparation.h"
#include "reader/reading_thread.h"

namespace lubrik::testing {
namespace {

TEST(LinePreparation, CutsCommentsTrimsCountsTheIndentAndUpperCases)
{
    struct Case {
        const char* raw;
        const char* prepared;
        int column;
    } const cases[] = {
        {"  direct=4   ; four keys", "DIRECT=4", 3},
        {"\tK1: v1", "K1: V1", 9},   // a leading tab is eight columns
        {"abc\tX", "ABC     X", 1},     // a tab after three characters is five blanks
        {"; only a comment", "", 1},
        {"PLAY:V1\r", "PLAY:V1", 1}, // a CR before the LF is trailing white space
        // Long lines go eight bytes at a time: only a to z change, and
        // bytes beyond ASCII stay as they are.
        {"abcdefghijklmnopqrstuvwxyz`{@[0129", "ABCDEFGHIJKLMNOPQRSTUVWXYZ`{@[0129", 1},
        {"abcdefgh\xC3\xA9ijklmnop", "ABCDEFGH\xC3\xA9IJKLMNOP", 1},
    };
    for (const Case& c : cases) {
        // The leftover text shows that ExpandTabs replaces what its output string held instead of
        // appending to it.
        std::string line = "left from the line before";
        ExpandTabs(c.raw, line);
        int column = 1;
        PrepareLine(line, column);
        EXPECT_EQ(line, c.prepared) << c.raw;
        // A line that prepares to nothing has no first character, so its column is left open.
        if (*c.prepared) {
            EXPECT_EQ(column, c.column) << c.raw;
        }
    }
}

// A line that preparing would not change is taken as a view of itself,
// with the text and column that the copying preparation gives.
TEST(LinePreparation, TakesInPlaceWhatPreparingWouldNotChange)
{
    // raw is a std::string because one case holds a NUL, where a plain C string would end. Small
    // letters, inner tabs and quotes rule out the view, but not inside a comment, which is cut
    // anyway.
    struct Case {
        std::string raw;
        bool inPlace;
    } const cases[] = {
        {"PATH1:V1 DELAY(1) END", true},
        {"  DIRECT=4   ; four keys", true},
        {"\t& LAMP_ON JUMP_Y0\t; back", true},
        {" \t X", true}, // the tab after a blank reaches column 9
        {"PLAY:V1\r", true},
        {"; only a comment", true},
        {" \t ", true},
        {"ABCDEFG", true},
        {"ABCDEFGHIJKLMNOP", true},
        {"A=[B]_-{}().,`!@#$%^&*:<>?/+\\|~", true},
        {"direct=4", false},
        {"ABCDEFGHIJKLMNOPq", false}, // in the last word, which overlaps the one before
        {"ABC\tX", false},
        {"ABCDEFGHIJ\vKLMNOP", false},
        {"SAY \"HI\"", false},
        {"IT'S", false},
        {"ABCDEFGH\xC3\xA9IJ", false},
        {std::string("A\0B", 3), false},
    };
    for (const Case& c : cases) {
        int column = 1;
        const std::optional<std::string_view> inPlace = PrepareInPlace(c.raw, column);
        EXPECT_EQ(inPlace.has_value(), c.inPlace) << c.raw;
        if (!inPlace)
            continue;
        // The copying way is the reference for an accepted line. For " \t X" the blank and the tab
        // fill eight columns and the next blank the ninth, so both ways must give column 10.
        // Acceptance also promises that no illegal character is left.
        std::string copied;
        ExpandTabs(c.raw, copied);
        int copiedColumn = 1;
        PrepareLine(copied, copiedColumn);
        EXPECT_EQ(FindIllegalCharacter(copied), std::string::npos) << c.raw;
        EXPECT_EQ(*inPlace, copied) << c.raw;
        if (!copied.empty()) {
            EXPECT_EQ(column, copiedColumn) << c.raw;
        }
    }
}

TEST(LinePreparation, SplitsAtLfCrLfAndALoneCr)
{
    // A line end closes a line and does not open another, so text that ends in one gives no extra
    // empty line, and empty text gives none. In "\n\r\n\r" the LF closes an empty line, the CR LF
    // leaves "\r", and the last CR closes another empty line.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } const cases[] = {
        {"A\nB", {"A", "B"}},
        {"A\r\nB\r\n", {"A\r", "B\r"}}, // the CR of a CR LF stays in its line
        {"A\rB\r", {"A", "B"}},
        {"\n\r\n\r", {"", "\r", ""}},
        {"A\r\rB\n\nC", {"A", "", "B", "", "C"}},
        {"A\rB\r\nC", {"A", "B\r", "C"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        ForEachLine(c.text, [&](std::string_view line) { lines.emplace_back(line); });
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(LinePreparation, FindsTheFirstIllegalCharacter)
{
    struct Case {
        std::string line;
        size_t position;
    } const cases[] = {
        {"A=[B]_-{}().,`!@#$%^&*:<>?/+\\|~", std::string::npos},
        {"SAY \"HI\"", 4},
        {"IT'S", 2},
        {"V\xB0\xA1", 1},
        {std::string("A\0B", 3), 1},
        {"PLAY:V1.WAV DELAY(1) \"X\"", 21},
        // Within whole words of eight bytes.
        {"ABCDEFGH\x01IJKLMNO", 8},
        {"ABCDEFGHIJ'KLMNO", 10},
        {"ABCDEFGHIJKLMNO\x7F", 15},
        {"ABCDEFGHIJKLMN\xC3\xA9", 14},
    };
    for (const Case& c : cases) {
        // A copy is needed because FindIllegalCharacter may change the line it is given, as the
        // tab cases below show.
        std::string line = c.line;
        EXPECT_EQ(FindIllegalCharacter(line), c.position) << c.line;
    }
    // Tab, vertical tab and form feed are not illegal: each is replaced by one blank, so the
    // length stays the same and no tab stops apply at this stage.
    std::string withTab = "A\tB";
    EXPECT_EQ(FindIllegalCharacter(withTab), std::string::npos);
    EXPECT_EQ(withTab, "A B");
    std::string longWithTabs = "ABCDEFGH\tIJ\vKLMNOP\f";
    EXPECT_EQ(FindIllegalCharacter(longWithTabs), std::string::npos);
    EXPECT_EQ(longWithTabs, "ABCDEFGH IJ KLMNOP ");
}

using SourceReaderTest = CompilerTest;

TEST_F(SourceReaderTest, KeepsNumberedPreparedLinesAndReportsIllegalOnes)
{
    compiler.ReadSource("[device]\n\n  ; comment\r\n  tq40k_12  \rsay 'x'\n\tK1:V1");
    ASSERT_EQ(compiler.SourceLines().size(), 3u);
    const SourceLine& device = compiler.SourceLines()[0];
    EXPECT_EQ(std::tie(device.text, device.number, device.column), std::make_tuple(std::string("[DEVICE]"), 1, 1));
    const SourceLine& model = compiler.SourceLines()[1];
    EXPECT_EQ(std::tie(model.text, model.number, model.column), std::make_tuple(std::string("TQ40K_12"), 4, 3));
    const SourceLine& path = compiler.SourceLines()[2];
    EXPECT_EQ(std::tie(path.text, path.number, path.column), std::make_tuple(std::string("K1:V1"), 6, 9));
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{5, "error LU0056: Illegal token \"'X'\"."}}));
}

TEST_F(SourceReaderTest, LinesOfMoreThanAThousandCharactersAreReportedAndSkipped)
{
    std::string longLine(1001, 'A');
    std::string fitting(999, 'B');
    const std::string script = "[KEY]\n" + longLine + "\n" + fitting + "\r\n" + longLine.substr(1) + "\r\nEND";
    compiler.ReadSource(script);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{
                            {2, "error LU0008: Failed to parse LU file: maximum 1000 characters each line."},
                            {4, "error LU0008: Failed to parse LU file: maximum 1000 characters each line."}}));
    ASSERT_EQ(compiler.SourceLines().size(), 3u);
    EXPECT_EQ(compiler.SourceLines()[1].text, fitting);
    EXPECT_EQ(compiler.SourceLines()[2].number, 5);
}

TEST_F(SourceReaderTest, IncludeInsertsTheFileLinesUnderTheIncludeLineNumber)
{
    // The name arrives upper-cased; the file on disk is keys.inc.
    compiler.SetBaseFolder(kFixtures);
    compiler.ReadSource("[DEVICE]\nTQ40K_12\n  <include keys.inc>\n[PATHS]");
    std::vector<std::pair<std::string, int>> lines;
    for (const SourceLine& line : compiler.SourceLines())
        lines.emplace_back(line.text, line.number * 100 + line.column);
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, int>>{{"[DEVICE]", 101},
                                                                {"TQ40K_12", 201},
                                                                {"[KEY]", 301},
                                                                {"DIRECT=4", 301},
                                                                {"<INCLUDE NESTED.INC>", 301},
                                                                {"[PATHS]", 401}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SourceReaderTest, IncludeErrors)
{
    compiler.SetBaseFolder(kFixtures);
    // The first line lacks its closing bracket, the second names no existing file, and the third
    // names a folder, which fails like a missing file. None of the three stays behind as a source
    // line.
    compiler.ReadSource("<INCLUDE keys.inc\n<include missing.inc>\n<INCLUDE .>");
    EXPECT_EQ(Errors(),
              (std::vector<ErrorEntry>{
                  {1, "error LU0003:Expected syntax: <INCLUDE filename>."},
                  {2, "error LU0004: Failed to read file: \"MISSING.INC\" does not exist or can not be opened."},
                  {3, "error LU0004: Failed to read file: \".\" does not exist or can not be opened."}}));
    EXPECT_TRUE(compiler.SourceLines().empty());
}

TEST_F(SourceReaderTest, IncludedLinesLongerThanTheLimitAreReportedWhenSplit)
{
    WriteFile(scratch / "long.inc", std::string(1200, 'A') + "\n");
    compiler.SetBaseFolder(scratch.Path());
    EXPECT_EQ(Compile("[DEVICE]\nTQ40K_12\n[KEY]\n<INCLUDE LONG.INC>\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END"),
              1);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{
                            {4, "error LU0008: failed to parse lu file - maximum 1000 characters in one line."}}));
}

// On its own thread, or on the caller's when that asks first, the reader
// hands over the lines of ReadSource in order, in blocks.
TEST_F(SourceReaderTest, ReadingThreadHandsOverTheLinesInOrder)
{
    std::string script;
    for (int i = 0; i < 5000; ++i)
        script += i % 3 == 0 ? "\tline " + std::to_string(i) + "\r\n" : "LINE" + std::to_string(i) + "\n\n";
    compiler.ReadSource(script);
    TextArena kept;
    SourceReader reader(kFixtures, kept);
    std::vector<std::tuple<std::string, int, int>> handedOver;
    {
        ReadingThread reading(reader, script, 100); // fewer than there are: the thread makes more blocks
        // An empty span marks the end, so an empty block handed over earlier would cut the loop
        // short.
        for (std::span<const SourceLine> lines = reading.Next(); !lines.empty(); lines = reading.Next())
            for (const SourceLine& line : lines)
                handedOver.emplace_back(line.text, line.number, line.column);
    }
    std::vector<std::tuple<std::string, int, int>> read;
    for (const SourceLine& line : compiler.SourceLines())
        read.emplace_back(line.text, line.number, line.column);
    // The count is checked on its own because the comparison below would also hold if both
    // readings lost the same lines.
    EXPECT_EQ(handedOver.size(), 5000u);
    EXPECT_EQ(handedOver, read);
}

} // namespace
} // namespace lubrik::testing
