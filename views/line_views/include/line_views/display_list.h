// What a debug view paints, as plain data: fills, lines and texts at pixel
// positions in the system's colours, in painting order. Views build it from
// their model; one painter draws it, so tests read what a view shows
// without a window. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace views {

// A system colour, or a fixed one.
struct Colour {
    enum Role : std::uint8_t { Window, WindowText, ButtonFace, ButtonText, ButtonShadow, Rgb };
    Role role = Window;
    std::uint32_t rgb = 0; // 0xRRGGBB when role is Rgb

    static constexpr Colour Of(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        return {Rgb, (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b};
    }
    bool operator==(const Colour&) const = default;
};

// A value that changed since the run began.
inline constexpr Colour kChangedColour = Colour::Of(192, 0, 0);

// One pixel wide.
struct Pen {
    enum Style : std::uint8_t { Solid, Dotted };
    Style style = Solid;
    Colour colour;
    bool operator==(const Pen&) const = default;
};

// The frame's shared pens: grid lines dotted, tree connectors solid, both
// in the button-shadow colour.
inline constexpr Pen kGridPen{Pen::Dotted, {Colour::ButtonShadow}};
inline constexpr Pen kTreePen{Pen::Solid, {Colour::ButtonShadow}};

struct DisplayFill {
    int x, y, width, height;
    Colour colour;
    bool operator==(const DisplayFill&) const = default;
};

// From (x1, y1) to (x2, y2), both ends drawn.
struct DisplayLine {
    int x1, y1, x2, y2;
    Pen pen;
    bool operator==(const DisplayLine&) const = default;
};

// Bytes of code page 936 in the fixed font, the cell's top left at (x, y),
// over whatever lies below.
struct DisplayText {
    int x, y;
    std::string text;
    Colour colour;
    bool operator==(const DisplayText&) const = default;
};

using DisplayItem = std::variant<DisplayFill, DisplayLine, DisplayText>;

class DisplayList {
public:
    void Fill(int x, int y, int width, int height, Colour colour) { items_.push_back(DisplayFill{x, y, width, height, colour}); }
    void Line(int x1, int y1, int x2, int y2, Pen pen) { items_.push_back(DisplayLine{x1, y1, x2, y2, pen}); }
    void Text(int x, int y, std::string text, Colour colour)
    {
        items_.push_back(DisplayText{x, y, std::move(text), colour});
    }

    const std::vector<DisplayItem>& Items() const { return items_; }
    // The texts alone, in order: what a reader of the view sees.
    std::vector<DisplayText> Texts() const;

private:
    std::vector<DisplayItem> items_;
};

} // namespace views
