/*
 * Runs the older section dispatcher and its line parsers against a small device table written to
 * the scratch folder. Prepare resets the context and the compiler, loads that table and reads the
 * script; Dispatch then routes the whole script. Parse hands one line straight to a chosen parser,
 * working on whatever state the last Dispatch left. Results are read back from the error list, the
 * compile context, the compiler's common lists and OlderLists.
 */
#include "compiler/compile_context.h"
#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

class OlderSectionsTest : public CompilerTest {
protected:
    // Reads and dispatches the script with the older dispatcher, against
    // device settings that hold a TQ61 model.
    void Dispatch(const std::string& script)
    {
        // Prepare resets context and compiler, so each Dispatch in a loop starts without the
        // errors and records of the one before.
        Prepare(script);
        compiler.DispatchSectionsOld();
    }

    void Prepare(const std::string& script)
    {
        // One model for each CPU type the tests need; the name a script gives under [DEVICE]
        // selects among them.
        WriteFile(scratch / "DEVICES.INI", "[TQ61A]\nCPU_TYPE=TQ61\nLUMO_CODE=TQ40KLU.ASM\n"
                                          "[TQ40K_12]\nCPU_TYPE=TQ40K\nLUMO_CODE=TQ40KLU.ASM\n"
                                          "[TM380_CHIP]\nCPU_TYPE=TM380\nLUMO_CODE=TQ40KLU.ASM\n");
        Context().currentCompiler = &compiler;
        // The resets come first, since the settings path and the device table set below must
        // survive them.
        ResetCompileContext();
        compiler.Reset();
        Context().deviceIniPath = scratch / "DEVICES.INI";
        compiler.LoadDeviceTable();
        // ReadSource gets the member, not the parameter: callers pass temporaries, and views into
        // one would dangle once the call returns.
        script_ = script;
        compiler.ReadSource(script_);
    }

    std::string script_; // the source lines view it

    using Parser = void (CCompiler::*)(std::string_view, int, LineTokenizer&);
    // Splits the line as a parser expects it: the first token apart, the tokenizer standing after
    // it for the rest. The line must hold at least one token, because the result of Next() is used
    // unchecked.
    void Parse(Parser parser, const std::string& line, int number)
    {
        LineTokenizer tokens(line);
        std::string_view first = tokens.Next()->text;
        (compiler.*parser)(first, number, tokens);
    }

    // Works for record types with a `name` member; rhythms carry `text` instead and are checked by
    // hand.
    template <typename Records> static std::vector<std::string> Names(const Records& records)
    {
        std::vector<std::string> names;
        for (const auto& record : records)
            names.push_back(record.name);
        return names;
    }
};

