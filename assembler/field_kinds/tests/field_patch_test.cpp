/*
 * Tests how fixups are patched into code words once their value is known. A patch reads the value
 * and its class from the shared fixup state, adds the value to what the field already holds, and
 * either writes the words back or posts an error and leaves them as they were. The helper loads
 * the words, runs one patch under a recovery point and reads the words back. Other tests follow
 * the effects beyond the code words: listing records, page words, suffix chains and the deferred
 * play list.
 */
#include "field_kind_fixture.h"

#include "assembler/reference_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace assembler {
namespace {

constexpr uint8_t kNumber = 'B', kCode = '@', kData = 'D';
constexpr uint32_t kAt = 0x100;

class FieldPatch : public FieldKindFixture {
protected:
    // Errors name the source file, so the fixup's file number has to refer to an entry in the
    // list.
    FieldPatch() { file = static_cast<uint16_t>(state.sourceFiles.Add("MAIN.ASM")); }

    FixupRecord Fixup(uint32_t kind, uint32_t listingIndex = kListingOffIndex)
    {
        FixupRecord fixup;
        fixup.address = kAt;
        fixup.kindAndListing = KindAndListing(kind, listingIndex);
        fixup.line = 7;
        fixup.file = file;
        return fixup;
    }

    // Words at kAt after the patch of `value`, and the error posted. `kind`
    // may be a descriptor with the field's shift.
    std::vector<uint16_t> Patch(uint32_t kind, std::vector<uint16_t> words, uint32_t value, uint8_t patchClass = kCode)
    {
        host.located.clear();
        for (size_t i = 0; i < words.size(); ++i)
            GetCodeWordPtr(state, kAt + static_cast<uint32_t>(i)) = words[i];
        // The patch takes these two from the state, not from the fixup, so they must be set before
        // it runs.
        state.syntax.fixups.patchValue = value;
        state.syntax.fixups.patchClass = patchClass;
        // A descriptor carries the shift as well as the kind: the table is indexed by the kind
        // alone, while the fixup receives the whole descriptor.
        ended = RunAtRecoveryPoint(state,
                                   [&] { state.syntax.fieldKinds[KindOfDescriptor(kind)].patch(state, Fixup(kind)); });
        // Reads back as many words as were given, so an expected list must have the same length as
        // the one before the patch.
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = ReadCodeWord(state, kAt + static_cast<uint32_t>(i));
        return words;
    }

