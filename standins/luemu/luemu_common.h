// What the three Lu emulator stand-ins share: error reports, the class
// check of CreateComponentInstance and the reference count of the one
// object each module makes.
#pragma once

#include "hostif/emulator_modules.h"

#include <atomic>
#include <cstring>
#include <string>

namespace luemu {

inline bool SameId(const ComponentClassId* a, const ComponentClassId& b)
{
    return a && std::memcmp(a, &b, sizeof b) == 0;
}

// A report whose text stays until the next report of the thread.
inline EmulatorErrorReport* Report(std::string text)
{
    static thread_local std::string kept;
    kept = std::move(text);
    static const EmulatorErrorReportFunctions kFunctions = {{}, [](EmulatorErrorReport*) { return kept.c_str(); }};
    static thread_local EmulatorErrorReport report = {&kFunctions};
    return &report;
}

// The count of the one object; its state starts afresh at each creation.
struct ObjectCount {
    std::atomic<unsigned long> references{0};
    unsigned long AddRef() { return ++references; }
    unsigned long Release() { return references > 0 ? --references : 0; }
};

} // namespace luemu

#define LUEMU_EXPORT extern "C" __attribute__((visibility("default")))
