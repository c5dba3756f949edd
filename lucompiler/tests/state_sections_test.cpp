/*
 * Checks the sections that define named states: [INPUT_STATES], [OUTPUT_STATES], [MACROS] and
 * [WAVEMARK]. Input states point into a list of triggers, while the other three append to the
 * command list that [PATHS] also fills, so their numbers depend on the order of sections in the
 * script. Ranges count from 1, and a line that starts with & extends the range of the state before
 * it.
 */
#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

using StateSectionsTest = CompilerTest;

TEST_F(StateSectionsTest, DefinitionErrorTexts)
{
    // Texts are compared character by character, spacing included. The label E99999999999 is
    // beyond a 32-bit integer and must still end as a plain range error.
    struct Case {
        const char* section;
        std::vector<std::string> errors;
    } const cases[] = {
        {"[INPUT_STATES]\n&T3", {"error LU0026: Expect label name in [input_states] section."}},
        {"[INPUT_STATES]\nIDLE:K1\nIDLE:K2", {"error LU0027: Redefinition of \"IDLE\"in [Input_states] section."}},
        {"[OUTPUT_STATES]\nLED", {"error LU0028: Expect label name in [output_states] section."}},
        {"[OUTPUT_STATES]\n{BG}X:END", {"error LU0029:Invalid label name \"{BG}X\" in [output_states] section."}},
        {"[OUTPUT_STATES]\n{BG}O:END\nBG:END", {"error LU0030: Redefinition of \"BG\" in [output_states] section."}},
        {"[MACROS]\nM1 END", {"error LU0163: Expect macros state label."}},
        {"[MACROS]\n{M1}O:END", {"error LU0164: Invalid macros state name \"{M1}O\"."}},
        {"[MACROS]\nM1:END\nM1:STOP", {"error LU0165: Redefinition of macros state \"M1\"."}},
        {"[WAVEMARK]\nE3", {"error LU0031: Expected a label name."}},
        {"[WAVEMARK]\nE3:END\nE3:END\nE16:END\nE0:END",
         {"error LU0035: Invalid label name in [wavemark] section: expected range (e0-e15).",
          "error LU0035: Invalid label name in [wavemark] section: expected range (e0-e15).",
          "error LU0035: Invalid label name in [wavemark] section: expected range (e0-e15)."}},
        {"[WAVEMARK]\nX1:END", {"error LU0032: Invalid label name \"X1\"."}},
        {"[WAVEMARK]\n{E3}Q:END", {"error LU0032: Invalid label name \"{E3}Q\".", "error LU0032: Invalid label name \"{E3}Q\"."}},
        {"[WAVEMARK]\nE99999999999:END", {"error LU0035: Invalid label name in [wavemark] section: expected range (e0-e15)."}},
    };
    for (const Case& c : cases) {
        std::string_view section = c.section;
        // The base script already has an [INPUT_STATES] section, and a second one with content
        // between them would be reported as a redefinition. These cases therefore get a script
        // without it, and their own section comes last.
        Compile(section.starts_with("[INPUT_STATES]") ? "[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[PATHS]\nINIT:END\n" + std::string(section)
                                                      : kBaseScript + c.section);
        EXPECT_EQ(ErrorTexts(), c.errors) << c.section;
    }
}

TEST_F(StateSectionsTest, InputStatesWithSpacedColonsAndContinuations)
{
    // Four triggers for four keys; a state without triggers is the only fault.
    Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n"
            "[INPUT_STATES]\nNAME:T1 T2 T3 T9\nSECOND : T4\n&T5\n& T6 T7\nTHIRD :T8 X X X\nEMPTY:\n"
            "[PATHS]\nINIT:END\nT1:END\nT2:END\nT3:END\nT4:END\nT5:END\nT6:END\nT7:END\nT8:END\nT9:END");
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{11, "error LU0126: Undefined trigger in [input_states] section."}}));
    std::vector<std::tuple<std::string, int, int, int>> states;
    for (const CInputState& s : compiler.GetInputStateList())
        states.emplace_back(s.name, s.first, s.last, s.line);
    EXPECT_EQ(states, (std::vector<std::tuple<std::string, int, int, int>>{
                          {"NAME", 1, 4, 6}, {"SECOND", 5, 8, 7}, {"THIRD", 9, 12, 10}, {"EMPTY", 13, 12, 11}}));
    std::vector<std::string> triggers;
    for (const CTextItem& t : compiler.GetTriggerList())
        triggers.push_back(t.text + "@" + std::to_string(t.number));
    EXPECT_EQ(triggers, (std::vector<std::string>{"T1@6", "T2@6", "T3@6", "T9@6", "T4@7", "T5@8", "T6@9", "T7@9",
                                                  "T8@10", "X@10", "X@10", "X@10"}));
}

TEST_F(StateSectionsTest, RecordsAndCommandColumns)
{
    ASSERT_EQ(Compile(kBaseScript + "[OUTPUT_STATES]\n        LED:ON  OFF\n{BG}O:BLINK\n&AGAIN\n"
                                    "[MACROS]\nM1: STOP\n[WAVEMARK]\n{E3}O:V1\nE15:V2"),
              0)
        << ::testing::PrintToString(Errors());
    // The end column is one past the last character: OFF starts at 9 and ends at 12. Columns count
    // the label too, so BLINK after the six characters of {BG}O: starts at 7, and AGAIN after the
    // & at 2.
    std::vector<std::tuple<std::string, int, int, int>> commands;
    for (const CCommand& c : compiler.GetCommandList())
        commands.emplace_back(c.text, c.line, c.column, c.endColumn);
    EXPECT_EQ(commands, (std::vector<std::tuple<std::string, int, int, int>>{
                            {"END", 8, 6, 9},     // [PATHS] counts from the line's column
                            {"ON", 10, 5, 7},     // the eight blanks of indentation are not counted
                            {"OFF", 10, 9, 12},
                            {"BLINK", 11, 7, 12},
                            {"AGAIN", 12, 2, 7},
                            {"STOP", 14, 5, 9},
                            {"V1", 16, 7, 9},
                            {"V2", 17, 5, 7}}));
    // END of the base script is command 1, so LED holds 2 and 3, BG 4 and 5 with its continuation,
    // and the macro state starts at 6. The {BG}O form stores BG as the name and sets the
    // background flag.
    const auto& outputs = compiler.GetOutputStateList();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(std::make_tuple(outputs[0].name, outputs[0].first, outputs[0].last, outputs[0].backgroundFlag),
              std::make_tuple(std::string("LED"), 2, 3, 0));
    EXPECT_EQ(std::make_tuple(outputs[1].name, outputs[1].first, outputs[1].last, outputs[1].backgroundFlag),
              std::make_tuple(std::string("BG"), 4, 5, 1));
    ASSERT_EQ(compiler.GetMacroStateList().size(), 1u);
    EXPECT_EQ(compiler.GetMacroStateList()[0].first, 6);
    const auto& marks = compiler.GetWaveMarkList();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].name, "E3");
    EXPECT_EQ(marks[1].name, "E15");
    // Each wave mark sets the bit of its number, so E3 and E15 give 8 + 32768 = 32776.
    EXPECT_EQ(Context().waveMarkUsed, (1u << 3) | (1u << 15));
}

} // namespace
} // namespace lubrik::testing
