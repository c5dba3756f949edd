// Every instruction form of the TQ40K sample chip, assembled from its
// description and run on the stand-ins' chip model; and the first words the
// debugger's stepping reads (jumps, calls, returns) belong to those forms
// alone.
#include "chip/tq40k_chip.h"
#include "sample_chip_fixture.h"

namespace assembler {
namespace {

using testing::SampleChipFixture;

// Runs single instructions on a chip model and checks what they leave behind. Load assembles lines
// at fixed addresses, resolves their shared forward label and copies the words into the model; the
// first two tests then set the program counter and step, while the last looks only at the first
// word that Load returns. In the first test, setup words at 0x0FF and 0x100 run just before the
// form at 0x101.
constexpr uint32_t kStart = 0x100;  // PAGE3 here, the carry set before it, the form after it
// Has to stay one above kStart, as PAGE3 takes one word; Load also returns only the words of the
// line placed here.
constexpr uint32_t kForm = 0x101;
constexpr uint32_t kTarget = 0x1234; // @@T
constexpr uint32_t kM3 = 0x33;      // nibble 3 of RAM page 3

// The defaults describe a one-word form that changes nothing, which is why NOP needs no more than
// its line. Expected values aren't derived from the starting ones: a row with a = 9 must also give
// expectA = 9, and a carry that is set before and stays set needs both fields.
struct Form {
    std::string line;
    // Before the form.
    uint8_t a = 6;
    bool carry = false;
    uint8_t m3 = 9;
    // After it.
    uint8_t expectA = 6;
    bool expectCarry = false;
    uint8_t expectM3 = 9;
    // Two-word forms name kForm + 2 instead, and taken jumps kTarget.
    uint32_t expectPc = kForm + 1;
    uint8_t expectPage = 3;
};

class TQ40KModelTest : public ::testing::Test, public SampleChipFixture {
protected:
    // The device's short play operands (PLAY_USED=18), and a voice and an
    // event list on the resource list.
    TQ40KModelTest() : SampleChipFixture("TQ40K.SYM", "TQ40K12S")
    {
        state.chip.audioMode = 18;
        state.chip.resources.push_back({"V.WAV", 0, std::nullopt, 0});
        state.chip.resources.push_back({"E.EIO", 0, std::nullopt, 0});
    }

    // Assembles the lines at their addresses, each @@T a forward reference
    // to kTarget as the generated code has them, and loads the words into the chip.
    std::vector<uint16_t> Load(const std::vector<std::pair<uint32_t, std::string>>& lines)
    {
        // A new name for each call, @@T1, @@T2 and so on, because the symbol table outlives the
        // call: a name defined by an earlier Load would no longer be a forward reference.
        const std::string target = "@@T" + std::to_string(++targets_);
        std::vector<std::pair<uint32_t, uint32_t>> spans;
        for (auto [address, line] : lines) {
            if (const size_t at = line.find("@@T"); at != std::string::npos)
                line.replace(at, 3, target);
            EXPECT_EQ(Assemble(line, address), std::nullopt) << line << ::testing::PrintToString(Messages());
            spans.emplace_back(address, state.code.programCounter);
        }
        // Finds nothing when no line held @@T, and the definition is skipped.
        if (SymbolRecord* label = state.syntax.symbols.FindOfKind(target, kKindUndefined))
            DefineSymbol(state, *label, kKindCodeLabel, kTarget);
        std::vector<uint16_t> formWords;
        for (const auto& [from, to] : spans)
            for (uint32_t address = from; address < to; ++address) {
                // Copied after the label is defined, since until then a jump's words lack their
                // target.
                chip.WriteCode(address, memory->codeWords[address]);
                if (from == kForm)
                    formWords.push_back(memory->codeWords[address]);
            }
        EXPECT_EQ(Messages(), std::vector<std::string>{});
        return formWords;
    }

