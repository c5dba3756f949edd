/*
 * Paints a white V on a blue rounded square in three sizes and hands out the same icon on each
 * call.
 */
#include "ide/frame/app_icon.h"

#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace shell {
namespace {

QPixmap Draw(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    QFont font(QStringLiteral("Sans"));
    font.setBold(true);
    // Three quarters of the square: 16 gives a 12 pixel letter, 48 gives 36.
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("V"));
    return pixmap;
}

} // namespace

const QIcon& AppIcon()
{
    // Drawn on the first call, which must come after the QGuiApplication is made, since QPixmap
    // needs it.
    static const QIcon icon = [] {
        QIcon drawn;
        for (int size : {16, 32, 48})
            drawn.addPixmap(Draw(size));
        return drawn;
    }();
    return icon;
}

} // namespace shell
