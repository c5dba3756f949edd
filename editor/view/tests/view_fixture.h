// A view over a document opened from a text, laid out in cells of 8 x 16
// pixels, with hosts that record what the view asked.
#pragma once

#include "editor/cmedit_doc.h"
#include "editor/cmedit_view.h"
#include "editor/document_set.h"
#include "editor/keyword_hash.h"
#include "editor/view_environment.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace editor::testing {

using Lines = std::vector<std::string>;

// Each line ends in "\r\n", the last one too, and a count of 0 gives an empty text.
inline std::string JoinLines(int count, const std::string& prefix = "line")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + "\r\n";
    return text;
}

// A debugger that answers from its fields and records the calls.
class FakeDebugger : public EditDebugger {
public:
    struct Toggle {
        std::string path;
        int line;
        int slot;
        bool operator==(const Toggle&) const = default;
    };
    std::vector<Toggle> toggles;
    // What the next toggle returns, and below it the slot it hands out; a test sets both
    // beforehand.
    int toggleAnswer = kBreakpointSet;
    int newSlot = 1;
    MarkedLines marked;
    uint32_t pcMarker = 0;
    bool statementFlag = false;
    std::vector<bool> luFlags;
    std::vector<std::string> tipTexts;
    std::map<std::string, std::string> tips; // by the text handed over
    std::string luSource;
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> asmLines; // (line, column) from 1
    std::vector<std::pair<uint32_t, uint32_t>> luBreakpoints;  // (column, line) from 0
    size_t luWalk = 0;

    int ToggleBreakpointAtLine(std::string_view path, int line, int& slot, bool) override
    {
        // Recorded before the slot is overwritten, so the entry holds the slot the caller passed
        // in. With an answer other than kBreakpointSet the caller's slot stays as it was.
        toggles.push_back({std::string(path), line, slot});
        if (toggleAnswer == kBreakpointSet)
            slot = newSlot;
        return toggleAnswer;
    }
    // A different glyph for each slot, so a test can tell from the glyph which slot was asked for:
    // slot 3 gives 403.
    int BreakpointGlyph(int slot) override { return 400 + slot; }
    MarkedLines GetMarkedLines(int) override { return marked; }
    uint32_t PcLineMarker() override { return pcMarker; }
    bool StatementFlag() override { return statementFlag; }
    void SetLuBreakpointFlag(bool lu) override { luFlags.push_back(lu); }
    std::string DescribeSymbolAtCursor(std::string_view text, std::string_view, int) override
    {
        // The text is noted even when no tip is stored for it, so a test can also check questions
        // that got an empty answer.
        tipTexts.emplace_back(text);
        auto found = tips.find(std::string(text));
        return found == tips.end() ? std::string() : found->second;
    }
    uint32_t AsmLineOfSource(uint32_t line, uint32_t column) override
    {
        // 0 means that the source place has no line in the listing, which works because stored
        // lines count from 1.
        auto found = asmLines.find({line, column});
        return found == asmLines.end() ? 0 : found->second;
    }
    int GetBreakpointSlot(uint32_t) override { return 0; }
    void ToggleLuBreakpoint(uint32_t, uint32_t column, uint32_t line, int&) override
    {
        // Stored as (column, line), the other way round from the keys of asmLines. A second call
        // for the same place adds another entry and does not take the first away.
        luBreakpoints.push_back({column, line});
    }
    bool NextLuBreakpoint(uint32_t& column, uint32_t& line) override
    {
        // The end of the walk rewinds it, so the next call starts again at the first breakpoint.
        // The two output values are left untouched here.
        if (luWalk == luBreakpoints.size()) {
            luWalk = 0;
            return false;
        }
        column = luBreakpoints[luWalk].first;
        line = luBreakpoints[luWalk].second;
        ++luWalk;
        return true;
    }
    std::string LuSourcePath() override { return luSource; }
};

struct Viewing {
    static constexpr int kCharWidth = 8;
    static constexpr int kLineHeight = 16;

    // `columns` x `rows` full cells of text beside the margin.
    explicit Viewing(std::string_view text, int rows = 10, int columns = 40, const std::string& name = "t.asm")
        : document(set)
    {
        // The ASSERT macros return from the function and cannot be used in a constructor, so a
        // failed opening is reported and the setup goes on.
        EXPECT_TRUE(document.OnOpenDocument(folder.Write(name, text).string()));
        environment.SetDebugger(&debugger);
        // The margin is added to the width so that the asked number of columns is left for the
        // text.
        view.Layout(view.MarginWidth() + columns * kCharWidth, rows * kLineHeight);
    }

    Lines Texts() const
    {
        Lines texts;
        for (int i = 0; i < document.LineCount(); ++i)
            texts.emplace_back(document.Line(i).text);
        return texts;
    }
    // The pixel at the middle of a cell of the text area.
    int X(int column) const { return view.XOfColumn(column) + kCharWidth / 2; }
    int Y(int line) const { return view.YOfLine(line) + kLineHeight / 2; }
    void Key(ViewKey key, bool shift = false, bool ctrl = false) { view.KeyDown({key, 0, shift, ctrl}); }
    CellPosition Caret() const { return view.Caret(); }

    // Members are built from top to bottom and destroyed in reverse, so their order matters. The
    // document needs the set, and the view needs the document and the environment. The environment
    // holds a pointer to the debugger, and the folder goes last, after the document opened from
    // it.
    platform::TemporaryFolder folder;
    DocumentSet set;
    CMEditDoc document;
    FakeDebugger debugger;
    ViewEnvironment environment{BuildKeywordHash(), CellSize{kCharWidth, kLineHeight}};
    CMEditView view{document, environment};
};

} // namespace editor::testing
