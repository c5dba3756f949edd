/*
 * Keeps the keyword tables and finds keywords by name. A table is an array that opens with a head
 * record, whose value is the table's id, and runs to the next record of the head kind. The index
 * by id is shared by the whole program, while the hash buckets belong to one AsmState and are
 * linked through the records themselves. FindKeyword therefore sees only records entered into that
 * state, and CollectKeywordNames sees only tables in the index. Both keep bare pointers, so the
 * records must outlive them.
 */
#include "assembler/keyword_record.h"

#include "assembler/asm_state.h"
#include "assembler/symbol_table.h"
#include "platform/no_case.h"

#include <array>
#include <cstring>

namespace assembler {

namespace {

// Program-wide: the tables are built once when the program starts.
std::array<const KeywordRecord*, kKeywordTableIds>& TableIndex()
{
    // Being local to the function, the array is built on first use, so a table may register during
    // static initialisation in any order.
    static std::array<const KeywordRecord*, kKeywordTableIds> index{};
    return index;
}

} // namespace

bool RegisterKeywordTableHead(const KeywordRecord* head)
{
    // Read as signed, a huge id turns negative and is refused by the range test.
    const auto id = static_cast<int32_t>(head->value);
    if (id < 0 || id >= kKeywordTableIds)
        return false;
    TableIndex()[static_cast<size_t>(id)] = head;
    return true;
}

const KeywordRecord* KeywordTableById(int id)
{
    return id >= 0 && id < kKeywordTableIds ? TableIndex()[static_cast<size_t>(id)] : nullptr;
}

void EnterKeyword(AsmState& state, KeywordRecord* record)
{
    // The newest record goes in front and so hides an older one of the same name. As the link lies
    // in the record, a record can be in one chain only and must not be entered twice without a
    // reset.
    const KeywordRecord*& head = state.syntax.keywordBuckets[HashSymbolName(record->name)];
    record->bucketNext = head;
    head = record;
}

KeywordRecord* RegisterKeywordTable(AsmState& state, KeywordRecord* head)
{
    // While debug.active is set the walk enters nothing, but it still answers the record that
    // closes the table.
    KeywordRecord* record = head + 1;
    for (; record->kind != kKeywordTableHead; ++record)
        if (!state.syntax.debug.active)
            EnterKeyword(state, record);
    return record;
}

const KeywordRecord* FindKeyword(const AsmState& state, std::string_view name)
{
    // A first letter that differs rules a record out before its name is measured.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; };
    const char first = name.empty() ? '\0' : upper(name.front());
    for (const KeywordRecord* record = state.syntax.keywordBuckets[HashSymbolName(name)]; record;
         record = record->bucketNext)
        if (upper(record->name[0]) == first && platform::EqualsNoCase(name, record->name))
            return record;
    return nullptr;
}

int CollectKeywordNames(KeywordNameEntry* names, int count)
{
    // The caller's array is filled from its end downwards, and the result is the number of slots
    // left free at its front. With 512 slots the first name lands in slot 511; 0 means that the
    // array is full.
    for (int id : {1, 2, 0, 3}) {
        const KeywordRecord* head = KeywordTableById(id);
        if (!head)
            continue;
        for (const KeywordRecord* record = head + 1; record->kind != kKeywordTableHead; ++record) {
            if (count == 0)
                return 0;
            names[--count].name = record->name;
        }
    }
    return count;
}

} // namespace assembler
