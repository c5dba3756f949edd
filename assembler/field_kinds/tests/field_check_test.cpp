/*
 * Tests how a field kind checks an operand before it is stored: the value is converted in place to
 * the field's bits, or an error ends the statement. The helper runs the check under a recovery
 * point and turns either outcome into a string, so one table can list both. Further tests cover
 * the deferral of play addresses, the field kind that entering a kind gives the scanner, and the
 * classes of symbol kinds.
 */
#include "field_kind_fixture.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

constexpr uint8_t kNumber = 'B', kCode = '@', kData = 'D', kUndefined = kUndefinedClass;

class FieldCheck : public FieldKindFixture {
protected:
    // The converted value, or the error text that ended the statement.
    std::string Check(uint32_t kind, uint32_t value, uint8_t operandClass = kNumber, uint32_t pc = 0x100)
    {
        // LastError reads the newest entry, so an error left by an earlier case would be taken for
        // this one's.
        host.located.clear();
        state.code.programCounter = pc;
        // The check does not return after an error; control comes back here, and `ended` then
        // holds a value.
        std::optional<int> ended = RunAtRecoveryPoint(state, [&] {
            state.syntax.fieldKinds[kind].check(state, value, operandClass);
        });
        if (ended)
            return LastError();
        // A check that returns normally must not have posted an error either.
        EXPECT_EQ(LastError(), "");
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", value);
        return text;
    }
};

