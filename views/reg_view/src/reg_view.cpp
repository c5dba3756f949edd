/*
 * Connects the register model to Qt's events and to the drawing area. A digit key arrives first as
 * a shortcut override, which is accepted to keep it from shortcuts, and then as a key press that
 * types it into the core. The core is updated before the base class refreshes, so the window shows
 * the new state.
 */
#include "reg_view/reg_view.h"

#include "bars/sizing_bar.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <cctype>

namespace views {

RegView::RegView(std::unique_ptr<RegViewCore> core, QWidget* parent) : LineViewArea(std::move(core), parent) {}

void RegView::SetIndex(int index)
{
    // This fetches the lists but lays nothing out; the Refresh after it does.
    Core().SetIndex(index);
    Refresh();
}

void RegView::Refresh()
{
    Core().Refresh();
    LineViewArea::Refresh();
}

bool RegView::IsDigitKey(const QKeyEvent& key) const
{
    const QString text = key.text();
    // Shift is left out of the mask so that capital A to F still count as digits.
    const Qt::KeyboardModifiers mods = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return mods == Qt::NoModifier && text.size() == 1 && std::isxdigit(static_cast<unsigned char>(text[0].toLatin1()));
}

bool RegView::event(QEvent* event)
{
    // A digit is the view's before any accelerator while its cursor stands.
    if (event->type() == QEvent::ShortcutOverride && Core().TakesDigits() &&
        IsDigitKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return LineViewArea::event(event);
}

void RegView::keyPressEvent(QKeyEvent* event)
{
    if (Core().TakesDigits() && IsDigitKey(*event)) {
        Core().TypeChar(event->text()[0].toLatin1());
        LineViewArea::Refresh();
        event->accept();
        return;
    }
    LineViewArea::keyPressEvent(event);
}

QMenu* RegView::MakeContextMenu()
{
    // The view is the parent, yet the caller may delete the menu sooner, as contextMenuEvent does.
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Edit Aligment"), this, [this] {
        // The core has already laid itself out again when this is true.
        if (Core().EditAlignment())
            LineViewArea::Refresh();
    });
    menu->addSeparator();
    AddDockingEntries(*menu, this, [this] {
        if (hideBar_)
            hideBar_(kRegisterBarIndex);
    });
    return menu;
}

void RegView::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(MakeContextMenu());
    menu->exec(event->globalPos());
    event->accept();
}

} // namespace views