TEST_F(OlderSectionsTest, DispatcherSelectsSectionsByPrefixAndRoutesTheirLines)
{
    Dispatch("ORPHAN\n"                                           // 1
             "[DEVICE] TQ40K_12\n"                                // 2: the header's own words are not read
             "TQ40K_12\n"                                         // 3
             "[CONFIGURE]\nIR_SPEED=FAST\nIRSET=RECEIVE\nIRMODE=1\nIR_SPEED=MEDIUM\n" // 4-8
             "[CORE]\nMYCORE.ASM\nSECOND.ASM\n"                   // 9-11
             "[KEY]\nMIXEDKEY=1\nSCAN = 8\nDIRECT=4\n"            // 12-15
             "[INSTRUMENTS]\nPIANO\nPIANO\n"                      // 16-18
             "[RHYTHMS]\nWALTZ\n"                                 // 19-20
             "[INSTRUMENT_FILES]\nMISSING.INS\n"                  // 21-22
             "[FILES]\nV.WAV\n[FILES]\nW.WAV\n"                   // 23-26: the second header is ignored
             "[PATHS]\nINIT:END\n"                                // 27-28
             "[ASM]\nASM_OPEN\n");                                // 29-30
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{
                            {1, "error LU0015: Unrecognized section: \"ORPHAN\"."},
                            {7, "error LU0162: Invalid value \"IRMODE=1\"in [CONFIGURE] section."},
                            {8, "error LU0013: \"MEDIUM\" is not a valid value for command \"IR_SPEED=\"."},
                            {11, "error LU0014:  Current chip does not support [core] section."},
                            {18, "error LU0057: Redefinition of \"PIANO\" in [INSTRUMENT_FILES] section."},
                            {22, "error LU0048: Failed to open file: \"MISSING.INS\" does not exist."},
                            {0, "error LU0017: No end mark in macro \"OPEN\": expect \"END_XXX\"."},
                        }));
    const CompileContext& context = Context();
    EXPECT_EQ(compiler.DeviceName(), "TQ40K_12");
    // The refused lines IRMODE=1 and IR_SPEED=MEDIUM leave no trace in these two values.
    EXPECT_EQ(std::make_pair(context.irSpeed, context.irMode), std::make_pair(1, 2));
    // The second core file is refused and does not replace the first.
    EXPECT_EQ(context.coreFileText, "MYCORE.ASM");
    // "SCAN = 8" counts although it is written with spaces around the sign.
    EXPECT_EQ(std::make_tuple(context.mixedKeyMode, context.mixedScanKeyCount, context.mixedDirectKeyCount),
              std::make_tuple(1, 8, 4));
    const OlderSectionLists& older = compiler.OlderLists();
    // Type 2 stands for mixed keys, and the count is the sum of both kinds: 8 scan + 4 direct =
    // 12.
    EXPECT_EQ(std::make_pair(older.keyType, older.keyCount), std::make_pair(2, 12));
    // Neither the repeated PIANO nor the file that could not be opened is added.
    EXPECT_EQ(Names(older.instrumentFiles), std::vector<std::string>{"PIANO"});
    ASSERT_EQ(older.rhythms.size(), 1u);
    EXPECT_EQ(older.rhythms[0].text, "WALTZ");
    // W.WAV is kept because ignoring the second [FILES] header leaves the first section in force.
    EXPECT_EQ(Names(compiler.GetVoiceFileList()), (std::vector<std::string>{"V.WAV", "W.WAV"}));
    EXPECT_EQ(Names(compiler.GetPathList()), std::vector<std::string>{"INIT"});
}

TEST_F(OlderSectionsTest, OlderKeyFormTakesOneKindOfKeysOrTheMixedCounts)
{
    // Direct keys give type 1 and scan keys type 0; #10H is hexadecimal, so 16 keys. A refused
    // count leaves -1 in keyCount, while an unknown kind leaves both fields at 0, so type 0 alone
    // does not prove that scan keys were read.
    struct Case {
        const char* keys;
        int keyType, keyCount;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        {"DIRECT=6", 1, 6, {}},
        {"SCAN=#10H", 0, 16, {}},
        {"SCAN=0", 0, -1, {{4, "0 is not a valid value in key session."}}},
        {"MATRIX=4", 0, 0, {{4, "error LU0022: Invalid key type in [Key] section: only direct, scan, mixed key are supported."}}},
    };
    for (const Case& c : cases) {
        // The key line is the fourth line of this script, which is the line number the expected
        // errors carry.
        Dispatch(std::string("[DEVICE]\nTQ40K_12\n[KEY]\n") + c.keys);
        EXPECT_EQ(Errors(), c.errors) << c.keys;
        EXPECT_EQ(std::make_pair(compiler.OlderLists().keyType, compiler.OlderLists().keyCount),
                  std::make_pair(c.keyType, c.keyCount))
            << c.keys;
    }
}

TEST_F(OlderSectionsTest, ConfigureOfTheFamilyWithoutIrSpeedTakesOnlyIrset)
{
    Prepare("[CONFIGURE]\nIR_SPEED=SLOW");
    // Set after Prepare, which resets the context, and before the dispatcher reads the section.
    // The script names no device that could select another family.
    Context().familyCode = 16;
    compiler.DispatchSectionsOld();
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{2, "error LU0162: Invalid value \"IR_SPEED=SLOW\"in [CONFIGURE] section."}}));
}

