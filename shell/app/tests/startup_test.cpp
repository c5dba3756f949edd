// The start of an unattended run through the built program: the program
// folder, the captions, the file named on the command line, the switches,
// and what happens when memory runs out.
#include "build_paths.h"
#include "program_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER_BY_CLANG 1
#endif
#endif
#ifndef ADDRESS_SANITIZER_BY_CLANG
#define ADDRESS_SANITIZER_BY_CLANG 0
#endif

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using program_run::ReadFile;
using program_run::RunResult;

using StartupTest = program_run::ProgramRunTest;

constexpr const char* kSource = "CHIP DEMO16A\nProgram\nNOP\n";

// The program, started from an open descriptor after its whole folder was
// removed: it cannot know its program folder. It must say so and stop, and
// never take the current folder in its place, where a library named like
// vawen's waits to be loaded.
TEST_F(StartupTest, WithoutItsProgramFolderTheProgramStopsAndLoadsNothing)
{
    fs::create_directories(sourceFolder / "DLL");
    fs::copy_file(PLANTED_LIBRARY, sourceFolder / "DLL/vawen.so");
    fs::copy_file(PLANTED_LIBRARY, sourceFolder / "DLL/lubrik.so");
    Source("a.asm", kSource);
    Source("a.lu", "[DEVICE]\r\nTQ40K12S\r\n");

    const int program = ::open((programFolder / "ambrel").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(program, 0);
    fs::remove_all(programFolder.Path());
    for (const char* file : {"a.asm", "a.lu"}) {
        SCOPED_TRACE(file);
        const fs::path err = sourceFolder / "stderr.txt";
        const pid_t child = ::fork();
        if (child == 0) {
            const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::chdir(sourceFolder.Path().c_str()) != 0 || errFile < 0 || ::dup2(errFile, 2) < 0)
                ::_exit(90);
            const std::string mode = std::string(file) == "a.asm" ? "-a" : "-e";
            char* const argv[] = {const_cast<char*>("ambrel"), const_cast<char*>(file), const_cast<char*>(mode.c_str()),
                                  nullptr};
            ::fexecve(program, argv, environ);
            ::_exit(91);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(ReadFile(err),
                  "Varlo Developer Studio [0.01]: Can't find VARLO40K.EXE path, please contact Varlo for HELP !!!\n");
        EXPECT_FALSE(fs::exists(sourceFolder / "planted-library-ran"));
    }
    ::close(program);
}

// Every caption carries the device settings' title, from the first message on.
TEST_F(StartupTest, MessagesAreCaptionedWithTheDeviceTitle)
{
    const RunResult run = Run("missing.asm -a");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Varlo Developer Studio [Demo]: Failed to open file (missing.asm).\n");
}

// Sources must be regular files: a FIFO or a link to an endless device is
// refused at once instead of blocking or filling memory.
TEST_F(StartupTest, NamedInputsThatAreNoRegularFilesAreRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo((sourceFolder / "pipe.asm").c_str(), 0666), 0);
    ASSERT_EQ(::mkfifo((sourceFolder / "pipe.lu").c_str(), 0666), 0);
    fs::create_symlink("/dev/zero", sourceFolder / "zero.asm");
    fs::create_symlink("/dev/zero", sourceFolder / "zero.lu");
    fs::create_directory(sourceFolder / "folder.lu");
    for (const char* arguments : {"pipe.asm -a", "pipe.lu -e", "zero.asm -a", "zero.lu -e", "folder.lu -e"}) {
        SCOPED_TRACE(arguments);
        const RunResult run = Run(arguments);
        EXPECT_EQ(run.status, 1);
        const std::string file = std::string(arguments).substr(0, std::string(arguments).find(' '));
        EXPECT_EQ(run.err, "Varlo Developer Studio [Demo]: Failed to open file (" + file + ").\n");
    }
}

