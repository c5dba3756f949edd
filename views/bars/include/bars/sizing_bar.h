// CSizingControlBar: a resizable docking bar (a QDockWidget named
// "bar_<id>") that enters itself in the bar registry when it is made and
// keeps its sizes docked across, docked upright and floating, so that the
// layout files carry them. Bars hold views; a view's layout hook archives the
// view's own settings with the bar's.
#pragma once

#include "bars/bar_registry.h"

#include <QDockWidget>

#include <functional>

class QMenu;

namespace views {

// Archives a view's layout settings in the archive's direction; false stops
// the archiving of the remaining bars.
using LayoutHook = std::function<bool(QWidget& view, LayoutArchive& archive)>;

class CSizingControlBar : public QDockWidget, public SizingBarLayout {
public:
    static constexpr int kDefaultSize = 200;

    CSizingControlBar(const QString& caption, QWidget* parent, int controlId, CBarRegistry& registry);

    // The view the bar shows now; null when none.
    virtual QWidget* GetHostedView() const { return nullptr; }

    // SizingBarLayout
    int ControlId() const override { return controlId_; }
    BarSize& HorzSize() override { return horz_; }
    BarSize& VertSize() override { return vert_; }
    BarSize& FloatSize() override { return float_; }
    void SizesLoaded() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int controlId_;
    BarSize horz_{kDefaultSize, kDefaultSize};
    BarSize vert_{kDefaultSize, kDefaultSize};
    BarSize float_{kDefaultSize, kDefaultSize};
};

// The nearest bar around `widget` is docked (not floating); false when the
// widget is in no bar.
bool IsBarDocked(const QWidget* widget);
// Every bar around `widget` changes between docked and floating.
void ToggleBarDocking(QWidget* widget);
// A view's context menu ends with "Docking View" (checked while the bar
// around `view` is docked; toggles it) and "Hide", which runs `hide`.
void AddDockingEntries(QMenu& menu, QWidget* view, std::function<void()> hide);

} // namespace views