TEST_F(FieldCheck, ConvertsOrRefusesEachKindsValues)
{
    struct Case {
        uint32_t kind, value;
        uint8_t operandClass;
        uint32_t pc;
        std::string expected;
    };
    // Relative kinds depend on the program counter. For kind 75, 0x180 - 0x100 - 1 = 0x7F is the
    // largest offset and 0x81 - 0x100 - 1 = -0x80 the smallest; an undefined symbol's value is
    // taken as the offset itself. Kind 105 has no bias and goes forward only: 0x13F gives 0x3F,
    // 0xFF would be -1. Kind 97 keeps the low 13 bits, so 0x12345 gives 0x345. Kind 122 is limited
    // by the fixture's 512 bytes of RAM: 511 passes and stores 0xFF, 512 fails.
    const Case cases[] = {
        {27, 255, kNumber, 0x100, "0xFF"}, {27, 0xFFFFFF80, kNumber, 0x100, "0x80"}, {27, 256, kNumber, 0x100, kA0053},
        {133, 0x80, kNumber, 0x100, "0x80"},
        {26, 0xFFFF8000, kNumber, 0x100, "0x8000"}, {26, 0xFFFF7FFF, kNumber, 0x100, kA0054},
        {20, 0x1234, kNumber, 0, "0x34"}, {21, 0x123456, kNumber, 0, "0x34"}, {22, 0x123456, kNumber, 0, "0x12"},
        {23, 0x123456, kNumber, 0, "0x3456"}, {24, 0x12345678, kNumber, 0, "0x1234"},
        {29, 0x1234, kData, 0, kA0119}, {29, 0x12345, kNumber, 0, kA0055}, {29, 0xFFFFFFFF, kCode, 0, "0xFFFF"},
        {63, 515, kNumber, 0, "0x3"},
        {64, 0x10123, kCode, 0x10000, "0x123"}, {64, 0x18000, kCode, 0x10000, kA0055},
        {64, 0x20000, kCode, 0x10000, kA0055}, {64, 0xFFFFFFFF, kUndefined, 0x10000, "0x7FFF"},
        {65, 0xFFFF, kNumber, 0, "0xFFFF"}, {65, 0x10000, kNumber, 0, kA0055},
        {66, 0xFFFFFF, kNumber, 0, "0xFFFFFF"}, {66, 0x1000000, kNumber, 0, kA0055},
        {67, 0x12345, kCode, 0, "0x12345"}, {67, 0xFFFF8001, kUndefined, 0, "0x8001"},
        {67, 0x10001, kUndefined, 0, kA0066}, {67, 0x10, kData, 0, kA0119},
        {70, 0xFFFF8000, kNumber, 0, "0x8000"}, {70, 0x10000, kNumber, 0, kA0055},
        // Kind 75: an 8-bit offset from the program counter with the bias -1.
        {75, 0x180, kCode, 0x100, "0x7F"}, {75, 0x181, kCode, 0x100, kA0067},
        {75, 0x81, kCode, 0x100, "0x80"}, {75, 0x80, kCode, 0x100, kA0067}, {75, 0x180, kData, 0x100, kA0119},
        {75, 0xFFFFFF80, kUndefined, 0x100, "0x80"}, {75, 0x80, kUndefined, 0x100, kA0067},
        {84, 0xFF, kCode, 0, "0xFF"}, {84, 0x100, kCode, 0, kA0055}, {96, 0xFFFFF, kCode, 0, "0xFFFFF"},
        {97, 0x12345, kCode, 0, "0x345"}, {97, 0x12345, kData, 0, kA0119},
        {105, 0x13F, kCode, 0x100, "0x3F"}, {105, 0x140, kCode, 0x100, kA0055}, {105, 0xFF, kCode, 0x100, kA0055},
        {113, 0xFFFFFF80, kData, 0, "0x80"}, {113, 0x1FF, kNumber, 0, kA0055},
        // A chip's CONST(1)-CONST(3): constants of 1 to 3 bits, as 109-121 are of 4 to 16.
        {106, 1, kNumber, 0x100, "0x1"}, {106, 0xFFFFFFFF, kNumber, 0x100, "0x1"}, {106, 2, kNumber, 0x100, kA0055},
        {107, 0xFFFFFFFE, kNumber, 0, "0x2"}, {107, 4, kNumber, 0, kA0055},
        {108, 7, kNumber, 0, "0x7"}, {108, 8, kNumber, 0, kA0055}, {108, 0xFFFFFF7F, kNumber, 0, kA0055},
        {122, 511, kData, 0, "0xFF"}, {122, 512, kData, 0, kA0055}, {122, 0x10, kCode, 0, kA0120},
        {130, 0x1FF, kNumber, 0, "0x1FF"},
        {0, 0xDEAD, kData, 0, "0xDEAD"}, {6, 0xDEAD, kData, 0, "0xDEAD"}, {131, 0xDEAD, kData, 0, "0xDEAD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.kind, c.value, c.operandClass, c.pc), c.expected) << "kind " << c.kind << " value 0x"
                                                                           << std::hex << c.value;
}

// 256 is the first value too large for the byte of kind 27. The error number comes back through
// the recovery point.
TEST_F(FieldCheck, ErrorsEndTheStatementAndClearTheOkFlag)
{
    state.code.programCounter = 0x100;
    uint32_t value = 256;
    std::optional<int> ended = RunAtRecoveryPoint(state, [&] { state.syntax.fieldKinds[27].check(state, value, kNumber); });
    EXPECT_EQ(ended, std::optional<int>(Over_0x100));
    EXPECT_FALSE(state.code.assemblyOk);
}

// The check puts 0 in the field and keeps the real value in the list, together with the address,
// the kind and the listing record count of 9. The zero value of kind 61 adds no entry.
TEST_F(FieldCheck, PlayAddressesMoveToTheDeferredList)
{
    state.listing.mode = kListingOn;
    state.listing.recordCount = 9;
    EXPECT_EQ(Check(48, 0x1234, kNumber, 0x200), "0x0");
    EXPECT_EQ(Check(61, 0, kNumber, 0x201), "0x0");
    EXPECT_EQ(state.fields.deferredPlay, (std::vector<DeferredPlayAddress>{{0x200, 48, 9, 0x1234, 0, 0, 0x200}}));
}

TEST_F(FieldCheck, EnteringAKindSetsTheScansFieldKind)
{
    const std::pair<uint32_t, uint32_t> cases[] = {{0, 0},     {4, 0},     {5, 5},     {19, 19},   {21, 0},
                                                   {25, 25},   {30, 0},    {45, 0},    {46, 46},   {62, 0},
                                                   {63, 63},   {107, 107}, {108, 108}, {134, 134}};
    for (auto [kind, entered] : cases) {
        // 99 is neither 0 nor a kind in the table, so an enter that leaves the field alone fails
        // the comparison.
        state.syntax.scanner.fieldKind = 99;
        state.syntax.fieldKinds[kind].enter(state, kind);
        EXPECT_EQ(state.syntax.scanner.fieldKind, entered) << kind;
    }
}

TEST(OperandClasses, GiveEachSymbolKindItsClass)
{
    const std::pair<uint8_t, uint8_t> cases[] = {
        {0, kClassNumber}, {kUndefinedClass, kClassNumber}, {'B', kClassNumber}, {'C', kClassNumber},
        {42, kClassCode},  {'@', kClassCode},  {'A', kClassCode},     {'D', kClassData},   {'[', kClassData},
        {'P', kClassRamBit}, {30, kClassIoRegister}, {36, kClassIoRegister}, {32, kClassRegisterBit},
        {39, kClassRegisterBit}, {19, 0}, {101, 0}, {102, 0}, {255, 0}};
    // The cast prints the kind as a number; a uint8_t would be streamed as a character.
    for (auto [kind, bits] : cases)
        EXPECT_EQ(OperandClassOf(kind), bits) << int(kind);
}

} // namespace
} // namespace assembler
