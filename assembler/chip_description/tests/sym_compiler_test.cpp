/*
 * Compiles .SYM texts and checks the resulting tables, messages and .BOL bytes against literal
 * values. Most tests go through Compile, which hands the text to CompileSymText with a recording
 * sink and returns the description. Small helpers then read that description as a consumer would:
 * they follow name codes, walk the trie to assemble a statement, and follow the decode links
 * through the program bytes. The fixture tests at the end use real files in a temporary folder to
 * check when the .BOL is written, kept or replaced.
 */
#include "testsupport/test_folders.h"
#include "chip_description/sym_compiler.h"

#include "platform/no_case.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace assembler {
namespace {

// Keeps the messages in the order they arrive, so that tests can compare the full list.
class RecordingSink : public SymMessageSink {
public:
    // Stores a string of its own, since a string_view does not keep its text alive.
    void Report(std::string_view text) override { messages.emplace_back(text); }
    std::vector<std::string> messages;
};

// With no `messages` given, a reported message fails the test and prints the source. Passing a
// vector turns that check off and leaves the messages to the caller.
ChipDescription Compile(std::string_view sym, std::vector<std::string>* messages = nullptr)
{
    RecordingSink sink;
    ChipDescription description = CompileSymText(sym, sink);
    if (messages)
        *messages = sink.messages;
    else
        EXPECT_EQ(sink.messages, std::vector<std::string>()) << sym;
    return description;
}

// Reads in binary mode so that line ends arrive unchanged. A file that cannot be opened gives an
// empty string, which DemoSym turns into a failure.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string DemoSym()
{
    // The path climbs from the fixtures folder to the samples, so the result depends on where
    // kTestFixtures points.
    std::string sym = ReadFile(std::filesystem::path(testsupport::kTestFixtures) / ".." / ".." / "samples" / "DEMO16.SYM");
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns a string.
    EXPECT_FALSE(sym.empty()) << "samples/DEMO16.SYM not found";
    return sym;
}

// Ignores case and gives -1 for an unknown name. Callers pass the result to at(), where -1 becomes
// a huge index and throws, so a wrong name ends the test instead of reading elsewhere.
int NameIndex(const ChipDescription& d, std::string_view name)
{
    for (size_t i = 0; i < d.names.size(); ++i)
        if (platform::EqualsNoCase(d.names[i].text, name))
            return static_cast<int>(i);
    return -1;
}

// A name can have several codes. They lie one after another in `words` from the name's wordIndex,
// and a 0 ends them, so 0 is never a code itself.
std::vector<std::uint16_t> Codes(const ChipDescription& d, std::string_view name)
{
    std::vector<std::uint16_t> codes;
    for (size_t at = d.names.at(NameIndex(d, name)).wordIndex; d.words[at] != 0; ++at)
        codes.push_back(d.words[at]);
    return codes;
}

// Walks an instruction made only of names and characters through the trie,
// as the matcher does, and answers the value it emits: the word, or the 20
// bits of a two-word instruction (0 when none).
std::uint32_t AssembleSimple(const ChipDescription& d, std::string_view mnemonic, std::vector<std::string> operands)
{
    // Turns a token into the codes it can match. A single punctuation character becomes 0xF000
    // plus its character code, so "," gives 0xF02C. Other tokens are looked up as names.
    auto operandCodes = [&](const std::string& token) {
        if (token.size() == 1 && !std::isalnum(static_cast<unsigned char>(token[0])))
            return std::vector<std::uint32_t>{0xF000u | static_cast<unsigned char>(token[0])};
        std::vector<std::uint32_t> codes;
        for (std::uint16_t code : Codes(d, token))
            codes.push_back(code);
        return codes;
    };
    // The end of the line is matched like an operand, so a statement that stops early or goes on
    // too long finds no path.
    operands.push_back("\n");
    std::int32_t node = d.names.at(NameIndex(d, mnemonic)).startNode;
    std::uint32_t mnemonicCode = Codes(d, mnemonic).front();
    // A key holds a range, its low code in the lower half and its high code in the upper. For a
    // single name both halves are the same.
    if (node < 0 || d.trie[node].key != (mnemonicCode | mnemonicCode << 16))
        return 0;
    std::vector<std::uint32_t> params;
    for (const std::string& operand : operands) {
        std::vector<std::uint32_t> codes = operand == "\n" ? std::vector<std::uint32_t>{0xF00A} : operandCodes(operand);
        std::uint16_t next = 0;
        // Takes the first sibling that accepts one of the codes and never comes back to try
        // another, which is enough for these simple forms.
        for (std::uint16_t child = d.trie[node].firstChild; child != 0 && next == 0; child = d.trie[child].nextSibling) {
            const SyntaxTrieNode& n = d.trie[child];
            for (std::uint32_t code : codes) {
                std::uint32_t low = n.key & 0xFFFF, high = n.key >> 16;
                if ((n.kind & 0xFF) == kTrieLiteralOrName && code >= low && code <= high) {
                    // A key that spans several codes is an enumeration, and the distance from its
                    // low end is the parameter's value: R1 in R0 to R7 gives 1. A key with one
                    // code adds no parameter.
                    if (low != high)
                        params.push_back(code - low);
                    next = child;
                    break;
                }
            }
        }
        if (next == 0)
            return 0;
        node = next;
    }
    // `node` is now the line-end node, whose first child is the emit record. In that record the
    // link fields are not links but the two halves of the position word.
    const SyntaxTrieNode& emit = d.trie[d.trie[node].firstChild];
    std::uint32_t positions = emit.firstChild | std::uint32_t(emit.nextSibling) << 16;
    std::uint32_t word = emit.key;
    // Each position takes five bits, the first parameter's lowest. For MOV R1 , R2 the value 0x40
    // gets 1 << 3 and 2 << 0, which makes 0x4A.
    for (size_t i = 0; i < params.size(); ++i)
        word += params[i] << ((positions >> (5 * i)) & 31);
    return word;
}

struct DecodeEntry {
    std::uint32_t mask;
    std::uint32_t value;
};

// Reads the bytes lowest first. The top byte is made unsigned before the shift because a byte
// promotes to int, where a shift by 24 can reach the sign bit.
std::uint32_t ProgramU32(const ChipDescription& d, size_t at)
{
    return d.program[at] | d.program[at + 1] << 8 | d.program[at + 2] << 16 | std::uint32_t(d.program[at + 3]) << 24;
}

// The first two program bytes link to the first entry. In an entry the link is at 0, the mask at 2
// and the value at 6, and a link of 0 ends the list, so the entries come out in source order.
std::vector<DecodeEntry> DecodeList(const ChipDescription& d)
{
    std::vector<DecodeEntry> entries;
    for (size_t at = d.program[0] | d.program[1] << 8; at != 0; at = d.program[at] | d.program[at + 1] << 8)
        entries.push_back({ProgramU32(d, at + 2), ProgramU32(d, at + 6)});
    return entries;
}

TEST(SymCompiler, DemoChipCompilesWithoutMessages)
{
    ChipDescription d = Compile(DemoSym());

    EXPECT_EQ(d.ioRegisterCount, 7u);
    EXPECT_EQ(d.ioBitCount, 5u);
    const char* firstNames[] = {"PA", "PB", "PC", "TMR", "TCON", "INTE", "INTF", "KEYS", "LED"};
    for (size_t i = 0; i < std::size(firstNames); ++i)
        EXPECT_EQ(d.names.at(i).text, firstNames[i]);
    // The skipped slot after PC: TMR is register 4.
    EXPECT_EQ(Codes(d, "TMR"), std::vector<std::uint16_t>{5});
    // The register number is in the low bits, the lowest bit number starts at bit 16, and the
    // distance to the highest bit starts at bit 20. PA . 3 ~ 0 gives 0, 0 and 3.
    EXPECT_EQ(ProgramU32(d, d.ioBitOffset), 0u | 0 << 16 | 3 << 20);  // KEYS = PA . 3 ~ 0
    EXPECT_EQ(ProgramU32(d, d.ioBitOffset + 4), 1u | 7 << 16);        // LED = PB . 7
    EXPECT_EQ(d.suffixes, (std::vector<SuffixEntry>{{'H', 8, 55, 0xFF}, {'L', 0, 55, 0xFF}}));

    struct Form {
        const char* mnemonic;
        std::vector<std::string> operands;
        std::uint32_t word;
    };
    // A two-word result joins two ten-bit words: 0x282 << 10 is 0xA0800, and adding 0x034 gives
    // 0xA0834. The last form has a comma too many, so no path matches and the helper answers 0.
    const Form forms[] = {
        {"NOP", {}, 0x0000},
        {"RET", {}, 0x0001},
        {"MOV", {"R1", ",", "R2"}, 0x04A},
        {"CMP", {"R7", ",", "R0"}, 0x1F8},
        {"IN", {"R3", ",", "TMR"}, 0xA0834},   // words 0x282, 0x034
        {"OUT", {"INTF", ",", "R5"}, 0xA0C57}, // words 0x283, 0x057
        {"MOV", {"R1", ",", "R1", ","}, 0},
    };
    for (const Form& form : forms)
        EXPECT_EQ(AssembleSimple(d, form.mnemonic, form.operands), form.word) << form.mnemonic;

    std::vector<DecodeEntry> entries = DecodeList(d);
    // An ASSERT, because the checks below index into the list. They depend on the order of the
    // instructions in the sample, so inserting one there shifts these numbers.
    ASSERT_EQ(entries.size(), 29u);
    EXPECT_EQ(entries[4].mask, ~0x3Fu);       // MOV REG , REG
    EXPECT_EQ(entries[4].value, 0x040u);
    EXPECT_EQ(entries[14].mask, ~0x7Fu);      // LD REG , MEM: MEM uses bits 0-3
    EXPECT_EQ(entries[22].mask, ~0xFFFFu);    // JMP ADR_ABS(16)
    EXPECT_EQ(entries[28].value, 0x800C00D3u); // BNC, two words
}

// Builds the expected file piece by piece, so a change in field order, width or byte order shows
// up here. A deliberate change of the layout has to be repeated in this test.
TEST(SymCompiler, WritesTheBolLayoutByteForByte)
{
    // The empty item between A and B uses up a register slot and a code: A is 1, B is 3, X is 4
    // and NOP is 5.
    ChipDescription d = Compile("[FUNC_$]\r\nH = LC, 8, 0xFF\r\n"
                                "[IO_LIST]\r\nA, , B\r\n"
                                "[IOBIT_LIST]\r\nX = B . 7 ~ 4\r\n"
                                "[SYNTAX]\r\nNOP #: DW 0x0000\r\n");
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string expected = u32(0xAA551235);
    // Eight words: the code of each of the four names, each followed by the 0 that ends its list.
    // The names below therefore point to words 0, 2, 4 and 6.
    expected += u32(8) + u16(1) + u16(0) + u16(3) + u16(0) + u16(4) + u16(0) + u16(5) + u16(0);
    expected += u32(4);
    // A name is written as its text and a line feed, then its start node and word index. A start
    // node of -1 means that no instruction begins with the name, and NOP has node 1.
    expected += "A\n" + u32(0xFFFFFFFF) + u32(0);
    expected += "B\n" + u32(0xFFFFFFFF) + u32(2);
    expected += "X\n" + u32(0xFFFFFFFF) + u32(4);
    expected += "NOP\n" + u32(1) + u32(6);
    expected += "\n";
    expected += u32(4);
    expected += u32(0) + u16(0) + u16(0) + u32(0);                      // unused node 0
    expected += u32(0x00050005) + u16(2) + u16(0) + u32(0);             // NOP itself
    expected += u32(0xF00AF00A) + u16(3) + u16(0) + u32(0);             // end of the line
    // Without parameters all twelve positions are 31. The first six make 0x3FFFFFFF, split here
    // into 0xFFFF and 0x3FFF, and the other six fill the last field.
    expected += u32(0x0000) + u16(0xFFFF) + u16(0x3FFF) + u32(0x3FFFFFFF); // emit 0x0000
    expected += u32(6);
    // No pattern here begins with a character or a typed operand, so the start slots are all
    // empty, which is written as -1.
    for (int i = 0; i < 6 + 128; ++i)
        expected += u32(0xFFFFFFFF);
    expected += u32(1) + std::string{'H', 8} + u16(17) + u32(0xFF);
    // Two named registers, one bit name, and the offset of the bit descriptions. That offset is 2
    // for the first link, 8 for the register list and 4 for the bit name list, together 14.
    expected += u32(2) + u32(1) + u32(14);
    // The decode list starts at 18, right after the four bytes of X's description at 14. NOP's
    // entry has link 0 because it is the last, and its mask is all ones because it has no fields.
    std::string program = u16(18)
        + u16(0) + u16(0xFFFF) + u16(1) + std::string{2, 3}          // IO_LIST: A, -, B
        + u16(2) + std::string{0, 1}                                 // IOBIT_LIST: X
        + u32(2 | 4 << 16 | 3 << 20)                                 // B . 7 ~ 4
        + u16(0) + u32(0xFFFFFFFF) + u32(0) + std::string(1, 2) + u16(3) + std::string(1, 0); // NOP's decode entry
    expected += u32(static_cast<std::uint32_t>(program.size())) + program;
    expected += u32(10);

    EXPECT_EQ(SerializeBol(d), expected);
}

struct MessageCase {
    std::string sym;
    std::vector<std::string> messages;
};

// One suffix more than the table takes. The letters run from A to P, so P is the one refused.
std::string SixteenSuffixes()
{
    std::string sym = "[FUNC_$]\n";
    for (char letter = 'A'; letter < 'A' + 16; ++letter)
        sym += std::string(1, letter) + " = AA, 0, 1\n";
    return sym;
}

TEST(SymCompiler, ReportsEachProblemAndGoesOn)
{
    // REG has four members and so needs two bits in an encoding. The overlap cases below rely on
    // that width.
    const std::string name = "[NAME]\nREG : R0 ; R1 ; R2 ; R3\n";
    // The line numbers in the messages start again at 1 in each section. In the ADD case $1 takes
    // bits 0 and 1 and $2 would start at bit 1, so $2 is refused and then also counts as not
    // placed. A field may not cover a bit set in the value either, as with 0x100 and $2,8.
    const MessageCase cases[] = {
        {SixteenSuffixes(), {"At [FUNC_$] line 16 : 'P = AA, 0, 1' too much"}},
        {"[FUNC_$]\n = AA, 0, 1\nAB = AA, 0, 1\nH = AA\nH = XA, 0, 1\nH = AA, x, 1\nH = AA, 32, 1\nno equals sign\n",
         {"At [FUNC_$] line 1 : '=' loss", "At [FUNC_$] line 2 : 'AB' error", "At [FUNC_$] line 3 : ',' loss",
          "At [FUNC_$] line 4 : 'XA' unknown", "At [FUNC_$] line 5 : 'x' fail", "At [FUNC_$] line 6 : '32' fail"}},
        {"[IO_LIST]\nA, B\nC, a\n", {"At [IO_LIST] line 2 : 'a' redefined"}},
        {"[IO_LIST]\nA\n[IOBIT_LIST]\n= A . 1\nX = . 1\nX = Q . 1\nX = A . 16\nX = A . 1 ~ y\nX = A . 1\nX = A . 2\nA = A . 3\n",
         {"At [IOBIT_LIST] line 1 : '=' loss", "At [IOBIT_LIST] line 2 : '.' loss",
          "At [IOBIT_LIST] line 3 : 'Q' unknown", "At [IOBIT_LIST] line 4 : 'A . 16' fail",
          "At [IOBIT_LIST] line 5 : 'A . 1 ~ y' fail", "At [IOBIT_LIST] line 7 : 'X' redefined",
          "At [IOBIT_LIST] line 8 : 'A' redefined"}},
        {"[NAME]\n : R0 ; R1\nR : 5 ~ 3\nS : x ~ 3\nE : A\nG : + a\nM : NOPE || NADA\nP : ( E ) #: 0\nE : X ; Y ; Z\nE : U ; V\n",
         {"At [NAME] line 1 : error at ':'", "At [NAME] line 2 : '5 ~ 3' < $1", "At [NAME] line 3 : 'x' not value",
          "At [NAME] line 4 item E : less 2 param", "At [NAME] line 5 item G : only 1 param",
          "At [NAME] line 6 item M : error NOPE", "At [NAME] line 6 item M : error NADA",
          "At [NAME] line 6 item M : no data", "At [NAME] line 9 : 'E' redefined"}},
        {name + "P : ( REG ) #: 0x0\nQ : REG REG #: 0x100 $1,0 $2,8 $3,9 $7,0\n",
         {"At [NAME] line 2 item P : param 1 undef", "At [NAME] line 3 : $2 mask error",
          "At [NAME] line 3 : $3 undef", "At [NAME] line 3 : $7 over $7", "At [NAME] line 3 item Q : param 2 undef"}},
        {name + "[SYNTAX]\nADD REG , REG #: DW 0x1000 $1,0 $2,1\n",
         {"At [SYNTAX] line 1 : $2 mask error", "At [SYNTAX] line 1 : param 2 undef"}},
        {name + "[SYNTAX]\nA REG #: DW 0x10000 $1,0\nB REG #: DD 0x40000000 $1,0\nC REG #: DW 0 $1,0 $1,4\n"
                "D REG #: DW 0 $13,0 $1,15\nE ADR_ABS #: DW 0 $1,0\nF REG #: DW 0 $1,0 => RES\n"
                "G REG #: DW 0 $1,0:G_XX:2)\nH REG #: DW 0x1 $1,0\nREG , REG #: DW 0\n",
         {"At [SYNTAX] line 1 : '0x10000' : bad DW", "At [SYNTAX] line 2 : '0x40000000' : bad DD",
          "At [SYNTAX] line 3 : $1 redef", "At [SYNTAX] line 4 : $13 over $13", "At [SYNTAX] line 4 : $1 mask error",
          "At [SYNTAX] line 4 : param 1 undef", "At [SYNTAX] line 5 : 'ADR_ABS' loss (val)",
          "At [SYNTAX] line 6 : 'RES' unknown", "At [SYNTAX] line 7 : $1 format error",
          "At [SYNTAX] line 7 : param 1 undef", "At [SYNTAX] line 8 : $1 mask error",
          "At [SYNTAX] line 8 : param 1 undef", "At [SYNTAX] line 9 : 'REG' error"}},
    };
    // Each case is compared as a whole list, so an extra message fails as much as an absent one.
    // EXPECT lets the remaining cases run after a failure.
    for (const MessageCase& c : cases) {
        std::vector<std::string> messages;
        Compile(c.sym, &messages);
        EXPECT_EQ(messages, c.messages) << c.sym;
    }
}

// "NAME : BIT , BIT , BIT , BIT , BIT , INNER": six one-bit parameters,
// the last of them the class `inner`.
std::string FiveBitsAnd(const std::string& name, const std::string& inner)
{
    return name + " : BIT , BIT , BIT , BIT , BIT , " + inner + " #: 0x0 $1,0 $2,1 $3,2 $4,3 $5,4 $6,5\n";
}

// The matcher follows 8 classes inside each other and keeps 24 parameters
// at once (an instruction's and its open classes'). A class or instruction
// that asks for more can never match: the compiler notes where a limit is
// first passed, with the file and its line there, for the statements of each
// instruction that uses it (which end with A0012), and says nothing during
// the compilation.
TEST(SymCompiler, NotesTheClassThatPassesTheMatchersLimitsForTheStatementsItRefuses)
{
    // A to E hold 6, 11, 16, 21 and 26 parameters at once; L<n> nests n classes.
    std::string sym = "[NAME]\nBIT : 0 ~ 1\nA : BIT , BIT , BIT , BIT , BIT , BIT #: 0x0 $1,0 $2,1 $3,2 $4,3 $5,4 $6,5\n"
                      + FiveBitsAnd("B", "A") + FiveBitsAnd("C", "B") + FiveBitsAnd("D", "C") + FiveBitsAnd("E", "D")
                      + "L1 : BIT #: 0x0 $1,0\n";
    // L10 passes the nesting limit too, but no instruction uses it, so no note is expected for it.
    for (int n = 2; n <= 10; ++n)
        sym += "L" + std::to_string(n) + " : L" + std::to_string(n - 1) + " #: 0x0 $1,0\n";
    // R and S only refer to other classes and add no level of their own: DEEP8 uses S, which
    // reaches L8, and still fits.
    sym += "R : L9 || L1\nS : L8 || L1\n"
           "\n"
           "[SYNTAX]\n"
           "FITS BIT , BIT , BIT , D #: DD 0x0 $1,0 $2,1 $3,2 $4,3\n"
           "PASSES BIT , BIT , BIT , BIT , D , BIT #: DD 0x0 $1,0 $2,1 $3,2 $4,3 $5,4 $6,25\n"
           "WHOLE E #: DD 0x0 $1,0\n"
           "DEEP8 L8 , S #: DW 0x0 $1,0 $2,1\n"
           "DEEP9 R #: DW 0x0 $1,0\n";
    // Calls CompileSymText directly because the notes quote the path given as its third argument.
    RecordingSink sink;
    const ChipDescription description = CompileSymText(sym, sink, "/chips/LIMITS.SYM");
    EXPECT_EQ(sink.messages, std::vector<std::string>());
    // Gives the start node of a mnemonic, or -1 when there is none, so each note can be tied to
    // the instruction it belongs to.
    const auto startOf = [&](const std::string& mnemonic) {
        for (const ChipName& name : description.names)
            if (name.text == mnemonic)
                return name.startNode;
        return -1;
    };
    std::vector<std::pair<std::int32_t, std::string>> notes;
    for (const MatchLimitNote& note : description.limitNotes)
        notes.emplace_back(note.startNode, note.text);
    const std::string noMatch = ": no statement can match it";
    // FITS holds 3 + 21 = 24 parameters and gets no note. PASSES has 4 before D, which makes 25,
    // and is noted at its own line, the 23rd of the text. WHOLE passes the limit inside E alone,
    // so the note gives the line of E, the 7th. L9 is on the 16th.
    EXPECT_EQ(notes, (std::vector<std::pair<std::int32_t, std::string>>{
                         {startOf("PASSES"), "/chips/LIMITS.SYM(23): 'D' holds 25 parameters at once with the "
                                             "operands before it, the assembler keeps 24" + noMatch},
                         {startOf("WHOLE"),
                          "/chips/LIMITS.SYM(7): 'E' holds 26 parameters at once, the assembler keeps 24" + noMatch},
                         {startOf("DEEP9"),
                          "/chips/LIMITS.SYM(16): 'L9' nests 9 classes, the assembler follows 8" + noMatch},
                     }));
    // Guards the comparison above: equal start nodes, or -1 for both, would let a note pass under
    // the wrong mnemonic.
    EXPECT_NE(startOf("DEEP9"), startOf("WHOLE"));
}

TEST(SymCompiler, SkippedSixteenthSuffixIsNotStored)
{
    std::vector<std::string> messages;
    ChipDescription d = Compile(SixteenSuffixes(), &messages);
    // Must hold before back() is read. The fifteenth letter is O, so P left no trace.
    ASSERT_EQ(d.suffixes.size(), 15u);
    EXPECT_EQ(d.suffixes.back().letter, 'O');
}

TEST(SymCompiler, NameInTwoEnumerationsGetsACodeInEach)
{
    ChipDescription d = Compile("[NAME]\nA : X ; Y\nB : Z ; ; X\n");
    // Codes are handed out in order across both lists: X is 1, Y is 2, Z is 3, the empty item uses
    // up 4, and X in the second list gets 5.
    EXPECT_EQ(Codes(d, "X"), (std::vector<std::uint16_t>{1, 5}));
    EXPECT_EQ(Codes(d, "Z"), std::vector<std::uint16_t>{3});
}

TEST(SymCompiler, ClassProgramsHaveTheirHeaders)
{
    // General alternatives: token lists, offset bytes (last alternative
    // first), then {8, width, count}; references: {10, offsets..., 0xFFFF}.
    ChipDescription d = Compile("[NAME]\nG : + ; AB +\nP : ( AB ) #: 0x10 \nQ : P || G\n");
    // Counted from 0, the two alternatives start at 2 and 6. Each offset byte counts back from its
    // own place: 12 - 6 = 6 for the second and 13 - 11 = 2 for the first. The 8 then stands at 14
    // and P's 9 at 17, and Q refers to these two places, low byte first.
    std::vector<std::uint8_t> expected = {0, 0,
        0x2B, 0x80, 0xFF, 0xFF,                 // alternative 0: '+'
        0, 0, 0x2B, 0x80, 0xFF, 0xFF,           // alternative 1: AB '+'
        6, 11, 8, 1, 2,                         // offsets, header at 16
        9, 0x10, 0, 0, 0,                       // P: value 0x10, then its format program
        1, '(', 2, 0, 0, 1, ')', 0,
        10, 17, 0, 14, 0, 0xFF, 0xFF};          // Q: P's header, G's header
    EXPECT_EQ(d.program, expected);
}

// An alternative that is a prefix of later ones: the later names go in
// before the prefix's class end, which stays last in the chain (its sibling
// word holds shift amounts, not a link).
TEST(SymCompiler, PrefixAlternativeKeepsItsClassEndLast)
{
    // The last AA repeats the first alternative. It must not add a second class end to the chain.
    ChipDescription d = Compile("[NAME]\nG : AA ; AA BB ; AA CC ; AA\n");
    auto key = [&](std::string_view name) {
        std::uint32_t code = Codes(d, name).front();
        return code | code << 16;
    };
    // Compares the low byte alone, because the rest of the kind can carry other data.
    auto isClassEnd = [](const SyntaxTrieNode& n) { return (n.kind & 0xFF) == kTrieClassEnd; };
    const SyntaxTrieNode* first = nullptr;
    for (const SyntaxTrieNode& node : d.trie)
        if (node.kind == kTrieLiteralOrName && node.key == key("AA"))
            first = &node;
    ASSERT_NE(first, nullptr);
    std::vector<std::uint32_t> keys;
    for (std::uint16_t at = first->firstChild; at != 0; at = d.trie.at(at).nextSibling) {
        keys.push_back(d.trie.at(at).key);
        // Stops before the loop step reads the sibling of a class end, which would lead to an
        // unrelated node.
        if (isClassEnd(d.trie.at(at)))
            break;
    }
    // A class end's key is the number of its alternative, counted from 1: AA alone is 1, and the
    // end found below BB is 2.
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{key("BB"), key("CC"), 1}));
    const SyntaxTrieNode& end = d.trie.at(d.trie.at(first->firstChild).firstChild);
    EXPECT_TRUE(isClassEnd(end));
    EXPECT_EQ(end.key, 2u);
}

