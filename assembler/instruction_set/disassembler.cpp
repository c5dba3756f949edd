// The decode list: entries {u16 link, u32 mask, u32 value, format program}.
// A format program prints the operands and clears the bits each one reads;
// an entry succeeds only when no bit of the word is left unexplained.
// A two-word entry (value bit 31) matches the 20-bit value that the
// assembler splits into bits 10-19 in the first word and 0-9 in the second.
#include "assembler/disassembler.h"

#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/instruction_set.h"
#include "assembler/text_format.h"
#include "family_operands.h"

#include <algorithm>
#include <optional>
#include <span>
#include <unordered_set>

namespace assembler {
namespace {

constexpr std::uint32_t kEndOfList = 0xFFFF;
constexpr std::uint32_t kTwoWordEntry = 0x80000000;
constexpr unsigned kSecondWordBits = 10;
constexpr std::uint32_t kLiteralToken = 0x8000;
// Class programs refer only to classes defined before them; this bounds a
// damaged table that refers in a circle.
constexpr int kMaxClassDepth = 32;
// The work one word may take: a class run, a format code or an operand's
// byte each count one. Real tables take a few hundred at most; a table whose
// classes each hold the one before twice would double the work and the text
// at every level.
constexpr std::uint32_t kMaxDecodeSteps = 1u << 16;

enum FormatCode : std::uint8_t {
    kEnd = 0, kChar = 1, kName = 2, kEnumeration = 3, kRange = 4, kAddress = 5, kData = 6, kStructured = 7,
};
// The bytes that follow each code in a format program; unknown codes have none.
constexpr std::size_t OperandBytes(std::uint32_t code)
{
    switch (code) {
    case kChar:
    case kData: return 1;
    case kName: return 2;
    case kEnumeration:
    case kRange:
    case kAddress:
    case kStructured: return 3;
    default: return 0;
    }
}
enum ClassHeader : std::uint8_t { kAlternatives = 8, kEncoded = 9, kReferences = 10 };

std::uint32_t LowMask(std::uint32_t width) { return width >= 32 ? ~0u : (1u << width) - 1; }

class Decoder {
public:
    Decoder(const InstructionSet& set, std::string* text, AddressSymbolList* list)
        : d_(set.Tables()), entries_(set.DecodeList()), text_(text), list_(list)
    {}

    // The words the matching entry takes (1 or 2), 0 when none matches.
    // Without a second word, two-word entries are passed over.
    int Instruction(std::uint16_t first, std::optional<std::uint16_t> second)
    {
        const std::optional<std::uint32_t> twoWordBits = TwoWordValue(first, second);
        for (const DecodeEntry& entry : entries_) {
            if (steps_ > kMaxDecodeSteps)
                return 0;
            const bool twoWords = entry.value & kTwoWordEntry;
            if (twoWords && !twoWordBits)
                continue;
            const std::uint32_t bits = twoWords ? *twoWordBits : first;
            std::uint32_t mask = entry.mask;
            // The family's operands of a two-word instruction may spread past
            // their declared field, over bits the mask holds.
            if (twoWords)
                mask &= ~FamilyBits(entry.at + 10);
            if ((bits & mask) != entry.value)
                continue;
            Mark mark = Save();
            std::uint32_t residual = bits & ~mask;
            if (Format(entry.at + 10, residual, true, 0)) {
                if (text_ && !text_->empty() && text_->back() == ' ')
                    text_->pop_back();
                return twoWords ? 2 : 1;
            }
            Restore(mark);
        }
        return 0;
    }

private:
    // None when there is no second word, or it has bits above the low ten
    // that no two-word encoding writes.
    static std::optional<std::uint32_t> TwoWordValue(std::uint16_t first, std::optional<std::uint16_t> second)
    {
        if (!second || *second >> kSecondWordBits != 0)
            return std::nullopt;
        return kTwoWordEntry | std::uint32_t(first) << kSecondWordBits | *second;
    }

    // The bits that the family operands of a format program may take.
    std::uint32_t FamilyBits(std::size_t at) const
    {
        std::uint32_t bits = 0;
        for (std::uint32_t code = 0; Byte(at++, code) && code != kEnd;) {
            std::uint32_t position = 0, addressClass = 0;
            if (code == kAddress && Byte(at, position) && Byte(at + 1, addressClass)
                && addressClass >= d_.firstFamilyClass && position < 32)
                bits |= FamilyOperandBits(addressClass - d_.firstFamilyClass) << position;
            at += OperandBytes(code);
        }
        return bits;
    }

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
    // Little-endian numbers, read whole or not at all: one check of the
    // program's end for each, as every entry of the list is read for
    // every word.
    bool U16(std::size_t at, std::uint32_t& v) const
    {
        if (at + 2 > d_.program.size())
            return false;
        const std::uint8_t* bytes = d_.program.data() + at;
        v = bytes[0] | std::uint32_t(bytes[1]) << 8;
        return true;
    }
    bool U32(std::size_t at, std::uint32_t& v) const
    {
        if (at + 4 > d_.program.size())
            return false;
        const std::uint8_t* bytes = d_.program.data() + at;
        v = bytes[0] | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
        return true;
    }

