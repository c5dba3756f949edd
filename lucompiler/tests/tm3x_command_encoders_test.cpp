#include "tm3x_test_support.h"
#include "triggers/nibble_literals.h"

namespace lubrik::testing {
namespace {

class Tm3xCommandEncodersTest : public Tm3xEncodersTest {
protected:
    Tm3xCommandEncodersTest()
    {
        for (const char* name : {"A.wav", "B.MLD"}) {
            CVoiceFile& voice = compiler.GetVoiceFileList().emplace_back(name, 30);
            voice.labelName = std::string("L_") + name;
        }
    }
};

TEST_F(Tm3xCommandEncodersTest, FlowAndTiming)
{
    const Encoder delay = &Tm3xGenerator::EncodeDelay;
    const Encoder stop = &Tm3xGenerator::EncodeStop;
    const Encoder jump = &Tm3xGenerator::EncodeJump;
    const Encoder locate = &Tm3xGenerator::EncodeLocate;
    const Encoder asmCall = &Tm3xGenerator::EncodeAsmCall;
    const std::string tooLong = "error LU0143: error - delay time n in \"delay(n)\" exceeds 16 second.";
    ExpectEncodings({
        {Tm37(), delay, "DELAY(2.5)", Code(6, "2@5@")},
        {Tm37(), delay, "DELAY(3)", Code(6, "3@@")},
        {Tm37(), delay, "DELAY(.125)", Code(6, "@125@")},
        {Tm37(), delay, "DELAY(1.23456)", Code(6, "1@234@")},
        {Tm37(), delay, "DELAY(15)x", Code(6, "15@@")},
        {Tm37(), delay, "DELAY(16)", "", tooLong},
        {Tm37(), delay, "DELAY(99999999999999999999)", "", tooLong},
        {Tm37(), delay, "DELAY 3", ""},
        {Tm37(), delay, "DELAY(3", ""},
        {Tm37(), stop, "STOP", Code(11)},
        {Tm37(), stop, "STOP_P", Code(14)},
        {Tm37(), stop, "STOP_O", Code(25)},
        {Tm37(), stop, "STOP_R", ""},
        {Tm37(), stop, "stop", ""},
        {Tm37(), locate, "LOCATE_Here", Code(18, "Here")},
        {Tm37(), jump, "JUMP_L1", Code(19, "L1")},
        {Tm37(), jump, "L1", Code(19, "L1")},
        {Tm37(), jump, "JUMP_Intro", ""},
        {Tm37(), asmCall, "Mac", Code(30, "Mac")},
        {Tm37(), asmCall, "mac", ""},
    });
}

TEST_F(Tm3xCommandEncodersTest, RepeatsKeepTheirBodiesAsExtraPaths)
{
    const Encoder repeat = &Tm3xGenerator::EncodeRepeat;
    ExpectEncodings({
        {Tm37(), repeat, "16*A.wav", Bytes({27, 3, 0xFF, 1, 1}) + "16"},
        {Tm37(), repeat, "17*A.wav", "", "The repeated times must be less than 17."},
        {Tm37(), repeat, "0*A.wav", ""},
        {Tm37(), repeat, "2*C.wav", ""},
        {Tm37(), repeat, "2*[3*A.wav]", "", "error LU0144: syntax error - duplicated loop declarations."},
        {Tm37(), repeat, "2*[A.wav/B.MLD]x", ""},
        {Tm37(), repeat, "2*[A.wav/B.MLD", ""},
    });

    compiler.GetGeneratedPathList().clear();
    compiler.GetCommandList().clear();
    Tm3xGenerator& generator = Make(Tm37());
    std::string code;
    ASSERT_EQ(generator.EncodeRepeat(kLine, "3*[A.wav//M1=2/]", code), 6);
    EXPECT_EQ(code, Bytes({26, 3, 0xFF, 1, 2}) + "3");
    const CommandList& commands = compiler.GetCommandList();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].code, Code(9, "L_A.wav"));
    EXPECT_EQ(commands[1].code, Code(3, "M1@2@@"));
    ASSERT_EQ(compiler.GetGeneratedPathList().size(), 1u);
    EXPECT_EQ(std::make_pair(compiler.GetGeneratedPathList()[0].first, compiler.GetGeneratedPathList()[0].last),
              std::make_pair(1, 2));

    // Past 255 bodies the number takes both bytes.
    compiler.GetGeneratedPathList().resize(299, CPath("", 0, 1, 0, 0));
    ASSERT_NE(generator.EncodeRepeat(kLine, "2*A.wav", code), 0);
    EXPECT_EQ(code, Bytes({27, 3, 1, 44, 1}) + "2");
}

