/*
 * Checks on a fake target which value edits start and which of them are written. The fixture sets
 * up one 8-bit and one 32-bit value, and the tests read the fake's list of writes to tell a
 * refused edit from an accepted one.
 */
#include "debug_target/fake_debug_target.h"
#include "inplace_edit/cell_value_edit.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

namespace views {
namespace {

constexpr std::uint32_t kByte = 0x10;
constexpr std::uint32_t kWord = 0x20;
// The fixture sets no cell here, so the value read has no width.
constexpr std::uint32_t kNowhere = 0x99;

struct CellValueEditTest : ::testing::Test {
    CellValueEditTest()
    {
        target.SetCell(kByte, 8, 0x12);
        target.SetCell(kWord, 32, 0);
    }
    FakeDebugTarget target;
};

TEST_F(CellValueEditTest, AValueStaysBelowTwoToItsWidth)
{
    struct Case {
        std::uint32_t address, value;
        bool written;
    };
    const Case cases[] = {
        {kByte, 0xFF, true},
        {kByte, 0x100, false},
        {kByte, 0xFFFFFFFF, false}, // "-1" in decimal
        {kWord, 0xFFFFFFFF, true},  // the limit of 32 bits is 2^32
    };
    for (const Case& c : cases) {
        const auto edit = CellValueEdit::Begin(target, c.address);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->Accept(target, kVkReturn, c.value), c.written) << c.value;
    }
    // One write for 0xFF and one for 0xFFFFFFFF at the 32-bit cell; the two refused rows leave no
    // trace.
    EXPECT_EQ(target.Writes().size(), 2u);
    EXPECT_EQ(target.ReadTargetValue(kWord).value, 0xFFFFFFFFu);
}

TEST_F(CellValueEditTest, EscapeAnUnparsedTextOrABusyTargetWriteNothing)
{
    const auto edit = CellValueEdit::Begin(target, kByte);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->Value().value, 0x12u);
    EXPECT_EQ(edit->Limit(), 256u);
    // 0x12 is the value already there, and even that must not be written on Escape.
    EXPECT_FALSE(edit->Accept(target, kVkEscape, 0x12));
    EXPECT_FALSE(edit->Accept(target, kVkReturn, std::nullopt));
    // Set after Begin() succeeded, so the refusal comes from Accept()'s own check.
    target.SetBusy(true);
    EXPECT_FALSE(edit->Accept(target, kVkReturn, 5));
    EXPECT_TRUE(target.Writes().empty());
    target.SetBusy(false);
    // The same edit still works after three refusals, as Accept() changes nothing in it.
    EXPECT_TRUE(edit->Accept(target, kVkTab, 5));
}

TEST_F(CellValueEditTest, NoEditorForAValueWithoutWidthOrWhileBusy)
{
    EXPECT_FALSE(CellValueEdit::Begin(target, kNowhere));
    target.SetBusy(true);
    EXPECT_FALSE(CellValueEdit::Begin(target, kByte));
}

} // namespace
} // namespace views