    // Counts one step of the word's work; false once the word has had its share.
    bool Step(std::size_t count = 1)
    {
        steps_ += static_cast<std::uint32_t>(std::min<std::size_t>(count, kMaxDecodeSteps + 1));
        return steps_ <= kMaxDecodeSteps;
    }

    void Append(std::string_view operand)
    {
        if (!text_)
            return;
        Step(operand.size());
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
        if (addressClass >= d_.firstFamilyClass) {
            // The family's operands may spread wider than their declared field.
            return TakeAt(position, residual, [&](std::uint32_t& bits) {
                const std::optional<std::uint32_t> address = TakeFamilyAddress(addressClass - d_.firstFamilyClass, bits);
                if (address)
                    Append(FormatText("0x%X", {*address}));
                return address.has_value();
            });
        }
        if (!TakeField(residual, position, width, field))
            return false;
        Append(FormatText("0x%X", {field}));
        return true;
    }

    // A class the family does not format keeps its bits, which then fail
    // the entry unless they are zero.
    void Data(std::uint32_t dataClass, std::uint32_t& residual)
    {
        if (const std::optional<std::string> operand = TakeDataOperand(dataClass, residual))
            Append(*operand);
    }

    // Runs `take` on the residual shifted down to the operand's position and
    // clears from the residual the bits it took.
    template <typename Take>
    static bool TakeAt(std::uint32_t position, std::uint32_t& residual, Take take)
    {
        if (position >= 32)
            return false;
        std::uint32_t bits = residual >> position;
        const std::uint32_t before = bits;
        if (!take(bits))
            return false;
        residual &= ~((before & ~bits) << position);
        return true;
    }

    bool Structured(std::uint32_t position, std::uint32_t header, std::uint32_t& residual, int depth)
    {
        return TakeAt(position, residual, [&](std::uint32_t& bits) { return Class(header, bits, depth + 1); });
    }

    bool Format(std::size_t at, std::uint32_t& residual, bool wholeWord, int depth)
    {
        for (;;) {
            std::uint32_t code = 0, a = 0, b = 0, c = 0;
            if (!Step() || !Byte(at++, code))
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
                ok = Byte(at++, a);
                if (ok)
                    Data(a, residual);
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

    // A class that failed for the same bits at the same depth fails again:
    // remembered, a class that nested classes reach by many ways is tried
    // once for each bits, not once for each way.
    bool Class(std::uint32_t header, std::uint32_t& bits, int depth)
    {
        if (depth > kMaxClassDepth || !Step())
            return false;
        const std::uint64_t tried = std::uint64_t(bits) << 32 | std::uint64_t(depth) << 16 | header;
        if (failed_.contains(tried))
            return false;
        if (RunClass(header, bits, depth))
            return true;
        failed_.insert(tried);
        return false;
    }

    bool RunClass(std::uint32_t header, std::uint32_t& bits, int depth)
    {
        std::uint32_t type = 0;
        if (!Byte(header, type))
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
    std::span<const DecodeEntry> entries_;
    std::string* text_;
    AddressSymbolList* list_;
    std::uint32_t steps_ = 0;
    std::unordered_set<std::uint64_t> failed_; // bits << 32 | depth << 16 | class header (16 bits)
};

// Decodes the instruction at `address`, with the word after it for a
// two-word entry, and moves the address past it (by one when none matched).
int DecodeAt(const AsmState& state, const InstructionSet& set, std::uint32_t& address, std::string* text,
             AddressSymbolList* list)
{
    const auto fetch = [&state](std::uint32_t at) -> std::optional<std::uint16_t> {
        if (at >= kCodeWordCount)
            return std::nullopt;
        // The segment field of words 32-47 is the image's, not the
        // instruction's; elsewhere those bits belong to the instruction.
        const std::uint16_t word = ReadCodeWord(state, at);
        const bool segmentField = at >= kSegmentFieldFirstWord && at < kSegmentFieldEndWord;
        return segmentField ? static_cast<std::uint16_t>(word & ~kSegmentFieldBits) : word;
    };
    const std::uint16_t first = fetch(address).value_or(0);
    const int words = set.Loaded() ? Decoder(set, text, list).Instruction(first, fetch(address + 1)) : 0;
    address += words == 2 ? 2 : 1;
    return words;
}

} // namespace

bool DisassembleWord(const InstructionSet& set, std::uint16_t word, std::string& text)
{
    text.clear();
    if (!set.Loaded())
        return false;
    if (Decoder(set, &text, nullptr).Instruction(word, std::nullopt) != 0)
        return true;
    text.clear();
    return false;
}

int CollectAddressSymbols(const AsmState& state, const InstructionSet& set, std::uint32_t& address,
                          AddressSymbolList& list)
{
    return DecodeAt(state, set, address, nullptr, &list);
}

int DisassembleAt(const AsmState& state, const InstructionSet& set, std::uint32_t& address, std::string& text)
{
    text.clear();
    const int words = DecodeAt(state, set, address, &text, nullptr);
    if (words == 0)
        text = kUnknownInstructionText;
    return words;
}

} // namespace assembler
