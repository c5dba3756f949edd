// WatchVarView: the name/value view of one of the four watch lists, whose
// names the user types, renames and removes in the name column; values are
// edited in place during a session. Qt-free.
#pragma once

#include "auto_view/auto_view.h"

namespace views {

class WatchVarView : public AutoView {
public:
    using AutoView::AutoView;

protected:
    void OnCellClick(int x, int y) override;
};

} // namespace views
