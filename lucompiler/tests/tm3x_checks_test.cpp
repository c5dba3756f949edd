#include "tm3x_test_support.h"

#include <array>

namespace lubrik::testing {
namespace {

using Tm3xChecksTest = Tm3xTest;

TEST_F(Tm3xChecksTest, NumbersAndMemoryVariables)
{
    const std::pair<const char*, int> numbers[] = {
        {"#1010B", 10}, {"0FH", 15}, {"0fH", 15}, {"12", 12}, {"12h", -1},
        {"", -1},       {"B", 0},    {"#H", 0},   {"#", -1},  {"1020B", -1},
    };
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(Tm3xGenerator::ParseNumber(text), value) << text;

    struct Case {
        const GeneratorClass& family;
        const char* text;
        bool variable;
    } const cases[] = {
        {Tm37(), "M5", true},    {Tm37(), "M5(3)", true}, {Tm37(), "M05", true},   {Tm37(), "M6", false},
        {Tm37(), "M5(4)", false}, {Tm37(), "M05x", false}, {Tm37(), "m1", false},   {Tm37(), "M", false},
        {Tm37(), "M1(2", false},  {Tm380(), "M15", true},  {Tm380(), "M16", false}, {Tm383(), "M15(0)", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make(c.family).IsMemoryVariable(c.text), c.variable) << c.family.className << " " << c.text;
}

TEST_F(Tm3xChecksTest, NamesAndTargetReferences)
{
    compiler.GetInputStateList().emplace_back("Idle", 1, 1, 0);
    compiler.GetNamedValueList().emplace_back("\x13\x02OS", 4, 0, 1);
    Tm3xGenerator& generator = Make(Tm37());

    EXPECT_EQ(generator.FindPath("p3"), 3);
    EXPECT_EQ(generator.FindPath("P3"), 0);
    EXPECT_EQ(generator.FindPath("X"), -1);
    EXPECT_EQ(generator.FindPath(""), -1);
    EXPECT_TRUE(generator.IsInputStateName("Idle"));
    EXPECT_FALSE(generator.IsInputStateName("idle"));
    EXPECT_TRUE(generator.IsAsmMacroName("Mac"));
    EXPECT_EQ(generator.FindNamedNumber("\x13\x02OS"), 4);
    EXPECT_EQ(generator.FindNamedNumber("\x13\x02XX"), 0);

    const std::pair<const char*, const char*> targets[] = {
        {"p2", "P2"}, {"OS", "O1"}, {"L1", "L1"}, {"X", nullptr}, {"", nullptr}, {"nowhere", nullptr},
    };
    for (const auto& [name, reference] : targets) {
        std::string resolved = "untouched";
        EXPECT_EQ(generator.AppendTarget(name, resolved), reference != nullptr) << name;
        EXPECT_EQ(resolved, "untouched" + std::string(reference ? reference : "")) << name;
    }

    // An index outside its list names nothing; a text that is no reference stays.
    const std::pair<const char*, const char*> references[] = {
        {"P3", "p3"}, {"O1", "OS"}, {"L1", "L1"}, {"P0", ""}, {"P4", ""},
        {"O2", ""},   {"P/", ""},   {"Q1", "Q1"}, {"", ""},
    };
    for (const auto& [reference, name] : references)
        EXPECT_EQ(generator.TargetNameFromReference(reference), name) << reference;
}

TEST_F(Tm3xChecksTest, KeyChecksFollowTheFamilyRules)
{
    const std::string kDirect6 = "The no. of direct triggers must be less than 6.";
    const std::string kScan9 = "The no. of scan triggers must be less than 9.";
    const std::string kScan17 = "The no. of scan triggers must be less than 17.";
    const std::string kTooFew = "error LU0073: error - scan key number must be greater than 4.";
    const std::string kNoScan = "error LU0072: syntax error - scan triggers are unsupported.";
    const std::string kDirect8 = "The no. of direct triggers must be less than 8.";
    struct Case {
        const GeneratorClass& family;
        std::string codeTemplate;
        std::array<int, 3> mixed; // mode, scan count, direct count
        int direct;
        int count;
        std::string message; // empty: accepted
        int keyCount;
    } const cases[] = {
        {Tm37(), "TM37LU.ASM", {}, 1, 6, "", 6},
        {Tm37(), "TM37LU.ASM", {}, 1, 7, kDirect6, 7},
        {Tm37(), "TM37LU.ASM", {}, 0, 9, kScan9, -1},
        {Tm37(), "TM37LU.ASM", {}, 0, 8, "", 8},
        {Tm37(), "TM37LU.ASM", {}, 0, 4, kTooFew, 4},
        {Tm37(), "TM35_4LU.ASM", {}, 0, 8, kNoScan, -1},
        {Tm37(), "TM35_4LU.ASM", {}, 1, 5, "The no. of direct triggers must be less than P2 exist.", 5},
        {Tm37(), "TM35_2LU.ASM", {}, 1, 3, "The no. of direct triggers must be less than P2 exist.", 3},
        {Tm37(), "TM35_2LU.ASM", {1, 3, 9}, 1, 2, "", 2}, // the family knows no mixed keys
        {Tm380(), "TM38_12X.ASM", {}, 1, 13, "The no. of direct triggers must be less than 13.", 13},
        {Tm380(), "TM38_12X.ASM", {}, 0, 17, kScan17, -1},
        {Tm380(), "TM38_12X.ASM", {}, 0, 4, kTooFew, 4},
        {Tm380(), "TM380LU.ASM", {}, 1, 9, "The no. of direct triggers must be less than 9.", 9},
        {Tm380(), "TM380LU.ASM", {}, 0, 16, "", 16},
        {Tm380(), "TM38DLU.ASM", {}, 1, 5, "The no. of direct triggers must be less than 5.", 5},
        {Tm380(), "TM38DLU.ASM", {}, 0, 8, kNoScan, -1},
        {Tm383(), "TM383LU.ASM", {}, 1, 9, kDirect8, 9},
        {Tm383(), "TM383LU.ASM", {}, 1, 8, "", 8},
        {Tm383(), "TM383LU.ASM", {}, 0, 17, kScan17, -1},
        {Tm383(), "TM383LU.ASM", {}, 0, 3, kTooFew, 3},
        {Tm383(), "TM383LU.ASM", {1, 3, 2}, 2, 16, kTooFew, 16},
        {Tm383(), "TM383LU.ASM", {1, 17, 2}, 2, 20, kScan17, -1},
        {Tm383(), "TM383LU.ASM", {1, 8, 9}, 2, 20, kDirect8, 20},
        {Tm383(), "TM383LU.ASM", {1, 16, 8}, 2, 24, "", 24},
    };
    for (const Case& c : cases) {
        CompileContext& context = Context();
        context.mixedKeyMode = c.mixed[0];
        context.mixedScanKeyCount = c.mixed[1];
        context.mixedDirectKeyCount = c.mixed[2];
        size_t before = Errors().size();
        Tm3xGenerator& generator = Make(c.family, c.codeTemplate);
        const std::string label = std::string(c.family.className) + " " + c.codeTemplate + " " +
                                  std::to_string(c.direct) + "," + std::to_string(c.count);
        EXPECT_EQ(generator.CheckKeys(c.direct, c.count), c.message.empty() ? 1 : 0) << label;
        EXPECT_EQ(generator.KeyCount(), c.keyCount) << label;
        EXPECT_EQ(generator.DirectKeys(), c.direct) << label;
        EXPECT_EQ(generator.GetErrorCount(), c.message.empty() ? 0 : 1) << label;
        std::vector<ErrorEntry> all = Errors();
        std::vector<ErrorEntry> added(all.begin() + static_cast<long>(before), all.end());
        std::vector<ErrorEntry> expected;
        if (!c.message.empty())
            expected.push_back({0, c.message});
        EXPECT_EQ(added, expected) << label;
    }
}

// Rand0 in the low byte.
uint32_t Ranges(int rand0, int rand1, int rand2, int rand3)
{
    return static_cast<uint32_t>(rand0 | rand1 << 8 | rand2 << 16 | rand3 << 24);
}

TEST_F(Tm3xChecksTest, RandomRangesAreKeptWhole)
{
    struct Case {
        const GeneratorClass& family;
        uint32_t ranges;
        int result;
        std::array<int8_t, 4> kept;
    } const cases[] = {
        {Tm37(), Ranges(1, 1, 0, 0), 1, {1, 1, 0, 0}},
        {Tm37(), Ranges(0, 0, 1, 0), 0, {0, 0, 1, 0}},
        {Tm37(), Ranges(0, 3, 0, 0), 1, {0, 3, 0, 0}},
        {Tm37(), Ranges(3, 7, 0, 9), 0, {3, 7, 0, 9}},
        {Tm380(), Ranges(0, 0, 1, 1), 1, {0, 0, 1, 1}},
        {Tm383(), Ranges(15, 0, 7, 0), 1, {15, 0, 7, 0}},
    };
    for (const Case& c : cases) {
        Tm3xGenerator& generator = Make(c.family);
        EXPECT_EQ(generator.CheckRandom(c.ranges), c.result) << c.family.className << " " << c.ranges;
        EXPECT_EQ(generator.RandomFlags(), c.kept) << c.family.className << " " << c.ranges;
        EXPECT_EQ(generator.GetErrorCount(), 1 - c.result);
    }
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "Only Rand0 and Rand1 are available."},
                                                 {0, "Only Rand0 and Rand1 are available."}}));
}

