/*
 * Keeps the debugger's value lists in step with the names typed by the user and with the symbols
 * of the assembler state. Names are the lasting part; rows are made from them by resolving each
 * text, and expanded rows have child rows below them that own no name. Edits from a window change
 * names and rows together, while SetWatchItem changes names alone and needs a later
 * RefreshWatchLists. The register group is parsed from its text only when its rebuild flag is set;
 * otherwise its existing rows are resolved again.
 */
#include "watch/debug_lists.h"

#include "assembler/asm_state.h"
#include "assembler/symbol_walks.h"
#include "platform/no_case.h"
#include "symbols/typed_watch.h"
#include "symbols/watch_children.h"

namespace debugger {

WatchSlot DebugLists::ResolvedSlot(std::string text) const
{
    WatchSlot slot = MakeWatchSlot(std::move(text));
    Resolve(slot);
    return slot;
}

void DebugLists::Resolve(WatchSlot& slot) const { ResolveSlot(state_, slot); }

bool DebugLists::UpdateWatchList(int listKind, int listIndex, std::string_view text, size_t row, bool insert)
{
    std::vector<std::string>* names = nullptr;
    WatchSlotList* items = nullptr;
    if (listKind == kRegisterGroupListKind) {
        if (listIndex != 0)
            return false;
        names = &registers_.names;
        items = &registers_.items;
    } else {
        if (listIndex < 0 || listIndex >= kWatchListCount)
            return false;
        names = &watches_[static_cast<size_t>(listIndex)].names;
        items = &watches_[static_cast<size_t>(listIndex)].items;
    }
    // The row just past the end appends, whatever `insert` says. Handling it here also means that
    // `item` below refers to a real row.
    if (row == items->size()) {
        if (text.empty())
            return false;
        names->emplace_back(text);
        items->push_back(ResolvedSlot(std::string(text)));
        return true;
    }
    if (row > items->size())
        return false;
    auto item = items->begin();
    // Rows count children but names do not, so the name's position is the number of level-0 rows
    // above. With rows a, a.x, b, row 2 is b and its name is at position 1; row 1 is a child and
    // is refused.
    size_t namePosition = 0;
    for (size_t at = 0; at < row; ++at, ++item)
        namePosition += item->level == 0 ? 1 : 0;
    if (item->level != 0 || namePosition >= names->size())
        return false;
    const auto name = names->begin() + static_cast<std::ptrdiff_t>(namePosition);
    if (insert) {
        if (text.empty())
            return false;
        names->emplace(name, text);
        items->insert(item, ResolvedSlot(std::string(text)));
        return true;
    }
    if (text.empty()) {
        // The children go first, because they are found from their parent row, which must still be
        // in the list.
        RemoveChildRows(*items, item);
        items->erase(item);
        names->erase(name);
        return true;
    }
    // A new text differing only in letter case counts as no change: the old spelling stays and the
    // answer is false.
    if (platform::EqualsNoCase(*name, text))
        return false;
    *name = text;
    // Without its children the row resolves afresh, not as an expanded one.
    CollapseWatchRow(*items, item);
    item->item.text = text;
    Resolve(*item);
    return true;
}

void DebugLists::SetWatchItem(uint32_t entry, std::string_view text)
{
    // 0x00010003 means list 1, position 3; 0x0002FFFF appends to list 2. A list number of 4 or
    // more, or a position past the last name, is ignored.
    const uint32_t list = entry >> 16;
    const uint32_t position = entry & 0xFFFF;
    if (list >= kWatchListCount)
        return;
    std::vector<std::string>& names = watches_[list].names;
    if (position == kAppendWatchEntry)
        names.emplace_back(text);
    else if (position < names.size())
        names[position] = text;
}

void DebugLists::ClearWatchLists()
{
    for (WatchList& list : watches_) {
        list.names.clear();
        list.items.clear();
    }
}

void DebugLists::RefreshWatchLists()
{
    for (WatchList& list : watches_) {
        // Rows are rebuilt from names alone, so expanded rows come back without their children.
        list.items.clear();
        for (const std::string& name : list.names)
            list.items.push_back(ResolvedSlot(name));
    }
    RebuildRegisterItems();

    const assembler::SymbolTable& symbols = state_.syntax.symbols;
    // The symbol is already at hand from the walk, so the slot is classified from it directly
    // instead of being resolved by its text.
    auto classified = [this](const assembler::SymbolRecord& symbol) {
        WatchSlot slot = MakeWatchSlot(symbol.Name());
        ClassifySlot(state_, symbol, slot);
        return slot;
    };
    all_.clear();
    assembler::DataSymbolCursor data;
    // Pushing to the front reverses the walk: symbols met as A, B, C are listed as C, B, A. The
    // "DS" list below is filled the same way.
    while (assembler::NextDataSymbol(state_, data))
        all_.push_front(classified(*symbols.At(data.symbol)));
    io_.clear();
    assembler::IoNameCursor io;
    while (assembler::NextIoRegisterName(state_, io))
        io_.push_front(classified(*symbols.At(io.chain)));
}

void DebugLists::ReresolveWatchItems()
{
    for (WatchList& list : watches_) {
        for (auto row = list.items.begin(); row != list.items.end(); ++row) {
            if (row->level != 0)
                continue;
            // Copied because Resolve overwrites the row; the comparison then tells whether the
            // children still belong to what the name now stands for.
            const WatchSlot before = *row;
            Resolve(*row);
            if (!row->SameResolution(before))
                CollapseWatchRow(list.items, row);
        }
    }
}

void DebugLists::LoadRegisterGroups()
{
    registers_.text = kDefaultRegisterGroup;
    registers_.state = kGroupChanged;
    // Must be set before the call below, which otherwise only resolves the old rows and does not
    // parse the new text.
    registers_.rebuild = true;
    RebuildRegisterItems();
}

void DebugLists::RebuildRegisterItems()
{
    RegisterGroup& group = registers_;
    if (group.rebuild) {
        group.rebuild = false;
        ParseRegisterGroupText(state_, group);
        group.items.clear();
        for (size_t i = 0; i < group.names.size(); ++i) {
            WatchSlot slot = ResolvedSlot(group.names[i]);
            // The format from the group's text is only a fallback for a slot that has none of its
            // own. It is paired by index, so names and formats must run in parallel.
            if (slot.item.format == 0)
                slot.item.format = group.formats[i];
            group.items.push_back(slot);
        }
        group.formats.clear();
        return;
    }
    for (auto row = group.items.begin(); row != group.items.end();) {
        if (row->level == 0) {
            // Reset first, so that a type from an earlier resolution cannot keep a row whose name
            // no longer resolves.
            row->item.type = kSlotUnknown;
            Resolve(*row);
        }
        // Child rows and unresolved rows are dropped. erase returns the following row, so the loop
        // advances only when a row is kept.
        if (row->level != 0 || row->Kind() == kSlotUnknown)
            row = group.items.erase(row);
        else
            ++row;
    }
}

} // namespace debugger
