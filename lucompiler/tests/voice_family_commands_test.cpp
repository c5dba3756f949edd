/*
 * Checks the commands that depend on the voice family, in both halves of their way through the
 * compiler: the encoders turn script text into packed bytes, and the emit functions turn such
 * bytes or names into assembler lines. The fixture compiles one small script first, because the
 * encoders look up its paths, labels, output states and triggers. After that the tests steer the
 * code through the shared Context, mainly by the family code and the background state, which
 * decides between the CALL1 and CALL2 forms. Encoders and emitters also share state, as with the
 * pause melody equate.
 */
#include "commands/configure_equates.h"
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "commands/family_command_code.h"
#include "commands/voice_play_code.h"
#include "lu_test_support.h"
#include "module/host_callbacks.h"
#include "output/text_output.h"

namespace lubrik::testing {
namespace {

// Handed to the encoders as the script line; the expected errors must carry it unchanged.
constexpr int kLine = 7;

class VoiceFamilyCommandsTest : public CompilerTest {
protected:
    // Paths INIT (P1), PATH1 (P2) and PATH2, the label L1, the output state
    // OS (O1) and the triggers PATH1, PATH1/PATH2, X, X.
    void SetUp() override
    {
        // The assertion matters here: a fatal failure in SetUp keeps the test body from running
        // against names that were not compiled.
        ASSERT_EQ(Compile("[DEVICE]\nTQ40K_12\n[KEY]\nDIRECT=4\n[INPUT_STATES]\nIDLE:PATH1 PATH1/PATH2 X X\n"
                          "[PATHS]\nINIT:END\nPATH1:LOCATE_L1\nPATH2:END\n[OUTPUT_STATES]\nOS:END\n"),
                  0)
            << ::testing::PrintToString(Errors());
    }

