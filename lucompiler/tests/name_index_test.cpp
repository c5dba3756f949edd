#include "records/name_index.h"
#include "records/records.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Records appended through the index and records appended beside it are
// found alike; a name already there appends nothing.
TEST(LuNameIndex, AppendsOnlyANameNotThereAndFindsItAfterwards)
{
    std::vector<CVoiceFile> voices = {{"ONE", 1}};
    NameIndex index;
    auto add = [&](std::string name) {
        return index.FindOrAppend(voices, name, [&] { voices.emplace_back(std::move(name), 0); });
    };
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(add("N" + std::to_string(i)), 0);
        if (i % 7 == 0)
            voices.emplace_back("B" + std::to_string(i), 0);
        ASSERT_EQ(add("N" + std::to_string(i / 2)), index.Find(voices, "N" + std::to_string(i / 2)));
    }
    ASSERT_EQ(add("ONE"), 1);
    ASSERT_EQ(add("B14"), index.Find(voices, "B14"));
    for (size_t i = 0; i < voices.size(); ++i)
        ASSERT_EQ(index.Find(voices, voices[i].name), static_cast<int>(i) + 1) << voices[i].name;
}

// FindNear answers as Find for every name and every place of the walk: names
// near and far, names entered again (through each way in), names of no record
// that share first bytes and length with one, and a list emptied and refilled.
TEST(LuNameIndex, FindsNearWhatFindFinds)
{
    std::vector<CVoiceFile> voices;
    NameIndex index;
    std::vector<std::string> names = {"", "X", "N1", "N", "N10", "N1x", "M1", "N-1", "ZZ", "LOCATE_Y1"};
    const auto check = [&] {
        NameIndex plain;
        for (size_t near : {size_t{0}, size_t{1}, voices.size() / 2, voices.size(), voices.size() + 40})
            for (const std::string& name : names)
                ASSERT_EQ(index.FindNear(voices, name, near), plain.Find(voices, name)) << name << " near " << near;
    };
    for (int i = 0; i < 300; ++i) {
        const std::string name = "N" + std::to_string(i % 120);
        names.push_back(name);
        names.push_back(name + "0");
        switch (i % 4) {
        case 0: index.FindOrAppend(voices, name, [&] { voices.emplace_back(name, i); }); break;
        case 1: // noted while appended, entered together
            for (const std::string& added : {name, "N" + std::to_string(i % 7)}) {
                index.NoteAppended(voices, added);
                voices.emplace_back(added, i);
            }
            index.EnterDroppingRepeats(voices, [](size_t, size_t) {});
            break;
        case 2: voices.emplace_back(name, i); break; // entered when next looked up
        default:
            voices.emplace_back(name, i);
            voices.emplace_back("N" + std::to_string(i % 7), i);
            index.EnterDroppingRepeats(voices, [](size_t, size_t) {});
        }
        if (i % 50 == 0)
            check();
    }
    check();
    for (size_t near = 0; near <= voices.size(); ++near)
        for (size_t at = near > 12 ? near - 12 : 0; at < std::min(near + 12, voices.size()); ++at)
            ASSERT_EQ(index.FindNear(voices, voices[at].name, near), index.Find(voices, voices[at].name));
    voices = {{"N5", 1}, {"N5", 2}};
    check();
    index.Clear();
    check();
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
