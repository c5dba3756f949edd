// The text of an output pane without its window: the pane's own lines (a
// document that belongs to no program document set), the numbers of its
// message lines, the current message, and what each pane code does to them.
// The window shows the lines through a CMEditView in pane mode.
#pragma once

#include "editor/cmedit_doc.h"
#include "editor/document_set.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

class OutputPane {
public:
    // The pane codes of the IDE notification; every other value appends a
    // numbered line without a redraw.
    enum Code : int {
        kAppendPlain = 0,
        kAppendRing = -3,
        kNextMessage = -4,
        kClear = -5,
        kSelectTab = -6,
        kAppendLog = -7,
        kAppendLocated = -8,
        kReplaceContent = -9,
        kFindInFiles = -10,
        kFileReloaded = -11,
        kAppendNumbered = -12,
    };
    static constexpr int kRingLines = 1000;
    static constexpr int kLogLines = 999;

    // Shows message `number` (1-based) of the pane's list.
    using GoTo = std::function<void(int number)>;
    // Records a location in the pane's list; false when the list is full.
    using AddLocation = std::function<bool(std::string_view file, int line)>;

    // `messageLimit`: the numbered lines the pane takes until it is cleared.
    OutputPane(int tabWidth, int messageLimit, GoTo goTo = {}, AddLocation addLocation = {});
    OutputPane(const OutputPane&) = delete;
    OutputPane& operator=(const OutputPane&) = delete;

    CMEditDoc& Document() { return document_; }
    const CMEditDoc& Document() const { return document_; }
    bool HasGoTo() const { return static_cast<bool>(goTo_); }
    int MessageCounter() const { return counter_; }
    // The 0-based line of the message shown last; -1 none.
    int CurrentMessageLine() const { return current_; }

    void Clear();
    void AppendPlain(std::string_view text);
    void AppendNumbered(std::string_view text, uint32_t flags = 0);
    // "file(line): text" as a numbered line that the list records; a plain
    // line without a file. `flags`: kLineWarning for a warning's message.
    void AppendLocated(std::string_view text, std::string_view file, int line, uint32_t flags = 0);
    // A ring of kRingLines lines.
    void AppendRing(std::string_view text);
    // The first piece extends the last line; the pane keeps kLogLines lines.
    void AppendLog(std::string_view text);
    // The pane holds only the text's lines, with no current message.
    void ReplaceContent(std::string_view text);

    // The line the caret goes to after showing the next or previous message
    // (through the go-to), or none when there is no such message.
    std::optional<int> NextMessage();
    std::optional<int> PrevMessage();
    // A double-click on `line`: a numbered line is shown and becomes the
    // current message; answers whether it was.
    bool ChooseLine(int line);
    // After a tab change the next step starts at the top again.
    void ForgetCurrentMessage() { current_ = -1; }

private:
    void AppendLine(std::string_view text, int number, uint32_t flags = 0);
    void AppendPieces(std::string_view text);
    void ShowMessageAt(int line);

    DocumentSet ownSet_; // keeps the pane out of the program's documents
    CMEditDoc document_;
    int tabWidth_;
    int messageLimit_;
    GoTo goTo_;
    AddLocation addLocation_;
    int counter_ = 0;
    int current_ = -1;
    bool fresh_ = true; // only the empty line of a clear
};

} // namespace editor
