/*
 * TM380 and TM383 must match in full, TQ40K only as a prefix; every other type, TM37 included,
 * gives 0.
 */
#include "devices/family_code.h"

#include "platform/no_case.h"

namespace lubrik {

int FamilyCodeOf(std::string_view cpuType)
{
    if (platform::EqualsNoCase(cpuType, "TM380"))
        return 6;
    if (platform::EqualsNoCase(cpuType, "TM383"))
        return 7;
    if (platform::StartsWithNoCase(cpuType, "TQ40K"))
        return kTq40kFamily;
    return 0;
}

} // namespace lubrik
