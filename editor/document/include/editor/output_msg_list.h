// A list of message locations (file, 1-based line) behind an output pane:
// numbered line n of the pane and entry n-1 describe the same message. Each
// entry carries a marker number, the index of the first entry that marks
// the same document line, so that both show that line as current.
#pragma once

#include "editor/line_mark_source.h"

#include <string>
#include <string_view>
#include <vector>

namespace editor {

class OutputMsgList : public LineMarkSource {
public:
    // A lane of the marker slot table stores marker + 1 in one byte.
    static constexpr int kCapacity = 255;

    struct Entry {
        int name = -1; // index into the file names, -1 without a file
        int line = 0;  // 0: no line; navigation and marking skip the entry
        int marker = 0;
    };

    // False when the list is full.
    bool Add(std::string_view file, int line);
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    const Entry& At(int index) const { return entries_[static_cast<size_t>(index)]; }
    std::string_view FileOf(int index) const;

    int NextLine(std::string_view path, int& cursor, int& entry) override;
    void ShareMark(int entry, int marker) override;
    void LineBeyondEnd(int entry) override;

    // Every entry that `marker` marks gets the line.
    void SetLineOfMarker(int marker, int line);
    // Every entry of the file gets line 0.
    void ClearFileLines(std::string_view file);

private:
    int FindName(std::string_view file) const;

    std::vector<std::string> names_; // each distinct file once
    std::vector<Entry> entries_;
};

} // namespace editor