    uint16_t file = 0;
    // Set anew by each Patch call; holds a value only when the patch abandoned the statement.
    std::optional<int> ended;
};

using Words = std::vector<uint16_t>;

// The field's old content is an offset that counts with the value. Some kinds refuse a sum that is
// too large, others drop the carry: kind 27 refuses 0x01 + 0xFF, while kind 20 turns 0xF0 + 0x34
// into 0x24 and keeps the high byte.
TEST_F(FieldPatch, AddsTheValueIntoEachKindsField)
{
    struct Case {
        uint32_t kind;
        Words before;
        uint32_t value;
        uint8_t patchClass;
        Words after;
        std::string error;
    };
    // Kind 6 splits 0x1234 into the low ten bits, 0x234, and the next four, 4, which go to bit 2
    // of the first word as 0x10. Kind 10 skips the second word. Kind 25 stores the low word first,
    // kind 66 the high word first. Kind 63 keeps bit 8 of its value in bit 11, so 0x1FF becomes
    // 0x08FF. Kind 68 picks the place by the instruction word: 5 goes to bit 8 of 0xC812, but 3 to
    // bit 9 of 0xD000. A field of ones acts as -1: kind 84 turns 0xFF + 0x10 into 0x0F.
    const Case cases[] = {
        {6, {0x8000, 0x0000}, 0x1234, kCode, {0x8010, 0x0234}, ""},
        {6, {0x003C, 0x03FF}, 1, kCode, {0x003C, 0x03FF}, kA0066}, // 0x3FFF + 1
        {7, {0x0000, 0x0000}, 0xC567, kCode, {0x0007, 0x0167}, ""},
        {8, {0x0000, 0x0000}, 0x4000, kCode, {0x0000, 0x0000}, kA0066},
        {9, {0, 0, 0}, 0x3FFFF, kCode, {0x000F, 0x000F, 0x03FF}, ""},
        {10, {0, 0xAAAA, 0, 0}, 0x12345, kCode, {0x0004, 0xAAAA, 0x0008, 0x0345}, ""},
        {11, {0x0000, 0x0000}, 0x2ABCD, kCode, {0x000A, 0x03CA}, ""},
        {11, {0x0000, 0x0000}, 0x40000, kCode, {0x0000, 0x0000}, kA0068},
        {12, {0x0000, 0x0000}, 0x7FFFF, kCode, {0x000F, 0x03FF}, ""},
        {13, {0, 0, 0}, 0x1FFFFF, kCode, {0x0003, 0x000F, 0x03FF}, ""},
        {14, {0xFFFF, 0, 0}, 0x3FFF, kCode, {0xFFFF, 0x000F, 0x03FF}, ""},
        {15, {0, 0, 0}, 0x200000, kCode, {0, 0, 0}, kA0068},
        {16, {0x0000, 0x0000}, 0xABCD, kCode, {0x000A, 0x0BCD}, ""},
        {17, {0x0000, 0x0000}, 0x1FFFFF, kCode, {0x000F, 0x0FFF}, ""},
        {18, {0, 0, 0}, 0x10000, kCode, {0, 0, 0}, kA0066},
        {19, {0xFFFF}, 2, kData, {0x0001}, ""},
        {20, {0x12F0}, 0x1234, kData, {0x1224}, ""},
        {21, {0x1200}, 0x3456, kData, {0x1234}, ""},
        {22, {0x1200}, 0x340000, kData, {0x1234}, ""},
        {23, {0x0001}, 0x1FFFF, kData, {0x0000}, ""},
        {24, {0x0001}, 0x20000, kData, {0x0003}, ""},
        {25, {0xFFFF, 0x0001}, 1, kData, {0x0000, 0x0002}, ""},
        {26, {0x0001}, 0x10000, kData, {0x0001}, kA0054},
        // The offset that the statement left in the field counts with the value.
        {26, {0x0001}, 0xFFFE, kData, {0xFFFF}, ""},
        {26, {0x0001}, 0xFFFF, kData, {0x0001}, kA0054},
        {27, {0x1200}, 0xFF, kData, {0x12FF}, ""},
        {27, {0x1200}, 256, kData, {0x1200}, kA0053},
        {27, {0x1201}, 0xFF, kData, {0x1201}, kA0053},
        {106, {0xFFFE}, 1, kCode, {0xFFFF}, ""},
        {106, {0xFFFE}, 2, kCode, {0xFFFE}, kA0055},
        {107, {0xFFFD}, 1, kCode, {0xFFFE}, ""},
        {108, {0xFFF9}, 6, kData, {0xFFFF}, ""},
        {108, {0xFFF9}, 7, kData, {0xFFF9}, kA0055},
        {133, {0x1201}, 0xFF, kData, {0x1201}, kA0053},
        {134, {0x0012}, 0x34, kData, {0x3412}, ""},
        {134, {0x0112}, 0xFF, kData, {0x0112}, kA0053},
        {28, {0x1200}, 0x34, kData, {0x1200}, kA0119},
        {29, {0x0012, 0x0034}, 0x0101, kCode, {0x0013, 0x0035}, ""},
        {63, {0x08FF}, 1, kData, {0x0000}, ""},
        {63, {0x0000}, 0x1FF, kData, {0x08FF}, ""},
        {64, {0xFFFF}, 0x0100, kCode, {0x80FF}, ""}, // existing field -1
        {64, {0x0000}, 0x20000, kCode, {0x0000}, kA0066},
        {65, {0xFFF0}, 0x10, kCode, {0xFFF0}, kA0066},
        {66, {0x0001, 0xFFFF}, 1, kCode, {0x0002, 0x0000}, ""},
        {66, {0x00FF, 0xFFFF}, 1, kCode, {0x00FF, 0xFFFF}, kA0066},
        {67, {0x1000, 0x0001}, 0x10, kCode, {0x9010, 0x0001}, ""},
        {68, {0xC812}, 0x51234, kData, {0xCD12}, ""},
        {68, {0xD000}, 0x30000, kData, {0xD600}, ""},
        {68, {0x0103, 0x0414}, 0x10000, kData, {0x0123, 0x0414}, ""},
        {68, {0x1000}, 0x20000, kData, {0x1002}, ""},
        {69, {0x0000}, 0x20000, kData, {0x0100}, ""},
        // Kind 75: 8-bit offset from the fixup's address, bias -1.
        {75, {0xD000}, kAt + 128, kCode, {0xD07F}, ""},
        {75, {0xD000}, kAt + 129, kCode, {0xD000}, kA0067},
        {75, {0xD000}, kAt - 127, kCode, {0xD080}, ""},
        {75, {0xD000}, kAt - 128, kCode, {0xD000}, kA0067},
        {75, {0xD0FF}, kAt + 129, kCode, {0xD07F}, ""}, // the field already held -1
        {75, {0xD000}, kAt, kData, {0xD000}, kA0119},
        {84, {0x12FF}, 0x10, kCode, {0x120F}, ""},
        {84, {0x1200}, 0x100, kCode, {0x1200}, kA0066},
        {92, {0x0000, 0x0000}, 0xABCD, kCode, {0x002A, 0x03CD}, ""},
        {92, {0x0000, 0x0000}, 0x12345, kCode, {0x0000, 0x0000}, kA0066},
        {97, {0xFFFF}, 2, kCode, {0xE001}, ""},
        {104, {0x03FF, 0x03FF}, 1, kCode, {0x0000, 0x0000}, ""},
        {113, {0x00F0}, 0x0F, kData, {0x00FF}, ""},
        {113, {0x00F0}, 0x10, kData, {0x00F0}, kA0055},
        {0, {0x1234}, 5, kCode, {0x1234}, ""},
        {70, {0x1234}, 5, kCode, {0x1234}, ""},
        {131, {0x1234}, 5, kCode, {0x1234}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Patch(c.kind, c.before, c.value, c.patchClass), c.after) << "kind " << c.kind;
        EXPECT_EQ(LastError(), c.error) << "kind " << c.kind;
        EXPECT_FALSE(ended) << "kind " << c.kind << ": a patch error leaves the statement alone";
    }
}

// A chip description's field may reach bits that the image does not keep:
// bits 14 and 15 of a word, bits 24 and up of a 20-bit encoding. A value
// with a bit there is refused (A0055) and the words stay; the bits of other
// fields there are not the value's, and a data directive's word (kind 26)
// keeps all 16 bits.
TEST_F(FieldPatch, AValueWithBitsTheImageDoesNotKeepIsRefused)
{
    struct Case {
        uint32_t descriptor;
        Words before;
        uint32_t value;
        Words after;
        std::string error;
    };
    // Kind 121 is 16 bits wide, 109 four and 106 one. Four bits at bit 12 may hold 3, which fills
    // bits 12 and 13, but 4 would set bit 14. Across two words the second holds the low ten bits:
    // 0x7FFF at bit 9 is 0xFFFE00, which splits into 0x3FFF and 0x200, while 0x8000 would reach
    // bit 24. The word 0xC000 shows that bits 14 and 15 already set outside the field do no harm.
    const Case cases[] = {
        {FieldDescriptor(121, 0), {0x0000}, 0x3FFF, {0x3FFF}, ""},
        {FieldDescriptor(121, 0), {0x0000}, 0x4000, {0x0000}, kA0055},
        {FieldDescriptor(121, 0), {0x2000}, 0x2000, {0x2000}, kA0055}, // the statement's offset counts
        {FieldDescriptor(109, 12), {0x0FFF}, 3, {0x3FFF}, ""},
        {FieldDescriptor(109, 12), {0x0FFF}, 4, {0x0FFF}, kA0055},
        {FieldDescriptor(106, 15), {0x0000}, 1, {0x0000}, kA0055},
        {FieldDescriptor(121, 9 + kAcrossWordsShiftBias), {0x0000, 0x0000}, 0x7FFF, {0x3FFF, 0x0200}, ""},
        {FieldDescriptor(121, 9 + kAcrossWordsShiftBias), {0x0000, 0x0000}, 0x8000, {0x0000, 0x0000}, kA0055},
        {FieldDescriptor(109, 0), {0xC000}, 5, {0xC005}, ""},
        {FieldDescriptor(26, 0), {0x0000}, 0xC000, {0xC000}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Patch(c.descriptor, c.before, c.value), c.after) << "descriptor " << std::hex << c.descriptor;
        EXPECT_EQ(LastError(), c.error) << "descriptor " << std::hex << c.descriptor;
    }
}

TEST_F(FieldPatch, ErrorsAreReportedAtTheFixupsPosition)
{
    // Kind 29 refuses a data value, and the message quotes this name.
    state.fields.patchSymbolName = "LBL";
    Patch(29, {0, 0}, 1, kData);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0], (testing::RecordingHost::Located{
                                   "MAIN.ASM", 7, "error A0107: syntax error - use of undefined symbol \"LBL\".", kError}));
    EXPECT_FALSE(state.code.assemblyOk);
}

