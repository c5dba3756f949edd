// The RAM page that the generated code selected last. Handlers record it so
// that later code switches pages only when it must.
#pragma once

#include "compiler/compile_context.h"

#include <string>

namespace lubrik {

inline constexpr int kUnknownPage = -1;

inline void SetCurrentRamPage(int page)
{
    Context().currentPage = page;
}
// "M" + n becomes "M" + (n mod 16), and the variable's page (sixteen
// variables a page from the model's base page) becomes the current page.
// Whatever follows the digits, such as a bit suffix, stays.
void MapVariableToPage(std::string& variable);

} // namespace lubrik
