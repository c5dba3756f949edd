/*
 * Checks how single path commands are turned into byte codes, by calling the encoders directly on
 * short texts. One script is compiled first to fill the lists of paths, output states, labels,
 * files and macros that the encoders look names up in. Most tests then run a table of text,
 * expected code and expected errors. The encoders also read the channel count and the last
 * frequency rate from the shared context, so the tests set these before the calls that depend on
 * them.
 */
#include "commands/name_lookups.h"
#include "commands/path_command_encoders.h"
#include "lu_test_support.h"

namespace lubrik::testing {
namespace {

// The order of names in the script fixes the numbers expected below. INIT from the base script is
// path 1, so PATH1 is 2 and BG is 3, while OS is output state 1. The files count from 1 in the
// order listed, so #2 is V2.WAV_A and #4 is W.WAV.
class PathCommandEncodersTest : public CompilerTest {
protected:
    // Lists for the look-ups; no translator runs, so every code stays empty.
    void SetUp() override
    {
        ASSERT_EQ(Compile(kBaseScript + "PATH1:LOCATE_L1\n{BG}P:END\n[OUTPUT_STATES]\n{OS}O:END\nPLAIN:END\n"
                                        "[FILES]\nV1.WAV\nV2.WAV_A\nEV.EIO\nW.WAV\n[ASM]\nASM_BEEP\nNOP\nEND_BEEP\n"
                                        "[WAVEMARK]\nE1:END"),
                  0)
            << ::testing::PrintToString(Errors());
    }
};

// Three outcomes are told apart: a code, an error for a form that is recognised but wrong, and an
// empty code without errors for text the encoder does not take as its own. FREQ=23K is an error,
// for example, while FREQ=0K is merely not accepted.
TEST_F(PathCommandEncodersTest, EncodedFormsAndErrors)
{
    constexpr int kLine = 5;
    // Builds seventeen targets, one more than the limit of 16. The slash after the last one adds
    // none, because empty places in a target list are skipped, as the row with "X//PATH1" shows.
    std::string targets17 = "P1?[0000]:[";
    for (int i = 0; i < 17; ++i)
        targets17 += "X/";
    targets17 += "]";
    // Where a length byte follows the first byte, it counts the bytes after it. P3@%10VX gives 8.
    // The jump with four targets gives 21: eight for "P1@1X0D@", one for the number of targets and
    // twelve for "P/@P2@L1@O1@".
    const EncoderCase cases[] = {
        {&EncodePortOutputCommand, "P3=[1/0/FV/X]", Bytes({20, 8}) + "P3@%10VX", {}},
        {&EncodePortOutputCommand, "P3=[10~FVX]", Bytes({20, 8}) + "P3@%10~X", {}},
        {&EncodePortOutputCommand, "P2=[1/0/FV/X]", "", {{kLine, "error LU0090: The port does not support fv."}}},
        {&EncodePortOutputCommand, "P1=[~FV/0/0/0]", "", {{kLine, "error LU0090: The port does not support ~fv."}}},
        {&EncodePortOutputCommand, "P3=[FA/0/0/0]", "", {{kLine, "error LU0091: The port dose not support fa."}}},
        {&EncodePortOutputCommand, "P3=[FB/0/0/0]", "", {{kLine, "error LU0092: The port dose not support fb."}}},
        {&EncodePortOutputCommand, "P3=[1/0/Z/0]", "",
         {{kLine, "error LU0093: Only  'X','1','0','fv\xA1\xAE can be used to set port ."}}},
        {&EncodePortOutputCommand, "P1=[1/0/1]", "", {{kLine, "error LU0094: Expect 4 pin states for a port."}}},
        {&EncodePortOutputCommand, "P1=[1/0/1/0/1]", "", {{kLine, "error LU0094: Expect 4 pin states for a port."}}},
        {&EncodePortOutputCommand, "P1=[1/0/1/0", "", {{kLine, "error LU0094: Expect 4 pin states for a port."}}},
        {&EncodePortOutputCommand, "P2=#15", Bytes({20, 6}) + "P2@#15", {}},
        {&EncodePortOutputCommand, "P2=0AH", Bytes({20, 6}) + "P2@0AH", {}},
        {&EncodePortOutputCommand, "P2=16", "", {{kLine, "error LU0088: \"16\" exceeds available range (0~15)."}}},
        {&EncodePortOutputCommand, "P2=12G", "", {}},
        {&EncodePortOutputCommand, "P1.2=1", Bytes({20, 6}) + "P1.2@1", {}},
        {&EncodePortOutputCommand, "P1.2=2", "", {}},
        {&EncodePortOutputCommand, "P0=1", "", {}}, // no port P0 on this model
        {&EncodePortOutputCommand, "P2=M3", "", {}},
        {&EncodePortFromVariable, "P2=M3", Bytes({39, 8}) + "P2@M3@", {}},
        {&EncodePortFromVariable, "P2=M16", "", {}},
        {&EncodePortTestJump, "P1?[1X0D]:PATH1", Bytes({12, 12}) + "P1@1X0D@" + Bytes({1}) + "P2@", {}},
        {&EncodePortTestJump, "P1?[1/X/0/D]:[X//PATH1/L1/OS]", Bytes({12, 21}) + "P1@1X0D@" + Bytes({4}) + "P/@P2@L1@O1@", {}},
        {&EncodePortTestJump, "P1?[1X0D]:NOWHERE", "", {}},
        {&EncodePortTestJump, "P1.1?[1X0D]:PATH1", "", {}},
        {&EncodePortTestJump, targets17, "",
         {{kLine, "error LU0095:Maximum 17 paths are available in command \"" + targets17 + "\"."}}},
        {&EncodeFreqCommand, "FREQ=8K", Bytes({15, 3}) + "F@8", {}},
        {&EncodeFreqCommand, "FREQ=6.5K", Bytes({15, 5}) + "F@6.5", {}},
        {&EncodeFreqCommand, "FREQ=23K", "", {{kLine, "error LU0086: n exceeds range(2-22) in Freq=nK."}}},
        {&EncodeFreqCommand, "FREQ=0K", "", {}},
        {&EncodeVoiceCommand, "V1.WAV", Bytes({9, 2, 255, 6}) + "V1.WAV", {}},
        {&EncodeVoiceCommand, "#2", Bytes({9, 2, 255, 8}) + "V2.WAV_A", {}},
        {&EncodeVoiceCommand, "#0", "", {{0, "error LU0006: Invalid index \"#0\" to voice file."}}},
        {&EncodeVoiceCommand, "#5", "", {{0, "error LU0006: Invalid index \"#5\" to voice file."}}},
        {&EncodeVoiceCommand, "NOPE", "", {}},
        {&EncodeVoiceCommand, "V1.WAV:VOL=3", Bytes({13, 12}) + "V1.WAV@" + Bytes({15, 3}) + "V@3", {}},
        {&EncodeVoiceCommand, "#1:TEMPO=120", Bytes({13, 14}) + "V1.WAV@" + Bytes({15, 5}) + "T@120", {}},
        {&EncodeVoiceCommand, "V1.WAV:FREQ=8K", Bytes({13, 12}) + "V1.WAV@" + Bytes({15, 3}) + "F@8", {}},
        {&EncodeVoiceCommand, "EIO(EV.EIO+W.WAV)", Bytes({9, 3}) + "W.WAV*EV", {}},
        {&EncodeVoiceCommand, "X(1)EIO(EV.EIO+W.WAV)", Bytes({9, 3}) + "W.WAV*EV", {}},
        {&EncodeVoiceCommand, "EIO(W.WAV)", "", {{kLine, "error LU0110: Expected format: \"eio(a.wav+b.eio)\"."}}},
        {&EncodeVoiceCommand, "EIO(W.WAV+V1.WAV)", "", {{kLine, "error LU0110: Expected format: \"eio(a.wav+b.eio)\"."}}},
        {&EncodeVoiceCommand, "V1.WAV@2", "", {{kLine, "error LU0101: Unsupported command: wave@num."}}},
        {&EncodeEndCommand, "END", Bytes({7, 255}), {}},
        {&EncodeStopCommand, "STOP_R", Bytes({33, 255}), {}},
        {&EncodeStopCommand, "STOP_X", "", {}},
        {&EncodeTailCommand, "TAIL", Bytes({29, 255}), {}},
        {&EncodeEflagCommand, "EFLAG=1", Bytes({32, 13, 2, 255}), {}},
        {&EncodeEflagCommand, "EFLAG=0X", Bytes({32, 13, 1, 255}), {}},
        {&EncodeEflagCommand, "EFLAG=2", "", {}},
        {&EncodeLocateCommand, "LOCATE_L1", Bytes({18, 2}) + "L1", {}},
        {&EncodeJumpCommand, "JUMP_L1", Bytes({19, 2}) + "L1", {}},
        {&EncodeJumpCommand, "L1", Bytes({19, 2}) + "L1", {}},
        {&EncodeJumpCommand, "JUMP_L2", "", {}},
        {&EncodeAsmMacroCall, "BEEP", Bytes({30, 4}) + "BEEP", {}},
        {&EncodeBackgroundSwitch, "{BG}P", Bytes({8, 2}) + "BG", {}},
        {&EncodeBackgroundSwitch, "{BG}O", "", {{kLine, "error LU0112: Expected command: {BG}p."}}},
        {&EncodeBackgroundSwitch, "{PATH1}P", "", {{kLine, "error LU0113: \"PATH1\" is not declared as background path."}}},
        {&EncodeBackgroundSwitch, "{/OS/}O", Bytes({21, 1, 1}), {}},
        {&EncodeBackgroundSwitch, "{OS}P", "", {{kLine, "error LU0114: Expected command: {OS}o."}}},
        {&EncodeBackgroundSwitch, "{PLAIN}O", "", {{kLine, "error LU0115: \"PLAIN\" is not declared as background path."}}},
        {&EncodeBackgroundSwitch, "{X}P", "", {}},
    };
    for (const EncoderCase& c : cases) {
        // The FREQ rows leave their rate in the context and a voice code contains it. Without this
        // reset, V1.WAV would be encoded with the rate of the row that ran before it.
        Context().command.frequencyRate = 0;
        ExpectEncoded(c.encoder, kLine, c.text, c.code, c.errors);
    }
}

// A device with two voice channels; the TQ40K models have one, where
// none of these forms is a command (the table's last rows).
TEST_F(PathCommandEncodersTest, TwoChannelVoiceForms)
{
    constexpr int kLine = 6;
    // Builds the expected part for one channel: the channel, the name's length plus two, the name
    // and "@". For V1.WAV the second byte is 8 and the part is nine bytes long.
    auto item = [](int channel, const std::string& name) {
        return Bytes({channel, static_cast<int>(name.size()) + 2}) + name + "@";
    };
    // The parts are nine and eight bytes, and a zero byte closes them. That gives the 18 expected
    // as length in the rows with both channels.
    const std::string both = item(1, "V1.WAV") + item(2, "W.WAV") + Bytes({0});
    // In the FREQ rows the channel number takes the place of the "@", so FREQ2=22K becomes F222:
    // channel 2, then 22. A channel may appear once in a voice command, and a form that begins
    // with channel 1 has to name a known wave for channel 2.
    const EncoderCase twoChannels[] = {
        {&EncodeFreqCommand, "FREQ1=8K", Bytes({15, 3}) + "F18", {}},
        {&EncodeFreqCommand, "FREQ2=22K", Bytes({15, 4}) + "F222", {}},
        {&EncodeFreqCommand, "FREQ2=23K", "", {{kLine, "error LU0086: n exceeds range(2-22) in Freq=nK."}}},
        {&EncodeFreqCommand, "FREQ3=8K", "", {}},
        {&EncodeVoiceCommand, "V1.WAV:FREQ2=8K", Bytes({13, 12}) + "V1.WAV@" + Bytes({15, 3}) + "F28", {}},
        {&EncodeVoiceCommand, "V1.WAV@2", Bytes({9, 2, 255, 10}) + item(2, "V1.WAV") + Bytes({0}), {}},
        {&EncodeVoiceCommand, "V1.WAV@1+W.WAV@2", Bytes({9, 2, 255, 18}) + both, {}},
        {&EncodeVoiceCommand, "#1@1+#4@2", Bytes({9, 2, 255, 18}) + both, {}},
        {&EncodeVoiceCommand, "V1.WAV@3", "", {{kLine, "error LU0102: error - channel number is out if range(1-2)."}}},
        {&EncodeVoiceCommand, "V1.WAV@", "", {{kLine, "error LU0102: error - channel number is out if range(1-2)."}}},
        {&EncodeVoiceCommand, "V1.WAV@1+W.WAV@1", "",
         {{kLine, "error LU0103: error - the channel has already been used by repeat command."}}},
        {&EncodeVoiceCommand, "V1.WAV@1+W.WAV@2+V1.WAV@1", "",
         {{kLine, "error LU0103: error - the channel has already been used by repeat command."}}},
        {&EncodeVoiceCommand, "V1.WAV@1X", "",
         {{kLine, "error LU0107: error - unknown characters at the end of \"Wave@1\"."}}},
        {&EncodeVoiceCommand, "V1.WAV@1+W.WAV", "",
         {{kLine, "error LU0105: error - unable to find \"@2\" in \"wave@1+wave@2\". "}}},
        {&EncodeVoiceCommand, "V1.WAV@1+NOPE@2", "",
         {{kLine, "error LU0106: error - unable to find Wave2 in \"wave@1+wave@2\"."}}},
        {&EncodeVoiceCommand, "NOPE@1", "", {}},
        {&EncodeBackgroundVoiceCommand, "{V1.WAV}", Bytes({16, 6}) + "V1.WAV", {}},
        {&EncodeBackgroundVoiceCommand, "{V1.WAV@1+W.WAV@2}", Bytes({16, 18}) + both, {}},
        {&EncodeBackgroundVoiceCommand, "{V1.WAV:VOL=5}", "", {}},
        {&EncodeBackgroundVoiceCommand, "{V1.WAV}P", "", {}},
        {&EncodeBackgroundVoiceCommand, "{NOPE}", "", {}},
    };
    // The encoders read the channel count when called, so changing it after the compile is enough
    // to switch the forms on. The lists filled in SetUp stay as they are.
    Context().model.channelCount = 2;
    for (const EncoderCase& c : twoChannels) {
        Context().command.frequencyRate = 0;
        ExpectEncoded(c.encoder, kLine, c.text, c.code, c.errors);
    }
    const EncoderCase oneChannel[] = {
        {&EncodeFreqCommand, "FREQ1=8K", "", {}},
        {&EncodeVoiceCommand, "V1.WAV:FREQ2=8K", "", {}},
        {&EncodeBackgroundVoiceCommand, "{V1.WAV}", "", {}},
    };
    // Back to one channel, where the same kinds of text must give neither code nor error. The
    // frequency rate needs no reset in this loop, since nothing is encoded.
    Context().model.channelCount = 1;
    for (const EncoderCase& c : oneChannel)
        ExpectEncoded(c.encoder, kLine, c.text, c.code, c.errors);
}

// The rate is kept as a whole number, so 10.5 becomes 10, and 2K is kept as 0. The last row
// matters beyond its own check, because the voice command after the loop uses the rate it leaves
// behind.
TEST_F(PathCommandEncodersTest, FrequencyRateFollowsTheLastFreqCommand)
{
    std::string code;
    struct Case {
        const char* text;
        int rate;
    } const cases[] = {{"FREQ=8K", 8}, {"FREQ=2K", 0}, {"FREQ=16K", 16}, {"FREQ=22K", 22}, {"FREQ=10.5K", 10}};
    for (const Case& c : cases) {
        // Starts from a value that no row expects, so a command that fails to store its rate is
        // noticed.
        Context().command.frequencyRate = -1;
        ASSERT_NE(EncodeFreqCommand(1, c.text, code), 0) << c.text;
        EXPECT_EQ(Context().command.frequencyRate, c.rate) << c.text;
    }
    // The result is the length of the code: four leading bytes and the six characters of V1.WAV
    // make 10. That the rate is also 10 is a coincidence. It appears as the third byte, where a
    // rate of 0 gives the pair 2, 255 in the table above.
    EXPECT_EQ(EncodeVoiceCommand(1, "V1.WAV", code), 10);
    EXPECT_EQ(code, Bytes({9, 1, 10, 6}) + "V1.WAV");
}

// Looks names up in both directions: a name is appended as a target code, and that code is then
// turned back into a name. The checks after the loop cover the path index and the spelling of
// variables and ports.
TEST_F(PathCommandEncodersTest, NameLookups)
{
    struct Case {
        const char* name;
        bool resolves;
        // A letter for the kind of target, then its number or label name. X has path index -1, and
        // "/" is the character just below "0", as "2" is two above it.
        const char* target; // of AppendTargetCode
    } const cases[] = {
        {"PATH1", true, "P2"}, {"OS", true, "O1"}, {"L1", true, "L1"}, {"X", true, "P/"},
        {"x", true, "P/"},     {"", false, ""},    {"NOWHERE", false, ""},
    };
    for (const Case& c : cases) {
        // Appended to what the code holds, which a name of none leaves as it was.
        std::string code = "M1@";
        EXPECT_EQ(AppendTargetCode(c.name, code), c.resolves) << c.name;
        EXPECT_EQ(code, "M1@" + std::string(c.target)) << c.name;
        // Position 3 skips the "M1@" that was there before. The name is a view read after this
        // temporary string is gone, so it must refer to storage that lasts longer than the
        // argument.
        std::string_view name;
        if (c.resolves) {
            ASSERT_TRUE(TargetCodeToName(code.substr(3), name)) << code;
            // Both spellings of X share one code, so "x" comes back in upper case.
            EXPECT_EQ(name, c.name[0] == 'x' ? "X" : c.name);
        }
    }
    std::string target;
    // X is a target but not a name: AppendTargetCode accepts it, while AppendNameCode refuses it
    // and leaves the string empty.
    EXPECT_FALSE(AppendNameCode("X", target));
    EXPECT_EQ(target, "");
    // Two results mean different things here: -1 is for X or an empty name, and 0 is for a name
    // that is not in the list. Paths count from 1, and case matters, so "bg" is not BG.
    EXPECT_EQ(LookupPathIndex("X"), -1);
    EXPECT_EQ(LookupPathIndex(""), -1);
    EXPECT_EQ(LookupPathIndex("BG"), 3);
    EXPECT_EQ(LookupPathIndex("bg"), 0);

    // Variables run from M0 to M15, with a leading zero allowed, and may carry an index from 0 to
    // 3 in brackets. Nothing may follow the closing bracket.
    for (const char* variable : {"M0", "M15", "M3(0)", "M3(3)", "M09"})
        EXPECT_TRUE(IsVariableName(variable)) << variable;
    for (const char* notVariable : {"M16", "M3(4)", "M3(1)X", "M", "MX", "M123"})
        EXPECT_FALSE(IsVariableName(notVariable)) << notVariable;
    // This model has ports P1 to P3 with pins 0 to 3. A dot without a pin is refused.
    for (const char* port : {"P1", "P3", "P2.0", "P2.3"})
        EXPECT_TRUE(IsPortName(port)) << port;
    for (const char* notPort : {"P0", "P4", "P2.4", "P2.", "P22", "Q1"})
        EXPECT_FALSE(IsPortName(notPort)) << notPort;
    // With false as second argument the form with a pin is refused, although P2.1 would be
    // accepted without it.
    EXPECT_FALSE(IsPortName("P2.1", false));
}

} // namespace
} // namespace lubrik::testing
