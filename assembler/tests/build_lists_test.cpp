/*
 * Checks the name set, a marker-separated text that holds each name once, and the packing of a
 * source position into one word.
 */
#include "assembler/build_lists.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

TEST(NameSetTest, HoldsEachNameOnceAndClosesOnlyWhenOpen)
{
    NameSet empty;
    CloseNameSet(empty);
    EXPECT_EQ(empty.text, "");

    NameSet set;
    AddToNameSet(set, "MAIN");
    AddToNameSet(set, "LOOP");
    AddToNameSet(set, "MAIN");
    AddToNameSet(set, "MAI"); // a prefix of a listed name is a name of its own
    CloseNameSet(set);
    // Each name is led by byte 1, and closing adds byte 2. The markers let MAI be told apart from
    // the start of MAIN.
    EXPECT_EQ(set.text, "\x01MAIN\x01LOOP\x01MAI\x02");
    EXPECT_TRUE(NameSetContains(set, "LOOP"));
    EXPECT_FALSE(NameSetContains(set, "LOO"));
}

TEST(PositionRecordTest, DefinitionPositionIsStoredOnlyWhenItFitsThePackedForm)
{
    struct Case {
        uint16_t file;
        uint32_t line;
        bool stored;
    };
    const Case cases[] = {{4095, 0xFFFFF, true}, {4096, 1, false}, {1, 0x100000, false}, {0, 1, true}};
    for (const Case& c : cases) {
        uint32_t word = 0x12345;
        CodeRecord position;
        position.file = c.file;
        position.line = c.line;
        EXPECT_EQ(StoreDefinitionPosition(word, position), c.stored);
        // A refused position must leave the old word untouched.
        EXPECT_EQ(word, c.stored ? PackSourcePosition(c.file, c.line) : 0x12345u);
    }
    CodeRecord record;
    record.SetPacked(PackSourcePosition(3, 77));
    EXPECT_EQ(record.file, 3);
    EXPECT_EQ(record.line, 77u);
    InitFileStart(record, 2);
    EXPECT_EQ(record, (CodeRecord{kNoLine, 0, 2, 0}));
}

} // namespace
} // namespace assembler
