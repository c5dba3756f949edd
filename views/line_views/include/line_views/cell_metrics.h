// The text cell of every debug view: one character of the fixed font. The
// frame measures it once; views take it at construction. Qt-free.
#pragma once

namespace views {

struct TextCellMetrics {
    int charWidth = 8;   // pixels, the font's average character width
    int lineHeight = 16; // pixels, character height plus external leading
};

} // namespace views
