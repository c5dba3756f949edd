/*
 * Draws pop-up menus with a picture strip at the left, tinted selections and shadowed pictures,
 * and hands other elements to the base style. Apply sets the style and a key filter on a menu; Qt
 * then asks for metrics and item sizes and has drawControl paint item by item. The colours are
 * worked out from the palette in each style option, so they follow a palette change. The filter
 * picks items by mnemonic before the menu itself sees the key.
 */
#include "ide/menus/owner_drawn_menu_style.h"

#include "ide/menus/drawing_helpers.h"

#include "ide_core/menu_items.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace shell {
namespace {

ColorRef Face(const QStyleOption& option) { return FromQColor(option.palette.color(QPalette::Button)); }
ColorRef Highlight(const QStyleOption& option) { return FromQColor(option.palette.color(QPalette::Highlight)); }

// The picture as one colour: its shape filled with `color`.
QPixmap Silhouette(const QPixmap& picture, const QColor& color)
{
    QPixmap shape = picture;
    QPainter painter(&shape);
    // SourceIn keeps the fill in proportion to the alpha already there, so the transparent parts
    // of the picture stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(shape.rect(), color);
    return shape;
}

void DrawCheckMark(QPainter& painter, const QRect& cell, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2));
    // Centres a box 16 pixels high in the cell: in a cell of 22 pixels the origin lies 3 + (22 -
    // 16) / 2 = 6 pixels below the top.
    const QPointF origin(cell.left() + 5, cell.top() + 3 + (cell.height() - 16) / 2.0);
    painter.drawPolyline(QPolygonF({origin + QPointF(1, 7), origin + QPointF(4, 10), origin + QPointF(10, 3)}));
    painter.restore();
}

} // namespace

// The base style is created anew from its name, because a QProxyStyle takes ownership of a style
// object passed to it and the application's own style must not be taken over.
OwnerDrawnMenuStyle::OwnerDrawnMenuStyle() : QProxyStyle(QApplication::style()->name()) {}

int OwnerDrawnMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
        // Without margins the items reach the one-pixel border, so the strip that each item paints
        // for itself joins into one column.
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize OwnerDrawnMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                            const QSize& contentsSize, const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item)
        return QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    // The menu adds the widest key to the widest text itself.
    const int fontHeight = QFontMetrics(item->font).height();
    // The gap keeps text and key apart, so an item without a tab does not need it.
    const int textWidth = contentsSize.width() + (item->text.contains(u'\t') ? kMenuTextAccelGap : 0);
    const MenuItemSize size =
        MeasureMenuItem(item->menuItemType == QStyleOptionMenuItem::Separator, fontHeight, textWidth, 0);
    return {size.width, size.height};
}

void OwnerDrawnMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const
{
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, ToQColor(AdjustColor(Face(*option), 75, 0)));
        painter->setPen(option->palette.color(QPalette::Mid));
        // A one-pixel pen draws a rectangle's right and bottom lines just outside its size; taking
        // one off keeps the border inside the rect.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void OwnerDrawnMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuEmptyArea) {
        // The same tint as the panel and the items' text area, so the empty part does not stand
        // out.
        painter->fillRect(option->rect, ToQColor(AdjustColor(Face(*option), 75, 0)));
        return;
    }
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QRect r = option->rect;
    const ColorRef face = Face(*option);
    const ColorRef highlight = Highlight(*option);
    const bool selected = (option->state & State_Selected) != 0;
    const bool enabled = (option->state & State_Enabled) != 0;
    const bool checked = item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked;
    const bool separator = item->menuItemType == QStyleOptionMenuItem::Separator;

    // The item is composed off screen and copied to the painter when memory goes out of scope.
    // That covers the early return for a separator too, and the selectors below end before it,
    // while its painter is still active.
    MemoryDC memory(*painter, r);
    QPainter& p = memory.Painter();
    // A selected separator keeps the plain background. A selected item that is disabled gets the
    // highlight border, but a fill made from the face colour.
    if (selected && !separator) {
        PenSelector pen(p, highlight);
        BrushSelector brush(p, enabled ? AdjustColor(highlight, 70, -57) : AdjustColor(face, 73, 0));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        p.fillRect(QRect(r.left(), r.top(), kMenuPictureStrip, r.height()), ToQColor(AdjustColor(face, 20, 0)));
        p.fillRect(QRect(r.left() + kMenuPictureStrip, r.top(), r.width() - kMenuPictureStrip, r.height()),
                   ToQColor(AdjustColor(face, 75, 0)));
    }
    if (separator) {
        PenSelector pen(p, AdjustColor(face, -18, 0));
        // The middle row: for top 10 and height 6, bottom is 15 and y is (10 + 15 + 1) / 2 = 13.
        const int y = (r.top() + r.bottom() + 1) / 2;
        p.drawLine(r.left() + kMenuTextLeft, y, r.right() - 1, y);
        return;
    }
    const QByteArray utf8 = item->text.toUtf8();
    const MenuTextParts parts = SplitMenuText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!parts.text.empty()) {
        FontSelector bold(p, item->menuItemType == QStyleOptionMenuItem::DefaultItem);
        p.setPen(enabled ? option->palette.color(QPalette::WindowText) : ToQColor(AdjustColor(face, -18, 0)));
        const QRect textRect(r.left() + kMenuTextLeft, r.top(), r.width() - kMenuTextLeft, r.height());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                   QString::fromUtf8(parts.text.data(), static_cast<qsizetype>(parts.text.size())));
        if (!parts.accel.empty()) {
            // Aligning to one right edge lines up keys of different lengths, whatever the width of
            // the text before them.
            const QRect accelRect(r.left(), r.top(), r.width() - kMenuAccelRightGap, r.height());
            p.drawText(accelRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                       QString::fromUtf8(parts.accel.data(), static_cast<qsizetype>(parts.accel.size())));
        }
    }
    if (checked) {
        PenSelector pen(p, highlight);
        BrushSelector brush(p, !enabled  ? AdjustColor(face, 73, 0)
                               : selected ? AdjustColor(highlight, 50, -50)
                                          : AdjustColor(highlight, 70, -57));
        // Painted after the background and before the picture, which therefore lies on top. A
        // QRect made from two points includes both, so this one is 19 pixels wide.
        p.drawRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.left() + 19, r.bottom() - 1)));
    }
    const QPixmap picture = item->icon.pixmap(16, 16);
    // In a row of 24 pixels this is 2 below the top, so a picture drawn with offset 3 starts 5
    // pixels down.
    const int pictureTop = r.top() + (r.height() - 20) / 2;
    if (!picture.isNull()) {
        // A raised picture moves up and left to offset 2 and its shadow falls at 4. A checked item
        // stays flat at 3 in its cell, and a disabled one shows just the silhouette at 3.
        const bool raised = selected && enabled && !checked;
        if (!enabled || raised) {
            const QColor shadow = ToQColor(raised ? AdjustColor(highlight, 50, -66) : AdjustColor(face, -27, 0));
            const int offset = raised ? 4 : 3;
            p.drawPixmap(r.left() + offset, pictureTop + offset, Silhouette(picture, shadow));
        }
        if (enabled)
            p.drawPixmap(r.left() + (raised ? 2 : 3), pictureTop + (raised ? 2 : 3), picture);
    } else if (checked) {
        DrawCheckMark(p, QRect(r.left(), r.top(), kMenuPictureStrip, r.height()),
                      option->palette.color(QPalette::WindowText));
    }
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The option is const, so a copy carries the arrow's own rect, 10 pixels wide from right -
        // 12 to right - 3. The arrow goes into the buffer with the rest of the item.
        QStyleOption arrow = *option;
        arrow.rect = QRect(r.right() - 12, r.top(), 10, r.height());
        QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, &p, widget);
    }
}

// setStyle does not take ownership, so this object must outlive the menu's use of it. A widget's
// style is not passed on to its children, so each submenu needs its own call.
void OwnerDrawnMenuStyle::Apply(QMenu& menu)
{
    menu.setStyle(this);
    menu.installEventFilter(this);
}

bool OwnerDrawnMenuStyle::eventFilter(QObject* watched, QEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu || event->type() != QEvent::KeyPress)
        return QProxyStyle::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Arrows, Return and Escape give no printable character and go on to the menu, as do space and
    // combinations with Ctrl or Alt.
    if (text.size() != 1 || !text[0].isPrint() || text[0].isSpace() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QProxyStyle::eventFilter(watched, event);
    std::vector<std::string> texts;
    const QList<QAction*> actions = menu->actions();
    // Separators and hidden items keep a slot without text, so that the chosen index fits both
    // lists.
    for (QAction* action : actions)
        texts.push_back(action->isSeparator() || !action->isVisible() ? std::string() : action->text().toStdString());
    // A character that chooses nothing is ignored.
    const std::optional<int> chosen = FindMenuMnemonic(texts, text[0].unicode());
    if (!chosen)
        return true;
    QAction* action = actions[*chosen];
    menu->setActiveAction(action);
    if (!action->menu()) {
        // Return lets the menu trigger the item and close in its usual way. The event passes
        // through this filter again, but it carries no text and so goes on to the menu.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    }
    return true;
}

} // namespace shell
