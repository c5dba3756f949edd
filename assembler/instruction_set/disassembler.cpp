// The decode list: entries {u16 link, u32 mask, u32 value, format program}.
// A format program prints the operands and clears the bits each one reads;
// an entry succeeds only when no bit of the word is left unexplained.
#include "assembler/disassembler.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/text_format.h"

namespace assembler {
namespace {

constexpr std::uint32_t kEndOfList = 0xFFFF;
constexpr std::uint32_t kLiteralToken = 0x8000;
// Class programs refer only to classes defined before them; this bounds a
// damaged table that refers in a circle.
constexpr int kMaxClassDepth = 32;

enum FormatCode : std::uint8_t {
    kEnd = 0, kChar = 1, kName = 2, kEnumeration = 3, kRange = 4, kAddress = 5, kData = 6, kStructured = 7,
};
enum ClassHeader : std::uint8_t { kAlternatives = 8, kEncoded = 9, kReferences = 10 };

std::uint32_t LowMask(std::uint32_t width) { return width >= 32 ? ~0u : (1u << width) - 1; }

class Decoder {
public:
    Decoder(const ChipDescription& d, std::string* text, AddressSymbolList* list) : d_(d), text_(text), list_(list) {}

    bool Word(std::uint16_t word)
    {
        std::uint32_t link = 0;
        U16(0, link);
        while (link != 0) {
            std::uint32_t mask = 0, value = 0, next = 0;
            U32(link + 2, mask);
            U32(link + 6, value);
            if ((word & mask) == value) {
                Mark mark = Save();
                std::uint32_t residual = word & ~mask;
                if (Format(link + 10, residual, true, 0)) {
                    if (text_ && !text_->empty() && text_->back() == ' ')
                        text_->pop_back();
                    return true;
                }
                Restore(mark);
            }
            U16(link, next);
            link = next;
        }
        return false;
    }

private:
    struct Mark {
        std::size_t textSize;
        std::size_t listCount;
    };
    Mark Save() const { return {text_ ? text_->size() : 0, list_ ? list_->Count() : 0}; }
    void Restore(const Mark& mark)
    {
        if (text_)
            text_->resize(mark.textSize);
        if (list_)
            list_->RemoveNewest(list_->Count() - mark.listCount);
    }

    bool Byte(std::size_t at, std::uint32_t& v) const
    {
        if (at >= d_.program.size())
            return false;
        v = d_.program[at];
        return true;
    }
    bool U16(std::size_t at, std::uint32_t& v) const
    {
        std::uint32_t lo = 0, hi = 0;
        if (!Byte(at, lo) || !Byte(at + 1, hi))
            return false;
        v = lo | hi << 8;
        return true;
    }
    bool U32(std::size_t at, std::uint32_t& v) const
    {
        std::uint32_t lo = 0, hi = 0;
        if (!U16(at, lo) || !U16(at + 2, hi))
            return false;
        v = lo | hi << 16;
        return true;
    }

    void Append(std::string_view operand)
    {
        if (!text_)
            return;
        text_->append(operand);
        text_->push_back(' ');
    }
    bool AppendName(std::uint32_t index)
    {
        if (index >= d_.names.size())
            return false;
        Append(d_.names[index].text);
        return true;
    }

    // Takes the field of `width` bits at `position` out of the residual.
    static bool TakeField(std::uint32_t& residual, std::uint32_t position, std::uint32_t width, std::uint32_t& field)
    {
        if (position >= 32)
            return false;
        field = (residual >> position) & LowMask(width);
        residual &= ~(LowMask(width) << position);
        return true;
    }

    bool Enumeration(std::uint32_t position, std::uint32_t header, std::uint32_t& residual)
    {
        std::uint32_t width = 0, count = 0, field = 0, member = 0;
        if (!Byte(header, width) || !Byte(header + 1, count) || !TakeField(residual, position, width, field)
            || field >= count || header < 2 * (count - field) || !U16(header - 2 * (count - field), member)
            || member == kEndOfList || member >= d_.names.size())
            return false;
        if (list_)
            list_->AddMember(member);
        return AppendName(member);
    }

    bool Range(std::uint32_t position, std::uint32_t header, std::uint32_t& residual)
    {
        std::uint32_t width = 0, base = 0, field = 0;
        if (!Byte(header, width) || !U32(header + 1, base) || !TakeField(residual, position, width, field))
            return false;
        if (base != 0)
            Append(FormatText("%d", {static_cast<std::int32_t>(field + base)}));
        else
            Append(FormatText("0x%X", {field}));
        return true;
    }

    bool Address(std::uint32_t position, std::uint32_t addressClass, std::uint32_t width, std::uint32_t& residual)
    {
        std::uint32_t field = 0;
        if (!TakeField(residual, position, width, field))
            return false;
        // The chip family formats its own classes; this system's family formats none.
        if (addressClass < d_.firstFamilyClass)
            Append(FormatText("0x%X", {field}));
        return true;
    }

