// Patch operations: a value that became known (a forward reference or a
// module import) is added into the field of the code words at the fixup's
// address. A failed check reports and leaves the words as they were, and
// words that another statement, or another placement of the same one, has
// since been placed over are not the fixup's to patch.
#include "assembler/asm_state.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/field_kinds.h"
#include "assembler/linked_replacements.h"
#include "assembler/message_log.h"
#include "assembler/reference_list.h"
#include "chip_description/chip_description.h"

#include "address_layouts.h"
#include "field_operations.h"

#include <algorithm>

namespace assembler::fields {
namespace {

bool Linking(const AsmState& state) { return !state.diag.linkingModule.empty(); }

// While assembling: at the fixup's position (the current one when it has no
// line). While linking: the built-in text without a position.
void PatchError(AsmState& state, const FixupRecord& fixup, int index)
{
    const std::string_view name = state.fields.patchSymbolName;
    if (Linking(state)) {
        AsmErrorPrintf(state, "%s", {FormatText(ErrorTable::BuiltInText(index), {name})});
        return;
    }
    unsigned flags = kReportAsError | kReportClearOk;
    if (fixup.line != 0) {
        state.diag.savedPosition.line = fixup.line;
        state.diag.savedPosition.file = fixup.file;
        state.diag.savedContext = 0;
    } else {
        flags |= kReportSavePosition;
    }
    ReportAsmErrorF(state, flags, index, {name});
}

// The words from the fixup's address on, written back (with their listing
// copies) only when the patch succeeded. A field above bit 0 of its word,
// or across the two words of a 20-bit encoding, is seen at bit 0 of word 0,
// so that every kind patches it as it patches a field there.
// At the link a word is the one the statement had when the value became
// known: its own even where a later statement has replaced it since.
class FieldWords {
public:
    FieldWords(AsmState& state, const FixupRecord& fixup) : state_(state), fixup_(fixup)
    {
        if (fixup.FieldShift() != 0) {
            const std::optional<FieldSpan> span = SpanOfDescriptor(fixup.Descriptor());
            if (!span)
                return; // no field to patch
            span_ = *span;
        }
        if (fixup.address < kCodeWordCount)
            count_ = static_cast<int>(std::min<uint32_t>(kMaxFieldWords, kCodeWordCount - fixup.address));
        if (state.link.linkMode) {
            ReadLinked();
        } else {
            for (int i = 0; i < count_; ++i) {
                if (WrittenOverByOther(state, fixup.address + i, fixup.ordinal + i)) {
                    count_ = i;
                    break;
                }
                words_[i] = original_[i] = ReadCodeWord(state, fixup.address + i);
            }
        }
        if (span_.acrossWords)
            ViewAcrossWords();
        else
            words_[0] = static_cast<uint16_t>(original_[0] >> span_.bit);
    }

    // Fields beyond the image, or on words placed over the fixup's own,
    // can't be patched; nothing is done for them.
    bool Has(int count) const { return count <= count_; }
    uint16_t& operator[](int i) { return words_[i]; }
    uint16_t* Data() { return words_; }
    // The page word of the first word; none beyond the code table.
    uint16_t* PageWord() const
    {
        if (kept_ & 1)
            return keptPage_;
        return fixup_.address < kCodeTableSize ? &state_.memory.pageWords[fixup_.address] : nullptr;
    }

