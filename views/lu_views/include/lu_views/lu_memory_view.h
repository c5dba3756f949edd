// C_LuMemoryView: the RAM of a chip running a Lu script as 4-bit cells
// (M0, M1, ...) or 8-bit cells of two neighbouring nibbles (X0, X1, ...),
// in the layout of LuDebugging.ini. A cell that changed since the last
// paint is red; one not painted since the session started is not. Qt-free.
#pragma once

#include "lu_views/lu_list_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace views {

// "0x" and (bits + 3) / 4 hexadecimal digits, "%d", `bits` binary digits,
// or (bits + 7) / 8 characters, the highest byte first.
std::string FormatMemoryValue(int format, std::uint32_t value, int bits);

class C_LuMemoryView : public LuListView {
public:
    using LuListView::LuListView;

    // 4 or 8: the cell width; once, after the view is made.
    void SetMode(int bits) { mode_ = bits == 8 ? 8 : 4; }
    int Mode() const { return mode_; }

    std::string CursorName() const override;
    void ForgetValues() override;

protected:
    int DrawRows(DisplayList& list, int y) const override;
    int GetRowCount() const override;
    void NextFormat() override { viewFormat_ = (viewFormat_ + 1) % 4; }

private:
    // The cell's name and value; false past the last cell of the mode.
    bool Cell(std::uint32_t index, std::string& name, std::uint32_t& value) const;

    int mode_ = 4;
    // The value each cell was last painted with; none before its first paint.
    mutable std::vector<std::optional<std::uint32_t>> previous4_, previous8_;
};

} // namespace views
