// The Lu road without a window: the "e" switch (translate a Lu script and
// stop) and the Lu build (translate, then assemble the .ASM). Both bind the
// companion libraries themselves and set up their own assembler, so the
// caller only names the file; messages go to standard output and message
// boxes to the installed platform::MessagePresenter.
#pragma once

#include <string>

namespace shell {

// "ambrel FILE.LU -e": writes FILE.ASM, FILE.LOG and FILE.DBG beside the
// source. 0 when the compile ran without errors; 1 otherwise (no .LU file,
// unreadable source, a library that does not bind, translation errors, each
// told: the errors as location lines on standard output with a summary).
int RunLuTranslation(const std::string& file);

// The Lu build: the translation as above, then the assembly of the .ASM
// into the ROM image; the Lu messages and their counts are listed first.
// 0 when both succeeded. After translation errors the .ASM is emptied so
// that no stale code stays behind.
int RunLuBuild(const std::string& file);

// Says that `file` (as the user named it) is no Lu source and so is not
// translated.
void SayNotALuSource(const std::string& file);

} // namespace shell