TEST_F(OlderSectionsTest, EventAndFileParsers)
{
    // The event parsers depend on the model: the wave mark form accepted here is refused under
    // TQ40K_12 in the last test.
    Dispatch("[DEVICE]\nTQ61A");
    ASSERT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
    // An instrument file must exist to be accepted, even if empty. The voice files below are
    // accepted without being created.
    WriteFile(scratch / "PIANO.INS", "");
    compiler.SetBaseFolder(scratch.Path());
    // The rows build on one another, so their order matters: a redefinition needs the accepted row
    // before it, and "&TAIL" needs 16MS_TICK as the path it continues. The two voice file parsers
    // also share their names, as A-1.WAV taken by the first is refused by the second.
    struct Case {
        Parser parser;
        const char* line;
        const char* error; // none: accepted
    } const cases[] = {
        {&CCompiler::ParseRtcLine, "RTC_05S_A:END", nullptr},
        {&CCompiler::ParseRtcLine, "RTC_20S:END", "error LU0039: [rtc_function] section only supports RTC_05s and RTC_10s."},
        {&CCompiler::ParseRtcLine, "RTC_05S_A:STOP", "error LU0038: Redefinition of \"RTC_05S_A\"."},
        {&CCompiler::ParseRtcLine, "RTC_10S", "error LU0031: Expected a label name."},
        {&CCompiler::ParseRtcLine, "{RTC_10S}O:END", "error LU0032: Invalid label name \"{RTC_10S}O\"."},
        {&CCompiler::ParseTimer0Line, "T0_FUNCTION:END", nullptr},
        {&CCompiler::ParseTimer0Line, "T0_FUNC:END",
         "error LU0040: Invalid label name in [timer0_function] section: expected name: \"T0_Function\"."},
        {&CCompiler::ParseTimer1Line, "16MS_TICK:END STOP", nullptr},
        {&CCompiler::ParseTimer1Line, "&TAIL", nullptr}, // continues 16MS_TICK
        {&CCompiler::ParseTimer1Line, "3MS:END",
         "error LU0041: Invalid label name in [timer1_function]: expected name:\"1ms,2ms,4ms,8ms,16ms or 32ms\"."},
        {&CCompiler::ParseWaveMark256Line, "E200:END", nullptr},
        {&CCompiler::ParseWaveMark256Line, "E256:END",
         "error LU0037: Invalid label name in [wavemark] section: expected range (e0-e255)."},
        {&CCompiler::ParseVoiceFileLineOld, "A-1.WAV", nullptr},
        {&CCompiler::ParseVoiceFileLineOld, "B.EIO", "error LU0043: Unsupported voice file type \"B.EIO\"."},
        {&CCompiler::ParseVoiceFileLineOld2, "A-1.WAV", "error LU0044: Redefinition of file \"A-1.WAV\"."},
        {&CCompiler::ParseVoiceFileLineOld2, "SUB/C.WAV", "error LU0046: Invalid path name\"SUB/C.WAV\": expect '' instead of '/'."},
        {&CCompiler::ParseVoiceFileLineOld2, "C#2.WAV", nullptr},
        {&CCompiler::ParseInstrumentFileLine, "PIANO.INS", nullptr},
        {&CCompiler::ParseInstrumentFileLine, "PIANO.INS", "error LU0044: Redefinition of file \"PIANO.INS\"."},
        {&CCompiler::ParseRhythmLine, "WALTZ", nullptr},
        {&CCompiler::ParseRhythmLine, "WALTZ", "error LU0058: Redefinition of \"WALTZ\" in [RHYTHMS] section."},
        {&CCompiler::ParseOutputStateLineOld, "LAMP:P2=1", nullptr},
        {&CCompiler::ParseOutputStateLineOld, "LAMP:P2=0", "The State LAMP is re-declared."},
        {&CCompiler::ParseOutputStateLineOld, "{BG}O:P2=0", "{BG}O is not a valid State Name."},
        {&CCompiler::ParseOutputStateLineOld, "NOLABEL", "error LU0028: Expect label name in [output_states] section."},
    };
    int line = 10;
    for (const Case& c : cases) {
        // The error list keeps growing over the rows; only the entries past this count belong to
        // the current one.
        size_t before = Errors().size();
        Parse(c.parser, c.line, ++line);
        const std::vector<ErrorEntry> all = Errors();
        std::vector<ErrorEntry> added(all.begin() + static_cast<long>(before), all.end());
        std::vector<ErrorEntry> expected;
        if (c.error)
            expected.push_back({line, c.error});
        EXPECT_EQ(added, expected) << c.line;
    }
    const OlderSectionLists& older = compiler.OlderLists();
    EXPECT_EQ(Names(older.rtcEvents), std::vector<std::string>{"RTC_05S_A"});
    EXPECT_EQ(Names(older.timer0Events), std::vector<std::string>{"T0_FUNCTION"});
    ASSERT_EQ(Names(older.timer1Events), std::vector<std::string>{"16MS_TICK"});
    // `last` counts commands from 1, hence the -1 for the index. The continuation moved the end of
    // 16MS_TICK to TAIL, stored without its '&'.
    EXPECT_EQ(compiler.GetCommandList()[older.timer1Events[0].last - 1].text, "TAIL");
    EXPECT_EQ(Names(older.waveMarks256), std::vector<std::string>{"E200"});
    ASSERT_EQ(Names(older.voiceFiles2), std::vector<std::string>{"A-1.WAV"});
    // The label form of a file name has '@' in place of '-' here and of '#' below; the name itself
    // stays as written.
    EXPECT_EQ(older.voiceFiles2[0].labelName, "A@1.WAV");
    // C#2.WAV ends up in the common voice file list, not in voiceFiles2, which holds A-1.WAV
    // alone.
    EXPECT_EQ(compiler.GetVoiceFileList().back().labelName, "C@2.WAV");
    EXPECT_EQ(Names(older.outputStates), std::vector<std::string>{"LAMP"});
    // The pin setting is kept as a single command with both columns at 0, so they give no position
    // in the source line. It is P2=1 from the first LAMP; the re-declared one was refused.
    const CCommand& lampCommand = compiler.GetCommandList()[older.outputStates[0].first - 1];
    EXPECT_EQ(std::make_tuple(lampCommand.text, lampCommand.column, lampCommand.endColumn),
              std::make_tuple(std::string("P2=1"), 0, 0));
}