    // A value whose bits in the field the image would not keep is refused
    // (A0055), as a known one is at its statement; the words stay. Inline
    // in every patch, which each successful one ends with.
    [[gnu::always_inline]] void Commit()
    {
        if (words_[0] >> KeptViewBits() != 0 && LosesFieldBits()) {
            PatchError(state_, fixup_, Over_Range);
            return;
        }
        if (span_.acrossWords)
            CommitAcrossWords();
        else
            words_[0] = static_cast<uint16_t>((original_[0] & FieldMask(span_.bit)) | words_[0] << span_.bit);
        const bool listing = state_.listing.mode == kListingOn && !Linking(state_)
            && fixup_.ListingIndex() != kListingOffIndex;
        for (int i = 0; i < count_; ++i) {
            if (words_[i] == original_[i])
                continue;
            if (kept_ >> i & 1) {
                *keptWords_[i] = words_[i];
                continue;
            }
            GetCodeWordPtr(state_, fixup_.address + i) = words_[i];
            uint32_t record = fixup_.ListingIndex() + i;
            if (listing && record < state_.listing.recordCount)
                state_.memory.listingRecords[record].word = words_[i];
        }
    }

private:
    static constexpr uint32_t kSecondWordMask = (1u << kSecondWordBits) - 1;

    // The value of the 20-bit encoding that words 0 and 1 hold (its first
    // word keeps bits 10 and up).
    uint32_t JoinedEncoding() const
    {
        return uint32_t(original_[0]) << kSecondWordBits | (original_[1] & kSecondWordMask);
    }
    // Out of line, as the commit below: few fields lie across two words.
    [[gnu::noinline]] void ViewAcrossWords()
    {
        if (count_ < 2)
            count_ = 0;
        else
            words_[0] = static_cast<uint16_t>(JoinedEncoding() >> span_.bit);
    }
    [[gnu::noinline]] void CommitAcrossWords()
    {
        const uint32_t joined = (JoinedEncoding() & ~(0xFFFFu << span_.bit)) | uint32_t(words_[0]) << span_.bit;
        words_[0] = static_cast<uint16_t>(joined >> kSecondWordBits);
        words_[1] = static_cast<uint16_t>((original_[1] & ~kSecondWordMask) | (joined & kSecondWordMask));
    }

    // Of the view's bits from bit 0 up, how many the image keeps: bits 0-13
    // of a word, bits 0-23 of a 20-bit encoding.
    uint32_t KeptViewBits() const
    {
        const uint32_t kept = EncodingBitsKept(span_.acrossWords);
        return kept - std::min(kept, span_.bit);
    }
    // A chip description's field may reach bits that the image does not
    // keep: true when the value leaves any of them set. Asked only when the
    // view has bits there, which most never have.
    [[gnu::noinline]] bool LosesFieldBits() const
    {
        const uint8_t kind = fixup_.FieldKind();
        if (!IsOperandFieldKind(kind))
            return false;
        const FieldReach reach = ReachOfKind(kind);
        if (reach.kind != FieldReach::kAnyWord && reach.kind != FieldReach::kOwnWord)
            return false;
        return (words_[0] & FieldMask(reach.width)) >> KeptViewBits() != 0;
    }

    // At the link: the words as the statement had them when the value
    // became known, a replaced one from what the link keeps of it.
    void ReadLinked()
    {
        for (int i = 0; i < count_; ++i) {
            const LinkedFieldWord linked =
                LinkedFieldWordAt(state_, fixup_.address + i, fixup_.ordinal + i, state_.link.patchTime);
            if (!linked.word) {
                count_ = i;
                break;
            }
            if (!linked.inImage) {
                kept_ |= 1u << i;
                keptWords_[i] = linked.word;
                if (i == 0)
                    keptPage_ = linked.pageWord;
            }
            words_[i] = original_[i] = *linked.word;
        }
    }

    AsmState& state_;
    const FixupRecord& fixup_;
    FieldSpan span_;
    int count_ = 0;
    uint16_t words_[kMaxFieldWords] = {};
    uint16_t original_[kMaxFieldWords] = {};
    unsigned kept_ = 0; // bit i: word i is a replaced one the link keeps
    uint16_t* keptWords_[kMaxFieldWords]; // set where kept_ has the bit
    uint16_t* keptPage_ = nullptr;
};

struct Patch {
    AsmState& state;
    const FixupRecord& fixup;
    FieldWords words;
    uint32_t value;
    uint8_t patchClass;
    bool knownBefore;

