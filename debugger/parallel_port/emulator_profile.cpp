/*
 * Supplies the known boards as one static array; the returned span includes the closing entry,
 * whose defaults mark the list's end.
 */
#include "parallel_port/emulator_profile.h"

namespace debugger {

std::span<const EmulatorProfile> BuiltInEmulatorProfiles()
{
    static const EmulatorProfile profiles[] = {
        {{0x04100800, 0x00100810}, 0x300, 0xD, 5, 32, 0xFFFFFFFF, 1, 3, 9, 0x610093, 0x0FFFFFFF,
         kFpgaBitstream, "TM900.bit"},
        {},
    };
    return profiles;
}

} // namespace debugger
