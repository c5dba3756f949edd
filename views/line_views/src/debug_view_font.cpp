#include "line_views/debug_view_font.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace views {

QFont DebugViewFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

TextCellMetrics DebugViewCellMetrics()
{
    const QFontMetrics metrics(DebugViewFont());
    // The advance of a digit: the average width of some fixed fonts is
    // narrower than the glyphs are drawn, and cells drift from the caret.
    return {metrics.horizontalAdvance(QLatin1Char('0')), metrics.height() + metrics.leading()};
}

} // namespace views
