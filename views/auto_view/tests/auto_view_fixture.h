// A name/value view over the debugger's real lists and a build's symbols
// defined in code: a data variable ONE at RAM 0x30, a register A, an
// array ARR of four and a structure s {x, y}; I/O registers on demand. The
// edit box is recorded: Close hands back what the test typed into it.
#pragma once

#include "auto_view/name_value_source.h"
#include "auto_view/value_text.h"
#include "auto_view/watch_var_view.h"
#include "debug_target/fake_debug_target.h"
#include "watch/debug_lists.h"

#include "../../../debugger/symbols/tests/symbol_fixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace views::testing {

using debugger::testing::Member;

inline constexpr int kClientWidth = 320;
inline constexpr int kClientHeight = 170;
inline constexpr int kRow = 17; // 16-pixel cells and the 1-pixel gap
inline constexpr std::uint32_t kOneAddress = 0x30;

class NameValueFixture : public debugger::testing::SymbolFixture, public NameValueSource {
protected:
    NameValueFixture()
    {
        Define("A", assembler::kKindIceRegister, 1);
        Define("ONE", assembler::kKindDataLabel, kOneAddress);
        Define("ARR", assembler::kKindDataLabel, 4u << 16 | 0x20);
        const std::uint16_t point = AddType("POINT", 2, {Member("x", debugger::testing::kByteType, 0),
                                                         Member("y", debugger::testing::kByteType, 1)});
        Typed("s", point, 1, 0x40);
        StartSession();
        edits.SetCell(kOneAddress, 8, 5);
    }

    bool SessionActive() override { return session; }
    debugger::DebugLists* Lists() override { return &lists; }
    assembler::AsmState* State() override { return &state; }
    debugger::TargetValues& Values() override { return target; }
    DebugTarget& Target() override { return edits; }

    // A view of `kind` (4: watch list 0) with the focus, the box recorded;
    // `more` goes to the view's constructor after the source.
    template <class View = WatchVarView, class... More>
    View& Make(int kind = 4, More&... more)
    {
        auto made = std::make_unique<View>(TextCellMetrics{8, 16}, *this, more...);
        View& view = *made;
        view.SetKind(kind);
        view.Resize(kClientWidth, kClientHeight);
        view.FocusChanged(true);
        AutoView::EditHooks hooks;
        hooks.open = [this](const CellEditRequest& request) {
            box = request;
            typed = request.text;
        };
        hooks.close = [this, &view] { Close(view, typed, 0); };
        hooks.edited = [this] { ++editsEnded; };
        view.SetEditHooks(std::move(hooks));
        view_ = std::move(made);
        return view;
    }
    // The box ends with `text` and the key that ended it.
    void Close(AutoView& view, const std::string& text, int key)
    {
        box.reset();
        view.EditClosed(text, key);
    }
    // An I/O register and its named bits, bit k of the register for the
    // k-th name, each linked behind the one before as the chip's names are.
    void IoRegister(const char* name, std::uint32_t number, std::initializer_list<const char*> bits = {})
    {
        assembler::SymbolRecord* last = &Define(name, assembler::kKindIoRegister, number);
        std::uint32_t bit = 0;
        for (const char* bitName : bits) {
            assembler::SymbolRecord& record = Define(bitName, assembler::kKindIoBit, bit++ << 16 | number);
            last->link = state.syntax.symbols.OffsetOf(&record);
            last = &record;
        }
    }
    // Adds watch rows as if typed.
    void Watch(AutoView& view, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            view.AppendName(name);
    }
    // A click on row `row` (shown rows from the top) at x.
    static void ClickRow(AutoView& view, int row, int x)
    {
        const int y = (row + 1) * kRow + 2;
        view.Press(x, y);
        view.Press(x, y);
        view.Release(x, y);
    }
    std::vector<std::string> Names(int list = 0) { return lists.Watch(list).names; }

    debugger::DebugLists lists{state};
    FakeDebugTarget edits;
    bool session = true;
    std::optional<CellEditRequest> box;
    std::string typed;
    int editsEnded = 0;

private:
    std::unique_ptr<AutoView> view_;
};

} // namespace views::testing
