#include "editor/cell_font.h"

#include <QFontMetrics>
#include <QString>

namespace editor {

namespace {

// Each cell shows its class's colours exactly, as a bitmap font would.
QFont Aliased(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

CellFont::CellFont(const QFont& font) : font_(Aliased(font)), raw_(QRawFont::fromFont(font_))
{
    QString printable;
    for (char c = 0x20; c < 0x7F; ++c)
        printable += QLatin1Char(c);
    const QList<quint32> glyphs = raw_.glyphIndexesForString(printable);
    for (qsizetype i = 0; i < glyphs.size() && i < static_cast<qsizetype>(glyphs_.size()); ++i)
        glyphs_[static_cast<size_t>(i)] = glyphs[i];
    const QFontMetrics metrics(font_);
    ascent_ = metrics.ascent();
    height_ = metrics.height();
}

} // namespace editor