using Tm3xTriggerChecksTest = Tm3xTest;

TEST_F(Tm3xTriggerChecksTest, KeyCountComesFromTheWidestState)
{
    AddState("A", {"p1", "X", "X"});
    AddState("B", {"X", "X", "X", "X", "p2/p3"});
    Tm3xGenerator& generator = Make(Tm380());
    EXPECT_EQ(generator.CheckStatesAndTriggers(), 1);
    EXPECT_EQ(generator.KeyCount(), 5);
    EXPECT_EQ(Errors(), std::vector<ErrorEntry>{});
}

TEST_F(Tm3xTriggerChecksTest, KeyCountBelowTheStatesIsAnError)
{
    AddState("A", {"p1", "p2", "p3"});
    Tm3xGenerator& generator = Make(Tm380());
    generator.CheckKeys(1, 2);
    EXPECT_EQ(generator.CheckStatesAndTriggers(), 0);
    EXPECT_EQ(Errors(),
              (std::vector<ErrorEntry>{{0, "error LU0129: syntax error - the  defined trigger number exceeds key number."}}));
    EXPECT_EQ(generator.GetErrorCount(), 1);
    EXPECT_TRUE(generator.TriggerRows().empty());
}

TEST_F(Tm3xTriggerChecksTest, UndefinedPathsAndEmptyStatesAreReported)
{
    AddState("A", {"zz/p1", "p1/yy", "X/X", "/"});
    AddState("Empty", {});
    Tm3xGenerator& generator = Make(Tm37());
    EXPECT_EQ(generator.CheckStatesAndTriggers(), 0);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{
                            {101, "error LU0127: syntax error - undefined path \"zz\" in [paths] section."},
                            {102, "error LU0127: syntax error - undefined path \"yy\" in [paths] section."},
                            {12, "error LU0126: syntax error - There is no paths with the input state \"Empty\"."},
                        }));
    EXPECT_EQ(generator.GetErrorCount(), 3);
    EXPECT_EQ(generator.KeyCount(), 4);
}

