/*
 * Checks the lines a built listing holds, their text and the lookup of source lines, using small
 * programs set up address by address. Most tests compare the whole line vector with an expected
 * one; the interleaving test checks rules over many lines instead. In the expected lines, aux is
 * the file index for source lines and the word count for instructions and data, while value is the
 * line number, file index or start address.
 */
#include "disassembly/disassembly_listing.h"
#include "disassembly/listing_text.h"
#include "fake_program.h"

#include <gtest/gtest.h>

#include <set>

namespace views {

// Lets GoogleTest print a line readably when a comparison fails. It has to stand in the namespace
// of ListingLine, outside the unnamed one, to be found by argument-dependent lookup.
void PrintTo(const ListingLine& line, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(line.kind) << ", aux " << line.aux << ", value " << line.value << "}";
}

namespace {

using testing::FakeProgram;
using K = ListingKind;

// Files are named a.asm, b.asm and so on, each with `lines` numbered lines.
FakeProgram WithFiles(int count, int lines = 100)
{
    FakeProgram program;
    for (int file = 0; file < count; ++file)
        program.files.push_back({std::string(1, static_cast<char>('a' + file)) + ".asm", FakeProgram::Lines(lines)});
    return program;
}

std::vector<ListingLine> Build(const FakeProgram& program)
{
    DisassemblyListing listing;
    listing.Build(program);
    // Returned by value, as the listing ends with this function. The lines hold only numbers, so
    // they stay usable without its text.
    return listing.Lines();
}

// The code of each address comes from the next file of the order, on that
// file's next line but one: every line of a file is shown once, the files'
// places kept however they interleave.
TEST(DisassemblyListingTest, InterleavedFilesContinueWhereEachWasLeft)
{
    // A plain rotation, an irregular order of three files, and one of five files with file 3 twice
    // in a row.
    const std::vector<std::vector<int>> orders{
        {0, 1, 2, 0, 1, 2, 0, 1, 2},
        {0, 1, 0, 2, 1, 0, 2, 1},
        {0, 1, 2, 3, 4, 2, 0, 4, 1, 3, 3, 0, 2, 4, 1},
    };
    for (const std::vector<int>& order : orders) {
        FakeProgram program = WithFiles(5);
        std::map<int, std::uint32_t> lineOf;
        for (std::uint32_t address = 0; address < order.size(); ++address)
            program.Code(address, order[address], {lineOf[order[address]] += 2});
        const std::vector<ListingLine> lines = Build(program);

        std::set<std::pair<int, std::uint32_t>> shown;
        std::map<int, std::uint32_t> lastShown;
        // No file yet: a source line that came before any header would fail the comparison below.
        int file = -1;
        size_t headers = 0;
        size_t changes = 0;
        for (size_t i = 0; i < order.size(); ++i)
            changes += i == 0 || order[i] != order[i - 1];
        // The first address and each change of file need a header. The repeated 3 in the last
        // order shares one, so its 15 addresses give 14 headers.
        for (const ListingLine& line : lines) {
            if (line.kind == K::kFileHeader) {
                file = static_cast<int>(line.value);
                ++headers;
            } else if (line.kind == K::kSource) {
                EXPECT_EQ(line.aux, file);
                EXPECT_TRUE(shown.insert({line.aux, line.value}).second) << "line " << line.value << " twice";
                EXPECT_EQ(line.value, lastShown[line.aux] + 1) << "file " << line.aux;
                lastShown[line.aux] = line.value;
            }
        }
        EXPECT_EQ(headers, changes);
        // Showing stops at the last line that has code, although the files are longer.
        for (const auto& [index, last] : lineOf)
            EXPECT_EQ(lastShown[index], last);
    }
}

TEST(DisassemblyListingTest, AtMostElevenSourceLinesLeadUpToAnInstruction)
{
    FakeProgram program = WithFiles(1);
    program.Code(0, 0, {10, 50});
    std::vector<ListingLine> expected{{K::kFileHeader, 0, 0}};
    for (std::uint32_t line = 1; line <= 10; ++line)
        expected.push_back({K::kSource, 0, line});
    expected.push_back({K::kInstruction, 1, 0});
    for (std::uint32_t line = 40; line <= 50; ++line)
        expected.push_back({K::kSource, 0, line});
    expected.push_back({K::kInstruction, 1, 1});
    EXPECT_EQ(Build(program), expected);
}

TEST(DisassemblyListingTest, WordsOfALineAreGroupedByKind)
{
    FakeProgram program = WithFiles(1);
    // A two-word instruction and a one-word one on line 1, then 40 data words on line 2.
    program.Put(0, 0, 1, assembler::kMarkStatementStart);
    program.Put(1, 0, 1, assembler::kMarkLaterWord);
    program.Put(2, 0, 1, assembler::kMarkStatementStart);
    for (std::uint32_t address = 3; address < 43; ++address)
        program.Put(address, 0, 2, assembler::kMarkData);
    // The later word at address 1 is counted in the instruction at 0. The 40 data words split into
    // 16, 16 and 8, each line starting where the one before ended.
    EXPECT_EQ(Build(program), (std::vector<ListingLine>{{K::kFileHeader, 0, 0},
                                                         {K::kSource, 0, 1},
                                                         {K::kInstruction, 2, 0},
                                                         {K::kInstruction, 1, 2},
                                                         {K::kSource, 0, 2},
                                                         {K::kData, 16, 3},
                                                         {K::kData, 16, 19},
                                                         {K::kData, 8, 35}}));
}

// Addresses without a line: a run of empty records, a run of lines removed
// by edits, data words, and a record that is none of them: it starts a run
// of its own that takes the empty records after it.
TEST(DisassemblyListingTest, AddressesWithoutALineFormRuns)
{
    FakeProgram program = WithFiles(1);
    // Both special line values count as removed, so addresses 3 and 4 form one run. The data mark
    // of address 3 does not matter, because the removed line is tested before it.
    program.Put(3, 0, assembler::kNoLine, assembler::kMarkData);
    program.Put(4, 0, assembler::kLineRemovedByEdit, assembler::kMarkStatementStart);
    program.Put(5, 0, 0, assembler::kMarkData);
    program.Put(6, 0, 0, assembler::kMarkData);
    program.Put(7, 0, 0, assembler::kMarkStatementStart);
    // Extends the code past the last record set, so 8 and 9 read as empty and join the run from 7.
    program.codeSize = 10;
    // No record here has a line, so there is no file header either.
    EXPECT_EQ(Build(program), (std::vector<ListingLine>{{K::kUnused, 0, 0},
                                                         {K::kRemoved, 0, 3},
                                                         {K::kData, 2, 5},
                                                         {K::kUnused, 0, 7}}));
}

TEST(DisassemblyListingTest, AFileThatDoesNotOpenGivesNoSourceLines)
{
    FakeProgram program = WithFiles(1);
    // The header still appears, as it depends on the record's file and not on its text. The two
    // instructions stay separate lines.
    program.files[0].text.reset();
    program.Code(0, 0, {3, 4});
    EXPECT_EQ(Build(program), (std::vector<ListingLine>{
                                  {K::kFileHeader, 0, 0}, {K::kInstruction, 1, 0}, {K::kInstruction, 1, 1}}));
}

TEST(DisassemblyListingTest, LinesAreFormattedByKind)
{
    FakeProgram program;
    std::string text = "x\n\n\tx\ty\n";
    for (int line = 4; line < 12; ++line)
        text += "filler\n";
    program.files = {{"a.asm", text + "text\n"}};
    program.Put(0x10, 0, 0, assembler::kMarkStatementStart, 0x1234);
    program.texts[0x10] = "NOP";
    program.Put(0x20, 0, 0, assembler::kMarkData, 1);
    program.Put(0x21, 0, 0, assembler::kMarkData, 2);
    DisassemblyListing listing;
    listing.Build(program);
    struct Case {
        ListingLine line;
        int codeWords;
        std::string text;
    };
    const std::string longLine(300, 'z');
    const Case cases[] = {
        {{K::kInstruction, 1, 0x10}, kCodeWordsShown, "00000010   1234           NOP"},
        {{K::kInstruction, 1, 0x10}, kCodeWordsHidden, "00000010     NOP"},
        {{K::kInstruction, 3, 0x20}, kCodeWordsShown, "00000020   0001 0002 0000      UnKnow"},
        {{K::kData, 2, 0x20}, kCodeWordsShown, "00000020   0001 0002"},
        {{K::kUnused, 0, 0x30}, kCodeWordsShown, "00000030   ????"},
        {{K::kRemoved, 0, 0x40}, kCodeWordsShown, "00000040   ...."},
        {{K::kFileHeader, 0, 0}, kCodeWordsShown, "--- a.asm ---"},
        {{K::kSource, 0, 1}, kCodeWordsShown, "1:  x"},
        {{K::kSource, 0, 2}, kCodeWordsShown, "2:  "},
        {{K::kSource, 0, 3}, kCodeWordsShown, "3:          x       y"},
        {{K::kSource, 0, 12}, kCodeWordsShown, "12:  text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListingLineText(c.line, listing, program, c.codeWords), c.text);
    EXPECT_EQ(ExpandSourceTabs("ab\tc"), "ab      c");
    // Without tabs the text is simply cut at the limit.
    EXPECT_EQ(ExpandSourceTabs(longLine).size(), size_t{kSourceTextColumns});
    // The tab at column 246 would add two spaces; only one fits.
    EXPECT_EQ(ExpandSourceTabs(std::string(246, 'z') + "\tq"), std::string(246, 'z') + " ");
}

TEST(DisassemblyListingTest, SourceLinesAreFoundByFileAndLine)
{
    FakeProgram program;
    // Mixes a CR LF pair, a lone CR and a last line without an ending: three lines in all.
    program.files = {{"a.asm", "one\r\ntwo\rthree"}, {"b.asm", std::nullopt}};
    DisassemblyListing listing;
    listing.Build(program);
    EXPECT_STREQ(listing.SourceLine(0, 1), "one");
    EXPECT_STREQ(listing.SourceLine(0, 3), "three");
    const std::vector<std::pair<int, std::uint32_t>> absent{{0, 0}, {0, 4}, {1, 1}, {-1, 1}, {2, 1}};
    for (const auto& [file, line] : absent)
        EXPECT_EQ(listing.SourceLine(file, line), nullptr) << file << ":" << line;
}

} // namespace
} // namespace views
