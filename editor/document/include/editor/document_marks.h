// A document's marks at the moments its file changes: re-marking after an
// open or save, handing breakpoint and message lines back to their tables
// after a save, and dropping the marks when the file goes.
#pragma once

#include "editor/marker_slots.h"

#include <string_view>

namespace editor {

class CMEditDoc;

// All four lanes from the breakpoint table and the three message lists.
void RemarkDocument(CMEditDoc& document, std::string_view path);
// One message lane from its list.
void RemarkMessageLane(CMEditDoc& document, MessageLane lane);
// The breakpoint lane from the table; the views repaint.
void MarkDocBreakpoints(CMEditDoc& document);
// The document's breakpoint rows follow the breakpoint marks of its lines.
void SyncBreakpointsFromDoc(CMEditDoc& document);
// The breakpoint rows of `path` return to their saved lines and every line
// drops its slot (bookmarks and lexer state stay).
void ClearDocumentMarks(CMEditDoc& document, std::string_view path);
// After a save under the same name: breakpoint rows and message entries of
// the file take the lines their marks now stand on, and the build's code
// records and symbols follow the lines that moved.
void WriteBackLineMarks(CMEditDoc& document, std::string_view path);

} // namespace editor
