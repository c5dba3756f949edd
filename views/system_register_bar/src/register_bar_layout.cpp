/*
 * Turns the register bar's description text into pixel rectangles. BuildRegisterBarLayout splits
 * the text into lines and hands them in order to a LayoutBuilder, which keeps a running top edge
 * and moves it down one row per register line or accepted title. Fields are collected first and
 * placed afterwards, because a row is aligned to the right and its total width must be known. A
 * title's box stays open until the next title or the end, so Finish must be called last.
 */
#include "system_register_bar/register_bar_layout.h"

#include "system_register_bar/register_bar_text.h"

#include <algorithm>
#include <cctype>

namespace views {
namespace {

// Widths from a parameter's bits 8 and up; a row is 18 characters, so more
// than 255 would only overflow the arithmetic.
constexpr std::uint32_t kMaxChars = 255;

// Returns a RegisterFieldKind or one of two negative marks, which AddRegisterLine handles before a
// field is stored. Lower-case letters count too.
int KindOfLetter(char letter)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'I': return kBitField;
    case 'B': return kBinaryByte;
    case 'H': return kHexByte;
    case 'W': return kHexWord;
    case 'T': return kHexTriple;
    case 'S': return kWideField;
    case 'M': return kHiddenField;
    case 'N': return -1; // room only
    default: return -2;  // ends the field list
    }
}

// A hexadecimal number at `pos` as the C library reads one: leading blanks,
// then digits; none gives 0. Too large a number stays at the top.
std::uint32_t ReadHexNumber(std::string_view text, size_t& pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    // 64 bits hold the largest clamped value times 16 plus a digit, so the step cannot overflow
    // before min cuts it back. pos ends on the first character that is not a digit, where the
    // caller goes on.
    std::uint64_t value = 0;
    for (; pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos])); ++pos)
        value = std::min<std::uint64_t>(value * 16 + HexDigitValue(text[pos]), 0xFFFFFFFFu);
    return static_cast<std::uint32_t>(value);
}

class LayoutBuilder {
public:
    // Only a reference to the metrics is kept, so they must outlive the builder.
    explicit LayoutBuilder(const RegisterBarMetrics& metrics) : m_(metrics)
    {
        // Half of the gap between rows, rounded up: baseY 16 gives 2 - 1 = 1, one pixel above the
        // first text row.
        top_ = metrics.baseY / 8 - metrics.baseY / 8 / 2;
        layout_.textColumnX = 3 * metrics.baseX / 8;
        layout_.firstTextRowY = metrics.baseY / 8;
        layout_.rowHeight = metrics.RowHeight();
    }

    void AddRegisterLine(std::string_view name, std::string_view fields)
    {
        layout_.rowNames.emplace_back(name);
        const size_t first = layout_.fields.size();
        int freeRoom = 0;
        size_t pos = 0;
        while (pos < fields.size() && layout_.fields.size() < kMaxRegisterFields) {
            const int kind = KindOfLetter(fields[pos]);
            if (kind == -2)
                break;
            ++pos;
            RegisterField field;
            field.kind = kind;
            field.parameter = ReadHexNumber(fields, pos);
            // "I20.3" reads address 0x20 and mask 8. Without a bit number, or with one above 7,
            // the mask stays 0.
            if (kind == kBitField && pos < fields.size() && fields[pos] == '.') {
                ++pos;
                const std::uint32_t bit = ReadHexNumber(fields, pos);
                if (bit < 8)
                    field.mask = 1u << bit;
            }
            if (kind == -1) {
                // The room is summed for the whole row and left free at its right end, wherever
                // the N stands. "N200" takes 2 characters: 1 + 23 = 24 pixels with the default
                // metrics.
                freeRoom += m_.Gap() + m_.FieldWidth(static_cast<int>(std::min(field.parameter >> 8, kMaxChars)));
                continue;
            }
            field.chars = RegisterFieldChars(kind, field.parameter);
            layout_.fields.push_back(field);
        }
        PlaceRow(first, freeRoom);
        top_ += m_.RowHeight();
    }

    void AddTitle(std::string_view text)
    {
        CloseTitle();
        // A title past the limit takes no row, and the last accepted box goes on growing over the
        // rows that follow.
        if (layout_.titles.size() >= kMaxRegisterTitles)
            return;
        layout_.titles.push_back({std::string(text), {m_.Gap(), top_, m_.RowRight(), 0}});
        // The empty name keeps rowNames at one entry per row, which the painting and the height
        // calculation rely on.
        layout_.rowNames.emplace_back();
        top_ += m_.RowHeight();
    }

    RegisterBarLayout Finish()
    {
        if (!layout_.titles.empty()) {
            CloseTitle();
            // Row names move right to clear the box's left border; the fields keep their places.
            layout_.textColumnX += m_.Gap() + m_.borderWidth;
        }
        return std::move(layout_);
    }

private:
    void PlaceRow(size_t first, int freeRoom)
    {
        int total = 0;
        for (size_t i = first; i < layout_.fields.size(); ++i)
            total += m_.Gap() + m_.FieldWidth(layout_.fields[i].chars);
        // For "PC=S401" with the default metrics, the field has 4 characters and is 39 wide, total
        // 40, so it starts at 144 - 40 + 1 = 105 and ends at 144.
        int x = m_.RowRight() - freeRoom - total;
        for (size_t i = first; i < layout_.fields.size(); ++i) {
            RegisterField& field = layout_.fields[i];
            x += m_.Gap();
            field.rect = {x, top_, m_.FieldWidth(field.chars), m_.FieldHeight()};
            x += field.rect.width;
        }
    }

    // The last title's box reaches down to the current row.
    void CloseTitle()
    {
        if (!layout_.titles.empty()) {
            BarRect& box = layout_.titles.back().box;
            box.height = top_ - box.y;
        }
    }

    const RegisterBarMetrics& m_;
    RegisterBarLayout layout_;
    int top_ = 0;
};

} // namespace

int RegisterFieldChars(int kind, std::uint32_t parameter)
{
    switch (kind) {
    case kBitField: return 1;
    case kBinaryByte: return 8;
    case kHexByte: return 2;
    case kHexWord: return 4;
    case kHexTriple: return 6;
    // Only five bits of the count are used, so a wide field shows at most 31 characters; 0x401
    // gives 4.
    case kWideField: return static_cast<int>((parameter >> 8) & 31);
    default: return static_cast<int>(std::min(parameter >> 8, kMaxChars));
    }
}

RegisterBarLayout BuildRegisterBarLayout(std::string_view description, const RegisterBarMetrics& metrics)
{
    LayoutBuilder builder(metrics);
    while (!description.empty()) {
        const size_t end = description.find('\0');
        const std::string_view line = description.substr(0, end);
        // Two zero bytes in a row end the description, even if more text follows.
        if (line.empty())
            break;
        // line is a view of the underlying text, so shortening description leaves it intact. A
        // last line without a zero byte consumes the rest.
        description.remove_prefix(end == std::string_view::npos ? description.size() : end + 1);
        if (line.front() == ';')
            continue;
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            builder.AddRegisterLine(line.substr(0, equals), line.substr(equals + 1));
        else
            builder.AddTitle(line);
    }
    return builder.Finish();
}

} // namespace views