TEST_F(FieldPatch, WhileLinkingErrorsHaveNoPositionAndListingsStay)
{
    state.diag.linkingModule = "OBJ/PART.LIB";
    state.listing.mode = kListingOn;
    state.listing.recordCount = 1;
    state.memory.listingRecords[0].word = 0x1200;
    Patch(27, {0x1200}, 256, kData);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0], (testing::RecordingHost::Located{"", 0, kA0053, kError}));
    EXPECT_FALSE(state.code.assemblyOk);

    // The refused value left 0x1200 in place, so adding 5 gives 0x1205. The fixup names record 0,
    // yet that record keeps its old word.
    state.syntax.fixups.patchValue = 5;
    state.syntax.fieldKinds[27].patch(state, Fixup(27, 0));
    EXPECT_EQ(ReadCodeWord(state, kAt), 0x1205);
    EXPECT_EQ(state.memory.listingRecords[0].word, 0x1200);
}

TEST_F(FieldPatch, ChangedWordsRewriteTheirListingRecords)
{
    state.listing.mode = kListingOn;
    state.listing.recordCount = 2;
    state.syntax.fixups.patchValue = 0x1234;
    state.syntax.fixups.patchClass = kCode;
    // Kind 8 changes two words, so record 0 and the one after it are rewritten: 0x1234 splits into
    // 4 and 0x234.
    state.syntax.fieldKinds[8].patch(state, Fixup(8, 0));
    EXPECT_EQ(state.memory.listingRecords[0].word, 0x0004);
    EXPECT_EQ(state.memory.listingRecords[1].word, 0x0234);

    // The value is added to the 0x0004 left by the previous patch, which gives 0x1238.
    state.syntax.fieldKinds[19].patch(state, Fixup(19, kListingOffIndex));
    EXPECT_EQ(ReadCodeWord(state, kAt), 0x1238);
    EXPECT_EQ(state.memory.listingRecords[0].word, 0x0004) << "no listing record named";
}