TEST_F(Tm3xCommandEncodersTest, Voices)
{
    const Encoder voice = &Tm3xGenerator::EncodeVoice;
    const Encoder bracket = &Tm3xGenerator::EncodeBracketVoice;
    const Encoder background = &Tm3xGenerator::EncodeBackgroundVoice;
    ExpectEncodings({
        {Tm37(), voice, "A.wav", Code(9, "L_A.wav")},
        {Tm383(), voice, "#2", Code(9, "L_B.MLD")},
        {Tm37(), voice, "#3", "", "error LU0006: error - incorrect index in \"#3\".", 0},
        {Tm37(), voice, "#0", "", "error LU0006: error - incorrect index in \"#0\".", 0},
        {Tm37(), voice, "#x", ""},
        {Tm37(), voice, "a.wav", ""},
        {Tm37(), voice, "A.wav:VOL=5", Code(13, "L_A.wav@" + Code(15, "V@5"))},
        {Tm37(), voice, "A.wav:TEMPO=3", Code(13, "L_A.wav@" + Code(15, "T@3"))},
        {Tm37(), voice, "A.wav:FREQ=0K", ""},
        {Tm380(), voice, "A.wav:TEMPO=3", Code(13, "L_A.wav@" + Code(15, "T@3"))},
        {Tm380(), voice, "A.wav@1", "", "Syntax : Wave@Num : only TM35A support.", kLine, false},
        {Tm380(), voice, "C.wav@1", ""},
        {Tm37(), bracket, "[A.wav:VOL=5]", Code(13, "L_A.wav@" + Code(15, "V@5"))},
        {Tm37(), bracket, "[A.wav]", ""},
        {Tm380(), background, "{A.wav}", ""},
    });
    // Only the six-pin model knows the tempo option.
    ExpectEncodings({{Tm37(), voice, "A.wav:TEMPO=3", ""}}, "TM35_4LU.ASM");
}

TEST_F(Tm3xCommandEncodersTest, ChannelsOfTheTwoChannelFamily)
{
    Context().familyCode = 1;
    const Encoder voice = &Tm3xGenerator::EncodeVoice;
    const Encoder background = &Tm3xGenerator::EncodeBackgroundVoice;
    const std::string both = Bytes({1, 9}) + "L_A.wav@" + Bytes({2, 9}) + "L_B.MLD@";
    const std::string onChannel2 = Bytes({2, 9}) + "L_A.wav@";
    ExpectEncodings({
        {Tm380(), voice, "A.wav@1+B.MLD@2", Bytes({9, 22}) + both + Bytes({0})},
        {Tm380(), voice, "A.wav@2", Bytes({9, 12}) + onChannel2 + Bytes({0})},
        {Tm380(), background, "{A.wav@2}", Bytes({16, 12}) + onChannel2 + Bytes({0})},
        {Tm380(), background, "{A.wav}", Code(16, "L_A.wav")},
        {Tm380(), background, "{A.wav:VOL=5}", ""},
        {Tm380(), voice, "A.wav@1+B.MLD@1", "",
         "error LU0103: error - the channel has already been used by repeat command.", kLine, false},
        {Tm380(), voice, "A.wav@3", "", "error LU0102: error - channel number is out if range(1-2).", kLine, false},
        {Tm380(), voice, "A.wav@1x", "", "error LU0107: error - unknown characters at the end of \"Wave@1\".", kLine,
         false},
        {Tm380(), voice, "A.wav@1+B.MLD", "", "error LU0105: error - unable to find \"@2\" in \"wave@1+wave@2\". ",
         kLine, false},
        {Tm380(), voice, "A.wav@1+C.wav@2", "",
         "error LU0106: error - unable to find Wave2 in \"wave@1+wave@2\".", kLine, false},
    });
}

