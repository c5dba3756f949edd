#include "editor/cell_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

namespace editor {

namespace {

// Below this a dotted zero and an S lose the details that tell them apart.
constexpr qreal kLeastPointSize = 10;

} // namespace

QFont EditorFont()
{
    // A family whose 0, O, 5 and S differ plainly, drawn smooth and not
    // smaller than 10 points; the system's fixed font stands in where the
    // family is missing.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (font.pointSizeF() < kLeastPointSize)
        font.setPointSizeF(kLeastPointSize);
    QStringList families{QStringLiteral("DejaVu Sans Mono")};
    families << font.families();
    font.setFamilies(families);
    font.setFixedPitch(true);
    font.setStyleHint(QFont::Monospace);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

CellFont::CellFont(const QFont& font) : font_(font), raw_(QRawFont::fromFont(font_))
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
