#include "records/text_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace lubrik {
namespace {

// Texts of every length the copy treats apart (a few bytes, one or two
// words, long), kept one after another: each view holds exactly its text,
// and none is overwritten by the next, across the blocks too.
TEST(LuTextArena, KeepsEveryLengthExactlyAndLeavesTheEarlierTexts)
{
    TextArena arena;
    std::vector<std::string> texts;
    for (int round = 0; round < 40; ++round) {
        for (size_t size = 0; size <= 70; ++size) {
            std::string text(size, ' ');
            for (size_t i = 0; i < size; ++i)
                text[i] = static_cast<char>('!' + (i * 7 + size + round) % 90);
            texts.push_back(text);
        }
    }
    std::vector<std::string_view> kept;
    for (const std::string& text : texts)
        kept.push_back(arena.Keep(text));
    for (size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(kept[i], texts[i]) << i;
}

} // namespace
} // namespace lubrik
