#include "records/name_index.h"
#include "records/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lubrik {
namespace {

TEST(LuNameIndex, FindsTheFirstRecordOfExactlyThatName)
{
    const std::vector<CVoiceFile> voices = {{"Alpha", 1}, {"beta", 2}, {"ALPHA", 3}, {"Alpha", 4}};
    const struct {
        const char* name;
        int position;
    } cases[] = {{"Alpha", 1}, {"beta", 2}, {"ALPHA", 3}, {"alpha", 0}, {"BETA", 0}, {"Alph", 0}, {"", 0}};
    NameIndex index;
    for (const auto& c : cases)
        EXPECT_EQ(index.Find(voices, c.name), c.position) << c.name;
}

// The list grows (and moves) between look-ups; the index keeps up with each
// record appended and still finds every earlier one.
TEST(LuNameIndex, KeepsUpWithAGrowingList)
{
    std::vector<CTextItem> labels;
    NameIndex index;
    const int count = 5000;
    for (int i = 0; i < count; ++i) {
        labels.emplace_back("L" + std::to_string(i), i, 0, 1);
        ASSERT_EQ(index.Find(labels, labels.back().text, &CTextItem::text), i + 1);
        ASSERT_EQ(index.Find(labels, "L0", &CTextItem::text), 1);
    }
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(index.Find(labels, "L" + std::to_string(i), &CTextItem::text), i + 1);
    EXPECT_EQ(index.Find(labels, "L5000", &CTextItem::text), 0);
}

TEST(LuNameIndex, StartsAgainWhenTheListWasEmptiedAndRefilledShorter)
{
    std::vector<CVoiceFile> voices = {{"ONE", 1}, {"TWO", 2}, {"THREE", 3}};
    NameIndex index;
    EXPECT_EQ(index.Find(voices, "THREE"), 3);
    voices = {{"THREE", 1}};
    EXPECT_EQ(index.Find(voices, "THREE"), 1);
    EXPECT_EQ(index.Find(voices, "ONE"), 0);
    index.Clear();
    EXPECT_EQ(index.Find(voices, "THREE"), 1);
}

} // namespace
} // namespace lubrik
