// The assembler as the program is built, with its real keyword tables and
// the sample device TQ40K12S: each source below once broke "ambrel FILE -a".
#include "testsupport/test_folders.h"
#include "program_run.h"

#include "platform/ini_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using program_run::ReadFile;
using program_run::RunResult;

constexpr const char* kHead = "TQ40K12S\nPROGRAM\n";

// The error lines of a .ERR log, without their CR.
std::vector<std::string> ErrorLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An error with a location has " : error : " after its file and line, one without begins
        // with "error : ". Warnings and the summary match neither and are left out.
        if (line.find(" : error : ") != std::string::npos || line.starts_with("error : "))
            lines.push_back(line);
    }
    return lines;
}

std::string Repeated(const std::string& text, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Runs the built program on a source text and gathers what the tests compare: the exit status, the
// output and the error lines of the log.
class AssemblerProgramTest : public program_run::ProgramRunTest {
protected:
    struct Build {
        RunResult run;
        std::vector<std::string> errors; // of t.ERR
    };

    // Writes the head and the body to t.asm, runs the program on it with "-a", then reads t.ERR
    // from the same folder. The file names are the same for each call, so a test that needs an
    // earlier build's output must read it before calling again.
    Build Assemble(const std::string& body)
    {
        // Without this, a t.BIN left by an earlier call could pass for the output of a build that
        // wrote none. Removing a file that does not exist is no error.
        fs::remove(sourceFolder / "t.BIN");
        const fs::path source = Source("t.asm", kHead + body);
        Build build;
        build.run = Run("'" + source.string() + "' -a");
        build.errors = ErrorLines(ReadFile(sourceFolder / "t.ERR"));
        return build;
    }
};

// Each case gives a body, the exit status and the full list of error lines it must leave. A JUNK
// line after the point where a build should stop acts as a tripwire: if the assembler read on, it
// would add an error to the list.
TEST_F(AssemblerProgramTest, FaultsFoundInUse)
{
    // The size is read from the sample device file, so the .ERRNZ case follows that file: the
    // difference is zero when @SYS(RAM_SIZE) gives the same number. A missing key yields -1 and
    // fails the assertion below.
    const long ramSize = platform::IniFile(fs::path(testsupport::kSourceDir) / "samples" / "VARLO40K.INI")
                             .ReadInt("TQ40K12S", "RAM_SIZE", -1);
    ASSERT_GT(ramSize, 0);
    struct Case {
        std::string what;
        std::string body;
        int status;
        std::vector<std::string> errors;
    };
    const std::string tooDeep = "error A0070: error - stack overflow, loop nested too deeply.";
    std::string doubled = "T0 TEXTEQU <(((((((>\n";
    for (int i = 1; i <= 12; ++i)
        doubled += "T" + std::to_string(i) + " CATSTR T" + std::to_string(i - 1) + ",T" + std::to_string(i - 1) + "\n";
    // Expected positions are the body's line plus 2. In "ELSE after ELSE" the second ELSE is the
    // body's third line, hence t.asm(5).
    const std::vector<Case> cases = {
        {"ENDP ends the sources", " NOP\nENDP\n JUNK\n", 0, {}},
        {"@SYS(RAM_SIZE)", ".NEW_SYNTAX\n.ERRNZ @SYS(RAM_SIZE) - " + std::to_string(ramSize) + "\n", 0, {}},
        {"100,000 nested parentheses",
         "X EQU " + Repeated("(", 100000) + "1" + Repeated(")", 100000) + "\n NOP\n", 1,
         {"t.asm(3) : error : " + tooDeep}},
        {"nested @SIN_FF", " DW " + Repeated("@SIN_FF(", 30000) + "\n NOP\n", 1, {"t.asm(3) : error : " + tooDeep}},
        {"28,672 parentheses from CATSTR", doubled + "X EQU T12\n", 1, {"t.asm(16) : error : " + tooDeep}},
        {"the letter after $", ".NEW_SYNTAX\nK9 EQU 5\n DW K9$K\n", 1,
         {"t.asm(5) : error : error A0035: error - illegal xxx$K."}},
        {"ELSE after ELSE", "IF 0\nELSE\nELSE\nENDIF\n JUNK\n", 1,
         {"t.asm(5) : error : error A0165: syntax error - unexpected ELSE."}},
        {"missing include", "INCLUDE Nothere\\missing.inc\n JUNK\n", 1,
         {"t.asm(3) : error : error A0079: error - file does not exist, stopping compilation."}},
        {"an equate of a name not defined", "X EQU NOWHERE\n NOP\n", 1,
         {"t.asm(3) : error : error A0033: syntax error - expected defined label or value."}},
        {"known jump target out of reach", "X EQU 0x5000\n JMP X\n", 1,
         {"t.asm(4) : error : error A0066: error -  jmp or call's value exceeds limit."}},
        // Past CODE SIZE the passes go on, counted, until the expansion's budget ends them.
        {"endless repeat of code", "REPEAT 0FFFFFFFFH\n NOP\nENDM\n", 1,
         {"t.asm(5) : error : error A0062: error - program exceeds limited CODE SIZE",
          "t.asm(3) : error : error A0072: error - stack overflow, please check loop macros."}},
        {"nested empty repeats", "REPEAT 10000\nREPEAT 10000\nREPEAT 10000\nENDM\nENDM\nENDM\n", 1,
         {"t.asm(3) : error : error A0072: error - stack overflow, please check loop macros."}},
        {"a repeated line of 15,000 characters", "REPEAT 99999999\n;" + std::string(15000, 'x') + "\nENDM\n", 1,
         {"t.asm(3) : error : error A0072: error - stack overflow, please check loop macros."}},
        {"repeats around a repeat of an undefined count",
         "REPEAT 10000\nREPEAT 10000\nREPEAT UNDEFINED\nENDM\nENDM\nENDM\n", 1,
         {"t.asm(8) : error : \"UNDEFINED\" is Undefine !!!",
          "t.asm(3) : error : error A0072: error - stack overflow, please check loop macros."}},
    };
    for (const Case& c : cases) {
        const Build build = Assemble(c.body);
        EXPECT_EQ(build.run.status, c.status) << c.what << "\n" << build.run.out << build.run.err;
        // Whole lists are compared, so an additional, missing or reordered error fails the case as
        // well as a wrong text.
        EXPECT_EQ(build.errors, c.errors) << c.what;
        EXPECT_THAT(build.run.out, HasSubstr(" warning(s)\n")) << c.what; // ended, summary and all
    }
}

// A name that is no regular file ends the build at its statement at once:
// a FIFO would block the open, a device would be read for ever.
TEST_F(AssemblerProgramTest, NamesThatAreNoFilesEndTheBuildAtOnce)
{
    // The pipes must really exist: the @FILESIZE case below expects a "does not exist" message,
    // which could also appear if the pipe had never been made.
    ASSERT_EQ(::mkfifo((sourceFolder / "PIPE.SCR").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((sourceFolder / "pipe.inc").c_str(), 0600), 0);
    // The link gives the endless device an ordinary name inside the source folder, so INCLUDE can
    // name it as it would a normal file.
    fs::create_symlink("/dev/zero", sourceFolder / "ZERO.SCR");
    const std::string noSource = "error A0078: error - the source file does not exist, stopping compilation.";
    // The two statements word the refusal differently: INCLUDE of these .SCR names gives A0078,
    // @FILESIZE gives A0079.
    const std::pair<std::string, std::string> cases[] = {
        {"INCLUDE PIPE.SCR\n", "t.asm(3) : error : " + noSource},
        {"INCLUDE ZERO.SCR\n", "t.asm(3) : error : " + noSource},
        {"SIZE EQU @FILESIZE(pipe.inc)\n",
         "t.asm(3) : error : error A0079: error - file does not exist, stopping compilation."},
    };
    for (const auto& [body, error] : cases) {
        const Build build = Assemble(body);
        EXPECT_EQ(build.run.status, 1) << body;
        EXPECT_EQ(build.errors, std::vector<std::string>{error}) << body;
    }
}

// Builds the same program once with .ENDP and once with ENDP and expects identical binaries.
TEST_F(AssemblerProgramTest, EndpEndsTheAssemblyAsEndpDirectiveDoes)
{
    // Text after the end mark that must have no effect: if it were read, JUNK would fail the build
    // and the two NOPs would add code.
    const std::string rest = " NOP\n NOP\n JUNK\n";
    ASSERT_EQ(Assemble(" NOP\n.ENDP\n" + rest).run.status, 0);
    // Kept in a string because the next Assemble call deletes t.BIN.
    const std::string dotEndp = ReadFile(sourceFolder / "t.BIN");
    ASSERT_EQ(Assemble(" NOP\nENDP\n" + rest).run.status, 0);
    EXPECT_EQ(ReadFile(sourceFolder / "t.BIN"), dotEndp);
}

// Each ended call gives back what its expansion took: a long macro may be
// called as often as a program likes.
TEST_F(AssemblerProgramTest, ThousandsOfCallsOfALongMacroBuild)
{
    // The body has 200 comment lines and one NOP. Called 3000 times, it expands to 600,000 comment
    // lines in all, so space held on to after each call would add up, though the code itself is
    // just 3000 NOPs.
    std::string body;
    for (int line = 0; line < 200; ++line)
        body += "; line " + std::to_string(line) + " of a long comment in the body, as a real macro may hold\n";
    const Build build = Assemble("LONG MACRO\n" + body + " NOP\nENDM\n" + Repeated(" LONG\n", 3000));
    EXPECT_EQ(build.run.status, 0) << build.run.out;
    EXPECT_EQ(build.errors, std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(sourceFolder / "t.BIN"));
}

// Past the cap of 250 errors the run still ends with the size summary and the
// counts, on standard output as in the .ERR log: 250 errors shown, the one
// turned away counted, and the build stopped there.
TEST_F(AssemblerProgramTest, ManyErrorsStillEndWithTheSummary)
{
    // 300 faulty lines are more than the cap needs. The count of 251 expected below, not 300,
    // shows that the build stopped at the first error past the cap and left the other 49 lines
    // alone.
    const Build build = Assemble(Repeated(" JUNK\n", 300));
    EXPECT_EQ(build.run.status, 1);
    // One substring spans both lines, so the size summary must follow the suppression note
    // directly, with no further error between them.
    EXPECT_THAT(build.run.out, HasSubstr("Further messages were suppressed (more than 250).\n"
                                         "Maximum Rom Size of TQ40K12S : 65536\n"));
    // The counts must be the very last line in both places; the log ends its lines with CR LF,
    // standard output with LF.
    EXPECT_THAT(build.run.out, EndsWith("t.asm - 251 error(s), 0 warning(s)\n"));
    EXPECT_THAT(ReadFile(sourceFolder / "t.ERR"), EndsWith("t.asm - 251 error(s), 0 warning(s)\r\n"));
}

} // namespace
