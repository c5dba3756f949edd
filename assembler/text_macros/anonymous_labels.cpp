// Anonymous labels: "@@:" with "@B"/"@F", and the named form "@@.name:"
// with "@B.name"/"@F.name". Each source file has its own; their records
// stand under names no source can spell (they begin with a blank).
#include "../macros/macro_operations.h"

#include "assembler/diagnostics.h"
#include "assembler/symbol_definitions.h"
#include "assembler/symbol_lookup.h"
#include "assembler/token_scanner.h"
#include "platform/no_case.h"

#include <utility>

namespace assembler {

namespace {

bool IsFileFrame(const InputFrame& frame) { return frame.type == kFrameSource || frame.type == kFrameProtected; }

// Searches from the innermost frame outwards, so a label used inside a macro expansion belongs to
// the file around it. The set is keyed by the frame's address and created on first use;
// CloseAnonymousLabels has to erase it before another frame can get the same address.
AnonymousLabelState& LabelsOfCurrentFile(AsmState& state)
{
    MacroLayerState& layer = Layer(state);
    for (auto frame = state.input.frames.rbegin(); frame != state.input.frames.rend(); ++frame)
        if (IsFileFrame(**frame))
            return layer.anonymous[frame->get()];
    // With no file on the stack, labels still need a home, and this set serves for that.
    return layer.outsideFiles;
}

// Case does not matter: "@@.Loop:" answers "@F.loop".
NamedAnonymousLabel* FindNamed(AnonymousLabelState& labels, std::string_view name)
{
    for (NamedAnonymousLabel& label : labels.named)
        if (platform::EqualsNoCase(label.name, name))
            return &label;
    return nullptr;
}

NamedAnonymousLabel& NamedLabel(AnonymousLabelState& labels, const std::string& name)
{
    if (NamedAnonymousLabel* label = FindNamed(labels, name))
        return *label;
    // A new entry has neither a defined nor a forward record; the caller fills in one of them.
    labels.named.push_back({name, nullptr, nullptr});
    return labels.named.back();
}

// Also notes the current position in the record. For a forward reference that is the place of its
// first use, which CloseAnonymousLabels reports if no label follows.
SymbolRecord& HiddenRecord(AsmState& state, const std::string& name)
{
    SymbolRecord* record = CreateSymbol(state, name);
    // StopBuildWith does not come back, so the record is not null below.
    if (!record)
        StopBuildWith(state, Buffer_Over);
    StoreDefinitionPosition(state, *record);
    return *record;
}

// ".name" behind "@@", "@B" or "@F".
std::string ReadLabelName(AsmState& state)
{
    // SplitAnonymousLabelWord may have taken the name already. The exchange empties the store as
    // it hands the name over, so the next label cannot pick it up again.
    if (std::string& split = Layer(state).splitLabelName; !split.empty())
        return std::exchange(split, std::string());
    // No dot means the unnamed form, which callers recognise by the empty name. A dot without a
    // name is an error.
    if (CurrentChar(state) != '.')
        return {};
    NextChar(state);
    std::string name = ReadMacroName(state);
    if (name.empty())
        EndStatementWith(state, Bad_AA);
    return name;
}

// Defines the label's record at `pc`, patching its waiting references now
// or, in a relocatable module, leaving them to the link, which moves the
// label's address in the module by the module's place.
template <typename Define> void DefineAt(AsmState& state, SymbolRecord& record, uint32_t pc, Define define)
{
    // The references must be handed over before the definition, which would otherwise patch them
    // with an address that is not final yet.
    if (state.link.RelocatableModule())
        DeferReferencesToLink(state, record, pc);
    define(state, record, kKindCodeLabel, pc);
}

// "@B" in a relocatable module: a forward operand that the link patches.
bool BackwardForLink(AsmState& state, uint32_t address)
{
    // The record lives for this one operand: the reference is noted on it, passed to the link with
    // the known address, and the record is unlinked so that the next "@B" can use the name. The
    // result true tells the caller that the operand is still to be patched.
    SymbolRecord& reference = HiddenRecord(state, " @B");
    RecordReference(state, reference);
    DeferReferencesToLink(state, reference, address);
    state.syntax.symbols.Unlink(reference);
    return true;
}

// Each waiting use gets its own error at its own line and file, so one missing label can give
// several.
void ReportWaitingReferences(AsmState& state, SymbolRecord& record)
{
    WalkReferences(state, ReferencesOf(record), [&state](FixupRecord& fixup) {
        CodeRecord position;
        position.line = fixup.line;
        position.file = fixup.file;
        ReportErrorAtPos(state, Loss_AA, position);
    }, true);
}

} // namespace

// Takes apart a word such as "@B.x" that was scanned as a whole: "@B" is looked up as the keyword
// and "x" is kept for ReadLabelName. On false nothing has been changed, and the word can still be
// treated as an ordinary symbol.
bool SplitAnonymousLabelWord(AsmState& state, std::string_view word)
{
    // Four characters is the shortest form, as in "@F.x".
    if (word.size() < 4 || word[0] != '@' || word[2] != '.')
        return false;
    const KeywordRecord* keyword = FindKeyword(state, word.substr(0, 2));
    if (!keyword || (keyword->kind != kKeywordAnonymous && keyword->kind != kKeywordAnonymous2))
        return false;
    ScannerState& scanner = state.syntax.scanner;
    // Scanner and token are set as though the keyword alone had been read, so the callers need not
    // know about the split.
    scanner.currentKeyword = keyword;
    scanner.lookupResult = kLookupKeyword;
    state.token = AsmToken{};
    state.token.tokenClass = keyword->kind;
    state.token.value = keyword->value;
    Layer(state).splitLabelName = std::string(word.substr(3));
    return true;
}

void AnonymousLabelDirective(AsmState& state, SymbolRecord*)
{
    const std::string name = ReadLabelName(state);
    // Stops "@@ EMIT 1", where the colon is missing.
    if (CurrentChar(state) != ':')
        EndStatementWith(state, Bad_AA);
    NextChar(state);
    const uint8_t segment = state.code.segmentKind;
    // Labels are accepted in segment kinds 4 to 6; elsewhere the statement ends here and no label
    // is recorded.
    if (segment < 4 || segment > 6)
        EndStatementWith(state, Code_AA);
    MarkForwardUse(state);
    AnonymousLabelState& labels = LabelsOfCurrentFile(state);
    const uint32_t pc = state.code.programCounter;
    if (name.empty()) {
        labels.defined = true;
        labels.lastAddress = pc;
        state.syntax.fixups.patchValue = pc;
        state.syntax.fixups.patchClass = kKindCodeLabel;
        // All "@F" uses since the previous "@@:" share this one record. With "EMIT @F, @F" at
        // addresses 0 and 1 and the label at 2, both words become 2. Unlinking and clearing it
        // makes the next "@F" start a new record for the next label.
        if (labels.next) {
            DefineAt(state, *labels.next, pc, DefineSymbol);
            state.syntax.symbols.Unlink(*labels.next);
            labels.next = nullptr;
        }
    } else {
        NamedAnonymousLabel& label = NamedLabel(labels, name);
        // If uses are waiting, their record becomes the definition, which is how they get the
        // address; otherwise a new record is made.
        SymbolRecord& record = label.forward ? *label.forward : HiddenRecord(state, " " + name);
        // A name may be defined again and again. Earlier "@B.x" operands already have their
        // address, so the old record can go.
        if (label.defined)
            state.syntax.symbols.Unlink(*label.defined);
        // From here on "@F.name" means the next definition, not this one.
        label.forward = nullptr;
        label.defined = &record;
        DefineAt(state, record, pc, DefineSymbolChecked);
    }
    // The rest of the line is a statement of its own.
    state.token.SetEndOfLine(kEndOfLineChar);
}

// Returns true if the operand's value is still to be patched and false if operand.value is final.
bool AnonymousLabelOperand(AsmState& state, AsmToken& operand)
{
    if (state.token.tokenClass != kKeywordAnonymous2)
        EndStatementWith(state, Bad_AA);
    const bool forward = state.token.value == 1;
    const std::string name = ReadLabelName(state);
    AnonymousLabelState& labels = LabelsOfCurrentFile(state);
    operand = AsmToken{};
    if (!forward) {
        const NamedAnonymousLabel* label = name.empty() ? nullptr : FindNamed(labels, name);
        // A named entry may exist through an earlier "@F.name" alone, so finding it is not enough;
        // it must also have been defined.
        if (name.empty() ? !labels.defined : (!label || !label->defined))
            EndStatementWith(state, Loss_AA);
        operand.tokenClass = kKindCodeLabel;
        const uint32_t address = name.empty() ? labels.lastAddress : label->defined->value;
        if (state.link.RelocatableModule())
            return BackwardForLink(state, address);
        operand.value = address;
        return false;
    }
    // A reference to the slot itself, so that a record created below is stored for later uses and
    // for the label that resolves them.
    SymbolRecord*& target = name.empty() ? labels.next : NamedLabel(labels, name).forward;
    if (!target)
        target = &HiddenRecord(state, name.empty() ? std::string(" @F") : " ." + name);
    RecordReference(state, *target);
    operand.tokenClass = kKindUndefined;
    return true;
}

// Has to run while the frame still exists. References left waiting become errors, and the records
// are unlinked so that they do not outlast the file.
void CloseAnonymousLabels(AsmState& state, const InputFrame& frame)
{
    MacroLayerState& layer = Layer(state);
    auto found = layer.anonymous.find(&frame);
    // Macro frames, and files without any anonymous label, have no entry.
    if (found == layer.anonymous.end())
        return;
    AnonymousLabelState& labels = found->second;
    if (labels.next) {
        ReportWaitingReferences(state, *labels.next);
        state.syntax.symbols.Unlink(*labels.next);
    }
    for (NamedAnonymousLabel& label : labels.named) {
        if (label.forward) {
            // Unlike the unnamed form, a name is reported once, at its first use, however many
            // references wait on it.
            if (ReferencesOf(*label.forward) != 0)
                ReportSymbolErrorAtDefinition(state, Local_Undef, label.name, label.forward->definition);
            state.syntax.symbols.Unlink(*label.forward);
        }
        if (label.defined)
            state.syntax.symbols.Unlink(*label.defined);
    }
    // Comes last because labels refers into this entry.
    layer.anonymous.erase(found);
}

} // namespace assembler
