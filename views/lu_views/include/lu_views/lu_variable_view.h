// C_LuVariableView: the Lu debugger variables of LuDebugging.ini with their
// values, a row each, five empty rows after them; the port variables of
// ports the chip lacks leave the list. A value that changed since the last
// paint is red; one not painted since the session started is not. Qt-free.
#pragma once

#include "lu_views/lu_list_view.h"

#include <optional>
#include <string>
#include <vector>

namespace views {

class C_LuVariableView : public LuListView {
public:
    using LuListView::LuListView;

    // The name shown on the cursor row.
    std::string CursorName() const override;
    void ForgetValues() override { previous_.clear(); }

protected:
    int DrawRows(DisplayList& list, int y) const override;
    int GetRowCount() const override;
    void NextFormat() override;

private:
    // The variable indices drawn from the top row on, at most `rows`.
    std::vector<std::size_t> ShownVariables(int rows) const;
    // Takes out the variables whose port the chip lacks.
    void DropMissingPorts() const;

    mutable std::vector<std::string> previous_;
};

} // namespace views