    bool Structured(std::uint32_t position, std::uint32_t header, std::uint32_t& residual, int depth)
    {
        if (position >= 32)
            return false;
        std::uint32_t bits = residual >> position;
        const std::uint32_t before = bits;
        if (!Class(header, bits, depth + 1))
            return false;
        residual &= ~((before & ~bits) << position);
        return true;
    }

    bool Format(std::size_t at, std::uint32_t& residual, bool wholeWord, int depth)
    {
        for (;;) {
            std::uint32_t code = 0, a = 0, b = 0, c = 0;
            if (!Byte(at++, code))
                return false;
            bool ok = true;
            switch (code) {
            case kEnd:
                // Inside a class the rest of the word belongs to later operands.
                return !wholeWord || residual == 0;
            case kChar:
                ok = Byte(at++, a);
                if (ok)
                    Append(std::string(1, static_cast<char>(a)));
                break;
            case kName:
                ok = U16(at, a) && AppendName(a);
                at += 2;
                break;
            case kEnumeration:
            case kRange:
            case kStructured:
                ok = Byte(at, a) && U16(at + 1, b);
                at += 3;
                if (ok && code == kEnumeration)
                    ok = Enumeration(a, b, residual);
                else if (ok && code == kRange)
                    ok = Range(a, b, residual);
                else if (ok)
                    ok = Structured(a, b, residual, depth);
                break;
            case kAddress:
                ok = Byte(at, a) && Byte(at + 1, b) && Byte(at + 2, c) && Address(a, b, c, residual);
                at += 3;
                break;
            case kData:
                // Handed to the family's formatter, which leaves text and bits alone here.
                ok = Byte(at++, a);
                break;
            default:
                break; // unknown codes are skipped
            }
            if (!ok)
                return false;
        }
    }

    bool Alternatives(std::uint32_t header, std::uint32_t& bits)
    {
        std::uint32_t width = 0, count = 0, offset = 0;
        if (!Byte(header + 1, width) || !Byte(header + 2, count))
            return false;
        std::uint32_t alternative = bits & LowMask(width);
        if (alternative >= count)
            return false;
        bits &= ~LowMask(width);
        if (!text_)
            return true;
        // The offset bytes stand before the header, alternative 0 nearest.
        if (header < 1 + alternative || !Byte(header - 1 - alternative, offset)
            || header - 1 - alternative < offset)
            return false;
        for (std::size_t at = header - 1 - alternative - offset;; at += 2) {
            std::uint32_t token = 0;
            if (!U16(at, token))
                return false;
            if (token == kEndOfList)
                return true;
            if (token & kLiteralToken)
                Append(std::string(1, static_cast<char>(token & 0xFF)));
            else if (!AppendName(token))
                return false;
        }
    }

    bool Class(std::uint32_t header, std::uint32_t& bits, int depth)
    {
        std::uint32_t type = 0;
        if (depth > kMaxClassDepth || !Byte(header, type))
            return false;
        if (type == kAlternatives)
            return Alternatives(header, bits);
        if (type == kEncoded) {
            std::uint32_t value = 0;
            if (!U32(header + 1, value) || (bits & value) != value)
                return false;
            bits &= ~value;
            return Format(header + 5, bits, false, depth);
        }
        if (type != kReferences)
            return false;
        for (std::size_t at = header + 1;; at += 2) {
            std::uint32_t member = 0;
            if (!U16(at, member) || member == kEndOfList)
                return false;
            Mark mark = Save();
            std::uint32_t tried = bits;
            if (Class(member, tried, depth + 1)) {
                bits = tried;
                return true;
            }
            Restore(mark);
        }
    }

    const ChipDescription& d_;
    std::string* text_;
    AddressSymbolList* list_;
};

} // namespace

bool DisassembleWord(const InstructionSet& set, std::uint16_t word, std::string& text)
{
    text.clear();
    if (!set.Loaded())
        return false;
    if (Decoder(set.Tables(), &text, nullptr).Word(word))
        return true;
    text.clear();
    return false;
}

bool CollectAddressSymbols(const InstructionSet& set, std::uint16_t word, AddressSymbolList& list)
{
    return set.Loaded() && Decoder(set.Tables(), nullptr, &list).Word(word);
}

int DisassembleAt(const AsmState& state, const InstructionSet& set, std::uint32_t& address, std::string& text)
{
    std::uint16_t word = address < kCodeWordCount ? ReadCodeWord(state, address) : 0;
    ++address;
    if (DisassembleWord(set, word, text))
        return 1;
    text = kUnknownInstructionText;
    return 0;
}

} // namespace assembler
