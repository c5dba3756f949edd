// CViewBar: a docking bar that holds exactly one view; a placeholder view
// can be replaced in place by the real one.
#pragma once

#include "bars/sizing_bar.h"

namespace views {

class CViewBar : public CSizingControlBar {
public:
    CViewBar(const QString& caption, QWidget* parent, int controlId, QWidget* view, LayoutHook hook,
             CBarRegistry& registry);

    // The old view is deleted.
    void ReplaceView(QWidget* view, LayoutHook hook = {});
    QWidget* GetHostedView() const override { return widget(); }
    bool SerializeLayout(LayoutArchive& archive) override;

private:
    LayoutHook hook_;
};

} // namespace views
