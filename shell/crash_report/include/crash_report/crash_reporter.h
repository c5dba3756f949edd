// The crash reporter: a handler of the fatal signals (any thread, on an
// alternate stack, once per process) that writes ERRORLOG.TXT and
// CRASH.DMP into the program folder, starts the program again with the
// sender switch (which asks the user, packs and mails the report), waits
// for it and lets the signal end the process. No dialog, archive or socket
// runs inside the handler.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace crash_report {

// The first argument that starts the program as the report sender:
// "<program> --send-crash-report <program folder> <report address>".
inline constexpr std::string_view kSendCrashReportSwitch = "--send-crash-report";

// True when argv[1] is the sender switch.
inline bool IsReportSenderCommand(int argc, char** argv)
{
    return argc >= 2 && std::string_view(argv[1]) == kSendCrashReportSwitch;
}

struct CrashReporterSetup {
    std::string applicationName; // written into the log: "Exception handler called in ..."
    std::string reportAddress;   // handed to the sender
    std::filesystem::path programFolder; // where the files go; the program's folder when empty
};

// Installs the handlers, the alternate stack of the calling thread and a
// terminate handler (an uncaught exception is reported as such). Gathers
// now what the handler cannot ask for safely later. Once per process:
// later calls change nothing and answer false.
bool InstallCrashReporter(const CrashReporterSetup& setup);

} // namespace crash_report