    // Either value being nonzero makes the code count as background code; the cases below try each
    // of them alone.
    void SetBackground(int path, int code)
    {
        Context().backgroundPathActive = path;
        Context().backgroundCodeActive = code;
    }
};

// Leaves a slash before the closing bracket: a count of 2 gives head[X/X/]. The empty piece behind
// that last slash does not count as a target.
std::string SwitchList(const std::string& head, int count)
{
    std::string text = head + "[";
    for (int i = 0; i < count; ++i)
        text += "X/";
    return text + "]";
}

// An accepted command becomes a kind byte, the number of bytes that follow, and operands that end
// in @. M1=7 gives 3, 6 and the six characters M1@7@@. Empty code without an error means that the
// encoder declined the text silently.
TEST_F(VoiceFamilyCommandsTest, VariableCommandForms)
{
    const std::string targets16 = SwitchList("M2:", 16);
    const std::string targets17 = SwitchList("M2:", 17);
    // An X target is stored as P/ and its @, three bytes. Sixteen of them with M2@ and the count
    // byte make 3 + 1 + 48 = 52, the length expected below.
    std::string sixteenX;
    for (int i = 0; i < 16; ++i)
        sixteenX += "P/@";
    // Names are replaced by their kind and number: PATH1 becomes P2, the label L1, the output
    // state OS becomes O1. In a calculation the operator moves behind both operands, so M1=M2+1
    // ends in M2@1@+. In the switch list the double slash adds no target, which leaves four.
    const EncoderCase cases[] = {
        {&EncodeVariableLogicCommand, "M1=7", Bytes({3, 6}) + "M1@7@@", {}},
        {&EncodeVariableLogicCommand, "M1=#0FH", Bytes({3, 9}) + "M1@#0FH@@", {}},
        {&EncodeVariableLogicCommand, "M1=M12", Bytes({3, 8}) + "M1@M12@@", {}},
        {&EncodeVariableLogicCommand, "M1(2)=1", Bytes({3, 9}) + "M1(2)@1@@", {}},
        {&EncodeVariableLogicCommand, "M1(2)=2", "", {}}, // one bit holds 0 or 1
        {&EncodeVariableLogicCommand, "M1=16", "", {}},
        {&EncodeVariableLogicCommand, "M16=1", "", {}}, // the model has M0 to M15
        {&EncodeVariableLogicCommand, "M1=M2+1", Bytes({3, 9}) + "M1@M2@1@+", {}},
        {&EncodeVariableLogicCommand, "M1=3+5", Bytes({3, 8}) + "M1@3@5@+", {}},
        {&EncodeVariableLogicCommand, "M1=M2+M3", "", {}},
        {&EncodeVariableLogicCommand, "M1=M2.AND.3", Bytes({3, 11}) + "M1@M2@3@AND", {}},
        {&EncodeVariableLogicCommand, "M15=3.XOR.M4", Bytes({3, 12}) + "M15@3@M4@XOR", {}},
        {&EncodeVariableLogicCommand, "M1=M2.OR.M3", Bytes({3, 11}) + "M1@M2@M3@OR", {}},
        {&EncodeVariableLogicCommand, "M1=M2.AND.16", "", {}},
        {&EncodeVariableLogicCommand, "M1=M2.AND.", "", {}},
        {&EncodeVariableLogicCommand, "P1=3", "", {}},
        {&EncodeVariableJumpCommand, "M3?5:PATH1", Bytes({4, 7}) + "M3@5@P2", {}},
        {&EncodeVariableJumpCommand, "M3?M4:L1", Bytes({4, 8}) + "M3@M4@L1", {}},
        {&EncodeVariableJumpCommand, "M3(1)?1:OS", Bytes({4, 10}) + "M3(1)@1@O1", {}},
        {&EncodeVariableJumpCommand, "M3?5:X", "", {}},
        {&EncodeVariableJumpCommand, "M3?16:PATH1", "", {}},
        {&EncodeVariableJumpCommand, "M3?5:NOWHERE", "", {}},
        {&EncodeVariableJumpCommand, "M3?5", "", {}},
        {&EncodeVariableSwitchCommand, "M2:[X//PATH1/L1/OS]", Bytes({10, 16, 'M', '2', '@', 4}) + "P/@P2@L1@O1@",
         {}},
        {&EncodeVariableSwitchCommand, targets16, Bytes({10, 52}) + "M2@" + Bytes({16}) + sixteenX, {}},
        {&EncodeVariableSwitchCommand, targets17, "",
         {{kLine, "error LU0095:Maximum 17 paths are available in command \"" + targets17 + "\"."}}},
        {&EncodeVariableSwitchCommand, "M2:[]", "", {}},
        {&EncodeVariableSwitchCommand, "M2:[PATH1", "", {}},
        {&EncodeVariableSwitchCommand, "M2:[PATH1/NOWHERE]", "", {}},
        {&EncodeVariableSwitchCommand, "M2:PATH1", "", {}},
        {&EncodeInvertCommand, ".INV.M2", Bytes({17, 2}) + "M2", {}},
        {&EncodeInvertCommand, ".INV.X1", "", {}},
        {&EncodeInvertCommand, ".INV.P2", "", {{kLine, "error LU0096: \"P2\" must be Xi or Mi."}}},
        {&EncodeInvertCommand, ".INV.M16", "", {{kLine, "error LU0096: \"M16\" must be Xi or Mi."}}},
        {&EncodeInvertCommand, "INV.M2", "", {}},
    };
    for (const EncoderCase& c : cases)
        ExpectEncoded(c.encoder, kLine, c.text, c.code, c.errors);
}

TEST_F(VoiceFamilyCommandsTest, MelodyControlFormsByFamily)
{
    const std::string pauseError = "error LU0120:  Pausemld cannot be used in [output_states] section.";
    const std::string continueError = "error LU0121: Contimld cannot be used in [output_states] section.";
    // The same word gets another sub-code in each group of families: PAUSEMLD is 14 in family 2,
    // 16 in family 3 and 18 in families 5 to 7. Inside an output state families 6 and 7 report an
    // error and still return the code, while family 3 accepts the command there.
    struct Case {
        int family;
        bool inOutputState;
        std::string text;
        std::string code;
        std::vector<ErrorEntry> errors;
    } const cases[] = {
        {1, false, "DA", Bytes({32, 10, 255}), {}},
        {1, false, "PWM", Bytes({32, 11, 255}), {}},
        {1, false, "PAUSEMLD", "", {}},
        {2, false, "PAUSEMLD", Bytes({32, 14, 255}), {}},
        {2, false, "CONTIMLD", Bytes({32, 15, 255}), {}},
        {2, false, "DA", "", {}},
        {3, true, "PAUSEMLD", Bytes({32, 16, 255}), {}},
        {3, false, "CONTIMLD", Bytes({32, 17, 255}), {}},
        {4, false, "PAUSEMLD", "", {}},
        {5, false, "PAUSEMLD", Bytes({32, 18, 255}), {}},
        {6, false, "CONTIMLD", Bytes({32, 19, 255}), {}},
        {7, false, "PAUSEMLD", Bytes({32, 18, 255}), {}},
        {6, true, "PAUSEMLD", Bytes({32, 18, 255}), {{kLine, pauseError}}},
        {7, true, "CONTIMLD", Bytes({32, 19, 255}), {{kLine, continueError}}},
        {6, false, "PAUSEMLD1", "", {}},
        {13, false, "PAUSEMLD", "", {}},
    };
    for (const Case& c : cases) {
        // Both fields are set for each case, since the encoder reads them from the shared context
        // and would otherwise see the previous case.
        Context().familyCode = c.family;
        Context().command.inOutputStates = c.inOutputState;
        ExpectEncoded(&EncodeMelodyControlCommand, kLine, c.text, c.code, c.errors);
    }
}

TEST_F(VoiceFamilyCommandsTest, MelodyControlSetsThePauseMelodyEquate)
{
    // The encoder records in shared state that a pause command was met, and the configuration
    // equates read it later. A declined command must leave no such trace, which the first half
    // shows with DA in family 6.
    std::string code;
    Context().familyCode = 6;
    EXPECT_EQ(EncodeMelodyControlCommand(kLine, "DA", code), 0);
    StringOutput before;
    EmitConfigureEquates(before);
    EXPECT_EQ(before.Text().find("pausemld"), std::string::npos);

    ASSERT_NE(EncodeMelodyControlCommand(kLine, "CONTIMLD", code), 0);
    StringOutput after;
    EmitConfigureEquates(after);
    // The new equate goes in front, and the remaining equates stay as they were.
    EXPECT_EQ(after.Text(), "@_pausemld_@\tequ\t#1\n" + before.Text());
}

TEST_F(VoiceFamilyCommandsTest, SpecialCommandCodeByFamily)
{
    // In families 5 to 7 the value put into TEMP5 goes with the call level: #0001B with CALL1 and
    // #0010B with CALL2.
    struct Case {
        int family;
        std::string text;
        int backgroundPath;
        int backgroundCode;
        std::string lines;
    } const cases[] = {
        {1, "DA", 0, 0, "\tDA\n\tPAGE0\n\tMOV\tDAA #0001B\n"},
        {1, "PWM", 0, 0, "\tPWM\n\tPAGE0\n\tMOV\tDAA #0000B\n"},
        {2, "PAUSEMLD", 0, 0, "\tPAGE0\n\tMOV\tPAUSEMLD #1\n"},
        {2, "CONTIMLD", 0, 0, "\tPAGE0\n\tMOV\tPAUSEMLD #0\n"},
        {3, "PAUSEMLD", 0, 0, "\tMOV\tPAUSEMLD #1\n"},
        {3, "CONTIMLD", 0, 0, "\tMOV\tPAUSEMLD #0\n"},
        {5, "PAUSEMLD", 0, 0, "\tPAGE1\n\tMOV\tTEMP5 #0001B\n\tCALL1\t@@_PAUSEMLD\n"},
        {6, "CONTIMLD", 0, 0, "\tPAGE1\n\tMOV\tTEMP5 #0001B\n\tCALL1\t@@_CONTIMLD\n"},
        {7, "PAUSEMLD", -1, 0, "\tPAGE1\n\tMOV\tTEMP5 #0010B\n\tCALL2\t@@_PAUSEMLD\n"},
        {6, "CONTIMLD", 0, 1, "\tPAGE1\n\tMOV\tTEMP5 #0010B\n\tCALL2\t@@_CONTIMLD\n"},
    };
    for (const Case& c : cases) {
        Context().familyCode = c.family;
        SetBackground(c.backgroundPath, c.backgroundCode);
        // Any known page would do here; it has to differ from -1 so that the check below can see
        // the change.
        Context().currentPage = 3;
        std::string code;
        // The encoder produces the bytes for the emitter, so the two halves are tested as a pair.
        // An encoder that declined would leave nothing to emit, hence the assertion.
        ASSERT_NE(EncodeMelodyControlCommand(kLine, c.text, code), 0) << c.family << " " << c.text;
        StringOutput out;
        EmitSpecialCommandCode(code, out);
        EXPECT_EQ(out.Text(), c.lines) << c.family << " " << c.text;
        EXPECT_EQ(Context().currentPage, -1) << "the lines leave the page unknown";
    }
}

// Stands in for the host: records the name and writes a body for it.
std::vector<std::string> g_macroNames;
// The callback is a plain function pointer and cannot capture anything, so the names are collected
// in a global that the test clears first.
void FakeEmitMacroText(const char* name, const LuTextSink* sink)
{
    g_macroNames.emplace_back(name);
    const std::string body = "\tBODY OF " + std::string(name) + "\n";
    // The sink takes a pointer and a length, and its own context has to be passed back with each
    // write.
    sink->write(sink->context, body.data(), body.size());
}

TEST_F(VoiceFamilyCommandsTest, OtherSubCodesGoToTheHostMacroWriter)
{
    // The slots are shared by the whole program, so they are saved here and put back at the end.
    // The checks in between are EXPECTs, which do not leave the function early and so cannot skip
    // the restore.
    const HostCallbacks saved = HostCallbackSlots();
    g_macroNames.clear();

    // Without a host nothing is written.
    HostCallbackSlots().emitMacroText = nullptr;
    StringOutput none;
    // The blank is the kind byte 32 and the 2 is the sub-code. The literal is split because B and
    // E are hex digits and would otherwise be read as part of the \x02 escape.
    EmitSpecialCommandCode(" \x02" "BEEP", none);
    EXPECT_EQ(none.Text(), "");

    HostCallbackSlots().emitMacroText = &FakeEmitMacroText;
    StringOutput out;
    EmitSpecialCommandCode(" \x02" "BEEP", out);
    // The explicit length of 10 carries the zero byte and two characters behind it into the
    // string; the name must still end at the zero.
    EmitSpecialCommandCode(std::string(" \x02" "TWICE\0tail", 10), out);
    EXPECT_EQ(g_macroNames, (std::vector<std::string>{"BEEP", "TWICE"}));
    EXPECT_EQ(out.Text(), "\tBODY OF BEEP\n\tBODY OF TWICE\n");

    HostCallbackSlots() = saved;
}

TEST_F(VoiceFamilyCommandsTest, VoicePlayCodeChoosesTheChannelByTheBackgroundState)
{
    // The extension .MLD is matched in capitals only, so tune.mld plays as a voice. A name also
    // ends at a zero byte: of A.WAV, zero, B.MLD just the first part counts, and the .MLD behind
    // it does not turn the file into a melody.
    struct Case {
        std::string name;
        int backgroundPath;
        int backgroundCode;
        std::string lines;
    } const cases[] = {
        {"HELLO.WAV", 0, 0, "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_HELLO.WAV\n"},
        {"HELLO.WAV", 0, 1, "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@_HELLO.WAV\n"},
        {"TUNE.MLD", 0, 0, "\tCALL1\t@@CHK_MDY1\n\tCALL1\t@@_TUNE.MLD\n"},
        {"TUNE.MLD", -1, 0, "\tCALL2\t@@CHK_MDY2\n\tCALL2\t@@_TUNE.MLD\n"},
        {"tune.mld", 0, 0, "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_tune.mld\n"},
        {std::string("A.WAV\0B.MLD", 11), 0, 0, "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_A.WAV\n"},
    };
    for (const Case& c : cases) {
        SetBackground(c.backgroundPath, c.backgroundCode);
        StringOutput out;
        EmitVoicePlayCode(c.name, out);
        EXPECT_EQ(out.Text(), c.lines) << c.name;
    }
}

TEST_F(VoiceFamilyCommandsTest, VoicePlayCodeOfTheTwoChannelFamilyPlaysTheChannelItems)
{
    // Each item starts with its channel, 1 or 2, which selects PLAY1 or PLAY2. Two items of 2 + 6
    // bytes make the length of 16; the closing zero is added separately because that length leaves
    // out the terminator of the literal.
    const std::string items = std::string("\x01\x07" "A.WAV@\x02\x07" "B.WAV@", 16) + '\0';
    // Foreground code marks the channels in DOUBLE_F. Background code uses V_STATE and CALL2,
    // unless the background voice flag is set: then it marks them in ENTER_B and returns to CALL1.
    struct Case {
        int backgroundPath;
        int backgroundVoice;
        std::string lines;
    } const cases[] = {
        {0, 0,
         "\tPAGE0\n\tMOV\tA #0010B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n"
         "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@CLEAR_ENTER_B1\n\tPLAY1\tA.WAV\n"
         "\tCALL1\t@@CHK_VOC2\n\tCALL1\t@@CLEAR_ENTER_B2\n\tPLAY2\tB.WAV\n"
         "\tPAGE0\n\tMOV\tA #1000B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n\tCALL1\t@@SCANKEY1\n"},
        {-1, 0,
         "\tMOV\tA #0100B\n\tOR\tA V_STATE\n\tMOV\tV_STATE A\n"
         "\tCALL2\t@@CHK_VOC_P1\n\tCALL2\t@@CLEAR_ENTER_P1\n\tPLAY1\tA.WAV\n"
         "\tMOV\tA #1000B\n\tOR\tA V_STATE\n\tMOV\tV_STATE A\n"
         "\tCALL2\t@@CHK_VOC_P2\n\tCALL2\t@@CLEAR_ENTER_P2\n\tPLAY2\tB.WAV\n\tCALL2\t@@SCANKEY1\n"},
        {-1, 1,
         "\tPAGE2\n\tMOV\tA #0101B\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n\tCALL1\t@@CHK_VOC1\n\tPLAY1\tA.WAV\n"
         "\tPAGE2\n\tMOV\tA #1001B\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n\tCALL1\t@@CHK_VOC2\n\tPLAY2\tB.WAV\n"
         "\tCALL1\t@@SCANKEY1\n"},
    };
    Context().familyCode = kTwoChannelFamily;
    for (const Case& c : cases) {
        SetBackground(c.backgroundPath, 0);
        Context().backgroundVoiceFlag = c.backgroundVoice;
        StringOutput out;
        EmitVoicePlayCode(items, out);
        EXPECT_EQ(out.Text(), c.lines) << c.backgroundPath << " " << c.backgroundVoice;
    }
    // A plain name plays as in the other families.
    StringOutput out;
    // The last case left the background path at -1, so CALL2 is expected here.
    EmitVoicePlayCode("HELLO.WAV", out);
    EXPECT_EQ(out.Text(), "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@_HELLO.WAV\n");
}

TEST_F(VoiceFamilyCommandsTest, TriggerNames)
{
    // The text of a trigger counts as a whole and in its exact case. PATH2 occurs only as half of
    // PATH1/PATH2 and is therefore no trigger name, and INIT is a path that no input state uses.
    for (const char* name : {"PATH1", "PATH1/PATH2", "X"})
        EXPECT_TRUE(IsTriggerName(name)) << name;
    for (const char* name : {"PATH2", "path1", "INIT", ""})
        EXPECT_FALSE(IsTriggerName(name)) << name;
}

} // namespace
} // namespace lubrik::testing
