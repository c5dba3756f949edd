#include "records/command_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lubrik {
namespace {

// A list longer than two chunks: every record stays where it was made while
// later ones are added, keeps its text and code, and the chunks hold all of
// them once, in order.
TEST(LuCommandList, RecordsStayInPlaceAcrossChunks)
{
    CommandList commands;
    const size_t count = 2 * CommandList::kChunkSize + 3;
    std::vector<const CCommand*> made;
    made.reserve(count);
    for (size_t i = 0; i < count; ++i)
        made.push_back(&commands.emplace_back("C" + std::to_string(i), static_cast<int>(i), 1, 2, i % 2 ? "\x09" : ""));
    ASSERT_EQ(commands.size(), count);
    ASSERT_EQ(commands.ChunkCount(), 3u);
    size_t seen = 0;
    for (size_t chunk = 0; chunk < commands.ChunkCount(); ++chunk) {
        for (const CCommand& command : commands.Chunk(chunk)) {
            ASSERT_EQ(&command, made[seen]) << seen;
            ASSERT_EQ(&commands[seen], made[seen]) << seen;
            ASSERT_EQ(command.text, "C" + std::to_string(seen)) << seen;
            ASSERT_EQ(command.code, seen % 2 ? "\x09" : "") << seen;
            ASSERT_EQ(command.line, static_cast<int>(seen));
            ++seen;
        }
    }
    EXPECT_EQ(seen, count);
}

} // namespace
} // namespace lubrik
