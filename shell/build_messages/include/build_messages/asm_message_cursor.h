// The assembler's cursor over the build message list (the error cursor):
// selecting a message with a line remembers its file and line, marks it in
// the editor, shows its text in the status line and repaints the attached
// pane. The editor and window layers supply the marking and the repaint.
#pragma once

#include "build_messages/message_list_cursor.h"

#include <string>
#include <string_view>

namespace shell {

class AsmMessageCursor : public MessageListCursor {
public:
    // 0 when there is no current message; else 1, after the selection.
    int ShowCurrent() override;
    void OnSelectLine(int line) override;

    // The file of the message selected last (empty before any).
    const std::string& FileName() const { return fileName_; }

protected:
    // Marks the message at (file, 1-based line) in the editor; none here.
    virtual void MarkMessageLine(std::string_view file, int line);

private:
    std::string fileName_;
};

} // namespace shell
