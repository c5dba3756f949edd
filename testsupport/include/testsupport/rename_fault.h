// Makes one rename of the test process fail, as a full disk or a lost
// network folder would, so that a test sees what a failed replacement of a
// file leaves behind. Linking the fault library replaces the C library's
// rename in the test executable; unarmed, it renames as usual.
#pragma once

namespace testsupport {

class ScopedRenameFault {
public:
    // The `nth` rename from now on fails with EIO.
    explicit ScopedRenameFault(int nth);
    ~ScopedRenameFault();
    ScopedRenameFault(const ScopedRenameFault&) = delete;
    ScopedRenameFault& operator=(const ScopedRenameFault&) = delete;

    // Renames seen since the fault was armed.
    int Renames() const;
};

} // namespace testsupport