    // A sum that an n-bit field holds: below 2^n, or a negative n-bit number
    // when the value stood before its statement, as a known operand is taken
    // (whose sum must not carry past 32 bits).
    bool Fits(uint64_t sum, unsigned n) const
    {
        uint32_t bits = 0;
        return sum < (uint64_t(1) << n)
            || (knownBefore && (sum >> 32) == 0 && SignedOrUnsigned(static_cast<uint32_t>(sum), n, bits));
    }

    bool Check(bool ok, int index)
    {
        if (!ok)
            PatchError(state, fixup, index);
        return ok;
    }
    // The value added to the n-bit `field` (the offset the statement left
    // there) is what lands in the field, so that is what is checked: a
    // value that comes later fails where the same value known before does.
    bool AddsInto(uint32_t field, unsigned n, int index) { return Check(Fits(uint64_t(field) + value, n), index); }
    bool CodeOrNumber(int index = Symbol_Code) { return Check(IsCodeOrNumber(patchClass), index); }

    void AddToLowByte(uint32_t add)
    {
        words[0] = static_cast<uint16_t>((words[0] & 0xFF00) | ((words[0] + add) & 0xFF));
    }

    // Inline in both callers: out of line, every forward jump's patch pays a call.
    [[gnu::always_inline]] void Layout(const AddressLayout& layout, int64_t existing)
    {
        if (!words.Has(layout.WordCount()))
            return;
        int64_t sum = existing + value;
        if (Check(sum >= 0 && uint64_t(sum) < layout.limit, layout.error)) {
            WriteAddress(layout, words.Data(), static_cast<uint32_t>(sum));
            words.Commit();
        }
    }
    void Layout(const AddressLayout& layout) { Layout(layout, ReadAddress(layout, words.Data())); }

    // An n-bit code address: in the low n bits of word 0 up to 15 bits,
    // else bits 10 and up in word 0 and bits 0-9 in word 1.
    AddressLayout CodeAddressLayout(unsigned n) const
    {
        if (n <= 15)
            return {1, {{{0, 0, uint8_t(n), 0}}}, uint64_t(1) << n, Jmp_Over};
        return {2, {{{0, 0, uint8_t(n - 10), 10}, {1, 0, 10, 0}}}, uint64_t(1) << n, Jmp_Over};
    }

    void CodeAddress(unsigned n, bool wrap)
    {
        if (!CodeOrNumber())
            return;
        AddressLayout layout = CodeAddressLayout(n);
        if (!words.Has(layout.WordCount()))
            return;
        int64_t existing = SignExtend(ReadAddress(layout, words.Data()), n);
        if (wrap) {
            existing = (existing + value) & FieldMask(n);
            value = 0;
        }
        Layout(layout, existing);
    }

    void Relative(unsigned n)
    {
        if (!CodeOrNumber() || !words.Has(1))
            return;
        int64_t offset = int64_t(value) - fixup.address + state.fields.addressBias + SignExtend(words[0], n);
        if (Check(FitsSigned(offset, n), Over_OJump)) {
            words[0] = static_cast<uint16_t>((words[0] & ~FieldMask(n)) | (uint32_t(offset) & FieldMask(n)));
            words.Commit();
        }
    }

    // A word without a data page (a statement's later word, a data
    // directive's) holds the address's low bits alone, as a known one does.
    void DataAddress(unsigned n)
    {
        if (!Check(IsDataOrNumber(patchClass), Symbol_Data) || !words.Has(1))
            return;
        uint16_t* page = words.PageWord();
        if (page && *page == kNoPageWord)
            page = nullptr;
        uint64_t full = (uint64_t(page ? *page : 0) << n) + (words[0] & FieldMask(n)) + value;
        if (!Check(full < state.chip.ramSize, Over_Range))
            return;
        if (page)
            *page = static_cast<uint16_t>(full >> n);
        words[0] = static_cast<uint16_t>((words[0] & ~FieldMask(n)) | (full & FieldMask(n)));
        words.Commit();
    }

