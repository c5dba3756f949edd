// The reporter in a real crash: a probe program installs it and crashes;
// its report sender runs as the program's would, with the fendral
// stand-in answering through fendral.ini and a mail server on 127.0.0.1.
#include "build_paths.h"
#include "platform/temporary_folder.h"
#include "scripted_smtp_server.h"
#include "zip_entries.h"

#include <QByteArray>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace crash_report {
namespace {

using mail_test::ScriptedSmtpServer;
using mail_test::SmtpScript;

// Starts the probe without waiting for it and returns its process id, or -1 when it could not be
// started. The caller has to pass the id to WaitForProbe, which also reaps the process.
pid_t StartProbe(const std::string& how, const std::filesystem::path& folder)
{
    const rlimit noCore{0, 0}; // the probes die on purpose: no core files (inherited by the probe)
    setrlimit(RLIMIT_CORE, &noCore);
    const std::string folderText = folder.string();
    // The order is the one the probe expects: how to crash, the program folder, the report
    // address. With any other count it exits with 2 instead of crashing.
    const char* argv[] = {CRASH_PROBE, how.c_str(), folderText.c_str(), "reports@example.org", nullptr};
    pid_t pid;
    return posix_spawn(&pid, CRASH_PROBE, nullptr, nullptr, const_cast<char**>(argv), environ) == 0 ? pid : -1;
}

// The signal that ended the probe; 0 when it exited.
int WaitForProbe(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Returns -1 when the probe did not start and 0 when it exited without a signal, so neither can be
// mistaken for the expected signal number.
int RunProbe(const std::string& how, const std::filesystem::path& folder)
{
    const pid_t pid = StartProbe(how, folder);
    return pid < 0 ? -1 : WaitForProbe(pid);
}

// Waits up to ten seconds for the condition.
template <typename Condition> bool WaitFor(Condition condition)
{
    // The time spent in the condition itself comes on top of the 10000 sleeps of a millisecond, so
    // ten seconds is a lower bound for giving up.
    for (int i = 0; i < 10000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// True when the thread blocks SIGSEGV: it is inside the crash handler.
bool InsideCrashHandler(pid_t pid, const std::string& tid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/task/" + tid + "/status");
    // The value is a hexadecimal mask in which signal n has bit n - 1. SIGSEGV is 11 on Linux, so
    // bit 10 (0x400) is tested. The number starts after the seven characters of "SigBlk:", and
    // stoull skips the tab before it.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (SIGSEGV - 1)) & 1;
    // Also reached when the thread or process is gone, because the file then yields no lines.
    return false;
}

void InstallFendral(const platform::TemporaryFolder& folder, const std::string& answers)
{
    std::filesystem::create_directories(folder / "DLL");
    std::filesystem::copy_file(FENDRAL_LIBRARY, folder / "DLL/fendral.so");
    folder.Write("DLL/fendral.ini", answers);
}

// Points the mail account of the program folder at the scripted server. The server must exist
// first, since its port goes into the file.
void WriteAccount(const platform::TemporaryFolder& folder, uint16_t port)
{
    folder.Write("VARLO40K.IN2", "[MailAccount]\nSMTP Server=127.0.0.1\nSMTP Email Address=ide@example.com\n"
                                 "SMTP Port=" + std::to_string(port) + "\n");
}

// Runs the probe once per kind of crash, each in a fresh folder, and checks both ends of the log,
// the access line and the start of the dump. No mail account or fendral library is installed, so
// only the local files matter here.
TEST(CrashProbe, EachFaultIsLoggedWithItsCodeAndTheProcessDiesOfIt)
{
    struct Case {
        const char* how;
        int signal;
        const char* caused;
        // The module that holds the faulting instruction. For throw and abort that is the C
        // library, because the signal is raised from inside abort().
        const char* module;
        // An overflow is a SIGSEGV as well, but it is logged under its own code and so has no
        // access line.
        const char* access; // nullptr: no access line
    } cases[] = {
        {"write", SIGSEGV, "an Access Violation (0xc0000005) ", "crash_probe",
         "Write to location 00000010 caused an access violation."},
        {"read", SIGSEGV, "an Access Violation (0xc0000005) ", "crash_probe",
         "Read from location 00000010 caused an access violation."},
        {"divide", SIGFPE, "an Integer Divide by Zero (0xc0000094) ", "crash_probe", nullptr},
        {"illegal", SIGILL, "an Illegal Instruction (0xc000001d) ", "crash_probe", nullptr},
        {"throw", SIGABRT, "an Uncaught C++ Exception (0xe06d7363) ", "libc.so.6", nullptr},
        {"abort", SIGABRT, "an Unknown exception type (0x40000015) ", "libc.so.6", nullptr},
        {"overflow", SIGSEGV, "a Stack Overflow (0xc00000fd) ", "crash_probe", nullptr},
    };
    for (const Case& c : cases) {
        platform::TemporaryFolder folder;
        // The probe must end by the original signal, not by an exit, so that its parent still sees
        // the real cause of death.
        EXPECT_EQ(RunProbe(c.how, folder.Path()), c.signal) << c.how;
        const std::string log = folder.Read("ERRORLOG.TXT");
        // The space before the line break comes from the end of c.caused. Finding this text at
        // position 0 means that nothing precedes it in the log.
        const std::string head = "crash_probe caused " + std::string(c.caused) + "\r\nin module " + c.module + " at ";
        EXPECT_EQ(log.rfind(head, 0), 0u)
            << c.how << "\n" << log.substr(0, 200);
        EXPECT_NE(log.find("Exception handler called in Probe IDE.\r\n"), std::string::npos) << c.how;
        if (c.access)
            EXPECT_NE(log.find(c.access), std::string::npos) << c.how;
        else
            EXPECT_EQ(log.find("caused an access violation."), std::string::npos) << c.how;
        const std::string end = "===== [end of ERRORLOG.TXT] =====\r\n";
        // Without this check a log shorter than the end mark would make the subtraction below wrap
        // around.
        ASSERT_GE(log.size(), end.size());
        EXPECT_EQ(log.substr(log.size() - end.size()), end) << c.how;
        size_t bareLineFeeds = 0;
        for (size_t i = log.find('\n'); i != std::string::npos; i = log.find('\n', i + 1))
            bareLineFeeds += log[i - 1] != '\r';
        EXPECT_EQ(bareLineFeeds, 0u) << c.how;
        EXPECT_EQ(folder.Read("CRASH.DMP").substr(0, 8), "AMBRDUMP") << c.how;
    }
}

// Holds the first report open by a mail server that does not answer, lets a second thread fault
// meanwhile, and then compares the files with copies taken before that fault. The steps depend on
// each other, so each is awaited before the next.
TEST(CrashProbe, ASecondFaultDuringTheReportTouchesNoFile)
{
    platform::TemporaryFolder folder;
    // Optional so that reset() can close the server in the middle of the test and release the
    // sender.
    std::optional<ScriptedSmtpServer> server(std::in_place, SmtpScript().Silent()); // holds the sender
    WriteAccount(folder, server->Port());
    InstallFendral(folder, "[fendral]\nAgree=1\nEMail=ann@example.com\n");
    const pid_t probe = StartProbe("twice", folder.Path());
    ASSERT_GT(probe, 0);
    ASSERT_TRUE(WaitFor([&] { return server->Connections() == 1; })); // the first report is out
    // The sender connects after the log and dump have been written, so these copies show the
    // finished files of the first fault.
    const std::string log = folder.Read("ERRORLOG.TXT");
    const std::string dump = folder.Read("CRASH.DMP");

    folder.Write("fault-now", "");
    // The thread writes its id just before it faults, so the file tells which thread to watch but
    // not yet that it has faulted.
    ASSERT_TRUE(WaitFor([&] { return !folder.Read("second.tid").empty(); }));
    const std::string tid = folder.Read("second.tid");
    // A blocked SIGSEGV shows that the second fault has really reached the handler. Without this
    // wait the files could be compared before it had a chance to touch them.
    EXPECT_TRUE(WaitFor([&] { return InsideCrashHandler(probe, tid); }));
    server.reset(); // the sender gives up; the first fault ends the probe
    EXPECT_EQ(WaitForProbe(probe), SIGSEGV);
    // The first fault writes to 0x10 and the second reads 0x20, so this line identifies the log as
    // that of the first.
    EXPECT_NE(log.find("Write to location 00000010"), std::string::npos);
    EXPECT_EQ(folder.Read("ERRORLOG.TXT"), log);
    EXPECT_EQ(folder.Read("CRASH.DMP"), dump);
}

// Blocks one output file at a time. Without the log there is neither archive nor mail; without the
// dump both still follow. No crashfile.ini is written, and report.zip is expected all the same.
TEST(CrashProbe, WithoutALogNothingElseFollowsWithoutADumpTheUserIsStillAsked)
{
    ScriptedSmtpServer server(SmtpScript{});
    struct Case {
        const char* blocked; // made a folder, so the file cannot be created
        bool mailed;
    } cases[] = {{"ERRORLOG.TXT", false}, {"CRASH.DMP", true}};
    for (const Case& c : cases) {
        platform::TemporaryFolder folder;
        WriteAccount(folder, server.Port());
        InstallFendral(folder, "[fendral]\nAgree=1\nEMail=ann@example.com\n");
        std::filesystem::create_directory(folder / c.blocked);
        // The server is shared by both cases and its count keeps growing, so only the difference
        // belongs to this run.
        const int before = server.Connections();
        EXPECT_EQ(RunProbe("write", folder.Path()), SIGSEGV) << c.blocked;
        EXPECT_EQ(server.Connections() - before, c.mailed ? 1 : 0) << c.blocked;
        // Asks for a regular file because in the blocked case a folder of that name exists.
        EXPECT_EQ(std::filesystem::is_regular_file(folder / "ERRORLOG.TXT"), c.mailed) << c.blocked;
        EXPECT_EQ(std::filesystem::exists(folder / "report.zip"), c.mailed) << c.blocked;
    }
}

TEST(CrashProbe, WithoutConsentNothingConnectsAndTheFilesStay)
{
    ScriptedSmtpServer server(SmtpScript{});
    // The empty text stands for a folder without the fendral library, where nobody can be asked;
    // the other has the library answer no. Both must come to the same result.
    for (const char* fendral : {"", "[fendral]\nAgree=0\nEMail=ann@example.com\n"}) {
        platform::TemporaryFolder folder;
        WriteAccount(folder, server.Port());
        // Gives the archive something to hold, so its absence below is due to the missing consent
        // and not to an empty list.
        folder.Write("crashfile.ini", "[LIST]\nNumber=1\nFile0=ERRORLOG.TXT\n");
        if (*fendral)
            InstallFendral(folder, fendral);
        EXPECT_EQ(RunProbe("write", folder.Path()), SIGSEGV);
        EXPECT_TRUE(std::filesystem::exists(folder / "ERRORLOG.TXT"));
        EXPECT_TRUE(std::filesystem::exists(folder / "CRASH.DMP"));
        EXPECT_FALSE(std::filesystem::exists(folder / "report.zip"));
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST(CrashProbe, WithConsentTheListedFilesOfTheFolderAreMailed)
{
    ScriptedSmtpServer server(SmtpScript{});
    platform::TemporaryFolder root;
    // Lies beside the program folder, so the entry ..\secret names a file that does exist and is
    // left out for its place alone.
    root.Write("secret", "outside");
    platform::TemporaryFolder& folder = root;
    const auto program = folder / "prog";
    std::filesystem::create_directories(program / "DLL");
    std::filesystem::copy_file(FENDRAL_LIBRARY, program / "DLL/fendral.so");
    root.Write("prog/DLL/fendral.ini", "[fendral]\nAgree=1\nEMail=ann@example.com\n");
    root.Write("prog/VARLO40K.IN2", "[MailAccount]\nSMTP Server=127.0.0.1\nSMTP Email Address=ide@example.com\n"
                                    "SMTP Port=" + std::to_string(server.Port()) + "\n");
    root.Write("prog/crashfile.ini", "[LIST]\nNumber=3\nFile0=ERRORLOG.TXT\nFile1=CRASH.DMP\nFile2=..\\secret\n");

    EXPECT_EQ(RunProbe("write", program), SIGSEGV);
    const auto entries = ZipEntries(program / "report.zip");
    // Three files are listed, but the one outside the folder is dropped without stopping the other
    // two.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "ERRORLOG.TXT");
    EXPECT_EQ(entries[1].first, "CRASH.DMP");
    EXPECT_EQ(entries[0].second, root.Read("prog/ERRORLOG.TXT"));
    ASSERT_EQ(server.Mails().size(), 1u);
    // Command 0 is the greeting of the client, so the envelope starts at 1. The sender is the
    // address fendral answered, not the one of the account.
    EXPECT_EQ(server.Commands()[1], "MAIL FROM:<ann@example.com>");
    EXPECT_EQ(server.Commands()[2], "RCPT TO:<reports@example.org>");
    const std::string mail = server.Mails()[0];
    const std::string head = "filename=\"report.zip\"\r\n\r\n";
    const size_t begin = mail.find(head) + head.size();
    // Base64 has no hyphen, so the first "--" after the headers is the boundary that ends the
    // attachment. The decoder skips the line breaks.
    const std::string encoded = mail.substr(begin, mail.find("--", begin) - begin);
    EXPECT_EQ(QByteArray::fromBase64(QByteArray::fromStdString(encoded)).toStdString(), root.Read("prog/report.zip"));
}

} // namespace
} // namespace crash_report
