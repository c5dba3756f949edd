/*
 * Checks how words are stored in the code image, along with their position records, page words,
 * listing records and the tops that measure the program and the ROM. Each emitted word goes
 * through Statement, which gives it a recovery point, so a report that ends the statement returns
 * control to the test. The tests then compare memory, counters and the texts recorded by the host.
 * They cover the edges: last valid address, first invalid one, and reports that must appear only
 * once.
 */
#include "asm_fixture.h"

#include "assembler/code_image.h"
#include "assembler/diagnostics.h"

namespace assembler {
namespace {

class CodeImageTest : public AsmFixture {
protected:
    CodeImageTest()
    {
        file = EnterSource("a.asm", "X\n");
        state.code.codeSize = 0x100;
        state.code.romSize = 0x200;
        state.currentPosition = CodeRecord{5, file, kMarkStatementStart, 0};
    }
    // One statement, as the per-file loop runs it.
    void Statement(const std::function<void()>& body)
    {
        // Set anew for each statement, so that what one statement leaves behind does not reach the
        // next.
        state.code.instructionWord = true;
        RunAtRecoveryPoint(state, body);
    }
    std::vector<std::string> Texts() const { return host.LocatedTexts(); }
    uint16_t file = 0;
};

TEST_F(CodeImageTest, RecordsBeyondTheTableAreAClearedSpare)
{
    // 0x3FFFF is the last address with a record of its own; everything above gets the spare.
    GetCodeRecord(state, 0x3FFFF).line = 9;
    EXPECT_EQ(&GetCodeRecord(state, 0x3FFFF), &memory->codeRecords[0x3FFFF]);
    for (uint32_t address : {0x40000u, 0x1000000u, 0xFFFFFFFFu}) {
        CodeRecord& spare = GetCodeRecord(state, address);
        EXPECT_TRUE(spare.IsEmpty()) << address;
        // Dirties the spare on purpose: the next lookup has to hand it out empty again, or a
        // position would leak from one bad address to another.
        spare.line = 1234;
    }
    EXPECT_TRUE(GetCodeRecord(state, 0x40000).IsEmpty());
    EXPECT_EQ(memory->codeRecords[0x3FFFF].line, 9u);
}

TEST_F(CodeImageTest, WordsLandWithTheirPositionMarksAndTops)
{
    // The pending page word belongs to the first word only; word 1 must then show kNoPageWord.
    state.code.pendingPageWord = 0;
    Statement([&] { EmitCodeWord(state, 0x1234); });
    state.currentPosition.mark = kMarkLaterWord;
    Statement([&] { EmitCodeWord(state, 0x5678); });
    state.currentPosition.mark = kMarkStatementStart;
    Statement([&] { EmitDataWord(state, 0x00AB); });

    EXPECT_EQ(ReadCodeWord(state, 0), 0x1234);
    EXPECT_EQ(ReadCodeWord(state, 2), 0x00AB);
    EXPECT_EQ(memory->codeRecords[0], (CodeRecord{5, file, kMarkStatementStart, 0}));
    EXPECT_EQ(memory->codeRecords[1].mark, kMarkLaterWord);
    EXPECT_EQ(memory->codeRecords[2].mark, kMarkNone); // a data word, whatever mark the statement before left
    EXPECT_EQ(memory->pageWords[0], 0);
    EXPECT_EQ(memory->pageWords[1], kNoPageWord);
    EXPECT_EQ(state.code.programTop, 2u); // data words do not count toward the program
    // Three words were written in all, two of them code, so romTop is 3 while programTop stays at
    // 2.
    EXPECT_EQ(state.code.romTop, 3u);
    EXPECT_TRUE(IsBlockUsed(state, 2));
    EXPECT_FALSE(IsBlockUsed(state, 0x100));
}

TEST_F(CodeImageTest, OverwritesAreReportedOncePerBuild)
{
    struct Case {
        bool data;
        const char* text;
    };
    const Case cases[] = {{false, "error A0060: too many codes here, please check it."},
                          {true, "error A0061: too much data here, please check it."}};
    for (const Case& c : cases) {
        ResetAsmCore(state);
        // Cleared records make the first pass write to unused places. The second pass then hits
        // the same three addresses, yet the three overwrites give a single report.
        std::fill_n(memory->codeRecords, 0x10, CodeRecord{});
        host.located.clear();
        state.code.codeSize = 0x100;
        state.code.overwriteCheck = true;
        state.currentPosition = CodeRecord{5, 0, kMarkStatementStart, 0};
        for (int pass = 0; pass < 2; ++pass)
            for (uint32_t address = 0; address < 3; ++address)
                Statement([&] {
                    state.code.programCounter = address;
                    c.data ? EmitDataWord(state, 1) : EmitCodeWord(state, 1);
                    state.code.assemblyOk = true; // keep storing after the report
                });
        EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
    }
}

TEST_F(CodeImageTest, AProgramBeyondCodeSizeIsReportedOnceAndStillCounted)
{
    // Writes 0x105 words against a limit of 0x100, so the last five are too many. Only the first
    // of them reports, but the counters run on to show the full size needed.
    for (int i = 0; i < 0x105; ++i)
        Statement([&] { EmitCodeWord(state, 0x1111); });
    EXPECT_EQ(Texts(), std::vector<std::string>{"error A0062: error - program exceeds limited CODE SIZE"});
    EXPECT_EQ(state.code.programTop, 0x105u);
    EXPECT_EQ(state.code.programCounter, 0x105u);
    EXPECT_EQ(ReadCodeWord(state, 0x100), 0); // not stored
    EXPECT_TRUE(state.code.sizeExceeded);
    EXPECT_FALSE(state.code.assemblyOk);
}

TEST_F(CodeImageTest, DataOutsideTheRomIsReportedAsRomSizeExceeded)
{
    struct Case {
        uint32_t address;
        uint32_t floor;
        bool reported;
    };
    // Data must lie at or above dataFloor and below romSize. 0x180 passes with floor 0 but not
    // with floor 0x190; 0x1FF is the last address inside the ROM and 0x200 the first outside.
    const Case cases[] = {{0x180, 0, false}, {0x180, 0x190, true}, {0x200, 0, true}, {0x1FF, 0, false}};
    for (const Case& c : cases) {
        ResetAsmCore(state);
        host.located.clear();
        state.code.romSize = 0x200;
        state.code.codeSize = 0x100;
        state.code.dataFloor = c.floor;
        // Two cases share address 0x180, so the word left by the first must be removed before the
        // second can prove that nothing was stored.
        memory->codeWords[c.address] = 0;
        Statement([&] {
            state.code.programCounter = c.address;
            EmitDataWord(state, 0x4242);
        });
        EXPECT_EQ(host.located.size(), c.reported ? 1u : 0u) << c.address;
        if (c.reported) {
            EXPECT_EQ(host.located[0].text,
                      "error A0063: error - the summation of audio data and progaram exceeds limited ROM SIZE.");
        }
        EXPECT_EQ(ReadCodeWord(state, c.address), c.reported ? 0 : 0x4242);
        // The top moves past the address even when the word is refused.
        EXPECT_EQ(state.code.romTop, c.address + 1);
    }
}

TEST_F(CodeImageTest, ListingTableHoldsRecord0x7FFFFButNot0x80000)
{
    state.listing.mode = kListingOn;
    // Starts one short of the limit, so the first word takes the last listing record. The second
    // finds the table full: the count stays, listing is switched off and one warning is given.
    state.listing.recordCount = kListingRecordLimit - 1;
    Statement([&] { EmitCodeWord(state, 0xAAAA); });
    EXPECT_EQ(state.listing.recordCount, kListingRecordLimit);
    EXPECT_EQ(memory->listingRecords[kListingRecordLimit - 1].word, 0xAAAA);
    EXPECT_EQ(memory->listingRecords[kListingRecordLimit - 1].kind, kProgramSegment);
    Statement([&] { EmitCodeWord(state, 0xBBBB); });
    EXPECT_EQ(state.listing.recordCount, kListingRecordLimit);
    EXPECT_EQ(state.listing.mode, kListingOff);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].kind, kWarning);
    EXPECT_EQ(host.located[0].text, "error A0069: error - allocated buffer out of memory, access denied.");
    EXPECT_TRUE(state.code.assemblyOk); // a warning only
}

} // namespace
} // namespace assembler
