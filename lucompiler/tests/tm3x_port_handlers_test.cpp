#include "tm3x_test_support.h"

namespace lubrik::testing {
namespace {

using Tm3xPortHandlersTest = Tm3xHandlersTest;

TEST_F(Tm3xPortHandlersTest, PinAndPatternTests)
{
    const std::string pin = "\tPAGE1\n\tMOV\tTEMP4\t#0100B\n\tMOV\tA\tP2\n\tAND\tA\tTEMP4\n";
    const std::string masked = "\tPAGE1\n\tMOV\tTEMP4\t#1011B\n\tMOV\tA\tP2\n\tAND\tA\tTEMP4\n";
    ExpectTexts({
        {Tm37(), Code(12, "P2.2@H@P1"), pin + "\tCAJE\t#0100B\t@@_p1\n"},
        {Tm380(), Code(12, "P2.2@L@L1"), pin + "\tCAJE\t#0000B\t@@_L1\n"},
        {Tm383(), Code(12, "P2@1XD0@" + Bytes({2}) + "P1@P2@"),
         masked + "\tCAJE\t#1000B\t@@_p1\n\tCAJE\t#1010B\t@@_p2\n"},
        // Every pin taking part: the port is read as it is.
        {Tm37(), Code(12, "P3@11DD@" + Bytes({3}) + "P1@O1@P3@"),
         "\tMOV\tA\tP3\n\tCAJE\t#1100B\t@@_p1\n\tCAJE\t#1101B\t@@_OS\n\tCAJE\t#1110B\t@@_p3\n"},
        // An entry without a target still takes its index.
        {Tm37(), Code(12, "P2@1XD0@" + Bytes({2}) + "P/@P2@"), masked + "\tCAJE\t#1010B\t@@_p2\n"},
        // One D selects between two entries: the rest have no index.
        {Tm37(), Code(12, "P2@1XD0@" + Bytes({3}) + "P1@P2@P3@"),
         masked + "\tCAJE\t#1000B\t@@_p1\n\tCAJE\t#1010B\t@@_p2\n"},
        {Tm37(), Code(12, "P2@1X0@" + Bytes({1}) + "P1@"), ""},
    });

    std::string references;
    for (int i = 0; i < 17; ++i)
        references += "P1@";
    std::string text = Run(Make(Tm37()), Code(12, "P2@DDDD@" + Bytes({17}) + references));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 16);
    EXPECT_NE(text.find("\tCAJE\t#1111B\t@@_p1\n"), std::string::npos);
}

TEST_F(Tm3xPortHandlersTest, Outputs)
{
    ExpectTexts({
        {Tm37(), Code(20, "P2.1@1"), "\tPAGE1\n\tMOV\tP2_GO1\t#0010B\n\tMOV\tP2_GO2\t#1101B\n"},
        {Tm37(), Code(20, "P2.1@0"), "\tPAGE1\n\tMOV\tP2_GO1\t#0000B\n\tMOV\tP2_GO2\t#1101B\n"},
        {Tm380(), Code(20, "P3.3@1"), "\tPAGE2\n\tMOV\tP3_GO1\t#1000B\n\tMOV\tP3_GO2\t#0111B\n"},
        {Tm37(), Code(20, "P2@5"), "\tPAGE1\n\tMOV\tP2_GO1\t#0101B\n\tMOV\tP2_GO2\t#0000B\n"},
        {Tm383(), Code(20, "P4@#1100B"), "\tPAGE2\n\tMOV\tP4_GO1\t#1100B\n\tMOV\tP4_GO2\t#0000B\n"},
        {Tm37(), Code(20, "P2@%1X0V"),
         "\tPAGE1\n\tMOV\tP2_GO1\t#1000B\n\tMOV\tP2_GO2\t#0101B\n\tMOV\tP2_FV1\t#0001B\n"},
        {Tm37(), Code(20, "P2@%10X1"), "\tPAGE1\n\tMOV\tP2_GO1\t#1001B\n\tMOV\tP2_GO2\t#0010B\n"},
        // Every flash of this family goes to the flash register of P5.
        {Tm383(), Code(20, "P4@%XV1V"),
         "\tPAGE2\n\tMOV\tP4_GO1\t#0010B\n\tMOV\tP4_GO2\t#1101B\n\tMOV\tP5_FV1\t#0101B\n"},
        // Three flash forms on the two-channel family; the others know only V.
        {Tm380(), Code(20, "P3@%VAB1"),
         "\tPAGE2\n\tMOV\tP3_GO1\t#0001B\n\tMOV\tP3_GO2\t#1110B\n\tMOV\tP3_FV1\t#1000B\n\tMOV\tP3_FV1\t#0100B\n"
         "\tMOV\tP3_FV2\t#0010B\n"},
        {Tm380(), Code(20, "P3@%~X10"), "\tPAGE2\n\tMOV\tP3_GO1\t#0010B\n\tMOV\tP3_GO2\t#0100B\n"},
        {Tm37(), Code(20, "P3@%XXA1"), "\tPAGE1\n\tMOV\tP3_GO1\t#0001B\n\tMOV\tP3_GO2\t#1100B\n"},
    });
}

} // namespace
} // namespace lubrik::testing
