#include "line_views/debug_view_font.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <cmath>

namespace views {

QFont DebugViewFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Runs of text are laid out in whole-pixel cells: a fractional advance
    // would drift a long run off its cells (and off the marks between them).
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, std::round(advance) - advance);
    return font;
}

TextCellMetrics DebugViewCellMetrics()
{
    const QFontMetrics metrics(DebugViewFont());
    // The advance of a digit: the average width of some fixed fonts is
    // narrower than the glyphs are drawn, and cells drift from the caret.
    return {metrics.horizontalAdvance(QLatin1Char('0')), metrics.height() + metrics.leading()};
}

} // namespace views
