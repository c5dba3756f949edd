// EXTERN in its three forms, the names it declares once the source ends,
// and PUBLIC for the equates that other modules declare as variables.
#include "wired_fixture.h"

#include "assembler/procedures.h"
#include "assembler/symbol_lookup.h"

#include <gmock/gmock.h>

namespace assembler {
namespace {

constexpr const char* kDevice = "DEMO16A";

// Errors as "line: text"; each body starts at line 3.
class ExternDirectiveTest : public WiredFixture {
protected:
    std::vector<std::string> ErrorLines() const { return host.ErrorLines(); }
};

TEST_F(ExternDirectiveTest, TheFormsAndTheirFaults)
{
    const std::string proc = "error A0231: syntax error - correct format is \"Extern PROC name1 (TYPE, ...) [, name2 (TYPE, ...)]\".";
    const std::string typed = "error A0232: syntax error - correct format is \"Extern TYPE name1 [, name2 ..]\".";
    const std::string plain = "error A0233: error -  correct format is \"Extern name1 [, name2 ..]\".";
    const auto keyword = [](const char* name) {
        return "3: error A0221: syntax error - can not use keyword \"" + std::string(name) + "\" for variable .";
    };
    const struct {
        const char* body;
        std::vector<std::string> errors;
    } cases[] = {
        {"Extern a, b\nExtern BYTE c, d\nEXTERN proc p (BIT, char, DWORD), q ()\n", {}},
        {"Extern\n", {"3: " + plain}},
        {"Extern a b\n", {"3: " + plain}},
        {"Extern a,\n", {"3: " + plain}},
        {"Extern BYTE\n", {"3: " + typed}},
        {"Extern WORD a b\n", {"3: " + typed}},
        {"Extern PROC\n", {"3: " + proc}},
        {"Extern PROC p\n", {"3: " + proc}},
        {"Extern PROC p (BYTE\n", {"3: " + proc}},
        {"Extern PROC p (LONG)\n", {"3: " + proc}},
        {"Extern PROC p (BYTE) q ()\n", {"3: " + proc}},
        // Names of the chip: an instruction, a register, an IO register and bit.
        {"Extern NOP\n", {keyword("NOP")}},
        {"Extern a, MOV\n", {keyword("MOV")}},
        {"Extern BYTE R0\n", {keyword("R0")}},
        {"Extern PROC PA ()\n", {keyword("PA")}},
        {"Extern LED\n", {keyword("LED")}},
        // Declared twice: the earlier declaration's form, and where it stands.
        {"Extern a\nNOP\nExtern PROC a ()\n",
         {"5: error A0234: error - redefinition of LABEL extern name.", "3: error A0219: see declaration of \"a\"."}},
        {"Extern BYTE a\nExtern a\n",
         {"4: error A0234: error - redefinition of BYTE extern name.", "3: error A0219: see declaration of \"a\"."}},
        // Defined here as well, before or after the declaration.
        {"a: NOP\nExtern a\n",
         {"4: error A0109: syntax error - redefinition of extern name \"a\".", "3: error A0219: see declaration of \"a\"."}},
        {"Extern a\na: NOP\n",
         {"4: error A0109: syntax error - redefinition of extern name \"a\".", "3: error A0219: see declaration of \"a\"."}},
        {"Extern BYTE a\na EQU 5\n",
         {"4: error A0109: syntax error - redefinition of extern name \"a\".", "3: error A0219: see declaration of \"a\"."}},
        {"Extern PROC p ()\np: NOP\n",
         {"4: error A0109: syntax error - redefinition of extern name \"p\".", "3: error A0219: see declaration of \"p\"."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Build(c.body, kDevice), c.errors.empty()) << c.body;
        EXPECT_EQ(ErrorLines(), c.errors) << c.body;
    }
}

// Outside a project nothing defines an external name: its first reference
// (of a procedure that only call statements use, the first of them) says
// so, while a name declared and never used is no fault.
TEST_F(ExternDirectiveTest, AnExternalNameNothingDefinesFailsAtItsFirstReference)
{
    for (const char* declaration : {"Extern Far, Unused\n", "Extern PROC Far (BYTE), Unused ()\n"}) {
        EXPECT_FALSE(Build(std::string(declaration) + "NOP\nJMP Far\nCALL Far\n", kDevice)) << declaration;
        EXPECT_THAT(ErrorLines(), ::testing::ElementsAre("5: error A0114: syntax error - unresolved external symbol  Far."))
            << declaration;
    }
    // Declared after its use, it is as external.
    EXPECT_FALSE(Build("JMP Far\nExtern Far\n", kDevice));
    EXPECT_THAT(ErrorLines(), ::testing::ElementsAre("3: error A0114: syntax error - unresolved external symbol  Far."));
    EXPECT_FALSE(Build("Extern PROC Far (BYTE)\nNOP\nFar(1)\nFar(2)\n", kDevice));
    EXPECT_THAT(ErrorLines(), ::testing::ElementsAre("5: error A0114: syntax error - unresolved external symbol  Far."));
}

// A call statement of an external procedure passes the arguments its
// declaration lists (and emits nothing, as every call statement here; as
// nothing defines Beep outside a project, a call that passes is A0114).
TEST_F(ExternDirectiveTest, CallsOfAnExternalProcedureMatchItsDeclaration)
{
    const std::string mismatch = "4: error A0214: error - unmatched parameter for PROC.";
    const struct {
        const char* call;
        std::vector<std::string> errors;
    } cases[] = {
        {"Beep(1, 2)\n", {"4: error A0114: syntax error - unresolved external symbol  Beep."}},
        {"Beep(1)\n", {mismatch}},
        {"Beep(1, 2, 3)\n", {mismatch}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Build(std::string("Extern PROC Beep (BYTE, WORD)\n") + c.call + "NOP\n", kDevice)) << c.call;
        EXPECT_EQ(ErrorLines(), c.errors) << c.call;
        EXPECT_EQ(state.code.programTop, 1u) << c.call; // the NOP alone
    }
    const SymbolRecord* beep = FindSymbolOfKind(state, "Beep", kKindExternProcedure);
    ASSERT_NE(beep, nullptr);
    const ProcedureRecord* procedure = FindProcedure(state, *beep);
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(procedure->parameters, (std::vector<FormalParameter>{{kByValue, 3, false, 0}, {kByValue, 5, false, 0}}));
}

// An equate made PUBLIC is exported as the variable at its address, used
// here or not; one whose value no address holds stays the equate, whole.
TEST_F(ExternDirectiveTest, APublicEquateIsTheVariableOfItsAddress)
{
    struct Case {
        const char* value;
        uint8_t kind;
        uint32_t symbolValue;
    };
    const Case cases[] = {
        {"0x12", kKindDataLabel, 0x10012},
        {"0xFFFF", kKindDataLabel, 0x1FFFF},
        {"0x10012", kKindConstant, 0x10012},
        {"0xFFFFFFFF", kKindConstant, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(Build("PUBLIC Limit\nLimit EQU " + std::string(c.value) + "\nNOP\n", kDevice))
            << ::testing::PrintToString(ErrorLines());
        const SymbolRecord* limit = FindSymbolOfKind(state, "Limit", c.kind);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(limit->value, c.symbolValue);
        EXPECT_TRUE(limit->Has(kSymbolReferenced));
    }
}

} // namespace
} // namespace assembler
