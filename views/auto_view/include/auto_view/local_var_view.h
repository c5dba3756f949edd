// LocalVarView: the name/value view of the Auto and Local lists, whose rows
// the debugger makes: Enter or a click on the name expands or collapses a
// row, a click on the value edits it in place during a session, a click on
// the format column steps the row's format. Qt-free.
#pragma once

#include "auto_view/auto_view.h"

namespace views {

class LocalVarView : public AutoView {
public:
    using AutoView::AutoView;

protected:
    void OnCellClick(int x, int y) override;
};

} // namespace views