TEST_F(OlderSectionsTest, ModelRulesOfTheOlderFilesForm)
{
    // TUNE.MLD depends on the model: TM380_CHIP takes it and TQ40K_12 does not. The extension may
    // be lower case, but nothing may follow it, as A.WAV_A shows.
    struct Case {
        const char* device;
        const char* file;
        bool accepted;
    } const cases[] = {
        {"TQ40K_12", "TUNE.MLD", false}, {"TM380_CHIP", "TUNE.MLD", true}, {"TQ40K_12", "A.EIO", true},
        {"TQ61A", "A.wav", true},        {"TQ61A", "A.WAV_A", false},
    };
    for (const Case& c : cases) {
        Dispatch(std::string("[DEVICE]\n") + c.device);
        Parse(&CCompiler::ParseVoiceFileLineOld, c.file, 5);
        EXPECT_EQ(Errors().empty(), c.accepted) << c.device << " " << c.file;
    }
    Dispatch("[DEVICE]\nTQ40K_12");
    // Under this model the line is reported as an unrecognized section, not as a bad label,
    // although E1 lies within e0-e255.
    Parse(&CCompiler::ParseWaveMark256Line, "E1:END", 5);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{5, "error LU0015: Unrecognized section: \"E1:END\"."}}));
}

} // namespace
} // namespace lubrik::testing
