/*
 * Checks the evaluator from source text to result: values, error texts, nesting, label classes,
 * forward references and the built-in functions. The two helpers load one line as a new source,
 * run an entry of the evaluator inside a statement and return its token; the tests then look at
 * the errors and at what is left in `state`. Tests that need symbols to exist beforehand call
 * Source once, create them, and push each further line as a file frame of its own.
 */
#include "syntax_fixture.h"

#include "assembler/const_evaluator.h"
#include "assembler/operators.h"
#include "assembler/symbol_lookup.h"
#include "assembler/token_scanner.h"

namespace assembler {
namespace {

class ExpressionTest : public SyntaxFixture {
protected:
    AsmToken Expression(const std::string& text)
    {
        Source(text + "\n");
        AsmToken value;
        Statement([&] { value = EvalExpression(state); });
        return value;
    }
    // Unlike Expression, this passes a field kind, and the default of 20 admits forward references
    // and does not check label types.
    AsmToken Operand(const std::string& text, uint32_t fieldKind = 20)
    {
        Source(text + "\n");
        AsmToken value;
        Statement([&] { value = EvalOperandOfClass(state, fieldKind); });
        return value;
    }
};

TEST_F(ExpressionTest, Values)
{
    struct Case {
        const char* text;
        uint32_t value;
    };
    // Several rows sit on an edge: 0xFFFF*0xFFFF is the widest pair of equal factors that Multiply
    // takes, 1<<33 shows the shift count modulo 32, 10-4-3 shows grouping from the left, and 6&3|8
    // is 2|8. A lone ~5 is expected as 10, while -~5 is expected as 6.
    const Case cases[] = {
        {"5-3", 2}, {"0xFFFF*0xFFFF", 0xFFFE0001}, {"2**10", 1024}, {"1<<33", 2}, {"7/2", 3}, {"7%4", 3},
        {"2+3*4", 14}, {"(2+3)*4", 20}, {"10-4-3", 3}, {"1+2==3", 1}, {"6&3|8", 10}, {"2**31", 0x80000000},
        {"~5", 10}, {"-~5", 6}, {"~~5", 5}, {"!0", 1}, {"!!7", 1}, {"-!0", 0xFFFFFFFF}, {"-!3", 0},
        {"1 ? 2 : 3", 2}, {"0 ? 2 : 3", 3}, {"-2**3", 0xFFFFFFF8},
    };
    for (const Case& c : cases) {
        const AsmToken value = Expression(c.text);
        EXPECT_EQ(value.value, c.value) << c.text;
        EXPECT_EQ(value.tokenClass, 0) << c.text;
        EXPECT_TRUE(Errors().empty()) << c.text << ": " << (Errors().empty() ? "" : Errors()[0]);
    }
}

TEST_F(ExpressionTest, ErrorsGiveZeroAndTheirText)
{
    const std::string overRange = "error A0055: error - the value is over range.";
    struct Case {
        const char* text;
        std::string error;
    };
    // The over-range rows each reach a different check: a borrow, a zero divisor for both division
    // forms, a carry, the bit-length guard of Multiply with 17+16 bits, and an infinite power. The
    // others fail in the reading of the expression itself.
    const Case cases[] = {
        {"3-5", overRange}, {"7/0", overRange}, {"7%0", overRange}, {"0xFFFFFFFF+1", overRange},
        {"0x10000*0x8000", overRange}, {"0**-1", overRange},
        {"1 ? 2 3", "error A0095: syntax error - expected\":\" here."},
        {"(1+2", "error A0016: syntax error - missing  ')'."},
        {"*3", "error A0025: error - invalid value."},
    };
    for (const Case& c : cases) {
        const AsmToken value = Expression(c.text);
        EXPECT_EQ(value.value, 0u) << c.text;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.text;
    }
}

// Up to the limit any nesting evaluates; one level more drops the rest of
// the line with A0070 and gives 0, whatever nests: parentheses or branches.
TEST_F(ExpressionTest, NestingIsLimited)
{
    const int limit = kMaxExpressionNesting;
    auto repeated = [](const std::string& text, int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += text;
        return out;
    };
    struct Case {
        std::string text;
        uint32_t value;
        bool refused;
    };
    // The outermost expression takes one level itself, so limit-1 parentheses still pass and limit
    // are refused. With two branches the text is 1?1?7:0:0, which gives 7. The row of 100000 shows
    // that reading stops at the limit instead of recursing on, and that the word after it is
    // dropped too.
    const std::vector<Case> cases = {
        {repeated("(", limit - 1) + "7" + repeated(")", limit - 1), 7, false},
        {repeated("1?", limit - 1) + "7" + repeated(":0", limit - 1), 7, false},
        {repeated("(", limit) + "7" + repeated(")", limit), 0, true},
        {repeated("1?", limit) + "7" + repeated(":0", limit), 0, true},
        {repeated("(", 100000) + " next", 0, true},
    };
    for (const Case& c : cases) {
        const AsmToken value = Expression(c.text);
        // The length names the failing row, as the text itself can have 100005 characters.
        EXPECT_EQ(value.value, c.value) << c.text.size();
        EXPECT_EQ(Errors(), c.refused ? std::vector<std::string>{"error A0070: error - stack overflow, loop nested "
                                                                  "too deeply."}
                                      : std::vector<std::string>{})
            << c.text.size();
        EXPECT_TRUE(state.token.IsEndOfLine()) << c.text.size();
        // The count must be back at 0 even after the error unwound through all levels, or the next
        // expression would start with less room.
        EXPECT_EQ(state.syntax.eval.nesting, 0) << c.text.size();
    }
}

TEST_F(ExpressionTest, AnAssignmentEndsTheExpressionAndStaysCurrent)
{
    const AsmToken value = Expression("2 = 3");
    EXPECT_EQ(value.value, 2u);
    // The "=" has been read but not applied, so the caller finds it in state.token and can go on
    // from there.
    EXPECT_EQ(state.token.value, OperatorWord(kOpAssign));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ExpressionTest, AnOmittedFirstOperandIsZero)
{
    const AsmToken value = Expression(", 5");
    EXPECT_EQ(value.value, 0u);
    // The comma is not consumed as part of the expression, so the caller can still see the
    // separator.
    EXPECT_EQ(state.token.value, uint32_t{','});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ExpressionTest, LabelsKeepTheirClass)
{
    Source("\n");
    SymbolRecord* code = CreateSymbol(state, "START");
    code->kind = kKindCodeLabel;
    code->value = 0x40;
    SymbolRecord* data = CreateSymbol(state, "BUF");
    data->kind = kKindDataLabel;
    data->value = 0x30020;
    // START+2 stays a code label at 0x42, and START-START turns into the plain number 0. BUF holds
    // 0x30020 but is expected as 0x20, so the upper part of its value does not reach the operand.
    for (auto [text, cls, value] : {std::tuple{"START+2", uint8_t{'@'}, 0x42u}, std::tuple{"START-START", uint8_t{0}, 0u},
                                    std::tuple{"BUF", uint8_t{'D'}, 0x20u}}) {
        // A pushed frame supplies the next line while START and BUF stay defined.
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(std::string(text) + "\n"), 0);
        AsmToken result;
        Statement([&] { result = EvalExpression(state); });
        EXPECT_EQ(result.tokenClass, cls) << text;
        EXPECT_EQ(result.value, value) << text;
    }
    // A power takes plain numbers only, so the label on the left is refused.
    PushFileFrame(state, kFrameSource, "START**2\n", 0);
    Statement([&] { EvalExpression(state); });
    EXPECT_EQ(Errors().back(),
              "error A0205: error - the expression failed to access label or register for operator.");
}

TEST_F(ExpressionTest, TypedFieldKindsRefuseMixedLabels)
{
    Source("\n");
    CreateSymbol(state, "C1")->kind = kKindCodeLabel;
    CreateSymbol(state, "D1")->kind = kKindDataLabel;
    // The two operators refuse the same pair of labels with different messages, because Add and
    // Subtract each make their own class check.
    for (auto [text, error] : {std::pair{"C1+D1", "error A0204: error - invalid expression."},
                               std::pair{"C1-D1", "error A0206: syntax error - illegal, different operand types."}}) {
        // Cleared before each run, so that the comparison sees the errors of that run alone.
        host.located.clear();
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(std::string(text) + "\n"), 0);
        // Kind 110 is a typed field, where the classes must agree; kind 20 below is not, and takes
        // the same text without an error.
        Statement([&] { EvalOperandOfClass(state, 110); });
        EXPECT_EQ(Errors(), std::vector<std::string>{error}) << text;
        host.located.clear();
        PushFileFrame(state, kFrameSource, platform::LargeFileBytes(std::string(text) + "\n"), 0);
        Statement([&] { EvalOperandOfClass(state, 20); });
        EXPECT_TRUE(Errors().empty()) << text;
    }
}

