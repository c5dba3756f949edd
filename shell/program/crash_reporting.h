// The program's crash reporter: installed first thing at start, with the
// report address of the device settings file ([CrashReport] Address).
#pragma once

namespace shell {

void InstallProgramCrashReporter();

} // namespace shell
