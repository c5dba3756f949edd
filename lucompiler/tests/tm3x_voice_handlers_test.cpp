/*
 * Runs hand-written command codes through the sound handlers of three generator families and
 * compares the complete assembly text that comes back. Each case gets a fresh generator from
 * ExpectTexts, but the compile context is shared, so a background or family setting holds for the
 * calls after it until the test changes it. That setting moves plays and tails from CALL1 to CALL2
 * and silences some of the stops. Order counts as much as content in the expected texts: an option
 * has to stand before the play it belongs to.
 */
#include "commands/melody_control.h"
#include "tm3x_test_support.h"

namespace lubrik::testing {
namespace {

using Tm3xVoiceHandlersTest = Tm3xHandlersTest;

// The two voice texts differ in the call level and in the check routine, which carries the same
// number; the shared names keep a level change visible in the tables below.
const std::string kVoice1 = "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_HELLO.WAV\n";
const std::string kVoice2 = "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@_HELLO.WAV\n";
const std::string kMelody2 = "\tCALL2\t@@CHK_MDY2\n\tCALL2\t@@_TUNE.MLD\n";

// Suffixes are matched with regard to case: TUNE.MLD is a melody while tune.mld takes the voice
// calls. The .EIO form is known to Tm380 and Tm383 but not to Tm37, and its event name ends at the
// first dot, so WORDS.X.EIO gives WORDS.
TEST_F(Tm3xVoiceHandlersTest, PlaysCallTheVoiceOrMelodyAtTheLevelOfTheirCode)
{
    ExpectTexts({
        {Tm37(), Code(9, "HELLO.WAV"), kVoice1},
        {Tm37(), Code(9, "TUNE.MLD"), "\tCALL1\t@@CHK_MDY1\n\tCALL1\t@@_TUNE.MLD\n"},
        {Tm37(), Code(9, "tune.mld"), "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_tune.mld\n"},
        // The event file of an .EIO play is named, and nothing plays.
        {Tm380(), Code(9, "A.EIO"), "\tEIO_Name\t<A>\n"},
        {Tm383(), Code(9, "WORDS.X.EIO"), "\tEIO_Name\t<WORDS>\n"},
        {Tm383(), Code(9, "A.eio"), "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_A.eio\n"},
        {Tm37(), Code(9, "A.EIO"), "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@_A.EIO\n"},
    });
    // An active background path and an active background code each suffice for level 2; the two
    // settings are tried one at a time.
    SetBackground(-1, 0);
    ExpectTexts({{Tm37(), Code(9, "TUNE.MLD"), kMelody2}, {Tm380(), Code(9, "HELLO.WAV"), kVoice2}});
    SetBackground(0, 1);
    ExpectTexts({{Tm383(), Code(9, "HELLO.WAV"), kVoice2}});
}

TEST_F(Tm3xVoiceHandlersTest, TheTwoChannelFamilyPlaysByChannel)
{
    // The channel form needs this family code, yet it depends on the code's own layout too: the
    // plain HELLO.WAV code below still gets the ordinary level 1 calls.
    Context().familyCode = 1;
    const std::string items = Bytes({1, 3}) + "A@" + Bytes({2, 3}) + "B@";
    const std::string both = Bytes({9, 10}) + items + Bytes({0});
    ExpectTexts({
        {Tm380(), both,
         "\tPAGE0\n\tMOV\tA #0010B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n"
         "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@CLEAR_ENTER_B1\n\tPLAY1\tA\n"
         "\tCALL1\t@@CHK_VOC2\n\tCALL1\t@@CLEAR_ENTER_B2\n\tPLAY2\tB\n"
         "\tPAGE0\n\tMOV\tA #1000B\n\tOR\tA DOUBLE_F\n\tMOV\tDOUBLE_F A\n\tCALL1\t@@SCANKEY1\n"},
        // In the background the voice plays as a background voice.
        {Tm380(), Bytes({16, 6, 2, 3}) + "B@" + Bytes({0}),
         "\tPAGE2\n\tMOV\tA #1001B\n\tOR\t A ENTER_B\n\tMOV\tENTER_B A\n\tCALL1\t@@CHK_VOC2\n\tPLAY2\tB\n"
         "\tCALL1\t@@SCANKEY1\n"},
        {Tm380(), Code(9, "HELLO.WAV"), kVoice1},
    });
    // The code 16 case above must not leave the flag set, or later plays would be taken for
    // background voices.
    EXPECT_EQ(Context().backgroundVoiceFlag, 0);
}

TEST_F(Tm3xVoiceHandlersTest, ToneAndTempo)
{
    // Each tone writes this fixed register pair first and the computed pair after it, high half
    // before low. F@8 gives 0010 and 1000, that is 28H; the clamped rates end at 06H and 36H, the
    // same values that F@1 and F@1000 reach.
    const std::string fixed = "\tMOV\tA\t#0010B\n\tMOV\tRH\tA\n\tMOV\tA\t#0000B\n\tMOV\tRL\tA\n";
    auto tone = [&](const std::string& high, const std::string& low) {
        return fixed + "\tMOV\tA\t" + high + "\n\tMOV\tRH\tA\n\tMOV\tA\t" + low + "\n\tMOV\tRL\tA\n";
    };
    ExpectTexts({
        {Tm37(), Code(15, "F@8"), tone("#0010B", "#1000B")},
        {Tm37(), Code(15, "F@1"), tone("#0000B", "#0110B")},
        {Tm383(), Code(15, "F@1000"), tone("#0011B", "#0110B")},
        // Far outside the divider's range, in either direction, it is clamped.
        {Tm37(), Code(15, "F@0.0000001"), tone("#0000B", "#0110B")},
        {Tm37(), Code(15, "F@99999999999999999999"), tone("#0011B", "#0110B")},
        {Tm37(), Code(15, "T@120"), "\tPAGE0\n\tMOV\tA\t#1000B\n\tMOV\tTEMPO\tA\n"},
        {Tm380(), Code(15, "T@30"), "\tPAGE0\n\tMOV\tA\t#1111B\n\tMOV\tTEMPO\tA\n"},
        {Tm37(), Code(15, "T@99999999999999999999"), "\tPAGE0\n\tMOV\tA\t#0000B\n\tMOV\tTEMPO\tA\n"},
        {Tm37(), Code(15, "V@5"), ""},
        {Tm37(), Code(15, "T@0"), ""},
        {Tm37(), Code(15, "F@0"), ""},
        // A channel is a register pair of its own on the two-channel family.
        {Tm380(), Code(15, "F28"),
         "\tMOV\tA\t#0010B\n\tMOV\tRH2\tA\n\tMOV\tA\t#0000B\n\tMOV\tRL2\tA\n"
         "\tMOV\tA\t#0010B\n\tMOV\tRH2\tA\n\tMOV\tA\t#1000B\n\tMOV\tRL2\tA\n"},
        {Tm380(), Code(15, "F@8"), tone("#0010B", "#1000B")},
        {Tm383(), Code(15, "F28"), tone("#0010B", "#1000B")},
    });
}

// The option travels as a complete code of its own behind the @. One that writes nothing, such as
// V@5, leaves just the play.
TEST_F(Tm3xVoiceHandlersTest, PlayWithOptionSetsTheOptionFirst)
{
    ExpectTexts({
        {Tm37(), Code(13, "HELLO.WAV@" + Code(15, "T@120")),
         "\tPAGE0\n\tMOV\tA\t#1000B\n\tMOV\tTEMPO\tA\n" + kVoice1},
        {Tm380(), Code(13, "HELLO.WAV@" + Code(15, "V@5")), kVoice1},
    });
}

// Code 16 wraps another code, either a play or a play with option, and runs it at level 2 although
// no background was set beforehand.
TEST_F(Tm3xVoiceHandlersTest, BackgroundVoicePlaysAtTheBackgroundLevel)
{
    ExpectTexts({
        {Tm37(), Code(16, Bytes({9, 10, 1}) + "HELLO.WAV"), kVoice2},
        {Tm383(), Code(16, Code(13, "HELLO.WAV@" + Code(15, "T@120"))),
         "\tPAGE0\n\tMOV\tA\t#1000B\n\tMOV\tTEMPO\tA\n" + kVoice2},
    });
    // The level is raised for the wrapped code alone; left at 1, it would push the following
    // foreground plays to level 2.
    EXPECT_EQ(Context().backgroundCodeActive, 0);
}

// Tm37 writes the number as one half-byte, the other two as a pair with the high half first: 37 is
// 25H, hence 0010 and 0101.
TEST_F(Tm3xVoiceHandlersTest, BackgroundEventNumbers)
{
    ExpectTexts({
        {Tm37(), Code(21, Bytes({3})), "\tPAGE0\n\tMOV\tBGROUND1\t#0011B\n"},
        {Tm380(), Code(21, Bytes({37})), "\tPAGE1\n\tMOV\tBGROUND1\t#0010B\n\tMOV\tBGROUND2\t#0101B\n"},
        {Tm383(), Code(21, Bytes({255})), "\tPAGE1\n\tMOV\tBGROUND1\t#1111B\n\tMOV\tBGROUND2\t#1111B\n"},
    });
}

TEST_F(Tm3xVoiceHandlersTest, TailAndStops)
{
    const std::string tail1 = "\tCALL1\t@@CHK_VOC1\n\tCALL1\t@@SPEECH_START\n\tCALL1\t@@TAILXO\n";
    const std::string tail2 = "\tCALL2\t@@CHK_VOC2\n\tCALL2\t@@SPEECH_START\n\tCALL2\t@@TAILXO\n";
    ExpectTexts({
        {Tm37(), Code(29), tail1},
        {Tm380(), Code(29), tail1},
        {Tm37(), Code(11), "\tCALL1\t@@STOP\n"},
        {Tm37(), Code(14), "\tCALL2\t@@STOP_PB\n"},
        {Tm37(), Code(25), "\tCALL3\t@@STOP_O1\n"},
        {Tm383(), Code(25), "\tCALL3\t@@STOP_O1\n"},
        {Tm37(), Code(24), ""},
    });
    // The output stop takes its level from the code template: CALL3 with the default one, CALL2
    // with this one.
    ExpectTexts({{Tm37(), Code(25), "\tCALL2\t@@STOP_O1\n"}}, "TM35_2LU.ASM");

    // The two-channel family ends a tail without the speech calls.
    Context().familyCode = 1;
    ExpectTexts({{Tm380(), Code(29), "\tCALL1\t@@TAILXO\n"}, {Tm37(), Code(29), tail1}});
    Context().familyCode = 0;

    // An active background code raises the tail to level 2 but leaves the general stop at level 1,
    // unlike the active path tried next.
    SetBackground(0, 1);
    ExpectTexts({{Tm37(), Code(29), tail2}, {Tm37(), Code(11), "\tCALL1\t@@STOP\n"}});
    // A background path stops only its outputs.
    SetBackground(-1, 0);
    ExpectTexts({
        {Tm37(), Code(29), tail2},
        {Tm37(), Code(11), ""},
        {Tm37(), Code(14), ""},
        {Tm37(), Code(24), ""},
        {Tm37(), Code(25), "\tCALL3\t@@STOP_O2\n"},
        {Tm380(), Code(25), "\tCALL3\t@@STOP_O2\n"},
    });
    ExpectTexts({{Tm37(), Code(25), "\tCALL2\t@@STOP_O2\n"}}, "TM35_2LU.ASM");
}

// Both commands share kind 32 and are told apart by the sub-code; they write opposite values to
// DAA, 1 for DA and 0 for PWM.
TEST_F(Tm3xVoiceHandlersTest, SpecialCommands)
{
    ExpectTexts({
        {Tm37(), Bytes({32, kDaSubCode}), "\tDA\n\tPAGE0\n\tMOV\tDAA #0001B\n"},
        {Tm383(), Bytes({32, kPwmSubCode}), "\tPWM\n\tPAGE0\n\tMOV\tDAA #0000B\n"},
    });
}

} // namespace
} // namespace lubrik::testing