TEST_F(ExpressionTest, ForwardOperands)
{
    const std::string twoUndefined = "error A0046: syntax error - more than 2 undefined symbols in one  expression.";
    Operand("U1+U2");
    EXPECT_EQ(Errors(), std::vector<std::string>{twoUndefined});
    // The limit on undefined names does not apply across the parentheses, so the same two names
    // pass.
    Operand("U1+(U2)");
    EXPECT_TRUE(Errors().empty());
    const AsmToken forward = Operand("U1+1");
    EXPECT_EQ(forward.tokenClass, kKindUndefined);
    // With a forward reference counted, the patch class is undefined whatever class the result
    // has.
    EXPECT_EQ(state.syntax.fixups.patchClass, kKindUndefined);
    EXPECT_TRUE(Errors().empty());
    // Only a name in first place may stay undefined: after "2*" it is reported by name, and in
    // "U1*2" the multiplication itself is refused.
    Operand("2*U1");
    EXPECT_EQ(Errors(), std::vector<std::string>{"\"U1\" is Undefine !!!"});
    Operand("U1*2");
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0024: syntax error - expected a value."});
    // EvalExpression sets no field kind, so there is no field to patch later and even a lone
    // undefined name is an error.
    Expression("U1");
    EXPECT_EQ(Errors(), std::vector<std::string>{"\"U1\" is Undefine !!!"});
}

