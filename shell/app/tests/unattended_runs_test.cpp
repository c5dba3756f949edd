// The command lines that build without a window: "CheckSumVerification" and
// "asmautotest" end by themselves, "d" runs on until it is told to end. None
// loads a GUI library. The built program runs from a copy of its program
// folder on sources in a temporary folder.
#include "program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>

// POSIX leaves this declaration to the program; posix_spawn below needs it to hand the environment
// on to the child.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using program_run::RunResult;

constexpr const char* kGoodSource = "CHIP DEMO16A\nProgram\nStart:\n        NOP\n        RET\n";
// The head is the same as in kGoodSource, so a build fails because of the unknown command NOSUCH
// and not for a missing chip name.
constexpr const char* kBadSource = "CHIP DEMO16A\nProgram\nStart:\n        NOSUCH\n";

using UnattendedRunsTest = program_run::ProgramRunTest;

// Single quotes keep spaces and other shell characters literal; the path itself must not contain a
// single quote.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST_F(UnattendedRunsTest, ChecksumVerificationBuildsAndClosesWithTheBuildsResult)
{
    const fs::path good = Source("good.asm", kGoodSource);
    const RunResult run = Run(Quoted(good) + " -CheckSumVerification");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr("Compile ...\n"));
    EXPECT_TRUE(fs::exists(sourceFolder / "good.BIN"));
    EXPECT_FALSE(fs::exists(sourceFolder / "good.ERR")) << "the .ERR log belongs to -a and -e";

    const fs::path bad = Source("bad.asm", kBadSource);
    // The switch is also taken in lower case. A failed build must show in the exit status, whose
    // exact value is left open here.
    EXPECT_NE(Run(Quoted(bad) + " -checksumverification").status, 0);
    EXPECT_FALSE(fs::exists(sourceFolder / "bad.BIN"));

    // A file that is not .ASM builds nothing, and the run says why.
    const RunResult notAsm = Run(Quoted(Source("other.txt", kGoodSource)) + " -CheckSumVerification");
    EXPECT_EQ(notAsm.status, 1);
    EXPECT_EQ(notAsm.err, "Varlo Developer Studio [Demo]: The filename can't be accessed !!!\n");
    EXPECT_FALSE(fs::exists(sourceFolder / "other.BIN"));
}

TEST_F(UnattendedRunsTest, AsmAutoTestBuildsEveryListedSourceThatExists)
{
    Source("first.asm", kGoodSource);
    Source("sub/second.asm", kGoodSource);
    // The list lies in the folder the program runs from, so this test does not tell which of the
    // two relative names start from.
    const fs::path list = Source("list.txt", "first.asm\r\nmissing.asm\r\nsub/second.asm\r\n");
    const RunResult run = Run(Quoted(list) + " -asmautotest");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(fs::exists(sourceFolder / "first.BIN"));
    EXPECT_TRUE(fs::exists(sourceFolder / "sub/second.BIN"));
    // A missing source is noted and leaves the status at 0 as long as the others build. Comparing
    // the whole text also shows that nothing else went to standard error.
    EXPECT_EQ(run.err, "ambrel: " + list.string() + ": \"missing.asm\" names no readable file, skipped\n");

    Source("broken.asm", kBadSource);
    // first.asm builds, but one source that fails is enough to make the whole run end with an
    // error.
    const fs::path failing = Source("failing.txt", "first.asm\nbroken.asm\n");
    EXPECT_NE(Run(Quoted(failing) + " -asmautotest").status, 0);
}

