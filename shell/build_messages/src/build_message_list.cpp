/*
 * Appends messages until the maximum is reached, then refuses more.
 */
#include "build_messages/build_message_list.h"

namespace shell {

int CBuildMessageList::Add(std::string_view file, int line, std::string_view text, int kind)
{
    // Cast to size_t, a negative maximum would become huge.
    if (maximum_ < 0 || messages_.size() >= static_cast<size_t>(maximum_))
        return 0;
    messages_.push_back(std::make_unique<CBuildMessage>(file, line, text, kind));
    return 1;
}

} // namespace shell