    tq40k::Tq40kChip chip;

private:
    int targets_ = 0;
};

TEST_F(TQ40KModelTest, EveryFormRunsOnTheModel)
{
    // Arithmetic wraps at 16 and a borrow sets the carry: with A = 6 and M3 = 9, SUB gives 6 - 9 +
    // 16 = 13 with carry, SBC with the carry set takes one more and gives 12, and ADC with it set
    // gives 6 + 9 + 1 = 16, so 0 with carry. MRX is the immediate 15.
    const std::vector<Form> forms = {
        {.line = "\tNOP"},
        {.line = "\tPAGE0", .expectPage = 0},
        {.line = "\tPAGE7", .expectPage = 7},
        {.line = "\tINCA", .expectA = 7},
        {.line = "\tINCA", .a = 15, .expectA = 0, .expectCarry = true},
        {.line = "\tDECA", .expectA = 5},
        {.line = "\tDA", .a = 0xB, .expectA = 1, .expectCarry = true},
        {.line = "\tDA"},
        {.line = "\tSTOPV"},
        {.line = "\tCLRC", .carry = true},
        {.line = "\tSETC", .expectCarry = true},
        {.line = "\tMOV\tA\t#5", .expectA = 5},
        {.line = "\tMOV\tA\tM3", .expectA = 9},
        {.line = "\tMOV\tM3\tA", .expectM3 = 6},
        {.line = "\tOR\tA\tM3", .expectA = 15},
        {.line = "\tAND\tA\tM3", .expectA = 0},
        {.line = "\tXOR\tA\tM3", .expectA = 15},
        {.line = "\tOR\tA\t#5", .expectA = 7},
        {.line = "\tAND\tA\t#5", .expectA = 4},
        {.line = "\tXOR\tA\t#5", .expectA = 3},
        {.line = "\tADD\tA\tM3", .expectA = 15},
        {.line = "\tADD\tA\t#12", .expectA = 2, .expectCarry = true},
        {.line = "\tSUB\tA\tM3", .expectA = 13, .expectCarry = true},
        {.line = "\tADC\tA\tM3", .carry = true, .expectA = 0, .expectCarry = true, .expectPc = kForm + 2},
        {.line = "\tSBC\tA\tM3", .carry = true, .expectA = 12, .expectCarry = true, .expectPc = kForm + 2},
        {.line = "\tSUB\tA\t#5", .expectA = 1, .expectPc = kForm + 2},
        {.line = "\tMOV\tM3\t#5", .expectM3 = 5, .expectPc = kForm + 2},
        {.line = "\tMOV\tA\tMRX", .expectA = 15, .expectPc = kForm + 2},
        {.line = "\tMOV\tM3\tIDLE2", .expectM3 = 1, .expectPc = kForm + 2},
        {.line = "\tAND\tA\tMRX", .expectA = 6, .expectPc = kForm + 2},
        {.line = "\tOR\tA\tMRX", .expectA = 15, .expectPc = kForm + 2},
        {.line = "\tXOR\tA\tMRX", .expectA = 9, .expectPc = kForm + 2},
        {.line = "\tADD\tA\tMRX", .expectA = 5, .expectCarry = true, .expectPc = kForm + 2},
        {.line = "\tCAJE\t#6\t@@T", .expectPc = kTarget},
        {.line = "\tCAJE\t#5\t@@T", .expectPc = kForm + 2},
        {.line = "\tCAJE\t6\t@@T", .expectPc = kTarget},
        {.line = "\tCAJE\tM3\t@@T", .a = 9, .expectA = 9, .expectPc = kTarget},
        {.line = "\tCAJE\tM3\t@@T", .expectPc = kForm + 2},
        {.line = "\tJMP\t@@T", .expectPc = kTarget},
        {.line = "\tCJC\t@@T", .carry = true, .expectCarry = true, .expectPc = kTarget},
        {.line = "\tCJC\t@@T", .expectPc = kForm + 2},
        {.line = "\tCJNC\t@@T", .expectPc = kTarget},
        {.line = "\tCJNC\t@@T", .carry = true, .expectCarry = true, .expectPc = kForm + 2},
        {.line = "\tPLAY\tV.WAV", .expectPc = kForm + 2},
        {.line = "\tPLAY1\tV.WAV", .expectPc = kForm + 2},
        {.line = "\tPLAY2\t#1", .expectPc = kForm + 2},
        {.line = "\tPLAYM\tE.EIO", .expectPc = kForm + 2},
    };
    for (const Form& form : forms) {
        // Each row starts from a reset chip, as one chip serves them all.
        chip.Reset();
        Load({{kStart - 1, form.carry ? "\tSETC" : "\tCLRC"}, {kStart, "\tPAGE3"}, {kForm, form.line}});
        chip.SetPc(kStart - 1);
        // Two steps run the carry setup and PAGE3. A and M3 are set after them, so the setup can't
        // alter the values the form starts from.
        chip.Step();
        chip.Step();
        chip.SetA(form.a);
        chip.SetRam(kM3, form.m3);
        EXPECT_EQ(chip.Step(), tq40k::StepResult::kRan) << form.line;
        EXPECT_EQ(chip.A(), form.expectA) << form.line;
        EXPECT_EQ(chip.Carry(), form.expectCarry) << form.line;
        // Compared for every row, so a form that writes M3 when it should leave it alone is caught
        // as well.
        EXPECT_EQ(chip.Ram(kM3), form.expectM3) << form.line;
        EXPECT_EQ(chip.Pc(), form.expectPc) << form.line;
        EXPECT_EQ(chip.Page(), form.expectPage) << form.line;
    }
}

TEST_F(TQ40KModelTest, CallsReturnToTheWordAfterThemAndHaltStops)
{
    struct Pair {
        const char* call;
        const char* ret;
        int level;
    };
    // RET and RETI are paired with CALL1, so they are expected to take the level 1 address.
    for (const Pair& pair : {Pair{"\tCALL1\t@@T", "\tRET1", 1}, Pair{"\tCALL2\t@@T", "\tRET2", 2},
                             Pair{"\tCALL3\t@@T", "\tRET3", 3}, Pair{"\tCALL1\t@@T", "\tRET", 1},
                             Pair{"\tCALL1\t@@T", "\tRETI", 1}}) {
        chip.Reset();
        // The return stands at the call's target, so the second step runs it.
        Load({{kForm, pair.call}, {kTarget, pair.ret}});
        chip.SetPc(kForm);
        chip.Step();
        EXPECT_EQ(chip.Pc(), kTarget) << pair.call;
        // Calls take two words, so the return address is 0x101 + 2 = 0x103.
        EXPECT_EQ(chip.CallLevel(pair.level), kForm + 2) << pair.call;
        chip.Step();
        EXPECT_EQ(chip.Pc(), kForm + 2) << pair.ret;
    }
    chip.Reset();
    Load({{kForm, "\tHALT"}});
    chip.SetPc(kForm);
    EXPECT_EQ(chip.Step(), tq40k::StepResult::kHalted);
    // The counter moves past HALT's one word even though the step reports a halt.
    EXPECT_EQ(chip.Pc(), kForm + 1);
}

// The stepping takes 0x000-0x03F for jumps and calls, 0x050, 0x060 and
// 0x070 for returns and 0x310-0x31F for two steps: no other form may start so.
TEST_F(TQ40KModelTest, OnlyJumpsCallsAndReturnsStartWithTheSteppingsWords)
{
    struct Case {
        std::string line;
        uint16_t low;
        uint16_t high;
    };
    // Jumps and calls get a range of sixteen because the last digit depends on the target; for
    // 0x1234 it is 4, so JMP starts with 0x004.
    const std::vector<Case> reserved = {
        {"\tJMP\t@@T", 0x000, 0x00F}, {"\tCALL1\t@@T", 0x010, 0x01F}, {"\tCALL2\t@@T", 0x020, 0x02F},
        {"\tCALL3\t@@T", 0x030, 0x03F}, {"\tRET1", 0x050, 0x050},     {"\tRET2", 0x060, 0x060},
        {"\tRET3", 0x070, 0x070},
    };
    for (const Case& c : reserved) {
        const uint16_t first = Load({{kForm, c.line}}).front();
        EXPECT_TRUE(first >= c.low && first <= c.high) << c.line << " " << first;
    }
    // RET and RETI count among the others, so their first words must differ from those of RET1 to
    // RET3.
    const std::vector<std::string> others = {
        "\tNOP", "\tPAGE0", "\tPAGE7", "\tRET", "\tRETI", "\tINCA", "\tDECA", "\tHALT", "\tDA", "\tSTOPV",
        "\tCLRC", "\tSETC", "\tMOV\tA\t#0", "\tMOV\tA\tM0", "\tMOV\tM0\tA", "\tOR\tA\tM0", "\tAND\tA\tM0",
        "\tXOR\tA\tM0", "\tOR\tA\t#0", "\tAND\tA\t#0", "\tXOR\tA\t#0", "\tADD\tA\tM0", "\tADD\tA\t#0",
        "\tSUB\tA\tM0", "\tADC\tA\tM0", "\tSBC\tA\tM0", "\tSUB\tA\t#0", "\tMOV\tM0\t#0", "\tMOV\tA\tMRX",
        "\tMOV\tM1\tIDLE1", "\tAND\tA\tMRX", "\tOR\tA\tMRX", "\tXOR\tA\tMRX", "\tADD\tA\tMRX",
        "\tCAJE\t#1\t@@T", "\tCAJE\t1\t@@T", "\tCAJE\tM1\t@@T", "\tCAJE\tM0\t@@T", "\tCJC\t@@T", "\tCJNC\t@@T",
        "\tPLAY\tV.WAV", "\tPLAY1\tV.WAV", "\tPLAY2\t#1", "\tPLAYM\tE.EIO",
    };
    for (const std::string& line : others) {
        const uint16_t first = Load({{kForm, line}}).front();
        // Adds 0x310-0x31F, the two-step range that no row of the reserved list covers; MOV A MRX
        // comes close with 0x321.
        const bool reservedWord = first <= 0x03F || first == 0x050 || first == 0x060 || first == 0x070
            || (first >= 0x310 && first <= 0x31F);
        EXPECT_FALSE(reservedWord) << line << " starts with " << first;
    }
}

} // namespace
} // namespace assembler
