/*
 * Checks that CRLF, LF and a lone CR each end a name, spaces inside names stay, and empty lines
 * yield no entry.
 */
#include "app/batch_test_list.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(BatchTestListTest, OneNameALineWhateverTheLineEnds)
{
    EXPECT_EQ(ReadBatchTestList("a.asm\r\nsub dir/b.asm\n\nc.asm\rlast.asm"),
              (std::vector<std::string>{"a.asm", "sub dir/b.asm", "c.asm", "last.asm"}));
    EXPECT_TRUE(ReadBatchTestList("").empty());
    EXPECT_TRUE(ReadBatchTestList("\r\n\r\n").empty());
}

} // namespace
} // namespace shell