TEST_F(ExpressionTest, ExpressionFunctions)
{
    // The number in each entry is the ExpressionFunction value that CallExpressionFunction
    // switches on, so the two must agree.
    static KeywordRecord table[] = {
        KeywordRecord::Head(50, "FUNCTIONS"),
        KeywordRecord::Entry(kKeywordFunction, "@SIN_FF", 5, nullptr),
        KeywordRecord::Entry(kKeywordFunction, "@SET_GLOBAL_INT", 6, nullptr),
        KeywordRecord::Entry(kKeywordFunction, "@DEFINED", 7, nullptr),
        KeywordRecord::Entry(kKeywordFunction, "@SYS", 3, nullptr),
        KeywordRecord::End(),
    };
    auto value = [&](const std::string& text) {
        Source(text + "\n");
        // Registered again after each Source call, before the line is evaluated.
        RegisterKeywordTable(state, &table[0]);
        state.chip.ramSize = 512;
        AsmToken result;
        Statement([&] { result = EvalExpression(state); });
        return result.value;
    };
    // 30 and 360 come out one lower than exact arithmetic would give, since the sums fall just
    // short of 191 and 127 and are cut; 270 gives -1 and is held at 0.
    const std::pair<uint32_t, uint32_t> sines[] = {{0, 127}, {30, 190}, {90, 255}, {180, 127}, {270, 0}, {360, 126}};
    for (auto [degrees, expected] : sines)
        EXPECT_EQ(value("@SIN_FF(" + std::to_string(degrees) + ")"), expected) << degrees;
    EXPECT_EQ(value("@SYS(ram_size)"), 512u);
    EXPECT_EQ(value("@SET_GLOBAL_INT(5)"), 0u);
    EXPECT_EQ(value("@SET_GLOBAL_INT(7)"), 5u); // kept across assemblies
    EXPECT_EQ(value("@DEFINED(NEVER)"), 0u);
    // Asking about a name must not create it, or a second @DEFINED would see the trace of the
    // first.
    EXPECT_TRUE(state.syntax.symbols.Named("NEVER").empty());
    EXPECT_EQ(value("@DEFINED(12)"), 1u);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace assembler