TEST(SymCompiler, ContinuedInstructionEmitsSeveralWordsAndNoDecodeEntry)
{
    ChipDescription d = Compile("[SYNTAX]\nLJ ADR_ABS(16) #: DW 0xE000 \\\n  #: DW 0 $1,0:G_FC:16)\n"
                                "SJ ADR_ABS(8) #: DW 0xF000 $1,0\n");
    std::vector<DecodeEntry> entries = DecodeList(d);
    // LJ has two encodings and stays out of the list, so the single entry belongs to SJ.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, 0xF000u);

    const SyntaxTrieNode& root = d.trie.at(d.names.at(NameIndex(d, "LJ")).startNode);
    const SyntaxTrieNode& operand = d.trie.at(root.firstChild);
    // The address class number is in the top byte and the width in the low bits: class 2 with 16
    // bits.
    EXPECT_EQ(operand.key, 2u << 24 | 16);
    EXPECT_EQ(operand.kind, std::uint32_t(kTrieAddressClass));
    const SyntaxTrieNode& end = d.trie.at(operand.firstChild);
    EXPECT_EQ(end.key, kLineEndKey);
    // One parameter, counted above the low byte of the kind.
    EXPECT_EQ(end.kind, 1u << 8);
    // The first word places nothing, so its positions are all 31, and the flag says that another
    // record follows. The second has position 0 for $1, which clears the lowest five bits and
    // turns 0xFFFF into 0xFFE0.
    EXPECT_EQ(d.trie.at(end.firstChild), (SyntaxTrieNode{0xE000, 0xFFFF, 0x3FFF, 0x3FFFFFFF | kEmitMoreEncodings}));
    EXPECT_EQ(d.trie.at(end.firstChild + 1), (SyntaxTrieNode{0, 0xFFE0, 0x3FFF, 0x3FFFFFFF | kEmitSpecialFields}));
    // Descriptor: class 2, parameter 1, position 0, group 1, width 16.
    EXPECT_EQ(d.trie.at(end.firstChild + 2), (SyntaxTrieNode{2 | 1 << 4 | 1 << 16 | 16 << 24, 0, 0, 0}));
}

