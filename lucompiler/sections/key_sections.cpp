/*
 * Builds keyword tables whose entries point into the given context, so ParseKeyLine stores values
 * straight there and the context must outlive the table.
 */
#include "sections/key_sections.h"

namespace lubrik {

KeywordTable MakeKeyTable(CompileContext& context)
{
    using Entry = KeywordEntry;
    // Use::Cell entries need the last pointer, since ParseKeyLine dereferences it without a test.
    return {
        {Entry::Kind::Numeric, Entry::Use::Cell, "DIRECT=", {}, {1, 16}, 0, &context.directKeyCount,
         &context.directKeyEntry},
        {Entry::Kind::Numeric, Entry::Use::Cell, "SCAN=", {}, {5, 64}, 0, &context.scanKeyCount,
         &context.scanKeyEntry},
        {Entry::Kind::Numeric, Entry::Use::Once, "MIXEDKEY=", {}, {0, 1}, 0, &context.mixedKey},
        {Entry::Kind::Numeric, Entry::Use::Once, "DEBOUNCE=", {}, {1, 7}, 2, &context.debounce},
    };
}

KeywordTable MakeConfigureTable(CompileContext& context)
{
    using Entry = KeywordEntry;
    // The default 0 equals none of the words' values, so it marks a missing IRSET=.
    return {
        {Entry::Kind::Enumerated, Entry::Use::Once, "IRSET=",
         {{"TRANSMIT", 1}, {"RECEIVE", 2}, {"BIDIRECTION", 3}}, {0, 0}, 0, &context.irMode},
    };
}

} // namespace lubrik
