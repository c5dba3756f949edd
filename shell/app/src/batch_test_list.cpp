/*
 * Splits the list text into names.
 */
#include "app/batch_test_list.h"

namespace shell {

std::vector<std::string> ReadBatchTestList(std::string_view text)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        // Between CR and LF lies an empty piece, dropped here: "a\r\nb" gives "a" and "b".
        if (end > start)
            names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace shell