// What a text comes to when every link of the family's chain is asked in
// turn, as the command pass did before it offered texts by their first byte.
struct Encoded {
    int length = 0;
    std::string code;
    std::vector<ErrorEntry> errors;
    bool operator==(const Encoded&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Encoded& encoded)
{
    out << encoded.length << " " << ::testing::PrintToString(encoded.code);
    for (const ErrorEntry& error : encoded.errors)
        out << " [" << error << "]";
    return out;
}

// The chain offers a text only to the encoders that may take a text of its
// first byte, and no text holding a ':' to the look-ups of path and state
// names: texts at the edge of each encoder's bytes (the case a keyword
// takes, a byte it refuses, a name that another byte begins, a ':' after a
// name) come to the same code and the same messages as when every encoder
// is asked.
TEST_F(Tm3xCommandEncodersTest, TheFirstByteOffersATextToTheEncodersThatMayTakeIt)
{
    AddState("IDLE", {"p1"});
    const auto encode = [&](const GeneratorClass& family, const std::string& text, bool everyLink) {
        compiler.GetGeneratedPathList().clear();
        compiler.GetCommandList().clear();
        Tm3xGenerator& generator = Make(family);
        EXPECT_EQ(generator.CheckKeys(1, std::min(Context().model.ioPinCount, 6)), 1);
        EXPECT_EQ(generator.CheckRandom(0x0703), 1);
        const size_t errorsBefore = Errors().size();
        Encoded encoded;
        if (!everyLink) {
            encoded.length = generator.EncodeCommand(kLine, text, encoded.code);
        } else {
            const int generatorErrors = generator.GetErrorCount();
            const Tm3xTraits& traits = &family == &Tm37() ? kTm37Traits : &family == &Tm380() ? kTm380Traits
                                                                                              : kTm383Traits;
            for (std::span<const ChainLink> piece : traits.chain) {
                for (const ChainLink& link : piece) {
                    encoded.length = link.own ? (generator.*link.own)(kLine, text, encoded.code)
                                              : link.shared(kLine, text, encoded.code);
                    if (encoded.length != 0)
                        break;
                }
                if (encoded.length != 0)
                    break;
            }
            if (encoded.length == 0 && generator.GetErrorCount() == generatorErrors)
                generator.ReportError(kLine, "error LU0141: invalid command \"" + text + "\".");
        }
        std::vector<ErrorEntry> errors = Errors();
        encoded.errors.assign(errors.begin() + static_cast<long>(errorsBefore), errors.end());
        return encoded;
    };
    const char* texts[] = {
        "", "X", "p1", "p1:", "IDLE", "IDLE:", "OS", "OS:", "L1", "L1:", "JUMP_L1", "jump_L1", "Mac", "Mac:",
        "M1=2", "M1=M1+1", "m1=2", "M1?1:p1", "M1:[p1/p2]", "M1=P2", "P2?[XX1X]:p1", "P3.0=1", "P3=2", "P9=1",
        "p3=2", "TR1?H:p1", "TR9?H:p1", "tr1?H:p1", "P2.1?L:p2", "3*A.wav", "2*[A.wav/DELAY(1)]", "0*A.wav",
        "17*A.wav", "9", "DELAY(1.5)", "DELAY(16)", "delay(1)", "Delay(1)", "END", "end", "ENDS", "STOP", "STOP_O",
        "STOP_R", "stop", "TAIL", "tail", ".INV.M1", ".INV.X1", ".INV.Q", ".inv.M1", "FREQ=4K", "FREQ1=4K",
        "freq=4K", "TEMPO=3", "TEMPO=0", "VOL=2", "vol=2", "A.wav", "a.wav", "A.wav:VOL=3", "A.wav:vol=3", "#1",
        "#3", "{A.wav}", "{OS}O", "{OS}P", "{p2}P", "LOCATE_L2", "locate_L2", "RAND0?1:p1", "rand1:[p1/p2]",
        "Rand0?9:p1", "RAND3?1:p1", "RANDOM", "PAUSEMLD", "CONTIMLD", "pausemld", "DA", "PWM", "?", "@", "\xA4\x40",
    };
    for (const GeneratorClass* family : {&Tm37(), &Tm380(), &Tm383()})
        for (const std::string text : texts)
            EXPECT_EQ(encode(*family, text, false), encode(*family, text, true)) << family->className << " " << text;
}

class Tm3xBackgroundTest : public Tm3xEncodersTest {
protected:
    Tm3xBackgroundTest()
    {
        // Blink is a background state; Plain is not; p2 is a background path.
        compiler.GetOutputStateList().emplace_back("Blink", 5, 1, 1, 1, 0);
        compiler.GetOutputStateList().emplace_back("Plain", 6, 2, 2, 0, 0);
        compiler.GetPathList()[1].flags = CPath::kBackground;
        compiler.GetCommandList().emplace_back("P2=5", 5, 1, 5, Code(20, "P2@5"));
        compiler.GetCommandList().emplace_back("END", 6, 1, 4, Code(7));
    }
    std::string Background(Tm3xGenerator& generator)
    {
        StringOutput out;
        generator.SetOutput(out, "");
        generator.EmitBackgroundCode();
        return out.Text();
    }
};

TEST_F(Tm3xBackgroundTest, Encoding)
{
    const Encoder encoder = &Tm3xGenerator::EncodeBackgroundCommand;
    ExpectEncodings({
        {Tm37(), encoder, "{Blink}O", Bytes({21, 1, 1})},
        {Tm37(), encoder, "{//Blink//}O", Bytes({21, 1, 1})},
        {Tm37(), encoder, "{Blink}P", "", "error LU0114: error - \"Blink\" should be {Blink}o."},
        {Tm37(), encoder, "{Plain}O", "", "error LU0115: error - {Plain}o is not declared as background path."},
        {Tm37(), encoder, "{p2}P", ""},
        {Tm37(), encoder, "{Blink", ""},
        {Tm380(), encoder, "{p2}P", Code(8, "p2")},
        {Tm383(), encoder, "{p2}O", "", "error LU0112: error - \"p2\" should be {p2}p."},
        {Tm380(), encoder, "{p1}P", "", "error LU0113: error - {p1}p is not declared as background path."},
        {Tm380(), encoder, "{X}P", ""},
    });
}

TEST_F(Tm3xBackgroundTest, AStateKeepsItsEventNumber)
{
    Tm3xGenerator& generator = Make(Tm37());
    std::string code;
    ASSERT_EQ(generator.EncodeBackgroundCommand(kLine, "{Blink}O", code), 3);
    ASSERT_EQ(generator.EncodeBackgroundCommand(kLine + 1, "{Blink}O", code), 3);
    EXPECT_EQ(code, Bytes({21, 1, 1}));
    ASSERT_EQ(compiler.GetNamedValueList().size(), 1u);
    EXPECT_EQ(compiler.GetOutputStateList()[1].used, 1);

    EXPECT_EQ(Background(generator), "@@_Blink:\n"
                                     "\tPAGE1\n\tMOV\tP2_GO1\t#0101B\n\tMOV\tP2_GO2\t#0000B\n"
                                     "\tJMP\t@@SCANKEY1\n"
                                     "@@CHKBGROUND:\n"
                                     "\tPAGE0\n\tMOV\tA\tBGROUND1\n\tMOV\tBGROUND1\t#0000B\n"
                                     "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n"
                                     "\tCAJE\t#0001B\t@@_Blink\n"
                                     "\tJMP\t@@CHKBGROUND_BACK\n");
    EXPECT_EQ(Context().backgroundCodeActive, 0);
}

TEST_F(Tm3xBackgroundTest, WithoutEventsTheCheckReturns)
{
    EXPECT_EQ(Background(Make(Tm380())), "@@CHKBGROUND:\n\tJMP\t@@CHKBGROUND_BACK\n");
}

TEST_F(Tm3xBackgroundTest, EventsPastFifteen)
{
    std::vector<COutputState>& states = compiler.GetOutputStateList();
    for (int i = 1; i <= 17; ++i)
        states.emplace_back("S" + std::to_string(i), 10 + i, 2, 2, 1, 0);
    Tm3xGenerator& tm37 = Make(Tm37());
    std::string code;
    for (int i = 1; i <= 16; ++i)
        tm37.EncodeBackgroundCommand(kLine, "{S" + std::to_string(i) + "}O", code);
    EXPECT_EQ(code, Bytes({21, 1, 16}));
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{kLine, "The no. of background commands is over 15."}}));

    compiler.GetNamedValueList().clear();
    Tm3xGenerator& tm380 = Make(Tm380());
    for (int i = 1; i <= 17; ++i)
        tm380.EncodeBackgroundCommand(kLine, "{S" + std::to_string(i) + "}O", code);
    const std::string text = Background(tm380);
    const std::string dispatch = text.substr(text.find("@@CHKBGROUND:"));
    std::string expected = "@@CHKBGROUND:\n\tPAGE1\n\tMOV\tA\tBGROUND1\n\tMOV\tBGROUND1\t#0000B\n"
                           "\tCAJE\t#0000B\t@@BGEVENT_PAGE0\n\tCAJE\t#0001B\t@@BGEVENT_PAGE1\n"
                           "\tJMP\t@@CHKBGROUND_BACK\n@@BGEVENT_PAGE0:\n\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t#0000B\n"
                           "\tCAJE\t#0000B\t@@CHKBGROUND_BACK\n";
    for (int i = 1; i <= 15; ++i)
        expected += "\tCAJE\t" + std::string(Nib(i)) + "\t@@_S" + std::to_string(i) + "\n";
    expected += "@@BGEVENT_PAGE1:\n\tMOV\tA\tBGROUND2\n\tMOV\tBGROUND2\t#0000B\n"
                "\tCAJE\t#0000B\t@@_S16\n\tCAJE\t#0001B\t@@_S17\n\tJMP\t@@CHKBGROUND_BACK\n";
    EXPECT_EQ(dispatch, expected);
}

} // namespace
} // namespace lubrik::testing
