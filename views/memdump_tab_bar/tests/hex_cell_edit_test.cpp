/*
 * Checks the editing rules of a fixed-width hex field: pasting, typing, deleting and which keys
 * count as digits. The first three run as tables through CheckCases, which builds the text with
 * its selection, applies the rule and compares text, caret and outcome.
 */
#include "memdump_tab_bar/hex_cell_edit.h"

#include <gtest/gtest.h>

#include <vector>

namespace views {
namespace {

struct EditCase {
    const char* text;
    int anchor, caret;
    const char* input; // typed digit, pasted text, or nothing for Delete
    const char* after;
    int caretAfter;
    HexEditOutcome outcome;
    int width = 4;
};

// Applies `rule` to each case's text and selection.
template <typename Rule>
void CheckCases(const std::vector<EditCase>& cases, Rule rule)
{
    for (const EditCase& c : cases) {
        // The caret goes in before the anchor, the reverse of their order in EditCase.
        HexEditText edit{c.text, c.caret, c.anchor};
        const HexEditOutcome outcome = rule(edit, c);
        EXPECT_EQ(edit.text, c.after) << c.text << " " << c.input;
        EXPECT_EQ(edit.caret, c.caretAfter) << c.text << " " << c.input;
        EXPECT_EQ(outcome, c.outcome) << c.text << " " << c.input;
    }
}

TEST(HexCellEdit, PasteKeepsOnlyHexDigitsCutOrFilledToTheWidth)
{
    // The whole text is replaced even without a selection. Lower-case letters are dropped, so
    // \"ab7\" leaves 7, filled to 0007.
    CheckCases(
        {
            {"0000", 0, 4, "12-zz-AB", "12AB", 4, HexEditOutcome::kApplyEdit},
            {"0000", 0, 0, "12-zz-AB", "12AB", 4, HexEditOutcome::kApplyEdit},
            {"0000", 0, 4, "ab7", "0007", 4, HexEditOutcome::kApplyEdit},
            {"0000", 0, 4, "123456", "1234", 4, HexEditOutcome::kApplyEdit},
            {"00", 1, 1, "F", "0F", 2, HexEditOutcome::kApplyEdit, 2},
        },
        [](HexEditText& edit, const EditCase& c) { return PasteHex(edit, c.input, c.width); });
}

TEST(HexCellEdit, TypedDigitsOverwriteAtTheFixedWidth)
{
    // Replacing \"23\" by 9 leaves 194; the zero filled in front makes 0194 and moves the caret
    // from 2 to 3. At the end of a full field the digit changes nothing, yet the outcome is still
    // kApplyEdit.
    CheckCases(
        {
            {"1234", 1, 1, "A", "1A34", 2, HexEditOutcome::kApplyEdit},
            {"1234", 0, 0, "F", "F234", 1, HexEditOutcome::kApplyEdit},
            {"1234", 4, 4, "F", "1234", 4, HexEditOutcome::kApplyEdit},
            {"1234", 0, 4, "5", "0005", 4, HexEditOutcome::kNone},
            {"1234", 1, 3, "9", "0194", 3, HexEditOutcome::kNone},
            {"123", 3, 3, "4", "1234", 4, HexEditOutcome::kApplyEdit},
        },
        [](HexEditText& edit, const EditCase& c) { return TypeHexDigit(edit, c.input[0], c.width); });
}

TEST(HexCellEdit, DeleteIsRefusedAtTheWidthAndAppliesWhenItRemovesTheExtraDigit)
{
    // The edit applies when the deletion lands exactly on the width, 5 digits to 4. From 6 to 5,
    // or 3 to 2, the text changes but nothing is applied yet.
    CheckCases(
        {
            {"1234", 1, 1, "", "1234", 1, HexEditOutcome::kRefused},
            {"12345", 1, 1, "", "1345", 1, HexEditOutcome::kApplyEdit},
            {"123456", 0, 0, "", "23456", 0, HexEditOutcome::kNone},
            {"123", 1, 1, "", "13", 1, HexEditOutcome::kNone},
        },
        [](HexEditText& edit, const EditCase& c) { return DeleteHexDigit(edit, c.width); });
}

TEST(HexCellEdit, OnlyUnshiftedHexDigitsAreTyped)
{
    EXPECT_EQ(HexEditDigit('a', false), 'A');
    EXPECT_EQ(HexEditDigit('7', false), '7');
    EXPECT_EQ(HexEditDigit('A', true), std::nullopt);
    EXPECT_EQ(HexEditDigit('g', false), std::nullopt);
    EXPECT_EQ(HexEditDigit('-', false), std::nullopt);
}

} // namespace
} // namespace views
