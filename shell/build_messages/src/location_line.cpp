/*
 * Joins the parts without checks: "a.asm", 12 and "bad" give "a.asm(12): bad".
 */
#include "build_messages/location_line.h"

namespace shell {

std::string LocationLine(std::string_view file, uint32_t line, std::string_view text)
{
    std::string located(file);
    return located.append("(").append(std::to_string(line)).append("): ").append(text);
}

} // namespace shell
