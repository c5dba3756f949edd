/*
 * Assembles short sources and compares the words they produce, keyed by address, with the
 * addresses the labels should have. EMIT puts out one word per operand, so counting operands gives
 * each label's address. Failing sources are compared by line and message instead, and INCLUDE n
 * reads the nth of the extra sources handed to Assemble.
 */
#include "../../macros/tests/macro_layer_fixture.h"

namespace assembler {
namespace {

using AnonymousLabelTest = MacroLayerFixture;

const std::string kExpected = "error A0102: syntax error -  expected @@:/@@.name here.";

TEST_F(AnonymousLabelTest, BackwardAndForwardReferences)
{
    Assemble("EMIT @F, @F\n"   // 0, 1 → 2
             "@@: EMIT @B\n"   // 2 → 2
             "EMIT @F\n"       // 3 → 5
             "EMIT 0\n"        // 4
             "@@: EMIT @B, @F\n" // 5 → 5, 6 → 7
             "@@:\n"
             "EMIT @B\n");     // 7 → 7
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 2}, {1, 2}, {2, 2}, {3, 5}, {4, 0}, {5, 5}, {6, 7}, {7, 7}}));
    EXPECT_TRUE(Errors().empty());
}

// The name is defined three times: "@B.x" takes the latest definition before it and "@F.x" the
// next one after it.
TEST_F(AnonymousLabelTest, NamedLabels)
{
    // The old syntax reads "@@.x" as one word; both must mean the same.
    for (bool oldSyntax : {false, true}) {
        Assemble("EMIT @F.x\n"       // 0 → 1
                 "@@.x: EMIT @B.x\n" // 1 → 1
                 "@@.x: EMIT @B.x\n" // 2 → 2
                 "EMIT @B.x, @F.x\n" // 3 → 2, 4 → 5
                 "@@.x:\n"
                 "EMIT 9\n",
                 {}, oldSyntax);
        EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 5}, {5, 9}})) << oldSyntax;
        EXPECT_TRUE(Errors().empty()) << oldSyntax;
    }
}

TEST_F(AnonymousLabelTest, Errors)
{
    struct Case {
        const char* source;
        std::vector<std::pair<uint32_t, std::string>> errors;
    };
    // Unresolved references are reported at the line of their use. A missing unnamed label gives
    // the general message, a missing named one its name.
    const Case cases[] = {
        {"EMIT @B\n", {{1, kExpected}}},
        {"EMIT @B.y\n@@.x:\n", {{1, kExpected}}},
        {"EMIT 1\nEMIT @F\n", {{2, kExpected}}},
        {"@@ EMIT 1\n", {{1, "error A0101: error - only @@:/@@.name can be accessed."}}},
        {"EMIT @F.z\n", {{1, "error A0225: syntax error - undefined local label \"z\"."}}},
    };
    for (const Case& c : cases) {
        Assemble(c.source);
        EXPECT_EQ(ErrorLines(), c.errors) << c.source;
    }
}

TEST_F(AnonymousLabelTest, EachFileHasItsOwnLabels)
{
    Assemble("@@: EMIT @F\nINCLUDE 0\n@@: EMIT @B\n", {"EMIT @B\n"});
    EXPECT_EQ(ErrorLines(), (std::vector<std::pair<uint32_t, std::string>>{{1, kExpected}}));
    EXPECT_EQ(host.located.at(0).path, "inc0.asm");
    // The includer's @F waits across the include's own label.
    Assemble("EMIT @F\nINCLUDE 0\n@@:\n", {"@@: EMIT @B\n"});
    // The include's label stands at 1 and serves its own "@B"; word 0 has to skip it and take the
    // includer's label at 2.
    EXPECT_EQ(words, (std::map<uint32_t, uint32_t>{{0, 2}, {1, 1}}));
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace assembler
