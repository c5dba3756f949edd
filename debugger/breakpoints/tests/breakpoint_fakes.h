// A target that places a breakpoint on the lines it is told have code, and
// a display that records what it is asked to repaint.
#pragma once

#include "breakpoints/breakpoint_manager.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace debugger {

class FakeBreakpointTarget : public BreakpointTarget {
public:
    int PlaceBreakpointAtLine(int sourceFile, int line) override
    {
        placed.emplace_back(sourceFile, line);
        if (noSlotLeft)
            return -1;
        return HasStatementAtLine(sourceFile, line) ? slotAnswer : 0;
    }
    void ClearBreakpointAtLine(int sourceFile, int line) override { cleared.emplace_back(sourceFile, line); }
    void SuspendBreakpoints(bool on) override { suspensions.push_back(on); }
    bool HasStatementAtLine(int sourceFile, int line) override { return codeLines.count({sourceFile, line}) != 0; }
    bool CountsBreakHits() override { return countsHits; }

    std::set<std::pair<int, int>> codeLines;
    bool noSlotLeft = false;
    int slotAnswer = 1;
    bool countsHits = false;
    std::vector<std::pair<int, int>> placed, cleared;
    std::vector<bool> suspensions;
};

class FakeBreakpointDisplay : public BreakpointDisplay {
public:
    int FindSourceFileIndex(std::string_view path) override
    {
        auto found = sourceFiles.find(std::string(path));
        return found == sourceFiles.end() ? -1 : found->second;
    }
    void MarkBreakpointsInDocs(int row) override { remarked.push_back(row); }
    void RepaintDisassembly() override { ++repaints; }

    std::map<std::string, int> sourceFiles;
    std::vector<int> remarked;
    int repaints = 0;
};

// The manager over the fakes, bound to the test's run records.
struct FakeBreakpointWiring {
    FakeBreakpointWiring()
    {
        manager.SetTarget(target);
        manager.AttachRun(run);
    }
    DebugRunState run;
    FakeBreakpointTarget target;
    FakeBreakpointDisplay display;
    BreakpointManager manager{display};
};

} // namespace debugger