// A list that builds nothing ends with 1 and says why on standard error.
TEST_F(UnattendedRunsTest, AsmAutoTestThatBuildsNothingSaysWhy)
{
    // This name exists and has the right extension, yet it is a folder, so it must get the same
    // note as a missing file.
    fs::create_directories(sourceFolder / "folder.asm");
    const struct {
        const char* list;
        const char* text;
        const char* err; // LIST stands for the list's name
    } cases[] = {
        {"gone.txt", "one.asm\r\nsub/two.asm\r\n",
         "ambrel: LIST: \"one.asm\" names no readable file, skipped\n"
         "ambrel: LIST: \"sub/two.asm\" names no readable file, skipped\n"
         "ambrel: LIST: no file of the list was assembled\n"},
        {"folder.txt", "folder.asm\n",
         "ambrel: LIST: \"folder.asm\" names no readable file, skipped\n"
         "ambrel: LIST: no file of the list was assembled\n"},
        {"empty.txt", "\r\n", "ambrel: LIST: no file of the list was assembled\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        Source(c.list, c.text);
        // The list is named by a relative path here, and the notes repeat that name as it was
        // typed.
        const RunResult run = Run(std::string(c.list) + " -asmautotest");
        EXPECT_EQ(run.status, 1);
        std::string err = c.err;
        // Puts the list's name in place of each LIST, three times for gone.txt. The search resumes
        // where the name was inserted, so the loop ends only while no list name contains LIST in
        // capitals.
        for (size_t at = err.find("LIST"); at != std::string::npos; at = err.find("LIST", at))
            err.replace(at, 4, c.list);
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.out, "");
    }

    // A list that cannot be opened is reported under the program's title and not with the "ambrel:
    // " prefix of the notes about its lines.
    const RunResult missing = Run(Quoted(sourceFolder / "nolist.txt") + " -asmautotest");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "Varlo Developer Studio [Demo]: Can't open the file " + (sourceFolder / "nolist.txt").string() + "\n");
}

// Every switch that builds without a window says why a file it is given
// builds nothing (a ROM image, a Lu script where an .ASM file is needed, a
// file that is missing or a folder) and ends with 1; a list's ROM image is
// skipped with a note, as a line that names no file.
TEST_F(UnattendedRunsTest, EveryWindowlessSwitchSaysWhyAFileBuildsNothing)
{
    // The length is given because the first byte is NUL, at which a plain C string would end and
    // leave the file empty.
    Source("image.bin", std::string("\x00\x5B\x06\x20", 4));
    Source("DEMO.BIN", std::string("\x00\x5B\x06\x20", 4));
    Source("script.lu", "[DEVICE]\r\nTQ40K12S\r\n");
    Source("good.asm", kGoodSource);
    Source("images.txt", "image.bin\r\nDEMO.BIN\r\n");
    Source("mixed.txt", "image.bin\ngood.asm\n");
    fs::create_directories(sourceFolder / "folder.asm");
    const std::string title = "Varlo Developer Studio [Demo]: ";
    const std::string notAccessed = title + "The filename can't be accessed !!!\n";
    // These messages give the full path although the argument is relative, while those of -a and
    // -e repeat the argument as typed.
    const std::string cannotOpen = title + "Can't open the file " + sourceFolder.Path().string() + "/";
    // With -luautorun behind -CheckSumVerification a Lu source is wanted, so even good.asm is
    // refused there. In mixed.txt the image is skipped and good.asm still builds, which gives the
    // one status 0.
    const struct {
        const char* arguments;
        int status;
        std::string err;
    } cases[] = {
        {"image.bin -a", 1, notAccessed},
        {"script.lu -a", 1, notAccessed},
        {"missing.asm -a", 1, title + "Failed to open file (missing.asm).\n"},
        {"folder.asm -a", 1, title + "Failed to open file (folder.asm).\n"},
        {"image.bin -d", 1, notAccessed},
        {"script.lu -d", 1, notAccessed},
        {"image.bin -e", 1, title + "image.bin is not a Lu source: only files with the extension .LU are translated.\n"},
        {"missing.lu -e", 1, title + "Failed to open file (missing.lu).\n"},
        {"image.bin -CheckSumVerification", 1, notAccessed},
        {"DEMO.BIN -checksumverification", 1, notAccessed},
        {"missing.asm -CheckSumVerification", 1, cannotOpen + "missing.asm\n"},
        {"folder.asm -CheckSumVerification", 1, cannotOpen + "folder.asm\n"},
        {"good.asm -CheckSumVerification -luautorun", 1,
         title + "good.asm is not a Lu source: only files with the extension .LU are translated.\n"},
        {"image.bin -CheckSumVerification -luautorun", 1,
         title + "image.bin is not a Lu source: only files with the extension .LU are translated.\n"},
        {"images.txt -asmautotest", 1,
         "ambrel: images.txt: \"image.bin\" names a ROM image, not a source, skipped\n"
         "ambrel: images.txt: \"DEMO.BIN\" names a ROM image, not a source, skipped\n"
         "ambrel: images.txt: no file of the list was assembled\n"},
        {"mixed.txt -asmautotest", 0, "ambrel: mixed.txt: \"image.bin\" names a ROM image, not a source, skipped\n"},
        {"folder.asm -asmautotest", 1, cannotOpen + "folder.asm\n"},
    };
    // The rows run in order in one folder, so what one row writes is still there for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_EQ(run.err, c.err);
    }
    // The mixed.txt row is the one that builds good.asm, so its output is looked for after the
    // loop.
    EXPECT_TRUE(fs::exists(sourceFolder / "good.BIN"));
    // The image was named by many rows and must still hold its four bytes: no run may write over
    // it.
    EXPECT_EQ(program_run::ReadFile(sourceFolder / "image.bin"), std::string("\x00\x5B\x06\x20", 4));
}

