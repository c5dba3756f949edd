/*
 * Holds the one set of host callbacks, created empty on first use.
 */
#include "module/host_callbacks.h"

namespace lubrik {

HostCallbacks& HostCallbackSlots()
{
    static HostCallbacks slots;
    return slots;
}

} // namespace lubrik