// Kind 105 holds six bits, so 0x3F is its largest offset. Unlike the errors in the table of kinds
// above, this one leaves through the recovery point.
TEST_F(FieldPatch, AForwardOffsetOutOfRangeAbandonsTheStatement)
{
    EXPECT_EQ(Patch(105, {0x0000}, kAt + 0x3F, kCode), Words{0x003F});
    EXPECT_FALSE(ended);
    EXPECT_EQ(Patch(105, {0x0000}, kAt + 0x40, kCode), Words{0x0000});
    EXPECT_EQ(LastError(), kA0055);
    EXPECT_TRUE(ended);
}

TEST_F(FieldPatch, SuffixChainsSelectBitsAndRestoreTheValue)
{
    // The second number is a shift and the last a mask: entry 2 turns 0x1234 into (0x1234 >> 4) &
    // 0x0F = 3.
    state.syntax.suffixes = {{'H', 8, 0x33, 0xFF}, {'L', 0, 0x33, 0xFF}, {'N', 4, 0x33, 0x0F}, {'C', 0, 0x31, 0xFF}};
    GetCodeWordPtr(state, kAt) = 0x1200;
    state.syntax.fixups.patchValue = 0x1234;
    state.syntax.fixups.patchClass = kData;
    // The chain of entry 2 under field kind 20: transform 40, patch 20, restore 62.
    for (uint32_t kind : {40u, 20u})
        state.syntax.fieldKinds[kind].patch(state, Fixup(kind));
    EXPECT_EQ(ReadCodeWord(state, kAt), 0x1203);
    // The transform overwrites the shared value, and it stays 3 until kind 62 puts the original
    // back. Without that last step the next patch would use the selected bits.
    EXPECT_EQ(state.syntax.fixups.patchValue, 3u);
    state.syntax.fieldKinds[62].patch(state, Fixup(62));
    EXPECT_EQ(state.syntax.fixups.patchValue, 0x1234u);

    // Kinds from 30 up apply an entry and patch in one step; entry 0 selects the high byte, 0x12.
    EXPECT_EQ(Patch(30, {0x5000}, 0x1234, kData), Words{0x5012}); // entry 0 patched directly
    EXPECT_EQ(Patch(33, {0x5000}, 0x1234, kData), Words{0x5000}); // entry 3 takes code labels only
    EXPECT_EQ(LastError(), kA0119);
    EXPECT_EQ(Patch(34, {0x5000}, 0x1234, kData), Words{0x5000}) << "no entry 4";
}

