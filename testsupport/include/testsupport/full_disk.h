// Makes the test process's writes into files fail as on a full disk
// (ENOSPC) while an object of this class lives, so that a test sees what a
// write that finds no room leaves behind and says. Linking the fault
// library replaces the C library's fwrite in the test executable; unarmed,
// and for anything but a regular file (the terminal, a pipe) or the
// standard output and error, which a test may have captured into a file,
// it writes as usual.
#pragma once

namespace testsupport {

class ScopedFullDisk {
public:
    ScopedFullDisk();
    ~ScopedFullDisk();
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

} // namespace testsupport
