// crash_probe <how> <program folder> <report address>: installs the crash
// reporter for the folder and crashes: write, read, divide, illegal,
// abort, throw or overflow. "twice" writes to 0x10 and, once the file
// "fault-now" appears in the folder, reads 0x20 on a second thread (which
// first writes its thread id to "second.tid"). Started with the sender
// switch it sends the report, as the program does.
#include "crash_report/crash_reporter.h"
#include "crash_report/run_report_sender.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

volatile int zero = 0;
volatile uintptr_t lowAddress = 0x10;
volatile bool deepEnough = false;

int Recurse(int depth)
{
    if (deepEnough)
        return depth;
    volatile char frame[512];
    frame[0] = char(depth);
    return Recurse(depth + 1) + frame[0];
}

// The undefined-behaviour checks would report this division and go on; the
// processor's fault is what the reporter must see.
__attribute__((no_sanitize("undefined"))) int DivideByZero()
{
    return 7 / zero;
}

// Faults on a second thread while the first fault's report is running.
void FaultLater(std::filesystem::path folder)
{
    while (!std::filesystem::exists(folder / "fault-now"))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ofstream(folder / "second.tid") << ::syscall(SYS_gettid);
    zero = *reinterpret_cast<volatile int*>(lowAddress + 0x10);
}

} // namespace

int main(int argc, char** argv)
{
    if (crash_report::IsReportSenderCommand(argc, argv))
        return crash_report::RunReportSender(argc, argv);
    if (argc != 4)
        return 2;
    crash_report::InstallCrashReporter({"Probe IDE", argv[3], argv[2]});
    const std::string_view how = argv[1];
    if (how == "twice") {
        std::thread(FaultLater, std::filesystem::path(argv[2])).detach();
        *reinterpret_cast<volatile int*>(lowAddress) = 1;
    } else if (how == "write")
        *reinterpret_cast<volatile int*>(lowAddress) = 1;
    else if (how == "read")
        return *reinterpret_cast<volatile int*>(lowAddress);
    else if (how == "divide")
        return DivideByZero();
    else if (how == "illegal")
        __builtin_trap();
    else if (how == "abort")
        std::abort();
    else if (how == "throw")
        throw std::runtime_error("unhandled");
    else if (how == "overflow")
        return Recurse(0);
    return 3;
}
