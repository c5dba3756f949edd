// Walks one build message list: counts its errors and warnings and moves a
// current position over the messages that are not plain notes.
#pragma once

#include "build_messages/build_message_list.h"

#include <optional>
#include <string_view>

namespace shell {

class MessageListCursor {
public:
    MessageListCursor() { Recount(); }
    virtual ~MessageListCursor() = default;

    // Selects the line of the current message; nothing here.
    virtual void OnSelectLine(int line);
    // 1 when a current message was taken, 0 when the list is empty or the
    // position is before the first message (nothing is done then).
    virtual int ShowCurrent();

    void SetList(CBuildMessageList* list) { list_ = list; }
    CBuildMessageList* List() const { return list_; }

    void Recount();
    void ClearList();
    void Refresh();
    // Next and Previous move to the nearest message of kind 1 or 2 and show it;
    // without one in that direction the position stays.
    void Next();
    void Previous();
    // Makes message `index` (1-based, within the count) the current one.
    void Select(int index)
    {
        if (index >= 1 && index <= count_)
            current_ = index;
    }
    // Enabling of the navigation commands: nothing (let the next handler
    // decide) while the list is empty.
    std::optional<bool> UpdateNavigation() const;

    int GetCount() const { return count_; }
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }
    int Current() const { return current_; }
    int CurrentLine() const { return currentLine_; }

protected:
    // The main window's status-bar message; the GUI layer shows it.
    virtual void ShowStatusText(std::string_view text);
    // The repaint of the window a derived cursor keeps; none here.
    virtual void RepaintWindow();

private:
    CBuildMessageList* list_ = nullptr;
    int errors_ = 0;
    int warnings_ = 0;
    int count_ = 0;
    int current_ = 0; // 1-based; 0 = before the first
    int currentLine_ = 0;
};

} // namespace shell
