// The assembly lines of a port output command (kind 20): Pn.b=0/1, Pn=v and
// Pn=[s/s/s/s] with the fv, ~fv, fa and fb pin states.
#pragma once

#include <cstdint>
#include <string_view>

namespace lubrik {

class TextOutput;

// `portPages` holds the RAM page of port Pn in bits 4n to 4n+3; the port's
// page is selected unless it is the current page, and becomes the current page.
void EmitPortOutputCode(std::string_view encoded, uint32_t portPages, TextOutput& out);

} // namespace lubrik
