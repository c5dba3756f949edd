/*
 * Connects a MemDump to Qt input and menus. A digit key for a memory tab is claimed in event
 * before shortcuts see it, then reaches OnChar through keyPressEvent. Menu actions and the layout
 * hook change the model and then call Refresh, so the window follows the model's new layout.
 * Whether the model has a data source decides which menu is built and whether digits are claimed.
 */
#include "memory_dump/mem_dump_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace views {
namespace {

struct FormatEntry {
    const char* text;
    int itemDigits;
};
// The numbers are hexadecimal digits per cell, giving items of one, two and four bytes.
constexpr FormatEntry kFileFormats[] = {{"Byte Format", 2}, {"Short Hex Format", 4}, {"Long Hex Format", 8}};

// A hexadecimal digit typed without a command modifier: a memory tab's
// before any shortcut.
bool IsTypedDigit(const QKeyEvent& key)
{
    // Shift is left out of the test so that capital A to F still count.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return text.size() == 1 && QStringLiteral("0123456789abcdefABCDEF").contains(text.front());
}

} // namespace

// Taking a MemDump here is what makes the static_cast in Model() valid.
MemDumpWindow::MemDumpWindow(std::unique_ptr<MemDump> view, QWidget* parent) : LineViewArea(std::move(view), parent) {}

void MemDumpWindow::LoadBlock()
{
    Model().LoadBlock();
    Refresh();
    viewport()->update();
}

void MemDumpWindow::GoToAddress(std::uint32_t index)
{
    Model().GoToAddress(index);
    // Digits typed next then go to this view.
    setFocus(Qt::OtherFocusReason);
    Refresh();
}

LayoutHook MemDumpWindow::Hook(std::function<bool()> debugLayout)
{
    return [debugLayout = std::move(debugLayout)](QWidget& view, LayoutArchive& archive) {
        // Another kind of widget reports success and leaves the archive untouched.
        auto* window = dynamic_cast<MemDumpWindow*>(&view);
        if (!window)
            return true;
        // The mode is asked at each exchange, not when the hook is made; an empty function counts
        // as not debugging.
        const bool ok = window->Model().ExchangeLayout(archive, debugLayout && debugLayout());
        window->Refresh();
        return ok;
    };
}

void MemDumpWindow::SetCellFormat(int itemDigits)
{
    // Zero lets the address digits be chosen anew, as the item count changes with the cell size.
    Model().SetFormat(0, itemDigits);
    Model().Layout();
    Refresh();
    viewport()->update();
}

QMenu* MemDumpWindow::MakeContextMenu()
{
    MemDump& model = Model();
    // An empty memory tab still gets its menu; an empty file display does not.
    if (model.IsFileDisplay() && model.ItemCount() == 0)
        return nullptr;
    auto* menu = new QMenu(this);
    if (model.IsFileDisplay()) {
        for (const FormatEntry& entry : kFileFormats) {
            QAction* action = menu->addAction(QString::fromLatin1(entry.text), this,
                                              [this, digits = entry.itemDigits] { SetCellFormat(digits); });
            action->setCheckable(true);
            action->setChecked(model.ItemDigits() == entry.itemDigits);
        }
        menu->addSeparator();
        menu->addAction(QStringLiteral("Display by text format"), this, [this] {
            if (reopenAsText_)
                reopenAsText_();
        });
        return menu;
    }
    QAction* align = menu->addAction(QStringLiteral("Use HorzScroll"), this, [this] {
        // Flips the flag as it stands when the action runs.
        Model().SetAlignCells(!Model().AlignCells());
        Refresh();
        viewport()->update();
    });
    align->setCheckable(true);
    align->setChecked(model.AlignCells());
    menu->addSeparator();
    QAction* docking = menu->addAction(QStringLiteral("Docking View"), this, [this] { ToggleBarDocking(this); });
    docking->setCheckable(true);
    docking->setChecked(IsBarDocked(this));
    menu->addAction(QStringLiteral("Hide"), this, [this] {
        if (hideBar_)
            hideBar_(kMemoryBarIndex);
    });
    return menu;
}

void MemDumpWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // exec returns after the menu closes, so the menu is deleted after the chosen action has run.
    const std::unique_ptr<QMenu> menu(MakeContextMenu());
    if (menu)
        menu->exec(event->globalPos());
    event->accept();
}

bool MemDumpWindow::event(QEvent* event)
{
    // Accepting ShortcutOverride makes Qt deliver the key as an ordinary key press instead of
    // triggering a shortcut.
    if (event->type() == QEvent::ShortcutOverride && !Model().IsFileDisplay()
        && IsTypedDigit(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return LineViewArea::event(event);
}

void MemDumpWindow::keyPressEvent(QKeyEvent* event)
{
    if (!IsTypedDigit(*event)) {
        LineViewArea::keyPressEvent(event);
        return;
    }
    // IsTypedDigit has ensured a single ASCII character. A digit that OnChar refuses is still
    // accepted below and does not reach the base class.
    if (Model().OnChar(event->text().front().toLatin1())) {
        Refresh();
        if (afterEdit_)
            afterEdit_();
        else
            viewport()->update();
    }
    event->accept();
}

} // namespace views
