// The editor's font, ready to draw one character per cell: the glyphs of
// the printable ASCII characters are looked up once, so that a row is drawn
// from glyph indexes at cell positions without shaping its text.
#pragma once

#include <QFont>
#include <QRawFont>

#include <array>

namespace editor {

// The editor's fixed-pitch font, anti-aliased, at the system's fixed size
// or 10 points, whichever is larger.
QFont EditorFont();

class CellFont {
public:
    explicit CellFont(const QFont& font);

    const QFont& Font() const { return font_; }
    const QRawFont& Raw() const { return raw_; }
    // The glyph of a byte 0x20..0x7E.
    quint32 Glyph(unsigned char c) const { return glyphs_[static_cast<size_t>(c - 0x20)]; }
    int Ascent() const { return ascent_; }
    int Height() const { return height_; }

private:
    QFont font_;
    QRawFont raw_;
    std::array<quint32, 0x7F - 0x20> glyphs_{};
    int ascent_;
    int height_;
};

} // namespace editor
