#include "tm3x_test_support.h"

namespace lubrik::testing {
namespace {

class Tm3xBlockHandlersTest : public Tm3xHandlersTest {
protected:
    // A repeat body of one command, the label "@@_<name>:", as extra path `index`.
    void AddBody(size_t index, const std::string& name)
    {
        CommandList& commands = compiler.GetCommandList();
        commands.emplace_back("", 0, 0, 0, Code(18, name));
        PathList& bodies = compiler.GetGeneratedPathList();
        while (bodies.size() < index)
            bodies.emplace_back("", 0, 1, 0, 0);
        const int number = static_cast<int>(commands.size());
        bodies[index - 1] = CPath("", 0, number, number, 0);
    }
    static std::string Repeat(int high, int low, const std::string& count)
    {
        return Bytes({26, 3, high, low, 1}) + count;
    }
};

TEST_F(Tm3xBlockHandlersTest, RepeatsCountOnAFourBitCounter)
{
    AddBody(1, "B");
    const std::string body = "@@_B:\n";
    auto loop = [&](const std::string& page, const std::string& start, const std::string& counter, int label) {
        const std::string n = std::to_string(label);
        return "\t" + page + "\n\tMOV\tA\t" + start + "\n\tMOV\t" + counter + "\tA\n@@LOOP_" + n + ":\n" + body +
               "\t" + page + "\t\n\tMOV\tA\t" + counter + "\n\tINCA\n\tMOV\t" + counter + "\tA\n" +
               "\tCAJE\t#0000B\t@@EXIT_LOOP_" + n + "\n\tJMP\t@@LOOP_" + n + "\n@@EXIT_LOOP_" + n + ":\n";
    };
    ExpectTexts({
        {Tm37(), Repeat(0xFF, 1, "3"), loop("PAGE1", "#1101B", "LOOP", 0)},
        {Tm37(), Repeat(0xFF, 1, "16") + '\0', loop("PAGE1", "#0000B", "LOOP", 0)},
        {Tm383(), Bytes({27, 3, 0xFF, 1, 1}) + "2", loop("PAGE2", "#1110B", "LOOP", 0)},
        {Tm37(), Repeat(0xFF, 1, "1"), body},
        {Tm37(), Repeat(0xFF, 1, "0"), ""},
        {Tm37(), Repeat(0xFF, 1, "17"), ""},
        {Tm37(), Repeat(0xFF, 2, "3"), ""},
        {Tm37(), Repeat(0xFF, 0, "3"), ""},
    });
    // Background paths count on a register of their own, except on TM37.
    SetBackground(-1, 0);
    ExpectTexts({
        {Tm380(), Repeat(0xFF, 1, "3"), loop("PAGE2", "#1101B", "OUTLOOP", 0)},
        {Tm37(), Repeat(0xFF, 1, "3"), loop("PAGE1", "#1101B", "LOOP", 0)},
    });
    SetBackground(0, 0);

    // Each loop of a program has labels of its own.
    Tm3xGenerator& generator = Make(Tm37());
    Run(generator, Repeat(0xFF, 1, "3"));
    EXPECT_EQ(Run(generator, Repeat(0xFF, 1, "1")), body);
    EXPECT_EQ(Run(generator, Repeat(0xFF, 1, "3")), loop("PAGE1", "#1101B", "LOOP", 1));
}

TEST_F(Tm3xBlockHandlersTest, RepeatBodiesPastTheFirstByte)
{
    AddBody(200, "B200");
    AddBody(256, "B256");
    AddBody(300, "B300");
    ExpectTexts({
        {Tm37(), Repeat(0xFF, 200, "1"), "@@_B200:\n"},
        {Tm37(), Repeat(1, 0, "1"), "@@_B256:\n"},
        {Tm37(), Repeat(1, 44, "1"), "@@_B300:\n"},
    });
}

TEST_F(Tm3xBlockHandlersTest, OutputStateCallWritesTheStatesCode)
{
    CommandList& commands = compiler.GetCommandList();
    commands.emplace_back("P2=5", 3, 1, 5, Code(20, "P2@5"));
    commands.emplace_back("", 4, 1, 1, "");
    commands.emplace_back("M1=1", 5, 1, 5, Code(3, "M1@1@@"));
    compiler.GetOutputStateList()[0] = COutputState("OS", 2, 1, 3, 0, 0);
    ExpectTexts({
        {Tm37(), Code(31, "OS"),
         "\tPAGE1\n\tMOV\tP2_GO1\t#0101B\n\tMOV\tP2_GO2\t#0000B\n\tPAGE1\n\tMOV\tA\t#0001B\n\tMOV\tM1\tA\n"},
        {Tm37(), Code(31, "os"), ""},
    });
}

} // namespace
} // namespace lubrik::testing
