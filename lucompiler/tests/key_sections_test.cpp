/*
 * Compiles small scripts and checks what the [KEY], [CONFIGURE], [RANDOM], [IR_STATES] and
 * [SPEAKER_TYPE] sections leave behind. Faulty sections are compared by their exact error texts,
 * valid ones by the values that reach the CompileContext and the compiler's own lists. The last
 * test carries on to the output side: it emits the IR receive table from the context of the
 * compile just done, so the compile has to come first.
 */
#include "lu_test_support.h"
#include "output/text_output.h"
#include "sections/ir_states_section.h"

namespace lubrik::testing {
namespace {

using KeySectionsTest = CompilerTest;

// One section to append and the complete list of messages it must cause, in order; a section with
// several bad lines expects one message for each.
struct SectionCase {
    const char* section; // appended to a script that lacks [KEY] when it is [KEY]
    std::vector<std::string> errors;
};

TEST_F(KeySectionsTest, SectionErrorTexts)
{
    // Repeated settings are compared by meaning where numbers are involved: IRIN[#1FH] and
    // IRIN[#31] are both code 31, so the second is a redefinition, reported in hex as #1Fh. A RAND
    // name without a digit gets the same message as an index above 2, and a value too large for 32
    // bits is still reported as out of range.
    const SectionCase cases[] = {
        {"[KEY]\nDIRECT=8\nDIRECT=8", {"error LU0021: Redefinition of \"DIRECT=8\" in [key] section."}},
        {"[KEY]\nSCAN=8\nSCAN=0X10", {"error LU0021: Redefinition of \"SCAN=0X10\" in [key] section."}},
        {"[KEY]\nDEBOUNCE=3\nDEBOUNCE=3", {"DEBOUNCE=3 be re-defined."}},
        {"[KEY]\nMIXEDKEY=1\nMIXEDKEY=0", {"MIXEDKEY=0 be re-defined."}},
        {"[KEY]\nDEBOUNCE=0", {"DEBOUNCE= : range must at 7 to 1"}},
        {"[KEY]\nDEBOUNCE=", {"DEBOUNCE= : range must at 7 to 1"}},
        {"[KEY]\nSCAN=65", {"SCAN= : range must at 64 to 5"}},
        {"[KEY]\nDIRECT=4X", {"error LU0084: Unexpected character in \"DIRECT=\"."}},
        {"[KEY]\nDIRECT = 8", {"DIRECT is not a valid session."}},
        {"[CONFIGURE]\nIRSET=BOTH", {"error LU0013: \"BOTH\" is not a valid value for command \"IRSET=\"."}},
        {"[CONFIGURE]\nIRSET=RECEIVE\nIRSET=TRANSMIT", {"IRSET=TRANSMIT be re-defined."}},
        {"[CONFIGURE]\nIR=1", {"IR=1 is not a valid session."}},
        {"[RANDOM]\nRANDOM0=1", {"error LU0024: RANDn exceeds range (rand0~rand2)."}},
        {"[RANDOM]\nR0=1", {"error LU0023: Only \"RANDn\" is available in [random] section."}},
        {"[RANDOM]\nRAND3=1\nRAND=1", {"error LU0024: RANDn exceeds range (rand0~rand2).",
                                        "error LU0024: RANDn exceeds range (rand0~rand2)."}},
        {"[RANDOM]\nRAND0=16\nRAND1\nRAND2=X\nRAND0=99999999999",
         {"error LU0025: Invalid random value =16: available range (0-15)",
          "error LU0025: Invalid random value : available range (0-15)",
          "error LU0025: Invalid random value =X: available range (0-15)",
          "error LU0025: Invalid random value =99999999999: available range (0-15)"}},
        {"[IR_STATES]\nIRIN[#1FH]:PLAY\nIRIN[#31]:PLAY", {"IRIN[#1Fh] be re-defined."}},
        {"[IR_STATES]\nIRIN[#5]:INIT\nIRIN[#05]:INIT", {"IRIN[#5h] be re-defined."}},
        {"[IR_STATES]\nIR[#1]:P", {"IR[#1]:P is not a valid value in IR_STATES session."}},
        {"[IR_STATES]\nIRIN[#256]:P", {"IRIN[#xx] : range must at 255 to 0"}},
        {"[IR_STATES]\nIRIN[#12", {"need ] after IRIN[#xx]Value !!!"}},
        {"[IR_STATES]\nIRIN[#1]P\nIRIN[#2]:", {"need format : IRIN[#xx]:path_name.", "need format : IRIN[#xx]:path_name."}},
        {"[IR_STATES]\nIRIN[#1]:NOWHERE", {"[IR_States] : IRin[#xx]:NOWHERE not be defined at [PATHS] !!"}},
    };
    for (const SectionCase& c : cases) {
        // The view is there for starts_with, which a plain character pointer does not have.
        std::string_view section = c.section;
        Compile((section.starts_with("[KEY]") ? kScriptWithoutKey : kBaseScript) + c.section);
        EXPECT_EQ(ErrorTexts(), c.errors) << c.section;
    }
}

TEST_F(KeySectionsTest, ValuesReachTheCompileContext)
{
    // Mixed keys: one trigger per key, 2 direct and 12 scan.
    ASSERT_EQ(Compile("[DEVICE]\nTQ40K_12\n[INPUT_STATES]\nIDLE:X X X X X X X X X X X X X X\n[PATHS]\nINIT:END\n"
                      "[KEY]\nDIRECT=2\nSCAN=0CH\nMIXEDKEY=1\n[CONFIGURE]\nIRSET=BIDIRECTION\n"
                                    "[RANDOM]\nRAND0=#0FH\nRAND1 = 5\nRAND1=6\n[IR_STATES]\nIRIN[#1FH]:init\n"
                                    "[SPEAKER_TYPE]\nPWM X"),
              0)
        << ::testing::PrintToString(Errors());
    const CompileContext& context = Context();
    // SCAN=0CH is hexadecimal 12 and BIDIRECTION becomes IR mode 3. The script has no DEBOUNCE
    // line, so the debounce of 2 is the default.
    EXPECT_EQ(std::make_tuple(context.directKeyCount, context.scanKeyCount, context.mixedKey, context.debounce,
                              context.irMode, context.directKeyEntry, context.scanKeyEntry),
              std::make_tuple(2, 12, 1, 2, 3, true, true));
    // #0FH is 15. RAND1 is given twice, once with blanks around the equals sign, and the later 6
    // replaces the 5 without an error; the indexes not mentioned stay 0.
    EXPECT_EQ(compiler.RandomSettings(), (std::array<uint8_t, 4>{15, 6, 0, 0}));
    EXPECT_EQ(context.savedRandomSettings, compiler.RandomSettings());
    // Code #1FH is index 31. The count of 1 below rules out any other code being marked, and the
    // path name given as init is stored in upper case.
    EXPECT_TRUE(context.irCodeDefined[31]);
    EXPECT_EQ(context.irCodeDefined.count(), 1u);
    EXPECT_EQ(context.irPathNames[31], "INIT");
    // This has to be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(compiler.GetSpeakerTypeList().size(), 1u);
    EXPECT_EQ(compiler.GetSpeakerTypeList()[0].text, "PWM");
}

TEST_F(KeySectionsTest, IrReceiveTableOnlyForReceivingModes)
{
    ASSERT_EQ(Compile(kBaseScript + "PLAY:END\n[CONFIGURE]\nIRSET=RECEIVE\n[IR_STATES]\nIRIN[#1FH]:PLAY"), 0);
    StringOutput table;
    EmitIrReceiveTable(table);
    // The first table line is 34 characters long, including its two tabs and the line end.
    EXPECT_EQ(table.Text().substr(0, 34), "@@RECEIVE_H0L0\tEQU\t@IR_RECEIVE_OK\n");
    // Code 1FH becomes a label with a jump to its path, while its neighbours 1EH and 20H keep the
    // default equate.
    EXPECT_NE(table.Text().find("@@RECEIVE_H1LE\tEQU\t@IR_RECEIVE_OK\n@@RECEIVE_H1LF:\nJMP\t@@_PLAY\n"
                                "@@RECEIVE_H2L0\tEQU\t@IR_RECEIVE_OK\n"),
              std::string::npos);
    // There are 256 codes from H0L0 to HFLF, and one of them is a jump, which leaves 255 equates.
    size_t equLines = 0;
    for (size_t at = table.Text().find("\tEQU\t"); at != std::string::npos; at = table.Text().find("\tEQU\t", at + 1))
        ++equLines;
    EXPECT_EQ(equLines, 255u);
    EXPECT_TRUE(table.Text().ends_with("@@RECEIVE_HFLF\tEQU\t@IR_RECEIVE_OK\n"));

    // The same IR state compiles without error here, so the empty table comes from the transmit
    // mode and not from a missing code.
    ASSERT_EQ(Compile(kBaseScript + "PLAY:END\n[CONFIGURE]\nIRSET=TRANSMIT\n[IR_STATES]\nIRIN[#1FH]:PLAY"), 0);
    StringOutput none;
    EmitIrReceiveTable(none);
    EXPECT_EQ(none.Text(), "");
}

} // namespace
} // namespace lubrik::testing
