#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

using SectionSplitterTest = CompilerTest;

TEST_F(SectionSplitterTest, SectionStructureErrors)
{
    struct Case {
        const char* script;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        // Section names in small letters are section lines; with more text they are content.
        {"[device]\nTQ40K_12\n[key]\nDIRECT=4\n[input_states]\nI:X X X X\n[paths]\nINIT:END\n[RANDOM] X", {{9, "error LU0049: Expect label name in [paths] section."}}},
        {"K1:V1\n", {{1, "K1:V1 is located in unknown session."},
                     {1, "error LU0016:\"[DEVICE]\" section must be defined in LU file."},
                     {1, "error LU0016:\"[KEY]\" section must be defined in LU file."},
                     {1, "error LU0016:\"[INPUT_STATES]\" section must be defined in LU file."},
                     {1, "error LU0016:\"[PATHS]\" section must be defined in LU file."}}},
        // A section given again after content: every line up to the next section is orphaned.
        {"[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n[KEY]\nSCAN=8\nDEBOUNCE=3\n[RANDOM]\nRAND0=1",
         {{9, "error LU0019: Redefinition of \"[KEY]\" section."},
          {10, "SCAN=8 is located in unknown session."},
          {11, "DEBOUNCE=3 is located in unknown session."}}},
        // Given twice with nothing between it is accepted.
        {"[DEVICE]\n[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END", {}},
        {"[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n[CORE]\nA.ASM\nB.ASM",
         {{11, "[CORE] session only access one parameter."}}},
        {"[DEVICE]\nTQ40K_12\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n\n; trailing comment",
         {{6, "error LU0016:\"[KEY]\" section must be defined in LU file."}}},
        {"[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\nINIT:END\n[ASM]\nASM_BEEP\nNOP",
         {{11, "error LU0017: No end mark in macro \"BEEP\": expect \"END_XXX\"."}}},
        {"", {{0, "error LU0016:\"[DEVICE]\" section must be defined in LU file."},
              {0, "error LU0016:\"[KEY]\" section must be defined in LU file."},
              {0, "error LU0016:\"[INPUT_STATES]\" section must be defined in LU file."},
              {0, "error LU0016:\"[PATHS]\" section must be defined in LU file."}}},
    };
    for (const Case& c : cases) {
        Compile(c.script);
        EXPECT_EQ(Errors(), c.errors) << c.script;
    }
}

TEST_F(SectionSplitterTest, OneLineSectionsKeepTheirFirstWord)
{
    ASSERT_EQ(Compile(kBaseScript + "[CORE]\ncore.asm extra\n[INSTRUMENT_FILE]\nins.txt"), 0) << ::testing::PrintToString(Errors());
    EXPECT_EQ(Context().coreFileText, "CORE.ASM");
    EXPECT_EQ(Context().instrumentFileText, "INS.TXT");
}

// Read on a thread of its own while the sections take the lines, a script of
// many blocks gives the lines, paths and errors, in their order, that reading
// it first gives.
// A path defined again inside an open block is only checked at the end of
// the split or before the next error: the errors keep the order of the
// lines, and the lines that continue it still continue the path before it.
TEST_F(SectionSplitterTest, PathsDefinedAgainKeepTheirErrorsInPlaceAndTheirCommandsWithThePathBefore)
{
    Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\n"
            "A:END\n" // line 8, command 1
            "B:END\n" // 2
            "A:L1 L2\n" // 3 and 4, again: B's
            "& L3\n" // 5, B's
            "NOLABEL\n" // line 12
            "C:END\n" // 6
            "C:L4\n" // 7, again and not continued: no path's
            "D:END\n" // 8
            "A:L5\n" // line 16, 9: D's
            "&\n" // a continuation without words still ends D there
            "{E}P:END\n"); // 10
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{10, "error LU0051: Redefinition of path \"A\" in [paths] section."},
                                                 {12, "error LU0049: Expect label name in [paths] section."},
                                                 {14, "error LU0051: Redefinition of path \"C\" in [paths] section."},
                                                 {16, "error LU0051: Redefinition of path \"A\" in [paths] section."}}));
    std::vector<std::string> paths;
    for (const CPath& path : compiler.GetPathList())
        paths.push_back(path.name + " " + std::to_string(path.first) + "-" + std::to_string(path.last) + " " +
                        std::to_string(path.flags));
    EXPECT_EQ(paths, (std::vector<std::string>{"A 1-1 0", "B 2-5 0", "C 6-6 0", "D 8-9 0", "E 10-10 1"}));
    EXPECT_EQ(compiler.FindPath("E"), 5);
}

TEST_F(SectionSplitterTest, ReadingWhileSplittingGivesWhatReadingFirstGives)
{
    std::string script = "[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nI:X X X X\n[PATHS]\n";
    for (int i = 0; i < 3000; ++i) {
        switch (i % 5) {
        case 0: script += "P" + std::to_string(i) + ": v1 DELAY(1)\n"; break; // changed by preparing
        case 1: script += "\t& END \"Q\"\n"; break; // a reading error
        case 2: script += "Q" + std::to_string(i % 7) + ":END ; a path again every seventh time\n"; break;
        case 3: script += "NOLABEL\n"; break; // a section error
        default: script += "<INCLUDE keys.inc>\n[PATHS]\n"; break;
        }
    }
    auto read = [&](CCompiler& reader, bool whileSplitting) {
        Context().currentCompiler = &reader;
        ResetCompileContext();
        reader.SetBaseFolder(kFixtures);
        Context().deviceIniPath = kDeviceSettings;
        reader.LoadDeviceTable();
        if (whileSplitting) {
            reader.ReadAndSplitSections(script);
        } else {
            reader.ReadSource(script);
            reader.SplitSections();
        }
        std::vector<std::string> outcome;
        for (const ErrorEntry& error : CompilerErrors(reader))
            outcome.push_back(std::to_string(error.line) + " " + error.text);
        for (const CPath& path : reader.GetPathList())
            outcome.push_back(path.name + " " + std::to_string(path.first) + "-" + std::to_string(path.last));
        for (const CCommand& command : reader.GetCommandList())
            outcome.push_back(std::string(command.text) + " " + std::to_string(command.line) + ":" +
                              std::to_string(command.column));
        Context().currentCompiler = nullptr;
        return outcome;
    };
    CCompiler first;
    const std::vector<std::string> readFirst = read(first, false);
    ASSERT_GE(readFirst.size(), 3000u);
    EXPECT_EQ(readFirst.front(), "9 error LU0056: Illegal token \"\"Q\"\".");
    EXPECT_EQ(read(compiler, true), readFirst);
}

} // namespace
} // namespace lubrik::testing
