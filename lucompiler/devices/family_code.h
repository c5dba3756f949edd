#pragma once

#include <string_view>

namespace lubrik {

// The family code of the TQ40K types.
inline constexpr int kTq40kFamily = 13;

// The chip family of a model's CPU_TYPE (any case): 6 TM380, 7 TM383,
// 13 the TQ40K types, else 0.
int FamilyCodeOf(std::string_view cpuType);

} // namespace lubrik
