/*
 * Remembers a bar's size separately for each way it can be placed, and applies the remembered size
 * after a layout load. resizeEvent fills the three sizes as the bar changes, and SizesLoaded goes
 * the other way. The free functions find the bar around a view by climbing its parents, so a view
 * needs no pointer to its bar.
 */
#include "bars/sizing_bar.h"

#include <QMainWindow>
#include <QMenu>
#include <QResizeEvent>

namespace views {

CSizingControlBar::CSizingControlBar(const QString& caption, QWidget* parent, int controlId, CBarRegistry& registry)
    : QDockWidget(caption, parent), controlId_(controlId)
{
    setObjectName(QStringLiteral("bar_%1").arg(controlId));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::AllDockWidgetAreas);
    // Records are stored in the order of registration, so bars made in another order fail the id
    // check on loading.
    registry.Add(*this);
}

void CSizingControlBar::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    const QSize size = event->size();
    BarSize* target = &horz_;
    if (isFloating()) {
        target = &float_;
    } else if (auto* frame = qobject_cast<QMainWindow*>(parentWidget())) {
        const Qt::DockWidgetArea area = frame->dockWidgetArea(this);
        if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
            target = &vert_;
    }
    // Sizes that arrive while the bar is hidden are not remembered.
    if (isVisible())
        *target = BarSize{size.width(), size.height()};
}

void CSizingControlBar::SizesLoaded()
{
    if (isFloating()) {
        resize(float_.cx, float_.cy);
        return;
    }
    auto* frame = qobject_cast<QMainWindow*>(parentWidget());
    if (!frame || isHidden())
        return;
    const Qt::DockWidgetArea area = frame->dockWidgetArea(this);
    // Beside the centre only the width can be set, above or below it only the height: a stored
    // vert_ of 180 by 400 gives a width of 180.
    if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        frame->resizeDocks({this}, {vert_.cx}, Qt::Horizontal);
    else if (area != Qt::NoDockWidgetArea)
        frame->resizeDocks({this}, {horz_.cy}, Qt::Vertical);
}

namespace {

// The search starts at the parent, so a bar passed in yields the next bar outside it, never
// itself. ToggleBarDocking climbs outwards this way.
CSizingControlBar* EnclosingBar(const QWidget* widget)
{
    for (QWidget* parent = widget ? widget->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
        if (auto* bar = dynamic_cast<CSizingControlBar*>(parent))
            return bar;
    }
    return nullptr;
}

} // namespace

bool IsBarDocked(const QWidget* widget)
{
    const CSizingControlBar* bar = EnclosingBar(widget);
    return bar && !bar->isFloating();
}

void ToggleBarDocking(QWidget* widget)
{
    // Each bar flips from its own state: a docked bar inside a floating one ends up floating
    // inside a docked one.
    for (CSizingControlBar* bar = EnclosingBar(widget); bar; bar = EnclosingBar(bar))
        bar->setFloating(!bar->isFloating());
}

void AddDockingEntries(QMenu& menu, QWidget* view, std::function<void()> hide)
{
    QAction* docking = menu.addAction(QStringLiteral("Docking View"), view, [view] { ToggleBarDocking(view); });
    docking->setCheckable(true);
    docking->setChecked(IsBarDocked(view));
    menu.addAction(QStringLiteral("Hide"), view, std::move(hide));
}

} // namespace views