// Over a shell without a display, every command line that opens the window
// says so in one line and ends, where Qt would abort and leave a crash
// report: also when the environment names a platform or a display that
// cannot be reached. The line names what was asked.
TEST_F(StartupTest, WithoutADisplayTheWindowedStartSaysSoAndWritesNoCrashReport)
{
    fs::copy_file(fs::path(testsupport::kProgramDir) / "ambrel-ide", programFolder / "ambrel-ide");
    Source("prog.asm", kSource);
    const std::string runtime = (sourceFolder / "runtime").string();
    fs::create_directory(runtime);
    // Wayland is asked only where its plug-in is installed.
    const auto wayland = [](const std::string& socket) {
        return ::testing::AnyOf(HasSubstr("(no wayland plug-in, DISPLAY)"),
                                HasSubstr("(Wayland socket " + socket + ", DISPLAY)"));
    };
    const struct {
        const char* arguments;
        std::string environment; // added to an environment that names no display
        ::testing::Matcher<std::string> asked;
    } cases[] = {
        {"prog.asm", "", HasSubstr("(DISPLAY)")},
        {"-a", "", HasSubstr("(DISPLAY)")},
        {"", "", HasSubstr("(DISPLAY)")},
        {"prog.asm", "DISPLAY=:999", HasSubstr("(DISPLAY=:999)")},
        {"prog.asm", "QT_QPA_PLATFORM=xcb", HasSubstr("(QT_QPA_PLATFORM=xcb: DISPLAY)")},
        {"prog.asm", "QT_QPA_PLATFORM=xcb DISPLAY=:999", HasSubstr("(QT_QPA_PLATFORM=xcb: DISPLAY=:999)")},
        {"prog.asm", "QT_QPA_PLATFORM='wayland;xcb'",
         ::testing::AnyOf(HasSubstr("(QT_QPA_PLATFORM=wayland;xcb: no wayland plug-in, DISPLAY)"),
                          HasSubstr("(QT_QPA_PLATFORM=wayland;xcb: Wayland socket wayland-0 without XDG_RUNTIME_DIR, "
                                    "DISPLAY)"))},
        {"prog.asm", "XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR='" + runtime + "'",
         wayland(runtime + "/gone")},
        {"prog.asm", "WAYLAND_DISPLAY='" + runtime + "/gone'", wayland(runtime + "/gone")},
        {"prog.asm", "QT_QPA_PLATFORM=nosuch", HasSubstr("(QT_QPA_PLATFORM=nosuch: no nosuch plug-in)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arguments) + " with " + c.environment);
        const RunResult run = Run(c.arguments, {},
                                  "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM "
                                  "-u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR "
                                      + c.environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, StartsWith("ambrel: the main window needs a display, and none can be reached ("));
        EXPECT_THAT(run.err, ::testing::EndsWith("); -a, -e, -d, -CheckSumVerification and -asmautotest build "
                                                 "without one\n"));
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_THAT(run.err, c.asked);
        EXPECT_EQ(run.out, "");
        for (const char* report : {"ERRORLOG.TXT", "CRASH.DMP"}) {
            EXPECT_FALSE(fs::exists(programFolder / report)) << report;
            EXPECT_FALSE(fs::exists(sourceFolder / report)) << report;
        }
    }
}

TEST_F(StartupTest, AFileThatIsNoLuSourceIsToldSo)
{
    Source("prog.asm", kSource);
    const RunResult run = Run("prog.asm -e");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Varlo Developer Studio [Demo]: prog.asm is not a Lu source: "
                       "only files with the extension .LU are translated.\n");
    EXPECT_FALSE(fs::exists(sourceFolder / "prog.LOG"));
}

TEST_F(StartupTest, HelpGoesToStandardOutputAndUnknownSwitchesAreRefused)
{
    struct Case {
        const char* arguments;
        int status;
        bool usageOnOut;
        const char* errStart;
    };
    for (const Case& c : {Case{"--help", 0, true, ""}, Case{"-h", 0, true, ""}, Case{"x.asm -H", 0, true, ""},
                          Case{"x.asm -a --verbose", 2, false, "ambrel: unknown switch --verbose\nusage: "},
                          Case{"-q", 2, false, "ambrel: unknown switch -q\nusage: "}}) {
        SCOPED_TRACE(c.arguments);
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status);
        if (c.usageOnOut) {
            EXPECT_THAT(run.out, StartsWith("usage: ambrel FILE.ASM -a\n"));
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.out, "");
            EXPECT_THAT(run.err, StartsWith(c.errStart));
        }
    }
    EXPECT_FALSE(fs::exists(sourceFolder / "x.BIN"));
}

// Memory that runs out ends the run with a message, not an abort.
TEST_F(StartupTest, RunningOutOfMemoryEndsWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__) || ADDRESS_SANITIZER_BY_CLANG
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    Source("a.asm", kSource);
    const RunResult run = Run("a.asm -a", {});
    const std::string program = "'" + (programFolder / "ambrel").string() + "'";
    // The least address space (in steps of 8 MiB) in which the program and
    // its libraries start; 16 MiB more is still too little for the assembler.
    long startLimit = 0;
    for (long kib = 16384; kib <= 1024 * 1024 && startLimit == 0; kib += 8192)
        if (std::system(("bash -c \"ulimit -v " + std::to_string(kib) + " && " + program + " --help >/dev/null 2>&1\"").c_str()) == 0)
            startLimit = kib;
    ASSERT_GT(startLimit, 0);
    const std::string command = "cd '" + sourceFolder.Path().string() + "' && ulimit -v " +
                                std::to_string(startLimit + 16384) + " && " + program + " a.asm -a >/dev/null 2>'" +
                                (sourceFolder / "err.txt").string() + "'";
    const int raw = std::system(("bash -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(ReadFile(sourceFolder / "err.txt"), "ambrel: not enough memory\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err; // with memory, the same run succeeds
}

} // namespace
