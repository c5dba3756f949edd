/*
 * Builds small sources through StatementFixture and checks the include, chip, PUBLIC and message
 * directives by the code words, symbols and messages that result. The table tests run one build
 * per case and clear host.located first, so that messages of an earlier case are not counted
 * again. Errors() is compared where the text matters, ErrorLines() where the line number does too.
 * Included files are written to the source or program folder before the build that reads them.
 */
#include "../../statements/tests/statement_fixture.h"

#include "assembler/directives.h"
#include "assembler/protected_source.h"
#include "assembler/statements.h"

#include <algorithm>
#include <chrono>

namespace assembler {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHead = "CHIP DEMO16A\nProgram\n";

// A protected file: magic, key words with modifier 0 (words 8 and 12
// equal), the text scrambled with ((p >> 1) XOR key[p % 32]) at offset p.
std::string ProtectedFile(std::string_view text)
{
    // Filled with zeros, so the header words not set below read as 0.
    std::string file(kProtectedHeaderSize, '\0');
    // Stores a word with its low byte first: 0x11223344 becomes 44 33 22 11.
    const auto put = [&](size_t offset, uint32_t word) {
        for (size_t i = 0; i < 4; ++i)
            file[offset + i] = static_cast<char>(word >> (8 * i));
    };
    put(0, kProtectedMagic);
    put(8, 0x11223344);
    put(12, 0x11223344);
    uint8_t key[32];
    for (size_t i = 0; i < 32; ++i) {
        // The cast keeps the low byte: the key starts 11, 4E, 8B, C8 and wraps to 05 at i = 4. It
        // fills offsets 16 to 47, directly behind the two equal words.
        key[i] = static_cast<uint8_t>(0x3D * i + 0x11);
        file[16 + i] = static_cast<char>(key[i]);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // The offset counts from the start of the file, header included; counting from the start
        // of the text would give another mask. At p = 64 the mask is 0x20 XOR key[0] = 0x31, which
        // turns 'N' (0x4E) into 0x7F.
        const size_t p = kProtectedHeaderSize + i;
        file += static_cast<char>(static_cast<uint8_t>(text[i]) ^ static_cast<uint8_t>((p >> 1) ^ key[p % 32]));
    }
    return file;
}

class DirectivesTest : public StatementFixture {
protected:
    // The words generated by the last build, from address 0 up to programTop. Copy them before
    // building again if two builds are to be compared.
    std::vector<uint16_t> Words() const
    {
        return std::vector<uint16_t>(state.memory.codeWords, state.memory.codeWords + state.code.programTop);
    }
};

TEST_F(DirectivesTest, IncludeReadsRelativeAndProgramFolderFiles)
{
    Source("sub/part.h", "PART_VALUE EQU 7\nNOP\n");
    programFolder.Write("std.h", "STD_VALUE EQU 9\n");
    // The name is written with a backslash and in capitals although the file is sub/part.h, so
    // separator and case both have to be resolved.
    ASSERT_TRUE(Build(std::string(kHead) + "INCLUDE sub\\PART.H\nINCLUDE $:std.h\nNOP\n"))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ(Symbol("PART_VALUE")->value, 7u);
    EXPECT_EQ(Symbol("STD_VALUE")->value, 9u);
    // One NOP comes from part.h and one from the main file; the EQU lines add no code.
    EXPECT_EQ(state.code.programTop, 2u);
}

TEST_F(DirectivesTest, IncludeErrors)
{
    struct Case {
        std::string body;
        std::vector<std::string> errors;
    };
    // Includes itself without end, so the nesting limit has to stop it.
    Source("self.h", "INCLUDE self.h\n");
    Source("part.h", "NOP\n");
    // Faulty operands (extra text, no name) give A0078, while a well-formed name without a file
    // gives A0079.
    const std::vector<Case> cases = {
        {"INCLUDE part.h extra\n", {"error A0078: error - the source file does not exist, stopping compilation."}},
        {"INCLUDE\n", {"error A0078: error - the source file does not exist, stopping compilation."}},
        {"INCLUDE self.h\n", {"error A0070: error - stack overflow, loop nested too deeply."}},
        {"INCLUDE missing.h\n", {"error A0079: error - file does not exist, stopping compilation."}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        EXPECT_FALSE(Build(kHead + c.body));
        EXPECT_EQ(Errors(), c.errors) << c.body;
    }
}

// The cap on the files a build opens below its main file (the chip's
// pre-include is one): as many as it allows build, one more stops the build
// at the INCLUDE that passes it.
TEST_F(DirectivesTest, TheIncludeThatPassesTheCapOnOpeningsStopsTheBuild)
{
    Source("empty.h", "; nothing\n");
    // Tries both sides of the limit: with a cap of 4096, 4095 INCLUDE lines build and 4096 do not.
    for (const uint32_t includes : {kMaxIncludedFileOpenings - 1, kMaxIncludedFileOpenings}) {
        std::string text = kHead;
        for (uint32_t i = 0; i < includes; ++i)
            text += "INCLUDE empty.h\n";
        host.located.clear();
        // The one added is the chip's pre-include, which counts as an opening too.
        const bool passes = includes + 1 > kMaxIncludedFileOpenings;
        EXPECT_EQ(Build(text), !passes) << includes;
        const std::vector<std::string> expected =
            passes ? std::vector<std::string>{std::to_string(includes + 2) +
                                              ": too many included files: a build opens at most 4096, stopping "
                                              "compilation."}
                   : std::vector<std::string>{};
        EXPECT_EQ(ErrorLines(), expected) << includes;
    }
}

// Answers Stop once a build has run for a minute: a test whose build would
// run for hours fails instead.
class SafetyStop : public AsmBuildProgress {
public:
    // Uses the steady clock, so a change of the system time neither ends the build early nor
    // extends it.
    bool StopRequested() override { return std::chrono::steady_clock::now() > deadline_; }

private:
    // The minute starts when the object is made, so create it just before the build it guards.
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + std::chrono::minutes(1);
};

// 31 small files, each including the next one twice: two billion openings of
// files that write nothing, unless the cap stops them.
TEST_F(DirectivesTest, AnIncludeTreeThatFansOutStopsAtTheCap)
{
    // File number i is opened 2^i times in the full tree, which makes 2 + 4 + ... + 2^30 = 2^31 -
    // 2 openings, at a nesting of just 30 files. The cap on openings therefore has to act, not the
    // limit on nesting.
    constexpr int kLeaf = 30;
    for (int i = 1; i < kLeaf; ++i) {
        const std::string next = "INCLUDE f" + std::to_string(i + 1) + ".h\n";
        Source("f" + std::to_string(i) + ".h", next + next);
    }
    Source("f30.h", "; the leaf\n");
    SafetyStop stop;
    state.host.progress = &stop;
    EXPECT_FALSE(Build(std::string(kHead) + "INCLUDE f1.h\nINCLUDE f1.h\n"));
    // Exactly one message: the stop must not be reported again by each file it unwinds through.
    ASSERT_EQ(Errors(), std::vector<std::string>{"too many included files: a build opens at most 4096, stopping "
                                                 "compilation."});
    // At one of the two INCLUDE lines of a file in the middle of the tree.
    const auto error = *std::find_if(host.located.begin(), host.located.end(),
                                     [](const auto& message) { return message.kind == kError; });
    const std::string name = std::filesystem::path(error.path).filename().string();
    // The main file's first INCLUDE alone leads to 2^30 - 1 openings, so its second is not
    // reached, and the leaf has no INCLUDE at which the cap could be passed.
    EXPECT_TRUE(name.starts_with("f") && name != "f30.h") << error.path;
    EXPECT_TRUE(error.line == 1 || error.line == 2) << error.line;
}

TEST_F(DirectivesTest, ProtectedSourceAssemblesLikeItsPlainText)
{
    const std::string text = "P_VALUE EQU 5\nNOP\nInside: NOP\n";
    Source("plain.h", text);
    ASSERT_TRUE(Build(std::string(kHead) + "INCLUDE plain.h\n")) << ::testing::PrintToString(Errors());
    // Kept as a copy, because the next build overwrites the code memory.
    const std::vector<uint16_t> plainWords = Words();

    sourceFolder.Write("lib.scr", ProtectedFile(text));
    ASSERT_TRUE(Build(std::string(kHead) + "INCLUDE lib.scr\n")) << ::testing::PrintToString(Errors());
    EXPECT_EQ(Words(), plainWords);
    // The NOP before the label takes address 0, and the EQU line takes none.
    EXPECT_EQ(Symbol("Inside")->value, 1u);
    // The file list shows a fixed name in place of lib.scr.
    EXPECT_EQ(state.sourceFiles.Path(state.sourceFiles.Count() - 1), kProtectedSourceListName);

    // Without the header it is plain text.
    Source("other.scr", text);
    // INCLUDE does not insist on protection, so a .scr file without the header goes on to plain
    // assembly.
    ASSERT_TRUE(Build(std::string(kHead) + "INCLUDE other.scr\n")) << ::testing::PrintToString(Errors());
    EXPECT_EQ(Words(), plainWords);
}

TEST_F(DirectivesTest, ChipStatement)
{
    // No converter is installed: the build fails in the report step.
    Build("CHIP DEMO16A\n\nVOICE.QX\nProgram\nNOP\n");
    EXPECT_EQ(state.code.programTop, 1u);
    EXPECT_EQ(Symbol("DEMO16A"), nullptr); // the device name is no symbol
    ASSERT_EQ(state.chip.resources.size(), 1u);
    EXPECT_EQ(state.chip.resources[0].name, "VOICE.QX");
    EXPECT_EQ(state.chip.resources[0].position, PackSourcePosition(0, 3));

    struct Case {
        std::string source;
        std::vector<std::string> errors;
    };
    // Extra text behind the device name gives the same error as an unknown device.
    const std::vector<Case> cases = {
        {"CHIP DEMO16A\nProgram\nCHIP DEMO16A\n", {"error A0083: syntax error - redefinition of chip"}},
        {"CHIP DEMO16A extra\nProgram\n", {"error A0082: error - unsupported device."}},
        {"CHIP NOSUCH\nProgram\n", {"error A0082: error - unsupported device."}},
        {"CHIP DEMO16A\nVOICE.QX\n", {"Need PROGRAM after CHIP defined !!!"}},
        // The list ends with the statement; "Program" is then no statement.
        {"CHIP DEMO16A\nA.QX B.QX\nProgram\n",
         {"error A0023: syntax error - unexpected character was found.", "error A0047: error - unknown command."}},
        // Without a device there is no code size.
        {"NOP\n",
         {"error A0062: error - program exceeds limited CODE SIZE",
          "error A0081: syntax error - expected chip name at head of program."}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        EXPECT_FALSE(Build(c.source));
        EXPECT_EQ(Errors(), c.errors) << c.source;
    }
}

TEST_F(DirectivesTest, DeviceSectionChecksThroughChip)
{
    struct Case {
        const char* keys;
        bool ok;
        uint32_t romSize;
        uint32_t codeSize;
    };
    // "16M" is 16 * 1024 * 1024 = 0x1000000. In the last row the code size of 8K is larger than
    // the ROM of 1K and is cut down to 1024.
    const std::vector<Case> cases = {
        {"RAM_SIZE=513\r\nROM_SIZE=1K\r\nCODE_SIZE=512\r\n", false, 0, 0},
        {"RAM_SIZE=256\r\nROM_SIZE=16M\r\nCODE_SIZE=4K\r\n", true, 0x1000000, 4096},
        {"RAM_SIZE=256\r\nROM_SIZE=1K\r\nCODE_SIZE=8K\r\n", true, 1024, 1024},
    };
    for (const Case& c : cases) {
        // Rewritten for each case, so every build reads the device section anew.
        programFolder.Write("VARLO40K.INI", std::string("[DEMO16A]\r\nCPU_TYPE=DEMO16\r\n") + c.keys
                                                + "TEST_CODE=DEMO16.H\r\n");
        host.located.clear();
        EXPECT_EQ(Build(std::string(kHead)), c.ok) << c.keys;
        if (!c.ok) {
            EXPECT_THAT(Errors(), ElementsAre("error A0077: error - incorrect ini file, stopping compilation."));
            // The zero sizes in a refused row are fillers and are not compared.
            continue;
        }
        EXPECT_EQ(state.code.romSize, c.romSize);
        EXPECT_EQ(state.code.codeSize, c.codeSize);
    }
}

TEST_F(DirectivesTest, PublicNames)
{
    struct Case {
        const char* line;
        std::vector<std::string> names;
        std::vector<std::string> errors;
    };
    // The names read before an error stay in the list, as the second and third rows show.
    const std::vector<Case> cases = {
        {"PUBLIC a b, c\n", {"a", "b", "c"}, {}},
        {"PUBLIC a a\n", {"a"}, {"error A0230: syntax error - redefinition of public name."}},
        {"PUBLIC a ,\n", {"a"}, {"error A0023: syntax error - unexpected character was found."}},
        {"PUBLIC\n", {}, {"error A0228: syntax error - correct format is \"Public name1 [[,] name2 ..]\"."}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        // The labels exist so that the rows test the syntax alone; a public name without a symbol
        // is an error of its own.
        Build(std::string(kHead) + "a: NOP\nb: NOP\nc: NOP\n" + c.line);
        std::vector<std::string> names;
        for (const PublicName& entry : state.build.publicNames)
            names.push_back(entry.name);
        EXPECT_EQ(names, c.names) << c.line;
        EXPECT_EQ(Errors(), c.errors) << c.line;
    }
    host.located.clear();
    // PublicDirective accepts the name without looking it up, so this error comes from a later
    // step of the build.
    EXPECT_FALSE(Build(std::string(kHead) + "PUBLIC nowhere\n"));
    EXPECT_THAT(Errors(), ElementsAre("error A0113: error - the public \"nowhere\" is unknown."));
}

TEST_F(DirectivesTest, CatchEchoAndError)
{
    struct Case {
        const char* body;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {".CATCH syntax_error\n12\nNOP\n", {}},
        {".CATCH Syntax_Error\n.CATCH Syntax_Error\n12\n", {"3: error A0237: dose not find such error at the command."}},
        {".CATCH Syntax_Error\nNOP\n", {"3: error A0237: dose not find such error at the command."}},
        {".CATCH No_Such_Thing\n", {"3: error A0238: No defined the error command"}},
        {"ERROR\n", {"3: Error Here"}},
        {"ERROR stop right here ; not this\n", {"3: stop right here"}},
        {"ERROR 100%% done\n", {"3: 100% done"}},
    };
    for (const Case& c : cases) {
        host.located.clear();
        Build(kHead + std::string(c.body));
        EXPECT_EQ(ErrorLines(), c.errors) << c.body;
    }
    host.located.clear();
    ASSERT_TRUE(Build(std::string(kHead) + "ECHO  hello there\n"));
    // Two messages come before the echoed text, which has lost both of its leading blanks.
    EXPECT_EQ(host.located[2].text, "hello there");
}

} // namespace
} // namespace assembler