TEST(SymCompiler, OperatorAndTypedPatternsGetStartNodes)
{
    ChipDescription d = Compile("[NAME]\nREG : R0 ; R1\n[SYNTAX]\n* REG = REG #: DW 0x100 $1,0 $2,4\n"
                                "IMM_BYTE REG #: DW 0x200 $1,0 $2,8\n");
    std::int32_t star = d.characterStarts['*'];
    // -1 would mean that no pattern starts with this character, and it must not be used as an
    // index in the next check.
    ASSERT_GT(star, 0);
    // '*' is 0x2A, added to 0xF000 and stored in both halves of the key.
    EXPECT_EQ(d.trie[star].key, 0xF02AF02Au);
    std::int32_t typed = d.dataClassStarts[5];
    ASSERT_GT(typed, 0);
    EXPECT_EQ(d.trie[typed].key, 6u);
    EXPECT_EQ(d.trie[typed].kind, std::uint32_t(kTrieDataClass));
}

// Descriptions that overflow one table each; every table stays within its room.
TEST(SymCompiler, NeverWritesPastItsTables)
{
    std::string manyMnemonics = "[SYNTAX]\n";
    for (int i = 0; i < 1500; ++i)
        manyMnemonics += "M" + std::to_string(i) + " #: DW 0\n";
    // Six enumerations of 200 different names each, 1200 names in all.
    std::string manyNames = "[NAME]\n";
    for (int c = 0; c < 6; ++c) {
        manyNames += "C" + std::to_string(c) + " :";
        for (int i = 0; i < 200; ++i)
            manyNames += " N" + std::to_string(c) + "_" + std::to_string(i) + (i < 199 ? " ;" : "");
        manyNames += "\n";
    }
    std::string manyClasses = "[NAME]\n";
    for (int i = 0; i < 300; ++i)
        manyClasses += "R" + std::to_string(i) + " : 0 ~ 1\n";
    // Repeats one long pattern, so each accepted line costs a new decode entry and its format
    // program.
    std::string longPrograms = "[SYNTAX]\n";
    for (int i = 0; i < 1500; ++i)
    {
        longPrograms += "M";
        for (int comma = 0; comma < 30; ++comma)
            longPrograms += " ,";
        longPrograms += " #: DW 0\n";
    }
    std::string manyIoNames = "[IO_LIST]\n";
    for (int i = 0; i < 300; ++i)
        manyIoNames += "P" + std::to_string(i) + ",\n";

    // The limits are checked even though messages were reported, because refused lines must leave
    // the tables within bounds.
    for (const std::string& sym : {manyMnemonics, manyNames, manyClasses, longPrograms, manyIoNames}) {
        std::vector<std::string> messages;
        ChipDescription d = Compile(sym, &messages);
        EXPECT_LE(d.trie.size(), kMaxTrieNodes);
        EXPECT_LE(d.names.size(), kMaxChipNames);
        EXPECT_LE(d.program.size(), kMaxSyntaxProgramBytes);
        // Needed before front() is called. The first message must be the overflow, which shows
        // that nothing earlier in the text was refused for another reason.
        ASSERT_FALSE(messages.empty()) << sym.substr(0, 40);
        EXPECT_NE(messages.front().find("too much"), std::string::npos) << messages.front();
    }
}

