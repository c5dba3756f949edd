#include "records/code_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lubrik {
namespace {

// Many texts met once pass through the fixed table: a text found again
// stays, and a look-up answers its own command or nothing, never another's.
TEST(LuCodeMemo, KeepsTheTextsMetAgainAndNeverAnswersAnother)
{
    CodeMemo memo;
    const std::string idle = "IDLE";
    memo.Keep(idle, 1);
    const int count = 20000;
    std::vector<std::string> texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        texts.push_back("M0?4:RESET" + std::to_string(i));
        ASSERT_EQ(memo.Find(texts.back()), 0) << texts.back();
        memo.Keep(texts.back(), i + 2);
        ASSERT_EQ(memo.Find(std::string("IDLE")), 1) << i;
    }
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const int found = memo.Find(texts[i]);
        ASSERT_TRUE(found == 0 || found == i + 2) << texts[i];
        kept += found != 0;
    }
    EXPECT_GT(kept, 0);
    EXPECT_EQ(memo.Find("IDL"), 0);
    EXPECT_EQ(memo.Find(""), 0);
}

} // namespace
} // namespace lubrik
