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
    return {metrics.averageCharWidth(), metrics.height() + metrics.leading()};
}

} // namespace views
