// RegViewCore: the register view's model. One register group of the
// debugger as a flowing text of " NAME = VALUE" cells, several a row as the
// width allows, changed values in red; a text cursor over the whole text
// that hexadecimal digits overwrite value digits under, scrolled both ways.
// It shows and takes nothing outside a debug session. Qt-free; RegView
// shows it in a window.
#pragma once

#include "debug_target/debug_target.h"
#include "line_views/text_view.h"
#include "reg_view/reg_cell_layout.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace views {

// What the register view reads and changes.
class RegGroupSource {
public:
    virtual ~RegGroupSource() = default;
    virtual bool SessionActive() = 0;
    virtual DebugTarget& Target() = 0;
    // The group's parsed names and their encoded addresses, in order; both
    // empty for a group that does not exist.
    virtual void GetRegisterGroupLists(int index, std::vector<std::string>& names,
                                       std::vector<std::uint32_t>& addresses) = 0;
    // The group's text in the edit dialog; true when the user confirmed.
    virtual bool EditRegisterGroup(int index) = 0;
    // After a typed digit: every visible debug view repaints.
    virtual void RepaintDebugViews() = 0;
};

class RegViewCore : public Text_View {
public:
    // Unchanged values.
    static constexpr Colour kNearBlack = Colour::Of(8, 0, 0);

    RegViewCore(TextCellMetrics metrics, RegGroupSource& source) : Text_View(metrics), source_(source) {}

    // SetIndex: the group shown, its section name "REGISTER%d" and lists.
    void SetIndex(int index);
    // Refresh: the lists and the layout anew, then the picture.
    void Refresh();
    // The context menu's "Edit Aligment": true when the group changed.
    bool EditAlignment();
    // A typed character; only hexadecimal digits on a value digit write.
    bool TypeChar(char c);
    // Digits go to the view before the frame's keys only then.
    bool TakesDigits() const { return focused_ && placed_; }

    int Index() const { return index_; }
    const std::string& SectionName() const { return sectionName_; }
    const RegLayout& Layout() const { return layout_; }
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    int FirstColumn() const { return firstColumn_; }

    void Resize(int width, int height) override;
    bool OnNavKey(int key, bool ctrl) override;
    void Click(int x, int y) override;
    void FocusChanged(bool focused) override;
    void Draw(DisplayList& list) const override;
    std::optional<CaretRect> Caret() const override;
    bool HasHorizontalBar() const override { return true; }
    ScrollBarState HorizontalBar() const override;
    void HScroll(ScrollRequest request, int thumb = 0) override;

private:
    void LayOut();
    int FullColumns() const { return std::max(ClientWidth() / metrics_.charWidth, 1); }
    int FullRows() const { return pageRows_; }
    int HighestFirstColumn() const { return std::max(layout_.totalWidth - FullColumns(), 0); }
    void SetFirstColumn(int column);
    // Scrolls so that the cursor is on the page.
    void ScrollToCursor();
    bool CursorOnPage() const;

    RegGroupSource& source_;
    int index_ = -1;
    std::string sectionName_;
    std::vector<std::string> names_;
    std::vector<std::uint32_t> addresses_;
    RegLayout layout_;
    int firstColumn_ = 0;
    int cursorColumn_ = 0;
    int cursorRow_ = 0;
    bool placed_ = false;
    bool focused_ = false;
};

} // namespace views
