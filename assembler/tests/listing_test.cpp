/*
 * Checks the listing from both ends: how records and source lines are joined into numbered output,
 * and how they are gathered while a source is read. In the fixture a listing is opened, statements
 * are read through the input frames, and code or data words are emitted at each line end. The
 * source text meanwhile collects in temporaryLines. FinishListing then writes the .LST beside the
 * source. A test that resets the state has to open the listing again before it enters a source.
 */
#include "asm_fixture.h"

#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/input_frame.h"
#include "assembler/listing.h"

#include "platform/temporary_folder.h"

namespace assembler {
namespace {

TEST(ListingLinesTest, EachRecordKindHasItsPrefix)
{
    std::vector<ListingRecord> records;
    std::string lines;
    // The record's last value, ABCD, shows up for kinds 4 to 6; the others print the address
    // alone, kind 7 with eight digits. Kind 9 has no prefix, so its text stands without number or
    // address.
    for (uint8_t kind : {0, 1, 2, 3, 4, 5, 6, 7, 9}) {
        records.push_back({0x12, kind, 0, 0xABCD});
        lines += "t" + std::to_string(kind) + "\n";
    }
    EXPECT_EQ(WriteListingLines(records.data(), static_cast<uint32_t>(records.size()), lines),
              "     1  000012             t0\r\n"
              "     2  0012 D             t1\r\n"
              "     3  0012 C             t2\r\n"
              "     4  0012 A             t3\r\n"
              "     5  000012   ABCD      t4\r\n"
              "     6  0012 O   ABCD      t5\r\n"
              "     7  000012   ABCD      t6\r\n"
              "     8  E 00000012         t7\r\n"
              "t9\r\n");
}

TEST(ListingLinesTest, LongLinesStayOnTheirRecordAndMissingLinesEndTheListing)
{
    const std::string longLine(600, 'x');
    // Three records meet two lines of text. The 600 characters are neither cut nor wrapped, and
    // the third record, having no line left, prints nothing.
    const ListingRecord records[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
    const std::string listing = WriteListingLines(records, 3, longLine + "\nshort\n");
    EXPECT_EQ(listing, "     1  000000             " + longLine + "\r\n     2  000001             short\r\n");
}

class ListingTest : public AsmFixture {
protected:
    ListingTest()
    {
        // The wish for a listing has to be known before OpenListing runs at the end of this
        // constructor.
        host.listingWanted = true;
        ResetAsmCore(state);
        state.code.codeSize = 0x100;
        state.code.romSize = 0x100;
        OpenListing(state);
    }

    // Reads statements with one character of look-ahead, as the scanner does,
    // and hands each finished statement to `atLineEnd`.
    void AssembleAll(const std::function<void(const std::string&)>& atLineEnd)
    {
        std::string statement;
        // The loop has no step of its own because both paths in the body read the next character
        // themselves.
        for (int c = ReadChar(state); c != kEndOfInputChar;) {
            if (c != kEndOfLineChar) {
                statement += static_cast<char>(c);
                c = ReadChar(state);
                continue;
            }
            state.code.instructionWord = true;
            // The handler runs while the line end is still current, so a frame it pushes delivers
            // its text before the next line of the file. An error that stops the statement comes
            // back to here, and reading goes on with the next line.
            RunAtRecoveryPoint(state, [&] { atLineEnd(statement); });
            statement.clear();
            c = ReadChar(state);
        }
    }

    // "CODE n" emits n instruction words, "DATA" one data word.
    void EmitFor(const std::string& statement)
    {
        // For a blank or empty statement find_first_not_of gives npos, and substr(npos) would
        // throw. Using the size instead yields an empty string, which emits nothing.
        std::string trimmed = statement.substr(statement.find_first_not_of(' ') == std::string::npos
                                                   ? statement.size()
                                                   : statement.find_first_not_of(' '));
        // A number has to follow "CODE ", since std::stoi throws without one. CODE 3 emits 1111,
        // 1112 and 1113, so each word can be told apart in the listing.
        if (trimmed.rfind("CODE ", 0) == 0)
            for (int i = 0; i < std::stoi(trimmed.substr(5)); ++i)
                EmitCodeWord(state, static_cast<uint16_t>(0x1111 + i));
        if (trimmed == "DATA")
            EmitDataWord(state, 0x00AB);
    }
};

TEST_F(ListingTest, TheLstShowsOneLinePerRecordWithTheSourceOnTheFirst)
{
    platform::TemporaryFolder folder;
    EnterSource("a.asm", "CODE 3\r\nLABEL:\r\n  DATA\r\n");
    AssembleAll([&](const std::string& statement) { EmitFor(statement); });
    PopFileFrame(state);
    FinishListing(state, folder / "a.asm", true);
    // CODE 3 makes three records at addresses 0 to 2 and its text goes to the first. LABEL: emits
    // nothing, so it shows address 3 without a word, and DATA then puts its word at that same
    // address.
    EXPECT_EQ(folder.Read("a.LST"),
              "     1  000000   1111      CODE 3\r\n"
              "     2  000001   1112      \r\n"
              "     3  000002   1113      \r\n"
              "     4  000003             LABEL:\r\n"
              "     5  000003   00AB        DATA\r\n");
}

TEST_F(ListingTest, LineEndFormsGiveTheSameListing)
{
    std::vector<std::string> listings;
    for (std::string eol : {"\r\n", "\n", "\r"}) {
        platform::TemporaryFolder folder;
        ResetAsmCore(state);
        OpenListing(state);
        state.code.codeSize = 0x100;
        // The last line has no end, so AssembleAll never hands CODE 1 over and no word comes of
        // it, but it still gets its listing line.
        EnterSource("a.asm", "CODE 2" + eol + eol + "X" + eol + "CODE 1");
        AssembleAll([&](const std::string& statement) { EmitFor(statement); });
        PopFileFrame(state);
        FinishListing(state, folder / "a.asm", true);
        listings.push_back(folder.Read("a.LST"));
    }
    EXPECT_EQ(listings[0], listings[1]);
    EXPECT_EQ(listings[0], listings[2]);
    EXPECT_EQ(std::count(listings[0].begin(), listings[0].end(), '\n'), 5); // 2 + 1 + 1 + the unended last line
}

TEST_F(ListingTest, ATextMacroValueReplacesItsNameInTheLine)
{
    EnterSource("a.asm", "DW T+1\nDW T\n");
    std::string seen;
    for (int c = ReadChar(state); c != kEndOfInputChar; c = ReadChar(state)) {
        seen += static_cast<char>(c);
        if (c == 'T') {
            ReadChar(state); // the look-ahead after the name
            // The name has one character, and 1 is passed with it. In the listing VAL takes the
            // place of T, while the reader has already delivered T and simply continues with VAL.
            PushTextFrame(state, 1, "VAL");
        }
    }
    PopFileFrame(state);
    EXPECT_EQ(seen, "DW TVAL+1\nDW TVAL\n"); // the look-ahead comes back after the value
    EXPECT_EQ(state.listing.temporaryLines, "DW VAL+1\nDW VAL\n");
}

TEST_F(ListingTest, ExpansionLinesFollowTheMacroListingMode)
{
    struct Case {
        int mode;
        std::string lines;
    };
    // CODE 1 emits a word and LABEL: does not. The first mode lists the expansion line that emits,
    // the second leaves an empty line in its place, and the third lists both.
    const Case cases[] = {
        {kListMacro, "M\nCODE 1\n"},
        {kNoListMacro, "M\n\n"},
        {kListMacroAll, "M\nCODE 1\nLABEL:\n"},
    };
    for (const Case& c : cases) {
        ResetAsmCore(state);
        OpenListing(state);
        state.listing.macroMode = c.mode;
        state.code.codeSize = 0x100;
        EnterSource("a.asm", "M\n");
        AssembleAll([&](const std::string& statement) {
            if (statement == "M") {
                // The invocation is the last line, so this look-ahead is the end of input. It is
                // held under the macro frame and ends AssembleAll once the expansion has been
                // read.
                ReadChar(state); // the look-ahead
                PushMacroFrame(state, "CODE 1\nLABEL:\n", {}, false);
                return;
            }
            EmitFor(statement);
        });
        PopFileFrame(state);
        EXPECT_EQ(state.listing.temporaryLines, c.lines) << c.mode;
    }
}

TEST_F(ListingTest, NoListingIsWrittenForABuildWithoutOutputs)
{
    platform::TemporaryFolder folder;
    folder.Write("a.LST", "previous");
    EnterSource("a.asm", "CODE 1\n");
    AssembleAll([&](const std::string& statement) { EmitFor(statement); });
    // With false the listing is dropped: the old file keeps its content and the mode goes to off.
    FinishListing(state, folder / "a.asm", false);
    EXPECT_EQ(folder.Read("a.LST"), "previous");
    EXPECT_EQ(state.listing.mode, kListingOff);
}

} // namespace
} // namespace assembler
