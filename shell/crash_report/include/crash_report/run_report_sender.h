// The entry of the report sender process, which the crash reporter starts
// as "<program> --send-crash-report <program folder> <report address>".
// A Qt process: fendral's questions and the message boxes need widgets
// when there is a display, the mail goes through Qt Network's TLS.
#pragma once

#include "crash_report/crash_reporter.h"

namespace crash_report {

// Runs the sender; answers the process's exit status.
int RunReportSender(int argc, char** argv);

} // namespace crash_report
