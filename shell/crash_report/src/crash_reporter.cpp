/*
 * Catches fatal signals, writes a crash log and a dump, then starts the same program again with
 * the switch for sending the report. InstallCrashReporter gathers paths, names and the sender's
 * arguments into static storage before it registers the handler, which then needs no lookup for
 * them. In the handler, WriteReportFiles comes first, RunReportSender follows only if the log
 * could be created, and EndWith restores the default action last. An uncaught C++ exception joins
 * the same path through OnTerminate and SIGABRT.
 */
#include "crash_report/crash_reporter.h"

#include "crash_report/crash_dump.h"
#include "crash_report/crash_log.h"
#include "crash_report/memory_map.h"
#include "crash_report/system_state.h"

#include "platform/paths.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

extern char** environ;

namespace crash_report {
namespace {

// Serves both as the list of handled signals and as the mask blocked while the handler runs.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
constexpr size_t kPathSize = 4096;

// Everything the handler needs, copied into static storage at install.
struct Installed {
    char programPath[kPathSize] = "Unknown";
    char programName[256] = "Unknown";
    char logPath[kPathSize] = "";
    char dumpPath[kPathSize] = "";
    char programFolder[kPathSize] = "";
    char applicationName[256] = "";
    char reportAddress[256] = "";
    char userName[200] = "Unknown";
    char systemName[65] = "";
    char systemRelease[65] = "";
    int processors = 0;
    long utcOffset = 0;
    char* senderArguments[5] = {};
};

Installed installed;
std::atomic<bool> installedOnce{false};
// Id of the first thread to enter the handler, zero until then. It is not reset, so one thread
// alone writes the report.
std::atomic<pid_t> reportingThread{0};
std::atomic<bool> uncaughtException{false};
// The handler runs here because a thread that overflowed its stack has no room left for a signal
// frame.
alignas(16) char alternateStack[256 * 1024];

// Cuts the text to size - 1 bytes and ends it with a zero. The size must be at least 1, as size -
// 1 would wrap around for zero.
void Copy(char* target, size_t size, std::string_view text)
{
    const size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

void GatherFacts(const CrashReporterSetup& setup)
{
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        Copy(installed.programPath, kPathSize, program.string());
        std::string name = program.filename().string();
        // Only the last extension goes: "my.tool.bin" becomes "my.tool".
        if (const size_t dot = name.rfind('.'); dot != std::string::npos)
            name.erase(dot);
        Copy(installed.programName, sizeof installed.programName, name);
    }
    const std::filesystem::path folder = setup.programFolder.empty() ? platform::ProgramFolder() : setup.programFolder;
    Copy(installed.programFolder, kPathSize, folder.string());
    // Without a folder the files land in the current folder.
    Copy(installed.logPath, kPathSize, folder.empty() ? kCrashLogName : (folder / kCrashLogName).string());
    Copy(installed.dumpPath, kPathSize, folder.empty() ? kCrashDumpName : (folder / kCrashDumpName).string());
    Copy(installed.applicationName, sizeof installed.applicationName, setup.applicationName);
    Copy(installed.reportAddress, sizeof installed.reportAddress, setup.reportAddress);

    // The strings of the passwd entry lie in this buffer, so the name is copied out before the
    // function returns.
    char buffer[1024];
    passwd entry;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name[0])
        Copy(installed.userName, sizeof installed.userName, found->pw_name);
    utsname system;
    if (::uname(&system) == 0) {
        Copy(installed.systemName, sizeof installed.systemName, system.sysname);
        Copy(installed.systemRelease, sizeof installed.systemRelease, system.release);
    }
    installed.processors = int(::sysconf(_SC_NPROCESSORS_ONLN));
    const time_t now = ::time(nullptr);
    tm local;
    if (::localtime_r(&now, &local))
        installed.utcOffset = local.tm_gmtoff;

    // execve takes non-const argument pointers, hence the writable copy. It is static because
    // senderArguments keeps the pointer after this function returns.
    static char switchText[32];
    Copy(switchText, sizeof switchText, kSendCrashReportSwitch);
    installed.senderArguments[0] = installed.programPath;
    installed.senderArguments[1] = switchText;
    installed.senderArguments[2] = installed.programFolder;
    installed.senderArguments[3] = installed.reportAddress;
    // The null pointer marks the end of the argument list for execve.
    installed.senderArguments[4] = nullptr;
}

// Uses write because stdio may need a lock that the crashed code holds.
void SayToStandardError(const char* text)
{
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
}

// O_TRUNC replaces the previous report, O_DSYNC makes each write wait until the data is on the
// device, and O_CLOEXEC keeps the descriptor out of the sender program.
int CreateReportFile(const char* path)
{
    int fd;
    do
        fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_DSYNC, 0644);
    while (fd < 0 && errno == EINTR);
    return fd;
}

Registers RegistersOf(const ucontext_t* context)
{
    Registers r;
#if defined(__x86_64__)
    const greg_t* g = context->uc_mcontext.gregs;
    r.rdi = uint64_t(g[REG_RDI]);
    r.rsi = uint64_t(g[REG_RSI]);
    r.rax = uint64_t(g[REG_RAX]);
    r.rbx = uint64_t(g[REG_RBX]);
    r.rcx = uint64_t(g[REG_RCX]);
    r.rdx = uint64_t(g[REG_RDX]);
    r.rip = uint64_t(g[REG_RIP]);
    r.rbp = uint64_t(g[REG_RBP]);
    r.eflags = uint64_t(g[REG_EFL]);
    r.rsp = uint64_t(g[REG_RSP]);
    // cs, gs, fs and (since Linux 4.6) ss, 16 bits each.
    r.cs = uint64_t(g[REG_CSGSFS]) & 0xFFFF;
    // The top 16 bits: 0x002B000000000033 gives cs 0x33 and ss 0x2B.
    r.ss = (uint64_t(g[REG_CSGSFS]) >> 48) & 0xFFFF;
#else
    (void)context;
#endif
    return r;
}

