/*
 * Checks the break settings from stored text to target code, the fallbacks for bad lines, a save
 * and load through an ini file in a temporary folder, and the dialog's hex fields. The stored
 * lines and codes are written out as literals, so a change of either format fails here. The tests
 * use settings of their own, not the shared CurrentRegisterBreaks.
 */
#include "register_break/register_break_settings.h"

#include "platform/ini_file.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(RegisterBreakSettingsTest, StoredLinesGiveTheSettingsAndTheTargetCode)
{
    struct Case {
        const char* breakLine;
        const char* condition;
        RegisterBreakCode code;
    };
    const Case cases[] = {
        {"RAM 0x40 W Enable", "", {0x12, 0x00, 0x40}},
        {"I/O 0x1234 R Enable", "", {0x21, 0x12, 0x34}},
        {"ROM 0x10 RW Disable", "", {0x40, 0x00, 0x10}},
        // Three fields, an unknown word: every default (RAM 0, RW, disabled).
        {"RAM 0x40 W", "", {0x10, 0x00, 0x00}},
        {"RAM 0x40 X Enable", "", {0x10, 0x00, 0x00}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterBreakCodeOf(ParseBreakLines(c.breakLine, c.condition)), c.code) << c.breakLine;

    // The condition is valid on purpose: a bad first line must drop it too, or filter1 would be 1
    // instead of 0xF.
    const RegisterBreakSettings defaults = ParseBreakLines("RAM 0x40 W", "0x1 0x2 < 0x3 OR == 0x4");
    EXPECT_EQ(defaults, RegisterBreakSettings{});

    const RegisterBreakSettings read = ParseBreakLines("RAM 0x40 W Enable", "0x1F 0x2 < 0x13 NAND ?? 0x4");
    EXPECT_EQ(read.filter1, 0xFu);
    EXPECT_EQ(read.value1, 0x3u);
    EXPECT_EQ(read.operator1, 2);
    EXPECT_EQ(read.link, kLinkThen);
    EXPECT_EQ(read.operator2, 1);
    EXPECT_EQ(read.value2, 4u);
    // Six condition fields: the condition's defaults, the breakpoint kept.
    const RegisterBreakSettings shortCondition = ParseBreakLines("RAM 0x40 W Enable", "0x1 0x2 < 0x3 OR ==");
    EXPECT_EQ(shortCondition.filter1, 0xFu);
    EXPECT_EQ(shortCondition.address, 0x40u);
}

TEST(RegisterBreakSettingsTest, SavedOnlyWhenChangedAndReadBack)
{
    platform::TemporaryFolder folder;
    platform::IniFile file(folder / "p.prj");
    RegisterBreakSettings settings;
    settings.enabled = true;
    settings.access = 1;
    settings.address = 0x1AB;
    settings.link = 0;
    settings.value2 = 7;
    SerializeRegisterBreaks(settings, false, file);
    // Nothing is marked as changed yet, so the key must be missing and the default "none" come
    // back.
    EXPECT_EQ(file.ReadString("Ram_Break", "Break1", "none"), "none");
    settings.changed = true;
    SerializeRegisterBreaks(settings, false, file);
    EXPECT_EQ(file.ReadString("Ram_Break", "Break1", ""), "RAM 0x1ab W Enable");
    EXPECT_EQ(file.ReadString("Ram_Break", "Condiction1", ""), "0xf 0xf >= 0x0 AND >= 0x7");
    RegisterBreakSettings loaded;
    SerializeRegisterBreaks(loaded, true, file);
    // A load leaves changed false and operator== compares that field too, so it is cleared before
    // comparing.
    settings.changed = false;
    EXPECT_EQ(loaded, settings);
}

TEST(RegisterBreakSettingsTest, TheHexFields)
{
    EXPECT_EQ(ParseHexAddress("1F"), 0x1Fu);
    EXPECT_EQ(ParseHexAddress("1G"), std::nullopt);
    EXPECT_EQ(ParseHexAddress(""), std::nullopt);
    EXPECT_EQ(FourBitField("1F"), 0xFu);
    EXPECT_EQ(FourBitField("G"), 0u);
    EXPECT_EQ(FourBitField("7"), 7u);
}

} // namespace
} // namespace shell
