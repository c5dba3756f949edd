// Showing a place of the built program in its source: an assembly line by
// its code record, the Lu statement an .ASM line was generated from, and the
// stop of a run (IDE notification 1).
#pragma once

#include "assembler/code_record.h"
#include "lu_debug_info/lu_debug_tables.h"

#include <functional>

#include <string>
#include <string_view>

namespace assembler {
class SourceFileList;
class SimulatorMemory;
}

namespace shell {

class IdeDebugger;

// A source window's view as the frame moves it.
class LineView {
public:
    virtual ~LineView() = default;
    // 1-based; the caret goes to the line's start and into view.
    virtual void GoToLine(int line) = 0;
    // Marks the Lu statement at the 1-based line and column.
    virtual void ShowStatement(int line, int column) = 0;
    // An editor view: it can mark statements.
    virtual bool IsEditorView() const = 0;
};

class SourceViewHost {
public:
    virtual ~SourceViewHost() = default;
    // Opens (or finds) the file's window, brings it up and focuses its view;
    // null when the file does not open.
    virtual LineView* ActivateFileView(std::string_view path) = 0;
};

struct SourceContext {
    const assembler::SourceFileList& files;
    // The Lu debug information's look-up of an .ASM line (LuDebugInfo::SourceOfAsmLine).
    std::function<bool(std::uint32_t asmLine, debugger::LuLineEntry& position)> sourceOfAsmLine;
    SourceViewHost& views;
};

// The record's line in its source file; false when the record has no line,
// its file is not in the list or the file does not open.
bool ShowSourceLine(const assembler::CodeRecord& record, const SourceContext& context);

// The Lu statement that the record's .ASM line was generated from, in the Lu
// source beside the .ASM file; false when there is none.
bool ShowLuStatement(const assembler::CodeRecord& record, const SourceContext& context);

// The record of a code address; addresses beyond the code table give an
// empty record.
assembler::CodeRecord* CodeRecordAt(assembler::SimulatorMemory& memory, std::uint32_t address);

// IDE notification 1: while a session runs and no run is starting, the stop
// position becomes the current source position and is shown (in a Lu
// script's program the Lu statement first); a stop outside the code is
// reported. Answers whether the stop was shown (the caller then sends
// notification 2).
bool ShowRunStop(IdeDebugger& debugger, assembler::SimulatorMemory& memory, const SourceContext& context);

} // namespace shell
