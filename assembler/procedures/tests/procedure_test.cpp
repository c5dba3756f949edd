/*
 * Runs procedure statements on short source texts and checks the errors and the state they leave.
 * Each test gives the text after the procedure's name with Rest, adds records with Procedure, and
 * then calls the statement's function. That order matters, since Rest clears the procedure table.
 * Procedures are numbered from 1 in the order they are added, and the tests open one by putting
 * its number in `current`.
 */
#include "syntax_fixture.h"

#include "assembler/block_engine.h"
#include "assembler/keyword_record.h"
#include "assembler/procedures.h"
#include "assembler/segments.h"
#include "assembler/symbol_lookup.h"

namespace assembler {
namespace {

class ProcedureTest : public SyntaxFixture {
protected:
    // The text behind a procedure's name.
    void Rest(std::string text)
    {
        Source(std::move(text) + "\nNEXT\n");
        // The handler is what IsEndpKeyword compares, so the entry with EndpDirective is what
        // makes ENDP in these texts close a procedure.
        static KeywordRecord table[] = {
            KeywordRecord::Head(51, "PROCEDURES"),
            KeywordRecord::Entry(6, "ENDP", 0, EndpDirective),
            KeywordRecord::End(),
        };
        RegisterKeywordTable(state, &table[0]);
        ResetSegments(state);
        ResetBlockEngine(state);
        // Drops earlier records, so the next procedure added is number 1 again.
        ResetProcedures(state);
    }

    // Creates both halves that a call needs: the symbol that is passed to ProcedureStatement and
    // the record that FindProcedure looks up by it.
    SymbolRecord& Procedure(const char* name, std::vector<FormalParameter> parameters)
    {
        SymbolRecord& symbol = *CreateSymbol(state, name);
        symbol.kind = kKindProcedure;
        AddProcedure(state, symbol, std::move(parameters));
        return symbol;
    }
};

TEST_F(ProcedureTest, ArgumentsMatchTheFormalParameters)
{
    const FormalParameter withDefault{kDefaultConstant, 0, true, 3};
    const FormalParameter plain{kByValue, 0, false, 0};
    const char* const mismatch = "error A0214: error - unmatched parameter for PROC.";
    // In "(x + (1, 2))" the inner comma is nested, so there is one argument. "(, 7)" leaves the
    // first parameter to its default. "(4)" fills the first parameter and leaves the plain second
    // one without a value, which is a mismatch.
    const struct {
        std::vector<FormalParameter> parameters;
        const char* rest;
        const char* error;
    } cases[] = {
        {{}, "()", nullptr},
        {{withDefault}, "()", nullptr},
        {{plain}, "()", mismatch},
        {{plain}, "(x + (1, 2))", nullptr},
        {{plain}, "(1, 2)", mismatch},
        {{plain, withDefault}, "(1)", nullptr},
        {{withDefault, plain}, "(, 7)", nullptr},
        {{withDefault, plain}, "(4)", mismatch},
        {{plain}, "(1", mismatch},
        {{plain}, "1", "error A0012: syntax error."},
    };
    for (const auto& c : cases) {
        Rest(c.rest);
        SymbolRecord& sing = Procedure("SING", c.parameters);
        Statement([&] { ProcedureStatement(state, &sing); });
        EXPECT_EQ(Errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}) << c.rest;
        // A missing '(' is refused before the used flag is set, while a mismatch is found after
        // it, so the flag is expected in every other row.
        const bool refusedBeforeArguments = c.error && std::string_view(c.error) == "error A0012: syntax error.";
        EXPECT_EQ(sing.Has(kProcedureUsed), !refusedBeforeArguments) << c.rest;
        // An accepted call has stepped past its ')', which leaves nothing else on the line.
        if (!c.error) {
            EXPECT_TRUE(state.token.IsEndOfLine()) << c.rest;
        }
    }
}

TEST_F(ProcedureTest, ACallOutsideTheCodeSegmentStopsTheAssembly)
{
    Rest("()");
    SymbolRecord& sing = Procedure("SING", {});
    // The text itself is a valid call for a procedure without parameters; the segment alone causes
    // the refusal.
    state.code.segmentKind = kSegmentData;
    Statement([&] { ProcedureStatement(state, &sing); });
    EXPECT_EQ(Errors(), std::vector<std::string>{"The command only be accessed At .CODE segment !!!"});
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(ProcedureTest, EachCallFromOutsideAnyProcedureAddsACallerNode)
{
    Rest("()\n()");
    SymbolRecord& callee = Procedure("CALLEE", {});
    Statement([&] { ProcedureStatement(state, &callee); });
    Statement([&] { ProcedureStatement(state, &callee); });
    // Caller 0 stands for code outside procedures, and such nodes are not merged, so two equal
    // ones remain.
    EXPECT_EQ(FindProcedure(state, callee)->callers, (std::vector<CallerNode>{{0, 0}, {0, 0}}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ProcedureTest, TheCallerNodeKeepsTheDeepestNesting)
{
    Rest("()\n()\n()");
    SymbolRecord& callee = Procedure("CALLEE", {});
    Procedure("OUTER", {});
    // OUTER was added second, so its number is 2.
    state.procedures.current = 2;
    Statement([&] { ProcedureStatement(state, &callee); });
    // The three calls happen at depths 0, 2 and 1: two blocks are pushed before the second, and
    // one is popped before the third.
    PushBlock(state, kWhileBlock);
    PushBlock(state, kIfBlock);
    Statement([&] { ProcedureStatement(state, &callee); });
    PopBlock(state);
    Statement([&] { ProcedureStatement(state, &callee); });
    // One node for caller 2 with depth 2: the second call raised it from 0 and the third, at depth
    // 1, did not lower it.
    EXPECT_EQ(FindProcedure(state, callee)->callers, (std::vector<CallerNode>{{2, 2}}));
    // Only the first of the three calls made a new node, so OUTER is counted once.
    EXPECT_EQ(state.procedures.procedures[1].calledCount, 1u);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ProcedureTest, EndpClosesTheOpenProcedureOrEndsTheSources)
{
    Rest("ENDP junk");
    SymbolRecord& sing = Procedure("SING", {});
    Procedure("OTHER", {});
    // OTHER is open while the statement names SING, so the ENDP is refused.
    state.procedures.current = 2;
    Statement([&] { ProcedureStatement(state, &sing); });
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0213: error - the ENDP mismatches with PROC."});

    Rest("ENDP");
    SymbolRecord& open = Procedure("SING", {});
    // Rest emptied the table, so the SING added after it is number 1.
    state.procedures.current = 1;
    state.code.programCounter = 0x40;
    // With state 1 EndProcedure moves on to 3 without a report; state 2 would have reported an
    // error.
    state.segments.statementState = 1;
    Statement([&] { ProcedureStatement(state, &open); });
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(state.procedures.current, 0u);
    // The counter stood at 0x40, and the end is the address before it.
    EXPECT_EQ(state.procedures.procedures[0].end, 0x3Fu);
    EXPECT_EQ(state.segments.statementState, 3);

    // Outside a procedure ENDP ends the sources as .ENDP does.
    Rest("rest of line");
    // Rest has reset `current` to 0, so the directive ends the sources instead of closing a
    // procedure.
    Statement([&] { EndpDirective(state, nullptr); });
    EXPECT_TRUE(state.diag.stopFile);
    EXPECT_TRUE(state.diag.stopBuild);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ProcedureTest, TheEndOfAnAssemblyReportsAnOpenProcedure)
{
    Rest("");
    Procedure("SING", {});
    state.procedures.current = 1;
    // The null symbol asks for the check at the end of an assembly, which names the procedure
    // still open and then clears `current`.
    ProcedureStatement(state, nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{"error A0212: syntax error - expected \"ENDP\" in PROC \"SING\""});
    EXPECT_EQ(state.procedures.current, 0u);

    Rest("");
    Procedure("SING", {});
    state.procedures.current = 1;
    state.diag.stopBuild = true; // a stopped assembly is left as it is
    ProcedureStatement(state, nullptr);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(state.procedures.current, 1u);
}

TEST_F(ProcedureTest, ThePrecheckWantsAChipTheCodeSegmentAndNoOpenProcedure)
{
    Rest("");
    // No chip is declared yet, and that check comes first, so its error is the one reported.
    Statement([&] { ProcedurePrecheck(state); });
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"error A0087: syntax error - please declare the chip before PROGRAM segment."});
    // The missing chip leaves the build running, unlike the procedure still open in the second
    // half, which stops it.
    EXPECT_FALSE(state.diag.stopBuild);

    Rest("");
    state.chip.chipDefined = 1;
    Procedure("SING", {});
    // With a chip declared and the code segment active, the precheck gets as far as its last
    // condition.
    state.procedures.current = 1;
    Statement([&] { ProcedurePrecheck(state); });
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"error A0211: syntax error - the PROC is already existed, expected \"ENDP\""});
    EXPECT_TRUE(state.diag.stopBuild);
}

