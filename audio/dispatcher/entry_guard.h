// What every entry of vawen that the host calls runs its work inside: no
// exception ever leaves the library (the host is a C caller and would end).
// A failed allocation or any other exception is told to the host in a line
// built without the heap, and the entry answers its failure value.
#pragma once

#include <exception>
#include <new>

namespace vawen {

// "Not enough memory to <action> <subject>." or "Failed to <action>
// <subject>: <reason>." through the host's print callback (standard error
// before the handshake); never throws.
void TellEntryFailure(const char* action, const char* subject, const char* reason) noexcept;

template <typename Result, typename Body>
Result GuardedEntry(const char* action, const char* subject, Result failed, Body body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        TellEntryFailure(action, subject, nullptr);
    } catch (const std::exception& error) {
        TellEntryFailure(action, subject, error.what());
    } catch (...) {
        TellEntryFailure(action, subject, "an unknown error");
    }
    return failed;
}

} // namespace vawen