TEST_F(Tm3xTriggerChecksTest, RowsHoldEachStateAndPathOfAnEdge)
{
    AddState("A", {"X", "p3"});
    AddState("B", {"p1/p2", "X/X", "X/p3"});
    Tm3xGenerator& generator = Make(Tm37());
    ASSERT_EQ(generator.CheckStatesAndTriggers(), 1);
    const std::vector<Tm3xGenerator::TriggerRow>& rows = generator.TriggerRows();
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_EQ(rows[0], (Tm3xGenerator::TriggerRow{{1, 1}}));         // R_0
    EXPECT_EQ(rows[1], (Tm3xGenerator::TriggerRow{{1, 2}}));         // F_0
    EXPECT_EQ(rows[2], (Tm3xGenerator::TriggerRow{{0, 3}}));         // R_1
    EXPECT_EQ(rows[3], Tm3xGenerator::TriggerRow{});                  // F_1: X/X
    EXPECT_EQ(rows[5], (Tm3xGenerator::TriggerRow{{1, 3}}));         // F_2
    for (size_t i = 6; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i].empty()) << i;
}

TEST_F(Tm3xTriggerChecksTest, FamilyLimitsOfTriggersAndStates)
{
    for (int i = 0; i < 17; ++i)
        AddState("S" + std::to_string(i), {"X"});
    AddState("Wide", {"X", "X", "X", "X", "X", "X", "X", "X", "X"});
    Tm3xGenerator& generator = Make(Tm37());
    EXPECT_EQ(generator.CheckStatesAndTriggers(), 0);
    EXPECT_EQ(Errors(), (std::vector<ErrorEntry>{{0, "The no. of input states is over 16."},
                                                 {0, "The Actual no. of triggers is over 8."}}));
    EXPECT_EQ(generator.KeyCount(), 9);

    // The other families take 256 states and 16 triggers.
    Tm3xGenerator& tm380 = Make(Tm380());
    EXPECT_EQ(tm380.CheckStatesAndTriggers(), 1);
    EXPECT_EQ(tm380.GetErrorCount(), 0);
}

} // namespace
} // namespace lubrik::testing
