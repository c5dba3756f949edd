/*
 * Checks the two readers of LuDebugging.ini directly, without LuDebugInfo around them.
 * LoadVariables takes the file and a source for the CPU type and returns a list by value; for a
 * damaged file that list is empty and carries a message with path, line and limit. LoadChipSection
 * instead writes into values the caller passes in, so what they held before matters. Well-formed
 * input comes from the shared fixture, while limits and damage are tried on files written by the
 * tests.
 */
#include "testsupport/test_folders.h"
#include "lu_debug_settings/lu_chip_section.h"
#include "lu_debug_settings/lu_variables_reader.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace debugger {
namespace {

// The well-formed settings shared by the tests below; tests that need other contents write a file
// of their own.
const platform::IniFile kSettings(std::string(testsupport::kTestFixtures) + "/tests/fixtures/LuDebugging.ini");

// A part cut down to what the tests compare; the defaulted equality lets whole vectors be checked
// in one expectation.
struct PartText {
    std::string text;
    std::uint32_t mask;
    bool operator==(const PartText&) const = default;
};

// Keeps the order and number of the parts, so a comparison also catches a missing, extra or
// swapped one.
std::vector<PartText> PartsOf(const LuDebugVariable& variable)
{
    std::vector<PartText> parts;
    for (const LuVariablePart& part : variable.parts)
        parts.push_back({part.text, part.mask});
    return parts;
}

TEST(LuVariables, ReadsDefinitionsAndTheirParts)
{
    // The CPU type picks the chip section in which the parts of p1Keys are looked up.
    LuVariableList list = LoadVariables(kSettings, [] { return std::string("TQ40K"); });
    EXPECT_EQ(list.count, 6u);
    ASSERT_EQ(list.variables.size(), 6u);

    struct Expected {
        std::string name;
        std::uint32_t partCount;
        bool inRam;
        std::uint32_t displayFormat;
        std::uint32_t lastNumber;
        std::vector<PartText> parts;
    };
    // Entry n stands for Item n. A missing item keeps its place as a blank variable, so p1Keys
    // from Item3 is at index 3 and the count stays 6.
    const Expected expected[] = {
        {"FREQ", 0, false, 0, 0, {}},
        {"VOLUME", 2, true, 10, 0, {{"0x30", 15}, {"0x31", 0}}},
        {"", 0, false, 0, 0, {}}, // Item2 is missing
        // "p" and a digit: the parts come from the chip's section
        {"p1Keys", 2, true, 16, 5, {{"0x40", 3}, {"0x41", 12}}},
        {"P1_OutStates", 1, false, 2, 0, {{"IOC1", 15}}},
        // "P" and a letter: from [Variables Mapping]
        {"PWMIO_P30", 1, false, 0, 0, {{"PWMCTL", 15}}},
    };
    for (size_t i = 0; i < 6; ++i) {
        const LuDebugVariable& variable = list.variables[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(variable.name, expected[i].name);
        EXPECT_EQ(variable.partCount, expected[i].partCount);
        EXPECT_EQ(variable.inRam, expected[i].inRam);
        EXPECT_FALSE(variable.secondFlag);
        EXPECT_EQ(variable.displayFormat, expected[i].displayFormat);
        EXPECT_EQ(variable.lastNumber, expected[i].lastNumber);
        EXPECT_EQ(PartsOf(variable), expected[i].parts);
    }
}

TEST(LuVariables, PartsLinesAndMissingSources)
{
    platform::TemporaryFolder folder;
    // Item0 reads as name A, 3 parts, two flags (7 and -1, both true as they aren't zero), display
    // format 0x10 = 16 and last number 9. Its parts line is found under "a", so case doesn't
    // matter for keys. Blanks separate fields here, where other tests use commas.
    platform::IniFile settings(folder.Write("LuDebugging.ini",
                                            "[Variables]\n"
                                            "count=4\n"
                                            "Item0=A 3 7 -1 0x10 9\n"
                                            "Item1=NOPARTS 2\n"
                                            "Item2=P2X 1 1\n"
                                            "Item3=ONE 1\n"
                                            "[Variables Mapping]\n"
                                            "a=R1 1 R2\n"
                                            "ONE=X 1 Y 2\n"));
    // No source for the CPU type is given, so P2X, a "P" with a digit, has no chip section to take
    // its parts from.
    LuVariableList list = LoadVariables(settings, {});
    ASSERT_EQ(list.variables.size(), 4u);
    EXPECT_TRUE(list.variables[0].inRam);
    EXPECT_TRUE(list.variables[0].secondFlag);
    EXPECT_EQ(list.variables[0].displayFormat, 16u);
    EXPECT_EQ(list.variables[0].lastNumber, 9u);
    // Fields run out inside the second part; no third part is made for it.
    EXPECT_EQ(PartsOf(list.variables[0]), (std::vector<PartText>{{"R1", 1}, {"R2", 0}}));
    // A variable with parts always gets its first part, even with no parts line.
    EXPECT_EQ(PartsOf(list.variables[1]), (std::vector<PartText>{{"", 0}}));
    EXPECT_EQ(PartsOf(list.variables[2]), (std::vector<PartText>{{"", 0}})); // no CPU type
    // At most the part count parts.
    EXPECT_EQ(PartsOf(list.variables[3]), (std::vector<PartText>{{"X", 1}}));

    // A missing file is read as one without variables.
    EXPECT_EQ(LoadVariables(platform::IniFile(folder / "missing.ini"), {}).variables.size(), 0u);
}

// A count beyond what the chip could use is a damaged file: nothing is
// sized from it, and the message names the file, the line and the limit.
TEST(LuVariables, ACountAboveTheLimitLoadsNoVariables)
{
    platform::TemporaryFolder folder;
    // Past 32 bits the count is said as written, also where it would wrap
    // to a small number (2^32 + 1).
    for (const char* count : {"2147483647", "65535", "1025", "99999999999999999999", "4294967297"}) {
        const std::filesystem::path path =
            folder.Write("LuDebugging.ini", std::string("; chip facts\n[Variables]\nCount=") + count + "\nItem0=FREQ\n");
        const LuVariableList list = LoadVariables(platform::IniFile(path), {});
        EXPECT_EQ(list.count, 0u) << count;
        EXPECT_TRUE(list.variables.empty()) << count;
        // The count is quoted from the file's text, so 4294967297 appears in full and not as the 1
        // it would be in 32 bits.
        EXPECT_EQ(list.error, path.string() + "(3): [Variables] Count=" + count +
                                  " is above the limit of 1024 variables; no variables were loaded.");
    }
    // Exactly at the limit the list loads. Only Item0 is defined, yet all 1024 entries are made.
    const std::filesystem::path path = folder.Write("LuDebugging.ini", "[Variables]\nCount=1024\nItem0=FREQ\n");
    const LuVariableList list = LoadVariables(platform::IniFile(path), {});
    EXPECT_EQ(list.variables.size(), 1024u);
    EXPECT_EQ(list.variables[0].name, "FREQ");
    EXPECT_TRUE(list.error.empty());
}

// A variable of more parts than a value is read from, or a definition or
// parts line longer than the file's lines have ever been read, is a damaged
// file: nothing is sized from it, and the message names the line and the
// limit. At the limits the file loads.
TEST(LuVariables, AFilePastWhatTheViewsUseLoadsNoVariables)
{
    // Sized for the length case below: 1000 characters of name, 11 of ",1,1,0,16,0", 12 blanks and
    // the X make 1024, one above the limit. The key and its "=" don't count.
    const std::string longName(1000, 'N');
    // A variable of ten parts takes the first ten.
    const std::string elevenParts = "V=1,1 2,2 3,3 4,4 5,5 6,6 7,7 8,8 9,9 10,10 11,11";
    struct Case {
        std::string items;
        std::string parts;
        std::string error; // behind "file("
    } const cases[] = {
        {"Item0=V,11", elevenParts, "3): [Variables] Item0 gives 11 parts, above the limit of 10 parts a variable"},
        {"Item0=FREQ\nItem1=V,65535,1", elevenParts,
         "4): [Variables] Item1 gives 65535 parts, above the limit of 10 parts a variable"},
        {"Item0=V,99999999999999999999", elevenParts,
         "3): [Variables] Item0 gives 99999999999999999999 parts, above the limit of 10 parts a variable"},
        {"Item0=V,4294967298", elevenParts,
         "3): [Variables] Item0 gives 4294967298 parts, above the limit of 10 parts a variable"},
        {"Item0=V,0x100000001", elevenParts,
         "3): [Variables] Item0 gives 0x100000001 parts, above the limit of 10 parts a variable"},
        {"Item0=V,-1", elevenParts, "3): [Variables] Item0 gives -1 parts, above the limit of 10 parts a variable"},
        {"Item0=" + longName + ",1,1,0,16,0" + std::string(12, ' ') + "X", elevenParts,
         "3): [Variables] Item0 is 1024 characters long, above the limit of 1023"},
        {"Item0=V,2", "V=" + std::string(1022, '1') + " 2",
         "6): [Variables Mapping] V is 1024 characters long, above the limit of 1023"},
        {"Item0=P1X,2", "[TQ40K]\nP1X=" + std::string(1024, '1'),
         "7): [TQ40K] P1X is 1024 characters long, above the limit of 1023"},
    };
    platform::TemporaryFolder folder;
    for (const Case& c : cases) {
        const std::filesystem::path path =
            folder.Write("LuDebugging.ini", "; chip facts\n[Variables]\n" + c.items + "\nCount=2\n[Variables Mapping]\n" +
                                                c.parts + "\n");
        // The CPU type matters for the P1X case, whose overlong line is in the chip's section.
        const LuVariableList list = LoadVariables(platform::IniFile(path), [] { return std::string("TQ40K"); });
        EXPECT_EQ(list.count, 0u) << c.error;
        EXPECT_TRUE(list.variables.empty()) << c.error;
        // The temporary path is known only at run time, so the path and the opening bracket are
        // added here.
        EXPECT_EQ(list.error, path.string() + "(" + c.error + "; no variables were loaded.");
    }

    // Everything sits exactly on a limit: V has 10 parts, Item1 is 3 + 1019 + 1 = 1023 characters
    // long, and the parts line of W is 1020 + 3 = 1023.
    const std::filesystem::path path =
        folder.Write("LuDebugging.ini", "[Variables]\nCount=2\nItem0=V,10\nItem1=W,1" + std::string(1019, ' ') +
                                            "0\n[Variables Mapping]\n" + elevenParts + "\nW=" + std::string(1020, '2') +
                                            " 15\n");
    const LuVariableList list = LoadVariables(platform::IniFile(path), {});
    EXPECT_TRUE(list.error.empty()) << list.error;
    ASSERT_EQ(list.variables.size(), 2u);
    ASSERT_EQ(list.variables[0].parts.size(), 10u);
    // The parts line offers eleven pairs; the last one kept is the tenth, and "11,11" is dropped.
    EXPECT_EQ(PartsOf(list.variables[0]).back(), (PartText{"10", 10}));
    EXPECT_EQ(PartsOf(list.variables[1]), (std::vector<PartText>{{std::string(1020, '2'), 15}}));
}

// The CPU type is compared as a prefix of the section names, without regard to case, and the first
// match in the file wins. That is why TQ40 gets other values than tq40k although [TQ40K] starts
// with it too. TM380 matches no section, so the numbers keep their defaults and the lists stay
// empty.
TEST(LuChipSection, FirstSectionStartingWithTheCpuType)
{
    const struct {
        std::string_view cpuType;
        std::uint32_t memory4Bit, memory8Bit, start, irIn;
        std::vector<std::string> ports, inputPorts, outputPorts;
        std::vector<std::uint32_t> inputStateMemMap;
        size_t widest;
    } cases[] = {
        {"TQ40", 32, 12, 64, 90, {"P0", "P1"}, {"P0"}, {"P1"}, {70, 71}, 10},
        {"tq40k", 24, 8, 48, 78, {"P0", "P1", "P2", "PORT_LONGNAME"}, {"P1", "P2"}, {"P0"}, {80, 81}, 13},
        {"TM380", 16, 8, 48, 78, {}, {}, {}, {}, 10},
        {"", 16, 8, 48, 78, {}, {}, {}, {}, 10},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.cpuType);
        LuChipValues chip;
        // The width is passed in and only grows: two-letter port names leave it at 10,
        // PORT_LONGNAME raises it to 13.
        size_t widest = 10;
        LoadChipSection(kSettings, expected.cpuType, chip, widest);
        EXPECT_EQ(chip.memory4BitModeSize, expected.memory4Bit);
        EXPECT_EQ(chip.memory8BitModeSize, expected.memory8Bit);
        EXPECT_EQ(chip.memoryStartAddr, expected.start);
        EXPECT_EQ(chip.irInMemoryMap, expected.irIn);
        EXPECT_EQ(chip.ports, expected.ports);
        EXPECT_EQ(chip.inputPorts, expected.inputPorts);
        EXPECT_EQ(chip.outputPorts, expected.outputPorts);
        EXPECT_EQ(chip.inputStateMemMap, expected.inputStateMemMap);
        EXPECT_EQ(widest, expected.widest);
    }
}

// Values that differ from the defaults are set first, to tell what the call writes from what it
// leaves alone.
TEST(LuChipSection, ListsAreAppendedToAndNumbersReplaced)
{
    LuChipValues chip;
    chip.memory4BitModeSize = 99;
    chip.memoryStartAddr = 7;
    chip.ports = {"Q9"};
    size_t widest = 10;
    LoadChipSection(kSettings, "TQ40K", chip, widest);
    EXPECT_EQ(chip.memory4BitModeSize, 24u);
    // [TQ40K] gives no start address, so the 7 set above stays; the 48 expected for tq40k in the
    // test before is the default.
    EXPECT_EQ(chip.memoryStartAddr, 7u);
    // Q9 stays in front because names are added behind what is there. A caller that wants just
    // this chip's ports must pass an empty list.
    EXPECT_EQ(chip.ports, (std::vector<std::string>{"Q9", "P0", "P1", "P2", "PORT_LONGNAME"}));
}

} // namespace
} // namespace debugger
