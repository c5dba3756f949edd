/*
 * Words the failure of a guarded entry and sends it to the host's print callback or, without one,
 * to standard error.
 */
#include "dispatcher/entry_guard.h"

#include "dispatcher/wave_host_binding.h"

#include <cstdio>

namespace vawen {

void TellEntryFailure(const char* action, const char* subject, const char* reason) noexcept
{
    // snprintf cuts a longer message to 1023 characters and still ends it.
    char line[1024];
    if (reason)
        std::snprintf(line, sizeof line, "Failed to %s %s: %s.", action, subject ? subject : "", reason);
    else
        std::snprintf(line, sizeof line, "Not enough memory to %s %s.", action, subject ? subject : "");
    if (Host().print)
        Host().print("%s", line);
    else
        std::fprintf(stderr, "vawen: %s\n", line);
}

} // namespace vawen