// Each test gets a fresh fixture object and so starts with its own folder and no messages.
class SymFileTest : public ::testing::Test {
protected:
    platform::TemporaryFolder folder;
    RecordingSink sink;
};

TEST_F(SymFileTest, WritesTheBolOnlyWhenTheSymIsNewer)
{
    std::filesystem::path sym = folder.Write("DEMO16.SYM", DemoSym());
    std::optional<CompiledChip> chip = CompileSymFile(sym, sink);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->bol, BolUpdate::Written);
    std::string bol = folder.Read("DEMO16.BOL");
    // The first value of the layout, 0xAA551235, as its bytes lie in the file, lowest first.
    EXPECT_EQ(bol.substr(0, 4), std::string("\x35\x12\x55\xAA"));
    EXPECT_EQ(bol, SerializeBol(chip->description));

    // A .BOL as new as the .SYM is left alone, whatever it holds.
    folder.Write("DEMO16.BOL", "kept");
    // Sets exactly the same time on both files to test the boundary: equal counts as up to date,
    // and only a newer .SYM causes a write.
    std::filesystem::last_write_time(folder / "DEMO16.BOL", std::filesystem::last_write_time(sym));
    chip = CompileSymFile(sym, sink);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->bol, BolUpdate::UpToDate);
    EXPECT_EQ(folder.Read("DEMO16.BOL"), "kept");
    // The names come from the .SYM even when the .BOL is kept, since "kept" holds no tables. BNC
    // is the last name, so its index plus one is the count.
    EXPECT_EQ(chip->description.names.size(), NameIndex(chip->description, "BNC") + 1u);
}

