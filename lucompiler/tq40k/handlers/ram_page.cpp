/*
 * Reduces a variable's number of up to three digits to its place in a sixteen-variable page and
 * records that page: M37 becomes M5, two pages above base.
 */
#include "tq40k/handlers/ram_page.h"

#include "compiler/compile_context.h"

namespace lubrik {

void MapVariableToPage(std::string& variable)
{
    size_t end = 1;
    int number = 0;
    while (end < variable.size() && end < 4 && variable[end] >= '0' && variable[end] <= '9')
        number = number * 10 + (variable[end++] - '0');
    if (variable.empty() || end == 1)
        return;
    SetCurrentRamPage(Context().model.pageBase + number / 16);
    variable.replace(1, end - 1, std::to_string(number % 16));
}

} // namespace lubrik