TEST_F(FieldPatch, DataAddressesCarryTheirPageWord)
{
    struct Case {
        uint16_t page, word;
        uint32_t value;
        uint8_t patchClass;
        uint16_t pageAfter, wordAfter;
        std::string error;
    };
    // The page counts in units of 256: page 0 with 0xF0 plus 0x20 is 0x110, stored as page 1 and
    // 0x10. The sum is held against the RAM size even without a page, so 0xF0 + 0x110 = 0x200 is
    // refused although only the low byte would be stored.
    const Case cases[] = {
        {1, 0x0010, 0x20, kData, 1, 0x0030, ""},
        {0, 0x00F0, 0x20, kNumber, 1, 0x0010, ""},   // a carry into the page
        {1, 0x0010, 0xF0, kData, 1, 0x0010, kA0055}, // 0x200 is the RAM size
        {1, 0x0010, 0x20, kCode, 1, 0x0010, kA0120},
        // A word without a page holds the address's low bits alone.
        {kNoPageWord, 0x00F0, 0x20, kData, kNoPageWord, 0x0010, ""},
        {kNoPageWord, 0x00F0, 0x110, kData, kNoPageWord, 0x00F0, kA0055},
    };
    for (const Case& c : cases) {
        // The patch may change the page word, so it is set again for each case.
        state.memory.pageWords[kAt] = c.page;
        EXPECT_EQ(Patch(122, {c.word}, c.value, c.patchClass), Words{c.wordAfter}) << c.page << " " << c.value;
        EXPECT_EQ(state.memory.pageWords[kAt], c.pageAfter);
        EXPECT_EQ(LastError(), c.error);
    }
}

TEST_F(FieldPatch, PlayAddressesUseThePackerOfTheirLayout)
{
    // The old field is 5 in the first word and 0 in the second, or 0x1400. Adding 0x1234 gives
    // 0x2634, which splits into 9 and 0x234. Bits 10 to 15 of both words come out clear.
    EXPECT_EQ(Patch(46, {0xFFF5, 0xFC00}, 0x1234, kNumber), (Words{0x03F9, 0x0234}));
    EXPECT_EQ(Patch(46, {0x000F, 0x03FF}, 1, kNumber), (Words{0x000F, 0x03FF}));
    EXPECT_EQ(LastError(), kA0066);
    EXPECT_EQ(Patch(48, {0x0000, 0x0000}, 0x40000, kNumber), (Words{0x0000, 0x0000}));
    EXPECT_EQ(LastError(), kA0068);
    EXPECT_EQ(Patch(49, {0x03FF, 0, 0}, 0x12345, kNumber), (Words{0x03FF, 0x0008, 0x0344}));
    EXPECT_EQ(Patch(52, {0x1234}, 0x10, kNumber), Words{0x1234}) << "layouts beyond 3 change nothing";

    uint16_t words[3] = {0, 0, 0};
    // Called directly, the packer reports how many words it filled, and -1 when there is no error.
    // An unknown layout reports 0 words.
    PlayPatchResult result = PatchAddressField(3, words, 0x1FFFFF);
    EXPECT_EQ(result.words, 3);
    EXPECT_EQ(result.error, -1);
    EXPECT_EQ(PatchAddressField(7, words, 1).words, 0);
}

TEST_F(FieldPatch, DeferredPlayAddressesArePatchedByTheirFieldKind)
{
    uint16_t expected[2] = {0x0100, 0x0000};
    // The expected words come from the packer itself, so this checks that the deferred entry
    // reaches the right packer and address, not the bit layout.
    const PlayPatchResult packed = PatchAddressField(2, expected, 0x12345); // the packer of kind 48
    ASSERT_EQ(packed.words, 2);
    GetCodeWordPtr(state, 0x30) = 0x0100;
    GetCodeWordPtr(state, 0x31) = 0;
    state.fields.deferredPlay.push_back({0x30, 48, kListingOffIndex, 0x12345, 7, file, 0x30});
    ApplyDeferredPlayAddresses(state);
    EXPECT_EQ(ReadCodeWord(state, 0x30), expected[0]);
    EXPECT_EQ(ReadCodeWord(state, 0x31), expected[1]);
    EXPECT_TRUE(state.fields.deferredPlay.empty());
    EXPECT_EQ(LastError(), "");
}

TEST(FieldKindTable, EveryKindHasItsThreeOperations)
{
    // The table starts out all null, so a kind that registration misses is caught here. The tests
    // above call these pointers without checking them.
    std::array<FieldKindOps, kFieldKindCount> table{};
    RegisterFieldKinds(table);
    for (const FieldKindOps& ops : table) {
        EXPECT_NE(ops.enter, nullptr);
        EXPECT_NE(ops.check, nullptr);
        EXPECT_NE(ops.patch, nullptr);
    }
}

} // namespace
} // namespace assembler
