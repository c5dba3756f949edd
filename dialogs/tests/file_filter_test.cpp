/*
 * Checks how QtFileFilter turns pipe-separated label and pattern pairs into Qt's filter string.
 */
#include "dialogs/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(FileFilterTest, PipeFiltersBecomeQtFilters)
{
    // The empty field after *.PRJ ends the list, so the pair behind it is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Assembly Files (*.asm)|*.asm|All Files (*.*)|*.*||", "Assembly Files (*.asm);;All Files (*)"},
        {"Sources|*.asm;*.inc; *.lu|", "Sources (*.asm *.inc *.lu)"},
        {"Project (*.prj)|*.PRJ||ignored|*.x|", "Project (*.PRJ)"},
        {"", ""},
    };
    for (const auto& [pipe, qt] : cases)
        EXPECT_EQ(shell::QtFileFilter(pipe), qt) << pipe;
}

} // namespace
