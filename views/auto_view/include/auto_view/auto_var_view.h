// AutoVarView: a name/value view of values by encoded target address, one
// row each, named as the target names them. Nothing in the program makes
// one or fills its list. Qt-free.
#pragma once

#include "auto_view/auto_view.h"

#include <cstdint>
#include <vector>

namespace views {

class AutoVarView : public AutoView {
public:
    // `addresses` outlives the view.
    AutoVarView(TextCellMetrics metrics, NameValueSource& source, const std::vector<std::uint32_t>& addresses)
        : AutoView(metrics, source), addresses_(addresses)
    {
    }

protected:
    int DrawRows(DisplayList& list, int y) const override;
    int GetRowCount() const override { return static_cast<int>(addresses_.size()); }

private:
    const std::vector<std::uint32_t>& addresses_;
};

} // namespace views
