// Lets a test make every allocation of at least a given size fail, as it
// would on a machine out of memory; this test program's operator new obeys it.
#pragma once

#include <cstddef>

namespace vawen::test {

class ScopedFailingAllocations {
public:
    explicit ScopedFailingAllocations(size_t fromSize);
    ~ScopedFailingAllocations();
    ScopedFailingAllocations(const ScopedFailingAllocations&) = delete;
    ScopedFailingAllocations& operator=(const ScopedFailingAllocations&) = delete;
};

} // namespace vawen::test
