/*
 * Keeps one error list and one warning list per process, each created on first use.
 */
#include "build_messages/lu_message_lists.h"

namespace shell {

CBuildMessageList& LuErrorList()
{
    static CBuildMessageList list(kLuMessageListMaximum);
    return list;
}

CBuildMessageList& LuWarningList()
{
    static CBuildMessageList list(kLuMessageListMaximum);
    return list;
}

} // namespace shell
