/*
 * Drives the model with real .DBG files and a RAM map, and checks when Refresh yields tables and
 * what they hold. Each test loads a file, sets the two state cells at 16 and 17 and looks at the
 * titles, cells or cell width that come back.
 */
#include "lu_key_display/lu_key_display_model.h"

#include "key_display_folder.h"

#include <gtest/gtest.h>

#include <map>

namespace views {
namespace {

// The model over a folder's .DBG; the RAM is a map the test sets.
class LuKeyDisplayModelTest : public ::testing::Test {
protected:
    // The default counts leave the matrix without keys, so the state's first key lands in the
    // first direct cell.
    void Load(const std::string& states, const std::string& key = "0,3") { folder_.Load(info_, key, states); }
    std::optional<KeyDisplayTables> Refresh() { return model_.Refresh(); }

    KeyDisplayFolder folder_;
    debugger::LuDebugInfo info_;
    std::map<std::uint32_t, std::uint32_t> ram_;
    // Declared last, as it refers to info_ and its reader uses ram_. An address not set yet reads
    // as 0.
    LuKeyDisplayModel model_{info_, [this](std::uint32_t address) { return ram_[address]; }};
};

TEST_F(LuKeyDisplayModelTest, NothingIsDrawnBeforeALoadNorForAStateWithoutAGroup)
{
    EXPECT_FALSE(Refresh());
    EXPECT_EQ(model_.CellWidth(), 80);
    Load("IDLE, GREET, COUNT, LIGHT\r\n");
    ram_[17] = 1;
    // State 1 has no group, but this call has already stored the key counts, so the next one can
    // draw from them.
    EXPECT_FALSE(Refresh());
    ram_[17] = 0;
    const std::optional<KeyDisplayTables> tables = Refresh();
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->direct.title, "DirectKey (IDLE)");
    EXPECT_EQ(tables->direct.cells[2][0], (KeyCell{"GREET", true}));
    EXPECT_EQ(tables->direct.cells[2][2], (KeyCell{"LIGHT", true}));
}

TEST_F(LuKeyDisplayModelTest, TheInputStateComesFromTheTwoRamNibbles)
{
    std::string states;
    for (int i = 0; i < 20; ++i)
        states += "S" + std::to_string(i) + ", K" + std::to_string(i) + "\r\n";
    Load(states);
    // Twenty states make 18 and 3 both valid. The last case shows the mask at work: 0x103 becomes
    // 3.
    const struct {
        std::uint32_t high, low;
        const char* title;
    } cases[] = {{0, 0, "DirectKey (S0)"}, {1, 2, "DirectKey (S18)"}, {0x10, 3, "DirectKey (S3)"}};
    for (const auto& c : cases) {
        ram_[16] = c.high;
        ram_[17] = c.low;
        const std::optional<KeyDisplayTables> tables = Refresh();
        ASSERT_TRUE(tables) << c.title;
        EXPECT_EQ(tables->direct.title, c.title);
    }
}

TEST_F(LuKeyDisplayModelTest, ANewLoadWidensTheCellsAndBringsItsKeyCounts)
{
    Load("IDLE, GREET\r\n");
    ASSERT_TRUE(Refresh());
    // Names shorter than 10 characters keep the width of 10.
    EXPECT_EQ(model_.CellWidth(), 11 * 9);
    Load("IDLE, A_LONG_KEY_NAME\r\n", "4,0");
    const std::optional<KeyDisplayTables> tables = Refresh();
    ASSERT_TRUE(tables);
    // The name has 15 characters, and one is added to spare.
    EXPECT_EQ(model_.CellWidth(), 16 * 9);
    EXPECT_EQ(tables->matrix.cells[2][1], (KeyCell{"A_LONG_KEY_NAME", true}));
    // With 4 matrix and no direct keys the limit is 4 and the first five direct cells are
    // reserved.
    EXPECT_EQ(tables->direct.cells[2][0].text, "X");
}

} // namespace
} // namespace views