// Run returns only when the program has ended, so this test starts the program itself and watches
// the folder meanwhile.
TEST_F(UnattendedRunsTest, OpenAndAssembleRunsHiddenUntilTerminated)
{
    const fs::path good = Source("good.asm", kGoodSource);
    // exec puts the program in the shell's place, so pid is the program's own and SIGTERM reaches
    // it directly. LD_DEBUG=files makes the loader write its log to standard error, which joins
    // standard output in out.txt.
    const std::string command = "LD_DEBUG=files exec " + Quoted(programFolder / "ambrel") + " " + Quoted(good) + " -d >" +
                                Quoted(sourceFolder / "out.txt") + " 2>&1 </dev/null";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns 0 or an error number and does not set errno, so the result itself is
    // compared.
    ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Looks every 20 ms for at most 20 s. The loop also ends at the deadline, so the assertion
    // after it must check for the file again, and it prints the program's output if there is none.
    while (!fs::exists(sourceFolder / "good.BIN") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(fs::exists(sourceFolder / "good.BIN")) << program_run::ReadFile(sourceFolder / "out.txt");
    // Still running: nothing ends a "d" run but the user.
    int status = 0;
    // With WNOHANG the call returns at once: 0 means that the child still runs, its pid would mean
    // that it has already ended.
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0);

    // The program has to catch the signal and exit with 0. Were it killed by the signal, WIFEXITED
    // would be false and the message would name the signal.
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The loader names every object it loads.
    EXPECT_THAT(program_run::ReadFile(sourceFolder / "out.txt"), Not(HasSubstr("libQt6")));
}

TEST_F(UnattendedRunsTest, OpenAndAssembleTakesOnlyAssemblySourcesAndKeepsNoProjectState)
{
    const RunResult run = Run(Quoted(Source("hidden.txt", kGoodSource)) + " -d");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Varlo Developer Studio [Demo]: The filename can't be accessed !!!\n");
    EXPECT_FALSE(fs::exists(sourceFolder / "hidden.BIN"));
    // This file is not among those copied into the program folder. If the run creates none,
    // ReadFile returns an empty string and the expectation holds as well.
    EXPECT_THAT(program_run::ReadFile(programFolder / "VARLO40K.IN2"), Not(HasSubstr("Project=")));
}

// The loader names every object it loads: no GUI library may be among them
// in a run without a window.
TEST_F(UnattendedRunsTest, RunsWithoutAWindowLoadNoGuiLibrary)
{
    Source("good.asm", kGoodSource);
    Source("list.txt", "good.asm\n");
    Source("good.lu", "[DEVICE]\r\nTQ40K12S\r\n");
    // The exit status is not compared, since this test asks only which libraries were loaded.
    for (const char* arguments : {"good.asm -a", "good.lu -e", "good.asm -CheckSumVerification", "list.txt -asmautotest"}) {
        SCOPED_TRACE(arguments);
        // The variable stands before the timeout command, which passes it on to the program, so
        // err holds the loader's lines for both.
        const RunResult run = Run(arguments, {}, "LD_DEBUG=files");
        // An empty log would also lack libQt6, so a library that a C++ program loads must be found
        // first to give the next check a meaning.
        EXPECT_THAT(run.err, HasSubstr("libstdc++")) << "the loader said nothing";
        EXPECT_THAT(run.err, Not(HasSubstr("libQt6")));
    }
}

} // namespace