    // Byte-select suffix entry `index` of the chip (kinds 30-45).
    const SuffixEntry* Suffix(unsigned index)
    {
        const std::vector<SuffixEntry>& suffixes = state.syntax.suffixes;
        if (index >= suffixes.size())
            return nullptr;
        const SuffixEntry& entry = suffixes[index];
        if (!(entry.flags & 1) && !Check(IsDataOrNumber(patchClass), Symbol_Data))
            return nullptr;
        if (!(entry.flags & 2) && !CodeOrNumber())
            return nullptr;
        return &entry;
    }
};

// Kinds 6-18 and 66: fixed address layouts.
const AddressLayout* FixedLayout(uint32_t kind)
{
    static const AddressLayout k6 = {2, {{{0, 2, 4, 10}, {1, 0, 10, 0}}}, 1u << 14, Jmp_Over};
    static const AddressLayout k7 = {3, {{{0, 0, 2, 14}, {0, 2, 4, 10}, {1, 0, 10, 0}}}, 1u << 16, Jmp_Over};
    static const AddressLayout k8 = {2, {{{0, 0, 4, 10}, {1, 0, 10, 0}}}, 1u << 14, Jmp_Over};
    static const AddressLayout k9 = {3, {{{0, 0, 4, 14}, {1, 0, 4, 10}, {2, 0, 10, 0}}}, 1u << 18, Jmp_Over};
    static const AddressLayout k10 = {3, {{{0, 0, 4, 14}, {2, 0, 4, 10}, {3, 0, 10, 0}}}, 1u << 18, Jmp_Over};
    static const AddressLayout k11 = {3, {{{0, 0, 4, 10}, {1, 0, 4, 14}, {1, 4, 6, 4}}}, 1u << 18, Play_Over};
    static const AddressLayout k12 = {3, {{{0, 0, 4, 10}, {1, 0, 5, 14}, {1, 5, 5, 5}}}, 1u << 19, Play_Over};
    static const AddressLayout k13 = {4, {{{0, 0, 2, 19}, {1, 0, 4, 10}, {2, 0, 5, 14}, {2, 5, 5, 5}}}, 1u << 21, Play_Over};
    static const AddressLayout k14 = {2, {{{1, 0, 4, 10}, {2, 0, 10, 0}}}, 1u << 14, Jmp_Over};
    static const AddressLayout k15 = {4, {{{0, 0, 3, 18}, {1, 0, 4, 10}, {2, 0, 4, 14}, {2, 4, 6, 4}}}, 1u << 21, Play_Over};
    static const AddressLayout k16 = {2, {{{0, 0, 4, 12}, {1, 0, 12, 0}}}, 1u << 16, Jmp_Over};
    static const AddressLayout k17 = {3, {{{0, 0, 4, 12}, {1, 0, 5, 16}, {1, 5, 7, 5}}}, 1u << 21, Play_Over};
    static const AddressLayout k18 = {2, {{{1, 0, 4, 12}, {2, 0, 12, 0}}}, 1u << 16, Jmp_Over};
    static const AddressLayout k66 = {2, {{{0, 0, 8, 16}, {1, 0, 16, 0}}}, 1u << 24, Jmp_Over};
    static const AddressLayout* const kLayouts[] = {&k6, &k7, &k8, &k9, &k10, &k11, &k12,
                                                    &k13, &k14, &k15, &k16, &k17, &k18};
    if (kind >= 6 && kind <= 18)
        return kLayouts[kind - 6];
    return kind == 66 ? &k66 : nullptr;
}

} // namespace

void PatchKind(AsmState& state, uint32_t kind, const FixupRecord& fixup)
{
    FixupState& fixups = state.syntax.fixups;
    Patch p{state, fixup, FieldWords(state, fixup), fixups.patchValue, fixups.patchClass, fixups.patchKnownBefore};
    FieldWords& w = p.words;
    const uint32_t v = p.value;
    if (kind == 66 && !p.CodeOrNumber())
        return;
    if (const AddressLayout* layout = FixedLayout(kind)) {
        p.Layout(*layout);
        return;
    }
    if (InRange(kind, kFirstTransformKind, kFirstTransformKind + 7)) {
        // The next record of the chain patches with the selected bits.
        if (const SuffixEntry* entry = p.Suffix(kind - kFirstTransformKind)) {
            state.fields.savedPatchValue = v;
            fixups.patchValue = (v >> entry->shift) & entry->mask;
        }
        return;
    }
    if (kind == 62) {
        fixups.patchValue = state.fields.savedPatchValue;
        return;
    }
    if (!w.Has(1))
        return;
    switch (kind) {
    case 19: w[0] = static_cast<uint16_t>(w[0] + v); break;
    case 20: p.AddToLowByte(v); break;
    case 21: p.AddToLowByte(v >> 8); break;
    case 22: p.AddToLowByte(v >> 16); break;
    case 23: w[0] = static_cast<uint16_t>(w[0] + (v & 0xFFFF)); break;
    case 24: w[0] = static_cast<uint16_t>(w[0] + (v >> 16)); break;
    case 25: {
        if (!w.Has(2))
            return;
        uint32_t sum = (w[0] | uint32_t(w[1]) << 16) + v;
        w[0] = static_cast<uint16_t>(sum);
        w[1] = static_cast<uint16_t>(sum >> 16);
        break;
    }
    case 26:
        if (!p.AddsInto(w[0], 16, Over_0x10000))
            return;
        w[0] = static_cast<uint16_t>(w[0] + v);
        break;
    case 27: case 133:
        if (!p.AddsInto(w[0] & 0xFF, 8, Over_0x100))
            return;
        p.AddToLowByte(v);
        break;
    case 134:
        if (!p.AddsInto(w[0] >> 8, 8, Over_0x100))
            return;
        w[0] = static_cast<uint16_t>((w[0] & 0xFF) | (((w[0] >> 8) + v) & 0xFF) << 8);
        break;
    case 28:
        if (!p.CodeOrNumber())
            return;
        p.AddToLowByte(v);
        break;
    case 29: {
        if (!p.CodeOrNumber(Symbol_Predef) || !w.Has(2))
            return;
        uint32_t sum = (((w[0] & 0xFF) << 8 | (w[1] & 0xFF)) + v) & 0xFFFF;
        w[0] = static_cast<uint16_t>((w[0] & 0xFF00) | sum >> 8);
        w[1] = static_cast<uint16_t>((w[1] & 0xFF00) | (sum & 0xFF));
        break;
    }
    case 63: {
        uint32_t field = (w[0] & 0xFF) | ((w[0] >> 11) & 1) << 8;
        uint32_t sum = (field + v) % 512;
        w[0] = static_cast<uint16_t>((w[0] & ~0x8FF) | (sum & 0xFF) | (sum >> 8) << 11);
        break;
    }
    case 64: {
        const uint32_t page = fixup.address >> 16;
        if (!p.CodeOrNumber() || !p.Check((v & 0x8000) == 0 && (v >> 16) == page, Jmp_Over))
            return;
        int64_t sum = int64_t(v) + SignExtend(w[0] & 0x7FFF, 15);
        if (!p.Check(sum >= 0 && (sum & 0x8000) == 0 && (uint64_t(sum) >> 16) == page, Jmp_Over))
            return;
        w[0] = static_cast<uint16_t>((w[0] & 0x8000) | (sum & 0x7FFF));
        break;
    }
    case 65:
        if (!p.CodeOrNumber() || !p.Check(uint64_t(w[0]) + v < 0x10000, Jmp_Over))
            return;
        w[0] = static_cast<uint16_t>(w[0] + v);
        break;
    case 67: {
        if (!p.CodeOrNumber() || !w.Has(2))
            return;
        uint32_t t = w[0] + v + (uint32_t(w[1] & 1) << 15);
        w[0] = static_cast<uint16_t>(t);
        w[1] = static_cast<uint16_t>((w[1] & ~1u) | ((t >> 15) & 1));
        break;
    }
    case 68: {
        // Where the opcode keeps the address bits above 16.
        unsigned shift = 0;
        if ((w[0] & 0xF800) == 0xC800)
            shift = 8;
        else if ((w[0] & 0xF000) == 0xD000)
            shift = 9;
        else if (w.Has(2) && w[1] == 0x414 && w[0] <= 0x7FF)
            shift = 5;
        w[0] = static_cast<uint16_t>(w[0] | (v >> 16) << shift);
        break;
    }
    case 69: w[0] = static_cast<uint16_t>(w[0] | ((v >> 17) & 1) << 8); break;
    case 105: {
        uint32_t offset = (w[0] & 0x3Fu) + v - fixup.address;
        if (!p.Check(offset < 64, Over_Range)) {
            if (!Linking(state))
                UnwindAsmStatement(state);
            return;
        }
        w[0] = static_cast<uint16_t>((w[0] & ~0x3F) | offset);
        break;
    }
    default:
        if (InRange(kind, kFirstSuffixKind, kFirstSuffixKind + 7)) {
            const SuffixEntry* entry = p.Suffix(kind - kFirstSuffixKind);
            if (!entry)
                return;
            uint32_t field = entry->mask & 0xFFFF;
            w[0] = static_cast<uint16_t>((w[0] & ~field) | (((w[0] & field) + (v >> entry->shift)) & field));
        } else if (InRange(kind, kFirstPlayKind, kLastPlayKind)) {
            PlayPatchResult result = PatchAddressField(kind - kFirstPlayKind, w.Data(), v);
            if (!p.Check(result.error < 0, result.error))
                return;
        } else if (InRange(kind, kFirstRelativeKind, kLastRelativeKind)) {
            p.Relative(kind - 67);
            return;
        } else if (InRange(kind, kFirstAbsoluteKind, kLastAbsoluteKind)) {
            p.CodeAddress(kind - 76, false);
            return;
        } else if (InRange(kind, kFirstWrappedKind, kLastWrappedKind)) {
            p.CodeAddress(kind - 84, true);
            return;
        } else if (InRange(kind, kFirstUnsignedKind, kLastUnsignedKind)) {
            const unsigned n = kind - 105;
            const uint32_t field = w[0] & FieldMask(n);
            if (!p.AddsInto(field, n, Over_Range))
                return;
            w[0] = static_cast<uint16_t>((w[0] & ~FieldMask(n)) | ((field + v) & FieldMask(n)));
        } else if (InRange(kind, kFirstDataKind, kLastDataKind)) {
            p.DataAddress(kind - 114);
            return;
        } else {
            return; // kinds without a patch
        }
        break;
    }
    w.Commit();
}

} // namespace assembler::fields

namespace assembler {

using fields::AddressLayout;

PlayPatchResult PatchAddressField(unsigned layout, uint16_t* words, uint32_t value)
{
    static const AddressLayout kPlay[] = {
        {2, {{{0, 0, 4, 10}, {1, 0, 10, 0}}}, 16384, Jmp_Over, true},
        {2, {{{1, 0, 4, 10}, {2, 0, 10, 0}}}, 16384, Jmp_Over, true},
        {3, {{{0, 0, 4, 10}, {1, 0, 4, 14}, {1, 4, 6, 4}}}, 0x40000, Play_Over, true},
        {4, {{{0, 0, 3, 18}, {1, 0, 4, 10}, {2, 0, 4, 14}, {2, 4, 6, 4}}}, 0x200000, Play_Over, true},
    };
    if (layout >= std::size(kPlay))
        return {};
    const AddressLayout& l = kPlay[layout];
    uint64_t sum = uint64_t(ReadAddress(l, words)) + value;
    if (sum >= l.limit)
        return {0, l.error};
    WriteAddress(l, words, static_cast<uint32_t>(sum));
    return {layout == 0 || layout == 2 ? 2 : 3, -1};
}

} // namespace assembler
