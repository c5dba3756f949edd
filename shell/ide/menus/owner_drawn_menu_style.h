// The drawing of the frame's pop-up menus: a light strip on the left with
// the command's toolbar picture or a check mark, the text and the key in two
// columns, a framed highlight for the selected item, thin separators; sizes
// from the menu font (items max(height + 2, 16) + 4 high, separators
// height / 2 + 2). Typed characters choose items by their '&' mnemonic.
#pragma once

#include <QProxyStyle>

class QMenu;

namespace shell {

class OwnerDrawnMenuStyle : public QProxyStyle {
public:
    OwnerDrawnMenuStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Draws `menu` with this style and lets its mnemonics choose items.
    void Apply(QMenu& menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace shell
