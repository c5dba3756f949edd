#pragma once

#include <string_view>

namespace lubrik {

// The chip family of a model's CPU_TYPE (any case): 6 TM380, 7 TM383,
// 13 the TQ40K types, else 0.
int FamilyCodeOf(std::string_view cpuType);

} // namespace lubrik
