// The system register bar's description language and where it puts the
// fields, titles and row names: lines separated by zero bytes, ";" starts a
// comment, "NAME=" a row of fields (letter + hexadecimal parameter), any
// other line a title. Positions come from the dialog base units. Qt-free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace views {

enum RegisterFieldKind : int {
    kBitField = 0,    // I: one bit of a byte
    kBinaryByte = 1,  // B
    kHexByte = 2,     // H
    kHexWord = 3,     // W: two bytes, low first
    kHexTriple = 4,   // T: three bytes, low first
    kWideField = 5,   // S: digit count in bits 8 and up
    kHiddenField = 6, // M: takes room, shows nothing
};

inline constexpr int kMaxRegisterFields = 256;
inline constexpr int kMaxRegisterTitles = 16;
inline constexpr int kRowCharacters = 18;

// The description built into the program (ends with an empty line).
inline constexpr char kSystemRegisterText[] = "System Register\0PC=S401\0";
inline constexpr std::string_view kSystemRegisterDescription{kSystemRegisterText, sizeof kSystemRegisterText};

struct BarRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const BarRect&) const = default;
};

// Dialog base units and the system's edge and border sizes, in pixels.
struct RegisterBarMetrics {
    int baseX = 8, baseY = 16;
    int edgeWidth = 2, edgeHeight = 2;
    int borderWidth = 1;

    int Gap() const { return baseX / 8; }
    int FieldHeight() const { return baseY + 2 * edgeHeight; }
    int RowHeight() const { return FieldHeight() + baseY / 8; }
    int FieldWidth(int chars) const { return chars * baseX + 3 * baseX / 8 + 2 * edgeWidth; }
    int RowRight() const { return kRowCharacters * baseX; }
};

struct RegisterField {
    int kind = kBitField;
    std::uint32_t parameter = 0; // register address; digit count in bits 8 and up (S, M)
    std::uint32_t mask = 0;      // kBitField: the bit shown
    int chars = 0;
    BarRect rect;
    bool Hidden() const { return kind == kHiddenField; }
};

struct RegisterTitle {
    std::string text;
    BarRect box;
};

struct RegisterBarLayout {
    std::vector<RegisterField> fields; // control ids 1.. in this order
    std::vector<RegisterTitle> titles; // control ids 256 + n
    std::vector<std::string> rowNames; // one per row; empty for a title
    int textColumnX = 0;
    int firstTextRowY = 0;
    int rowHeight = 0;
};

// The characters a field of `kind` takes.
int RegisterFieldChars(int kind, std::uint32_t parameter);
// Reads the description up to its first empty line.
RegisterBarLayout BuildRegisterBarLayout(std::string_view description, const RegisterBarMetrics& metrics);

} // namespace views
