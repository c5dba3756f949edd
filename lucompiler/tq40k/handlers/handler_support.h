// What the TQ40K command handlers share besides the encoded-command
// readers and the 4-bit literals.
#pragma once

#include "commands/encoded_command_reader.h"
#include "commands/name_lookups.h"
#include "triggers/nibble_literals.h"

#include <string>
#include <string_view>

namespace lubrik {

// The name of the path, output state or label that a reference designates,
// valid while the compiler's lists stand.
inline std::string_view TargetName(std::string_view reference)
{
    std::string_view name;
    TargetCodeToName(reference, name);
    return name;
}

inline std::string Decimal(int value)
{
    return std::to_string(value);
}

} // namespace lubrik
