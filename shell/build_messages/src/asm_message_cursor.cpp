/*
 * Repaints only after the base cursor has taken a message.
 */
#include "build_messages/asm_message_cursor.h"

namespace shell {

void AsmMessageCursor::MarkMessageLine(std::string_view, int) {}

int AsmMessageCursor::ShowCurrent()
{
    if (MessageListCursor::ShowCurrent() == 0)
        return 0;
    RepaintWindow();
    return 1;
}

void AsmMessageCursor::OnSelectLine(int line)
{
    // Current() must be at least 1 here: message 1 sits at index 0.
    fileName_ = List()->GetMessageAt(static_cast<size_t>(Current() - 1)).file;
    MarkMessageLine(fileName_, line);
}

} // namespace shell
