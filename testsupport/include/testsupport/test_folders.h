// Folders of this build that a test program reads and writes. Each test
// program defines them in a small generated source, so the headers that many
// test sources share do not tie their objects to where the checkout lies, and
// the compiler cache serves those objects to a clone at another path.
#pragma once

namespace testsupport {

extern const char* const kSourceDir;     // the checkout
extern const char* const kProgramDir;    // the built program folder
extern const char* const kTestFixtures;  // the test program's own source folder
extern const char* const kScreenshotDir; // where window tests save pictures

} // namespace testsupport
