// crash_probe <how> <program folder> <report address>: installs the crash
// reporter for the folder and crashes: write, read, divide, illegal,
// abort, throw or overflow. Started with the sender switch it sends the
// report, as the program does.
#include "crash_report/crash_reporter.h"
#include "crash_report/run_report_sender.h"

#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string_view>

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

} // namespace

int main(int argc, char** argv)
{
    if (crash_report::IsReportSenderCommand(argc, argv))
        return crash_report::RunReportSender(argc, argv);
    if (argc != 4)
        return 2;
    crash_report::InstallCrashReporter({"Probe IDE", argv[3], argv[2]});
    const std::string_view how = argv[1];
    if (how == "write")
        *reinterpret_cast<volatile int*>(lowAddress) = 1;
    else if (how == "read")
        return *reinterpret_cast<volatile int*>(lowAddress);
    else if (how == "divide")
        return 7 / zero;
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