TEST_F(ProcedureTest, UnusedSymbolsAreNotedOnce)
{
    Rest("");
    // Two of the five rows lead to a note: R_IDLE, which has no flags, and SKIPPED, whose bypass
    // flag changes the wording. R_BUSY is marked as used, and SPARE and LOOP are passed over in
    // silence.
    const struct {
        const char* name;
        uint8_t kind;
        uint8_t flags;
    } symbols[] = {
        {"R_IDLE", 34, 0},
        {"R_BUSY", 35, kProcedureUsed},
        {"SPARE", kKindProcedure, 0},
        {"SKIPPED", kKindProcedure, kProcedureBypass},
        {"LOOP", kKindCodeLabel, 0},
    };
    for (const auto& s : symbols) {
        SymbolRecord& symbol = *CreateSymbol(state, s.name);
        symbol.kind = s.kind;
        symbol.flags = s.flags;
        symbol.definition = PackSourcePosition(0, 3);
    }
    // Called twice on purpose: the list of notes below must hold each text once.
    ReportUnusedSymbols(state);
    ReportUnusedSymbols(state);
    std::vector<std::string> notes;
    for (const auto& message : host.located) {
        notes.push_back(message.text);
        // The line comes from the packed definition position, so a note points to where the symbol
        // was defined.
        EXPECT_EQ(message.line, 3u);
        EXPECT_EQ(message.kind, kNote);
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"R_IDLE not be used", "SKIPPED not be used, and be bypass"}));
    // A symbol that was noted has a new kind afterwards: 34 became 50 here, and the bypassed
    // procedure became 49.
    EXPECT_EQ(LookupSymbol(state, "R_IDLE")->kind, 50);
    EXPECT_EQ(LookupSymbol(state, "SKIPPED")->kind, 49);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
} // namespace assembler
