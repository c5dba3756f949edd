// The view of values by address: one row per address, named as the target
// names it, the value in the view's format, a changed one red off the
// cursor row.
#include "auto_view_fixture.h"

#include "auto_view/auto_var_view.h"
#include "line_views/virtual_keys.h"

#include <gtest/gtest.h>

namespace views {
namespace {

class AutoVarViewTest : public testing::NameValueFixture {
protected:
    std::vector<std::uint32_t> addresses{debugger::kIoSpace | 5, testing::kOneAddress};
};

TEST_F(AutoVarViewTest, EachAddressIsARowWithItsNameAndValue)
{
    target.names[debugger::kIoSpace | 5] = "TMR";
    target.values[debugger::kIoSpace | 5] = 0xA;
    target.ram[testing::kOneAddress] = 0xC;
    target.changed[testing::kOneAddress] = true;
    AutoVarView& view = Make<AutoVarView>(0, addresses);
    view.OnNavKey(kVkHome, false);
    EXPECT_EQ(view.LineCount(), 2);

    DisplayList list;
    view.Draw(list);
    std::vector<DisplayText> rows = list.Texts();
    rows.erase(rows.begin(), rows.begin() + 2);
    const Colour window{Colour::Window}, windowText{Colour::WindowText};
    // Fourteen characters fit the 118-pixel name column.
    EXPECT_EQ(rows, (std::vector<DisplayText>{{0, 17, "  TMR         ", window},
                                              {119, 17, " 0xA", window},
                                              {0, 34, "              ", windowText},
                                              {119, 34, " 0xC", kChangedColour}}));

    view.SetViewFormat(kDecimalFormat);
    view.OnNavKey(kVkDown, false);
    DisplayList decimal;
    view.Draw(decimal);
    EXPECT_EQ(decimal.Texts().back(), (DisplayText{119, 34, " 12", window})) << "the cursor row shows no red";
}

} // namespace
} // namespace views
