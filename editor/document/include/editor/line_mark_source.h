// A list whose entries mark document lines: the build and find message
// lists and the breakpoint table. A document walks it to put the entries'
// marks on its lines.
#pragma once

#include <string_view>

namespace editor {

class LineMarkSource {
public:
    virtual ~LineMarkSource() = default;
    // The 1-based line of the file's next entry from `cursor` on (which moves
    // past it) and the entry's index; 0 when none is left, -1 for an entry to skip.
    virtual int NextLine(std::string_view path, int& cursor, int& entry) = 0;
    // The entry marks a line that `marker` (an entry index) marks already;
    // `marker` equal to `entry` gives the entry its own mark back.
    virtual void ShareMark(int /*entry*/, int /*marker*/) {}
    // The entry's line lies beyond the document's end.
    virtual void LineBeyondEnd(int /*entry*/) {}
};

} // namespace editor