bool IsWriteFault(const ucontext_t* context)
{
#if defined(__x86_64__)
    return (context->uc_mcontext.gregs[REG_ERR] & 2) != 0; // page-fault error code: W bit
#else
    (void)context;
    return false;
#endif
}

// False when the log could not be created: then nothing else follows.
bool WriteReportFiles(int signal, const siginfo_t* info, const ucontext_t* context)
{
    OwnMemoryReader memory;
    MemoryMapReader maps;
    CrashFacts facts;
    facts.programName = installed.programName;
    facts.programPath = installed.programPath;
    facts.applicationName = installed.applicationName;
    facts.userName = installed.userName;
    facts.systemName = installed.systemName;
    facts.systemRelease = installed.systemRelease;
    facts.processors = installed.processors;
    facts.utcOffset = installed.utcOffset;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    facts.now = now.tv_sec;
    facts.registers = RegistersOf(context);
    // A positive si_code means that the kernel raised the signal; kill and raise give zero or a
    // negative one. The registers must be filled before this line, which takes the stack pointer
    // from them.
    facts.fault = {signal, info->si_code, uintptr_t(info->si_addr), uintptr_t(facts.registers.rsp),
                   info->si_code > 0, IsWriteFault(context), uncaughtException.load()};
    facts.exceptionCode = ExceptionCodeOf(facts.fault);
    facts.memory = ReadMemoryState(maps);

    const int log = CreateReportFile(installed.logPath);
    if (log < 0) {
        SayToStandardError("Error creating exception report\n");
        return false;
    }
    {
        // The inner block ends the writer's life before its descriptor is closed.
        CrashLogWriter writer(log);
        WriteCrashLog(writer, facts, memory, maps);
    }
    ::close(log);

    const int dump = CreateReportFile(installed.dumpPath);
    if (dump < 0)
        return true; // no dump, but the user is still asked
    // stackEnd starts at the stack pointer. If no mapping holds that address, FindMapping leaves
    // it unchanged and the dump gets an empty stack range.
    uintptr_t start = 0, stackEnd = uintptr_t(facts.registers.rsp);
    char path[64];
    FindMapping(maps, uintptr_t(facts.registers.rsp), start, stackEnd, path, sizeof path);
    uint64_t registers[NGREG];
    for (int i = 0; i < NGREG; ++i)
        registers[i] = uint64_t(context->uc_mcontext.gregs[i]);
    DumpFacts dumpFacts;
    dumpFacts.exceptionCode = facts.exceptionCode;
    dumpFacts.signal = signal;
    dumpFacts.signalCode = info->si_code;
    dumpFacts.faultAddress = uint64_t(uintptr_t(info->si_addr));
    dumpFacts.processId = uint32_t(::getpid());
    dumpFacts.threadId = uint32_t(::syscall(SYS_gettid));
    dumpFacts.registers = registers;
    dumpFacts.registerCount = NGREG;
    dumpFacts.stackPointer = facts.registers.rsp;
    dumpFacts.stackEnd = stackEnd;
    dumpFacts.instructionPointer = facts.registers.rip;
    WriteCrashDump(dump, dumpFacts, memory);
    ::close(dump);
    return true;
}

// Starts the sender and waits for it. The raw fork runs no fork handlers
// (they may take locks that the crashed code holds); the child only
// unblocks the signals and replaces itself.
void RunReportSender()
{
    // With SIGCHLD as the only flag, clone behaves like fork: the child has its own copy of the
    // memory, and waitpid can wait for it.
    const long child = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (child == 0) {
        // A signal mask survives execve, so without this step the sender would start with the
        // fatal signals blocked.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(installed.programPath, installed.senderArguments, environ);
        ::_exit(127);
    }
    if (child < 0)
        return;
    // The status is not looked at: the crashed process ends the same way whatever the sender did.
    int status;
    while (::waitpid(pid_t(child), &status, 0) < 0 && errno == EINTR) {
    }
}

// Lets the signal take its default course: a fault re-executes and faults
// again, a sent signal is raised again; either ends the process.
void EndWith(int signal)
{
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context)
{
    const pid_t self = pid_t(::syscall(SYS_gettid));
    pid_t expected = 0;
    // The first thread swaps the zero for its own id. For a later entry the exchange fails and
    // puts the stored id into expected, which tells the reporting thread from the others.
    if (!reportingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            EndWith(signal); // a fault inside the report itself
            return;
        }
        for (;;)
            ::pause(); // the reporting thread ends the process
    }
    if (WriteReportFiles(signal, info, static_cast<const ucontext_t*>(context)))
        RunReportSender();
    // The signal is still blocked inside its own handler, so the raised one is delivered when the
    // handler returns.
    EndWith(signal);
}

[[noreturn]] void OnTerminate()
{
    // Must be set before abort, because ExceptionCodeOf reads it to tell an uncaught exception
    // from any other SIGABRT.
    uncaughtException = true;
    std::abort();
}

} // namespace

bool InstallCrashReporter(const CrashReporterSetup& setup)
{
    // The exchange lets only the first call through; later calls return false and leave the
    // gathered facts unchanged.
    if (installedOnce.exchange(true))
        return false;
    // Runs before any handler is registered, since it allocates memory and the handler reads what
    // it stores.
    GatherFacts(setup);

    // sigaltstack applies to the calling thread.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    // SA_SIGINFO selects the three-argument handler, which needs the fault address and registers;
    // SA_ONSTACK moves it to the alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : kFatalSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kFatalSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
    return true;
}

} // namespace crash_report
