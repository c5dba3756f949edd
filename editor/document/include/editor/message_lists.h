// The operations on the three message lists that the panes, the build and
// Find in Files call; the lists feed the message marks of open documents.
#pragma once

#include "editor/marker_slots.h"

#include <optional>
#include <string>
#include <string_view>

namespace editor {

class DocumentSet;

// 1 when added or when there is no file name; 0 when the list is full.
int AddBuildMessage(DocumentSet& set, std::string_view file, int line);
// With `all` the build list is emptied; otherwise its marks are cleared and
// every open document marks its lines from the list again.
void ResetBuildMessages(DocumentSet& set, bool all);
// Into the find list that the selector names.
int AddFindMessage(DocumentSet& set, std::string_view file, int line);
// n = 1 or 2 empties that list and selects it; 0 re-marks the documents
// from the selected list.
void ResetFindMessages(DocumentSet& set, int n);

// Where message `number` (1-based) of a lane stands: the view of `file`
// goes to the first line that QueryLineMarks(`query`) finds, else to `line`.
struct MessageLocation {
    std::string file;
    int line = 0;
    int query = 0;
};
// Makes the message the lane's current one; nothing for a number outside the
// list or an entry without a line.
std::optional<MessageLocation> GoToMessage(DocumentSet& set, MessageLane lane, int number);

} // namespace editor
