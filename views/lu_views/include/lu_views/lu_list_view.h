// What the Lu variable and memory views share: the frame binds them with
// the format column of the symbol lists (SetKind 12) to a Lu bar, whose
// Hide hides that bar; their rows are their own, drawn alike; a click on
// the format column changes the view's format, and the name and value
// columns take no clicks (the base's would act on the symbol list).
// Qt-free.
#pragma once

#include "auto_view/auto_view.h"
#include "lu_views/lu_view_source.h"

#include <string>

namespace views {

class LuListView : public AutoView {
public:
    LuListView(TextCellMetrics metrics, LuViewSource& source) : AutoView(metrics, source), lu_(source) {}

    // SetKind 12 in the bar of `barIndex`.
    void BindToBar(int barIndex);
    // A session stands at its start: the values painted before are no
    // reference for it, so its first paint shows nothing changed.
    virtual void ForgetValues() = 0;

protected:
    struct LuRow {
        std::string name;
        char formatLetter;
        std::string value;
        bool changed;
    };
    // One row at y, closed by the grid line.
    void DrawLuRow(DisplayList& list, int y, const LuRow& row, bool highlighted, bool redWhenHighlighted) const;
    bool Highlighted() const { return focused_ || editMode_ != kNoEdit; }
    // The format column was clicked on the cursor row.
    virtual void NextFormat() = 0;
    void OnCellClick(int x, int y) override;

    LuViewSource& lu_;
};

} // namespace views
