/*
 * Feeds debug-information text to DbgFileReader and checks the LuDebugDescription it fills, along
 * with the lookups in that description's tables. Text goes in whole through Read or one line at a
 * time through ReadLine; the reader keeps the section in force between calls, while the parsed
 * data lands in the description the caller passes. Two tests read the sample fixture, and the
 * others use short texts that vary line ends, header spelling and incomplete lines.
 */
#include "testsupport/test_folders.h"
#include "lu_debug_info/dbg_file_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace debugger {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// Binary mode keeps the CR LF line ends as they are in the file. A fixture that cannot be opened
// yields an empty string, so the failure shows up in the expectations of the calling test.
std::string FixtureBytes(const std::string& name)
{
    std::ifstream in(std::string(testsupport::kTestFixtures) + "/tests/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Argument-dependent lookup does not reach into the unnamed namespace, so EXPECT_EQ could not find
// this operator; the test below writes the comparison out inside EXPECT_TRUE.
bool operator==(const LuLineEntry& a, const LuLineEntry& b)
{
    return a.luLine == b.luLine && a.startColumn == b.startColumn && a.endColumn == b.endColumn &&
           a.asmLine == b.asmLine;
}

// The file as the compiler writes it: every section, CR LF line ends.
TEST(DbgFileReader, ReadsTheWritersFileWhole)
{
    std::vector<std::string> cpuTypes;
    // The CPU type comes through this callback and not through the description. The view is copied
    // into a string because the fixture text is a temporary that is gone once the Read statement
    // ends.
    DbgFileReader reader([&](std::string_view cpuType) { cpuTypes.emplace_back(cpuType); });
    LuDebugDescription dbg;
    reader.Read(FixtureBytes("sample.DBG"), dbg);

    EXPECT_EQ(cpuTypes, std::vector<std::string>{"TQ40K"});
    const LuConfiguration& configuration = dbg.configuration;
    EXPECT_EQ(configuration.randomLimits, (std::array<std::int32_t, 3>{3, -2, 15}));
    EXPECT_EQ(configuration.debounce, 20);
    EXPECT_EQ(configuration.irConfig, "Rec");
    EXPECT_EQ(configuration.keyScan, 8u);
    EXPECT_EQ(configuration.keyDirect, 3u);

    // The writer's trailing ", " leaves a field of one blank: an empty name.
    ASSERT_EQ(dbg.inputStates.size(), 2u);
    EXPECT_EQ(dbg.inputStates[0].name, "IDLE");
    EXPECT_EQ(dbg.inputStates[0].states, (std::vector<std::string>{"K1", "K2", ""}));
    EXPECT_EQ(dbg.inputStates[1].name, "PLAYING");
    EXPECT_EQ(dbg.inputStates[1].states, (std::vector<std::string>{"KEYBOARD_LONG", ""}));
    // The width counts state names as well as set names: KEYBOARD_LONG has 13 characters, while
    // the longest set name, PLAYING, has 7.
    EXPECT_EQ(dbg.widestName, 13u);

    const LuDebugTables& tables = dbg.tables;
    EXPECT_EQ(tables.StepIntoEntries(), std::vector<std::uint32_t>{130});
    EXPECT_EQ(tables.SpecialCommands(), (std::vector<std::uint32_t>{121, 140}));
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> commands;
    for (const auto& [asmLine, position] : tables.Commands())
        commands.emplace_back(asmLine, position.luLine, position.startColumn, position.endColumn);
    EXPECT_EQ(commands, (decltype(commands){{120, 5, 3, 9}, {121, 5, 12, 20}, {130, 7, 1, 6}, {140, 9, 2, 8}}));
    EXPECT_THAT(tables.InlineAsmLines(), ElementsAre(Pair(131, 11), Pair(132, 11)));
    EXPECT_EQ(reader.Section(), DbgSection::InlineAsmCmd);
}

TEST(DbgFileReader, AnswersTheLookUpsOfTheSample)
{
    DbgFileReader reader;
    LuDebugDescription dbg;
    reader.Read(FixtureBytes("sample.DBG"), dbg);
    const LuDebugTables& tables = dbg.tables;

    // AsmLineOfSource: column ranges are [start, end); a line with commands
    // never falls back to inline assembly; a line without takes the first.
    const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> sourceCases[] = {
        {5, 3, 120}, {5, 8, 120}, {5, 9, 0}, {5, 12, 121}, {5, 19, 121}, {5, 20, 0},
        {5, 0, 0},   {7, 1, 130}, {11, 1, 131}, {11, 999, 131}, {12, 1, 0}, {6, 3, 0},
    };
    for (const auto& [line, column, asmLine] : sourceCases)
        EXPECT_EQ(tables.AsmLineOfSource(line, column), asmLine) << line << ':' << column;

    // Four distinct values that differ from the expected results, so any field a lookup writes can
    // be told from one it leaves alone.
    const LuLineEntry untouched{77, 88, 99, 66};
    const std::tuple<std::uint32_t, bool, LuLineEntry> asmCases[] = {
        {121, true, {5, 12, 20, 121}},
        {131, true, {11, 88, 99, 131}}, // inline assembly: the columns stay as they were
        {122, false, untouched},
    };
    for (const auto& [asmLine, found, expected] : asmCases) {
        // Each case needs a fresh copy, since the lookup writes into its argument; for 122, which
        // is not found, all four fields must survive.
        LuLineEntry position = untouched;
        EXPECT_EQ(tables.SourceOfAsmLine(asmLine, position), found) << asmLine;
        EXPECT_TRUE(position == expected) << asmLine;
    }

    EXPECT_EQ(tables.LuLineOfInlineAsm(132), 11u);
    EXPECT_EQ(tables.LuLineOfInlineAsm(120), 0u);
    EXPECT_TRUE(tables.IsStepIntoEntry(130));
    EXPECT_FALSE(tables.IsStepIntoEntry(121));
    // Step targets come from both lists: 121 is a special command and 130 a step-into entry. 120
    // has a command but is in neither list.
    EXPECT_TRUE(tables.IsStepTarget(121));
    EXPECT_TRUE(tables.IsStepTarget(130));
    EXPECT_FALSE(tables.IsStepTarget(120));
}

TEST(DbgFileReader, HeadersMatchByPrefixWithoutCase)
{
    const std::pair<std::string_view, DbgSection> cases[] = {
        {"[StepIntoEntry]//Entry Points", DbgSection::StepIntoEntry},
        {"[COMMAND]", DbgSection::Command},
        {"[configure]\t", DbgSection::Configure},
        {"[Input_States", DbgSection::InputStates},
        {"[SpecialCmd]//special cmd", DbgSection::SpecialCmd},
        {"[InlineAsmCmd]", DbgSection::InlineAsmCmd},
        {"[GeneralX]", DbgSection::General},
        {"[Unknown]", DbgSection::Configure}, // leaves the section in force
        {"[]", DbgSection::Configure},
    };
    DbgFileReader reader;
    LuDebugDescription dbg;
    for (const auto& [header, section] : cases) {
        // Starting each case from [Configure] gives the unknown headers a known section to leave
        // in force, instead of whatever the case before had set.
        reader.ReadLine("[Configure]", dbg);
        reader.ReadLine(header, dbg);
        EXPECT_EQ(reader.Section(), section) << header;
    }
    // The comment behind the step-into header is not an entry.
    EXPECT_TRUE(dbg.tables.StepIntoEntries().empty());
}

TEST(DbgFileReader, CommandLinesKeepTheFirstEntriesAndNeedWholeTriples)
{
    DbgFileReader reader;
    LuDebugDescription dbg;
    reader.Read("[COMMAND]\n"
                "5,\t3,\t9,\t120,\t12,\t20,\t121,\t\n"
                "5,\t30,\t40,\t150,\t1,\t2,\t120,\n" // same Lu line, .ASM 120 again
                "6,\t1,\t2\n"                         // fewer than three fields behind L
                "8\n"
                "9,\t4,\t6,\t160,\t7,\t9\n",          // a partial triple behind a whole one
                dbg);
    const LuDebugTables& tables = dbg.tables;
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> commands;
    for (const auto& [asmLine, position] : tables.Commands())
        commands.emplace_back(asmLine, position.luLine, position.startColumn, position.endColumn);
    EXPECT_EQ(commands, (decltype(commands){{120, 5, 3, 9}, {121, 5, 12, 20}, {150, 5, 30, 40}, {160, 9, 4, 6}}));
    // The second line of Lu line 5 adds command entries, not a chain.
    EXPECT_EQ(tables.AsmLineOfSource(5, 35), 0u);
    EXPECT_EQ(tables.AsmLineOfSource(5, 12), 121u);
    // Column 7 would lie in the partial triple 7, 9, which has no .ASM line and therefore no
    // range.
    EXPECT_EQ(tables.AsmLineOfSource(9, 7), 0u);
    EXPECT_EQ(tables.LineChains().count(6), 0u);
    EXPECT_EQ(tables.LineChains().count(8), 0u);
}

TEST(DbgFileReader, ConfigureAndGeneralLinesByKey)
{
    std::vector<std::string> cpuTypes;
    DbgFileReader reader([&](std::string_view cpuType) { cpuTypes.emplace_back(cpuType); });
    LuDebugDescription dbg;
    // A lone CR ends a line here, so the reader must not depend on LF.
    reader.Read("[General]\r"
                "cpu_type=TM380B\r"
                "OTHER=1\r"
                "[Configure]\r"
                "rand1=7\r"
                "DEBOUNCE=bad\r"
                "IR_Config=  Bid \r"
                "Key=5\r"
                "Unknown=9\r",
                dbg);
    EXPECT_EQ(cpuTypes, std::vector<std::string>{"TM380B"});
    // The digit in the key picks the element: rand1 sets the middle limit and the other two stay
    // 0.
    EXPECT_EQ(dbg.configuration.randomLimits, (std::array<std::int32_t, 3>{0, 7, 0}));
    EXPECT_EQ(dbg.configuration.debounce, 0);
    EXPECT_EQ(dbg.configuration.irConfig, "Bid");
    // A single number after Key sets the scan value and leaves the direct value at 0.
    EXPECT_EQ(dbg.configuration.keyScan, 5u);
    EXPECT_EQ(dbg.configuration.keyDirect, 0u);
}

TEST(DbgFileReader, InputStateLinesAndInlineAsmLines)
{
    DbgFileReader reader;
    LuDebugDescription dbg;
    reader.Read("[input_states]\n"
                "ALONE\n"
                " S1 ,A,,B\n"
                "[InlineAsmCmd]\n"
                "200\n"
                "201,\t12;\n"
                "201,\t13;\n",
                dbg);
    ASSERT_EQ(dbg.inputStates.size(), 2u);
    EXPECT_EQ(dbg.inputStates[0].name, "ALONE");
    EXPECT_TRUE(dbg.inputStates[0].states.empty());
    EXPECT_EQ(dbg.inputStates[1].name, "S1");
    // The empty field between the two commas ends the list, so B is not taken. A field holding a
    // blank, as in the sample, counts as an empty name instead.
    EXPECT_EQ(dbg.inputStates[1].states, std::vector<std::string>{"A"});
    // The longest name here, ALONE, has five characters, yet the width is 10: short names do not
    // bring it below that.
    EXPECT_EQ(dbg.widestName, 10u);
    EXPECT_THAT(dbg.tables.InlineAsmLines(), ElementsAre(Pair(201, 12)));
}

// Data lines before any header go to the section left in force, which
// starts as [Command].
TEST(DbgFileReader, SectionInForceCarriesOverBetweenReads)
{
    DbgFileReader reader;
    LuDebugDescription dbg;
    reader.Read("3,\t1,\t4,\t50,\n[SpecialCmd]\n", dbg);
    // This text has no header, so 77 is a special command only because the first Read ended in
    // that section.
    reader.Read("77\n", dbg);
    EXPECT_EQ(dbg.tables.AsmLineOfSource(3, 2), 50u);
    EXPECT_EQ(dbg.tables.SpecialCommands(), std::vector<std::uint32_t>{77});
}

} // namespace
} // namespace debugger