TEST_F(SymFileTest, ReplacesABolNamedInAnotherCase)
{
    std::filesystem::path sym = folder.Write("DEMO16.SYM", "[SYNTAX]\nNOP #: DW 0\n");
    folder.Write("demo16.bol", "old");
    // Makes the existing file an hour older than the .SYM, so that it has to be rewritten.
    std::filesystem::last_write_time(folder / "demo16.bol",
                                     std::filesystem::last_write_time(sym) - std::chrono::hours(1));
    std::optional<CompiledChip> chip = CompileSymFile(sym, sink);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->bol, BolUpdate::Written);
    // The file that was found is overwritten under its own spelling, and no second one appears
    // beside it.
    EXPECT_EQ(folder.Read("demo16.bol"), SerializeBol(chip->description));
    EXPECT_FALSE(std::filesystem::exists(folder / "DEMO16.BOL"));
}

TEST_F(SymFileTest, MissingSymLeavesTheBolAsItIs)
{
    // The length is given because the text is raw bytes: 4 from the escapes and 15 after them. The
    // space also ends the \xAA escape, which would otherwise take in hex digits that follow it.
    const std::string shipped("\x35\x12\x55\xAA shipped tables", 19);
    folder.Write("DEMO16.BOL", shipped);
    // An absent .SYM gives an empty result and no message, so the return value is all that tells
    // the caller.
    EXPECT_FALSE(CompileSymFile(folder / "DEMO16.SYM", sink));
    EXPECT_EQ(folder.Read("DEMO16.BOL"), shipped);
    EXPECT_TRUE(sink.messages.empty());
}

TEST_F(SymFileTest, ReadOnlyFolderStillGivesTheTables)
{
    // Permission bits do not stop the superuser, so the write would succeed and the expected
    // result could not occur.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    std::filesystem::path sym = folder.Write("chip/DEMO16.SYM", "[SYNTAX]\nNOP #: DW 0\n");
    std::filesystem::permissions(folder / "chip", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::optional<CompiledChip> chip = CompileSymFile(sym, sink);
    // Restored before the first ASSERT, which may leave the test early. Without write permission
    // the temporary folder could not delete its contents.
    std::filesystem::permissions(folder / "chip", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_TRUE(chip);
    // Failing to store the .BOL is a result and not an error: the compiled description is still
    // returned.
    EXPECT_EQ(chip->bol, BolUpdate::FolderReadOnly);
    EXPECT_EQ(chip->description.names.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "chip" / "DEMO16.BOL"));
}

} // namespace
} // namespace assembler
