// Marks on the lines of a document through the marker slot table: the
// build and find messages, breakpoint rows, and the current message.
#pragma once

#include "editor/line_mark_source.h"
#include "editor/marker_slots.h"

#include <cstdint>
#include <string_view>

namespace editor {

class CMEditDoc;

// The line's slot, taking a free one when it has none; 0 when the table is
// full (the line then stays unmarked).
int GetLineMarkerSlot(CMEditDoc& document, int line);
// Value 0 clears the lane, and the line gives its slot back once all four
// lanes are clear.
void SetLineMark(CMEditDoc& document, int line, uint32_t value, MarkLane lane);

// Query 0, 1, 2: whether the message lane's mark on the line is that lane's
// current message; 3: the breakpoint lane (row + 1); anything else: the
// three answers in bits 0-2 and the breakpoint lane from bit 3. 0 for a
// line without a slot.
inline constexpr int kQueryBreakpoint = 3;
inline constexpr int kQueryAll = 4;
uint32_t QueryLineMarks(const CMEditDoc& document, int line, int query);
// The first line whose query answers nonzero, -1 when none.
int FindMarkedLine(const CMEditDoc& document, int query);

// Clears the lane on every line and marks it again from the source's
// entries for `path`.
void MarkDocumentLines(CMEditDoc& document, std::string_view path, LineMarkSource& source, MarkLane lane);

} // namespace editor
