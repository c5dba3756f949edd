/*
 * Walks a build message list by a position that counts from 1, with 0 standing before the first
 * message. Recount rereads the list and resets that position; Next and Previous move it over plain
 * messages and end in ShowCurrent, which hands line and text to the overridable hooks. Recount
 * must run after the list changes, because Next trusts the stored count.
 */
#include "build_messages/message_list_cursor.h"

namespace shell {

void MessageListCursor::OnSelectLine(int) {}
void MessageListCursor::ShowStatusText(std::string_view) {}
void MessageListCursor::RepaintWindow() {}

void MessageListCursor::Recount()
{
    errors_ = warnings_ = current_ = currentLine_ = 0;
    count_ = list_ ? static_cast<int>(list_->GetCount()) : 0;
    for (int i = 0; i < count_; ++i) {
        int kind = list_->GetMessageAt(i).kind;
        if (kind == kMessageWarning)
            ++warnings_;
        else if (kind == kMessageError)
            ++errors_;
    }
}

void MessageListCursor::ClearList()
{
    if (list_)
        list_->DeleteAll();
    Recount();
}

void MessageListCursor::Refresh()
{
    Recount();
    RepaintWindow();
}

void MessageListCursor::Next()
{
    // A position is one more than its index, so current_ is already the index of the following
    // message. Over plain, error, starting from 0, the loop stops with current_ at 2; with no
    // match it stays put.
    for (int i = current_; i < count_;) {
        if (list_->GetMessageAt(i++).kind != kMessagePlain) {
            current_ = i;
            break;
        }
    }
    ShowCurrent();
}

void MessageListCursor::Previous()
{
    for (int i = current_; i >= 2;) {
        --i;
        if (list_->GetMessageAt(i - 1).kind != kMessagePlain) {
            current_ = i;
            break;
        }
    }
    ShowCurrent();
}

int MessageListCursor::ShowCurrent()
{
    // The count guards a list that changed since the last recount.
    if (!list_ || list_->IsEmpty() || current_ == 0 || current_ > static_cast<int>(list_->GetCount()))
        return 0;
    currentLine_ = 0;
    const CBuildMessage& message = list_->GetMessageAt(current_ - 1);
    if (message.line == 0)
        return 1;
    currentLine_ = message.line;
    OnSelectLine(message.line);
    ShowStatusText(message.text);
    return 1;
}

std::optional<bool> MessageListCursor::UpdateNavigation() const
{
    if (!list_ || list_->IsEmpty())
        return std::nullopt;
    return errors_ + warnings_ > 0;
}

} // namespace shell
