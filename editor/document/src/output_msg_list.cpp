/*
 * Stores messages as entries that refer to a table of file names, compared without regard to case
 * so that each name is kept once. NextLine, ShareMark and LineBeyondEnd serve the loop that marks
 * a document's lines; the other setters correct line numbers later. A line of 0 means that the
 * entry no longer points to a place.
 */
#include "editor/output_msg_list.h"

#include "platform/no_case.h"

namespace editor {

int OutputMsgList::FindName(std::string_view file) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (platform::EqualsNoCase(names_[i], file))
            return static_cast<int>(i);
    return -1;
}

bool OutputMsgList::Add(std::string_view file, int line)
{
    if (Count() >= kCapacity)
        return false;
    Entry entry;
    entry.line = line;
    // Each entry starts with its own index as marker; ShareMark replaces it when an earlier entry
    // already marks the line.
    entry.marker = Count();
    if (!file.empty()) {
        // Messages come in runs of one file: the previous entry's name first.
        if (!entries_.empty() && entries_.back().name >= 0 &&
            platform::EqualsNoCase(names_[static_cast<size_t>(entries_.back().name)], file))
            entry.name = entries_.back().name;
        else
            entry.name = FindName(file);
        if (entry.name < 0) {
            names_.emplace_back(file);
            entry.name = static_cast<int>(names_.size()) - 1;
        }
    }
    entries_.push_back(entry);
    return true;
}

void OutputMsgList::Clear()
{
    names_.clear();
    entries_.clear();
}

std::string_view OutputMsgList::FileOf(int index) const
{
    const int name = At(index).name;
    return name < 0 ? std::string_view() : std::string_view(names_[static_cast<size_t>(name)]);
}

int OutputMsgList::NextLine(std::string_view path, int& cursor, int& entry)
{
    // Cursor 0 starts a walk and looks the name up. Later calls take it from the entry returned
    // last, which is just before the cursor: a hit at entry 2 leaves the cursor at 3. The caller
    // must therefore pass the cursor back unchanged.
    const int name = cursor == 0 ? FindName(path) : At(cursor - 1).name;
    if (name < 0)
        return 0;
    for (; cursor < Count(); ++cursor) {
        const Entry& candidate = At(cursor);
        if (candidate.line != 0 && candidate.name == name) {
            entry = cursor++;
            return candidate.line;
        }
    }
    return 0;
}

void OutputMsgList::ShareMark(int entry, int marker)
{
    entries_[static_cast<size_t>(entry)].marker = marker;
}

void OutputMsgList::LineBeyondEnd(int entry)
{
    entries_[static_cast<size_t>(entry)].line = 0;
}

void OutputMsgList::SetLineOfMarker(int marker, int line)
{
    if (marker < 0 || marker >= Count())
        return;
    const int name = At(marker).name;
    // Entries sharing a marker stand on one line and so move together.
    for (Entry& entry : entries_)
        if (entry.marker == marker && entry.name == name)
            entry.line = line;
}

void OutputMsgList::ClearFileLines(std::string_view file)
{
    const int name = FindName(file);
    if (name < 0)
        return;
    // The entries stay in the list, so the numbers of other messages do not shift.
    for (Entry& entry : entries_)
        if (entry.name == name)
            entry.line = 0;
}

} // namespace editor
