/*
 * Runs the scanner over short source texts and compares the tokens, the collected words and the
 * posted errors. Each case loads its text with Source, which resets the core state, and then scans
 * inside Statement, so that an error which abandons the statement does not abandon the test.
 * Symbols, line modes and field kinds are therefore set after Source. The new syntax is used
 * unless a test asks for the old one.
 */
#include "syntax_fixture.h"

#include "assembler/keyword_record.h"
#include <cstring>
#include "assembler/operators.h"
#include "assembler/symbol_lookup.h"
#include "assembler/symbol_table.h"
#include "assembler/token_scanner.h"

namespace assembler {
namespace {

using TokenScannerTest = SyntaxFixture;

TEST_F(TokenScannerTest, NumberTextsAndNamesThatLookLikeNumbers)
{
    struct Case {
        const char* text;
        uint8_t tokenClass;
        uint32_t value;
    };
    // The suffix decides the base: 10B is binary 2, 10D is decimal 10 and 0DH is hexadecimal 13.
    // The last rows fit no number rule and come out as unresolved names with value 0, without an
    // error.
    const Case cases[] = {
        {"0", kTokenNumber, 0},      {"0H", kTokenNumber, 0},     {"0D", kTokenNumber, 0},
        {"0DH", kTokenNumber, 13},   {"1FH", kTokenNumber, 31},   {"0x1F", kTokenNumber, 31},
        {"0FFH", kTokenNumber, 255}, {"101B", kTokenNumber, 5},   {"10B", kTokenNumber, 2},
        {"99D", kTokenNumber, 99},   {"10D", kTokenNumber, 10},   {"4294967295", kTokenNumber, 0xFFFFFFFF},
        {"12AB", kTokenUnresolved, 0}, {"1G", kTokenUnresolved, 0}, {"0x", kTokenUnresolved, 0},
        {"'A'", kTokenNumber, 65},
    };
    for (const Case& c : cases) {
        Source(std::string(c.text) + "\n");
        Statement([&] { NextToken(state); });
        EXPECT_EQ(state.token.tokenClass, c.tokenClass) << c.text;
        EXPECT_EQ(state.token.value, c.value) << c.text;
        EXPECT_TRUE(Errors().empty()) << c.text;
    }
}

TEST_F(TokenScannerTest, NumbersTooLargeForThirtyTwoBitsAreOverRange)
{
    // All three are 2^32, one more than fits. Binary and decimal texts with a suffix are absent
    // because they turn into names when too large.
    for (const char* text : {"4294967296", "0x100000000", "100000000H"}) {
        Source(std::string(text) + "\n");
        Statement([&] { NextToken(state); });
        EXPECT_EQ(Errors(), std::vector<std::string>{"error A0055: error - the value is over range."}) << text;
    }
}

TEST_F(TokenScannerTest, OperatorsTakeTheLongestForm)
{
    Source("a<<=b->*c!=d ** e\n");
    std::vector<std::pair<uint8_t, uint32_t>> seen;
    Statement([&] {
        for (NextToken(state); !state.token.IsEndOfLine(); NextToken(state))
            seen.emplace_back(state.token.tokenClass, state.token.value);
    });
    // Five names with four operators between them, so the operators sit at the odd places whether
    // or not blanks surround them.
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[1], std::make_pair(uint8_t{kTokenOperator}, OperatorWord(kOpShiftLeftAssign)));
    // Pins the layout of an operator word: 30 in the lowest byte, 13 in the next and the letter
    // 'I' in the third.
    EXPECT_EQ(OperatorWord(kOpShiftLeftAssign), 30u | 13u << 8 | uint32_t{'I'} << 16);
    EXPECT_EQ(seen[3].second, OperatorWord(kOpMemberPointer));
    EXPECT_EQ(seen[5].second, OperatorWord(kOpNotEqual));
    EXPECT_EQ(seen[7].second, OperatorWord(kOpPower));
}

TEST_F(TokenScannerTest, OldSyntaxReadsNamesUpToDelimiters)
{
    // Collects the class of each token with the scanner's word. Scanning an operator need not
    // change the word, so the checks on texts with operators look at counts and classes instead.
    auto tokens = [this](const char* text, bool old) {
        Source(text, old);
        std::vector<std::pair<uint8_t, std::string>> seen;
        Statement([&] {
            for (NextToken(state); !state.token.IsEndOfLine(); NextToken(state))
                seen.emplace_back(state.token.tokenClass, state.syntax.scanner.word);
        });
        return seen;
    };
    // '+' is no delimiter in the old syntax, so the text is one name; the new syntax splits it
    // into three tokens.
    EXPECT_EQ(tokens("A+1\n", true), (std::vector<std::pair<uint8_t, std::string>>{{kTokenUnresolved, "A+1"}}));
    const auto andOperator = tokens("A & B\n", true);
    ASSERT_EQ(andOperator.size(), 3u);
    EXPECT_EQ(andOperator[1].first, kTokenOperator);
    EXPECT_EQ(tokens("A+1\n", false).size(), 3u);
}

TEST_F(TokenScannerTest, PrefixCharactersStartNamesOnlyAtAStatementStart)
{
    Source(".ORG 5 .X\n");
    std::vector<uint8_t> classes;
    Statement([&] {
        // Makes the first token follow a line end, which AtStatementStart looks for. So ".ORG" is
        // one name, while the later ".X" splits into a punctuation token and a name.
        state.token.SetEndOfLine(10);
        for (NextToken(state); !state.token.IsEndOfLine(); NextToken(state))
            classes.push_back(state.token.tokenClass);
    });
    EXPECT_EQ(classes, (std::vector<uint8_t>{kTokenUnresolved, kTokenNumber, kTokenPunctuation, kTokenUnresolved}));
}

TEST_F(TokenScannerTest, CommentsAndLineModeTwo)
{
    Source("A /* x */ B // rest\nC ; rest\nD; E\nF\n");
    std::vector<std::string> seen;
    Statement([&] {
        for (NextToken(state); state.token.value != kEndOfInput; NextToken(state))
            seen.push_back(state.token.IsEndOfLine() ? "|" : state.syntax.scanner.word);
    });
    // Outside line mode 2 a semicolon opens a comment, so E never appears and each line gives one
    // end mark.
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "|", "C", "|", "D", "|", "F", "|"}));

    Source("D; E\nF\n");
    state.syntax.scanner.lineMode = 2;
    seen.clear();
    Statement([&] {
        for (NextToken(state); state.token.value != kEndOfInput; NextToken(state))
            seen.push_back(state.token.IsEndOfLine() ? "|" : state.syntax.scanner.word);
    });
    // In line mode 2 the semicolon ends the statement and line ends are blanks, so F follows E
    // without a mark and none closes the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"D", "|", "E", "F"}));
}

