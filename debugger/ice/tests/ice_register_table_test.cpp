// The 91 rows of the ICE register table and their refresh.
#include "ice/ice_register_table.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

// Checks that the register table gives consecutive ids to its rows, finds them by id and fills
// them from a dump of the data space. Lookups return null until Build has run, and a second Build
// resets values without moving the rows.
TEST(IceRegisterTable, NinetyOneRowsOfTheDataSpaceFrom128)
{
    IceRegisterTable table;
    EXPECT_EQ(table.FindById(128), nullptr);
    table.Build();
    const auto& rows = table.Rows();
    ASSERT_EQ(rows.size(), 91u);
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k].GetId(), 128 + k);
    struct Case {
        uint32_t id;
        const char* name;
    };
    // Some names occur twice, such as CALL1.0 at 137 and 146, so only the id identifies a row.
    for (const Case& c : {Case{128, "PC.4"}, Case{132, "PC.0"}, Case{137, "CALL1.0"}, Case{142, "CALL2.0"},
                          Case{145, "CALL2.0"}, Case{146, "CALL1.0"}, Case{163, "P1"}, Case{175, "A"},
                          Case{189, "NEXT"}, Case{190, "NEXTPLY"}, Case{212, "4ms FLAG"}, Case{218, "PC"}})
        EXPECT_EQ(table.FindById(c.id)->GetName(), c.name) << c.id;
    EXPECT_EQ(table.FindById(127), nullptr);
    EXPECT_EQ(table.FindById(219), nullptr);
}

TEST(IceRegisterTable, ARebuildKeepsTheRowsAndClearsTheirValues)
{
    IceRegisterTable table;
    table.Build();
    // Each byte equals its index, so a row showing its own id took the right byte; 219 bytes just
    // reach the last id, 218.
    std::vector<uint8_t> bytes(219);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    table.TakeDataSpace(bytes.data(), bytes.size());
    const IceRegister* a = table.FindById(175);
    EXPECT_EQ(a->GetValue(), 175u);
    EXPECT_EQ(table.FindById(218)->GetValue(), 218u);
    table.Build();
    // Pointers obtained before a rebuild must stay usable.
    EXPECT_EQ(table.FindById(175), a);
    EXPECT_EQ(a->GetValue(), 0u);
}

} // namespace
} // namespace debugger