TEST_F(TokenScannerTest, ScannerErrors)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"'\n", "error A0026: error - expected long-bit register 'X'."},
        {"5 */\n", "error A0019: syntax error - unexpected  \"*/\"."},
        {"/* open\n", "error A0020: syntax error -  missing  \"*/\"."},
    };
    for (const Case& c : cases) {
        Source(c.text);
        // Used together with ScanToken, because NextToken would set the field kind back to plain,
        // and the character constant would then take its other error path.
        state.syntax.scanner.fieldKind = 3;
        Statement([&] {
            for (ScanToken(state); state.token.value != kEndOfInput && !state.token.IsEndOfLine(); ScanToken(state)) {}
        });
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error}) << c.text;
    }
}

TEST_F(TokenScannerTest, ATextMacroNamingItselfStopsAfterTwentyExpansions)
{
    // X takes up the statement start, where a text macro is not replaced. T, the second token, is
    // then replaced by its own text again and again until the 21st try is refused.
    Source("X T\n");
    SymbolRecord* macro = CreateSymbol(state, "T");
    // Two bytes: the letter and the NUL that ends a macro's text.
    const uint32_t text = state.syntax.symbols.AllocateDown(2);
    std::memcpy(state.syntax.symbols.PoolAt(text), "T", 2);
    macro->kind = kKindTextMacro;
    macro->value = text;
    Statement([&] {
        NextToken(state);
        NextToken(state);
    });
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0071: error - too many TextEqu commands."});
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(TokenScannerTest, ModulePathsKeepDoubleByteCharacters)
{
    // 0xB0 is a lead byte, so the first '[' is the second half of a double-byte character and
    // stays in the path. The second '[' stands alone and ends it.
    Source("\xB0[ab[x\n");
    std::string word;
    Statement([&] {
        ASSERT_TRUE(ReadWord(state, kWordModulePath));
        word = state.syntax.scanner.word;
    });
    EXPECT_EQ(word, "\xB0[ab");
}

TEST_F(TokenScannerTest, Escapes)
{
    struct Case {
        const char* text;
        int value;
        bool reported;
    };
    // "400" is octal 256: it is reported and cut to 0. The unknown 'q' is reported as well but
    // keeps its own character code.
    const Case cases[] = {{"n", 13, false}, {"r", 10, false}, {"t", 9, false}, {"\\", 92, false},
                          {"101", 65, false}, {"400", 0, true}, {"q", 'q', true}};
    for (const Case& c : cases) {
        Source(c.text);
        // Makes the first character current, as ReadEscape begins with the current character and
        // does not fetch one.
        ReadChar(state);
        int value = -1;
        Statement([&] { value = ReadEscape(state); });
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(Errors().size(), c.reported ? 1u : 0u) << c.text;
    }
    Source("400");
    ReadChar(state);
    Statement([&] { ReadEscape(state); });
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0028: \"256\" is too big for character."});
}

TEST_F(TokenScannerTest, KeywordsComeBeforeSymbolsAndAreCollectedForColouring)
{
    // Static because the program-wide index keeps a pointer to the head after the test has ended.
    static KeywordRecord table[] = {
        KeywordRecord::Head(1, "ALLCPU"),
        KeywordRecord::Entry(kKeywordDirective, "ORG", 4, nullptr),
        KeywordRecord::Entry(kKeywordData, "DW", 2, nullptr),
        KeywordRecord::End(),
    };
    ASSERT_TRUE(RegisterKeywordTableHead(&table[0]));
    Source("DW ORG\n");
    EXPECT_EQ(RegisterKeywordTable(state, &table[0]), &table[3]);
    // A symbol with a keyword's name: the token must still be the keyword, as keywords are looked
    // up first.
    CreateSymbol(state, "DW");
    Statement([&] { NextToken(state); });
    EXPECT_EQ(state.token.tokenClass, kKeywordData);
    EXPECT_EQ(state.token.value, 2u);
    EXPECT_EQ(state.syntax.scanner.currentKeyword, &table[2]);

    // Table 1 comes first and fills from the end; the program's other
    // tables follow it.
    KeywordNameEntry names[512];
    // The number of free slots depends on which other tables the program has registered, so only
    // the two names at the end are pinned.
    EXPECT_GE(CollectKeywordNames(names, 512), 0);
    EXPECT_STREQ(names[511].name, "ORG");
    EXPECT_STREQ(names[510].name, "DW");
}

} // namespace
} // namespace assembler
