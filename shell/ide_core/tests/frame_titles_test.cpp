/*
 * Checks the main title, where the build target follows in braces and gets a "Proj : " prefix when
 * a project is open, and the window text that appends a document name.
 */
#include "ide_core/frame_titles.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(FrameTitlesTest, BuildTargetAndDocumentFollowTheBaseTitle)
{
    const std::string base = "VARLO40K - Demo";
    ProjectLists project;
    EXPECT_EQ(MainTitle(base, project), "VARLO40K - Demo");
    project.buildTarget = "/work/demo.asm";
    EXPECT_EQ(MainTitle(base, project), "VARLO40K - Demo {/work/demo.asm}");
    project.projectOpen = true;
    EXPECT_EQ(MainTitle(base, project), "VARLO40K - Demo {Proj : /work/demo.asm}");

    // Without a document the separator is left out too.
    EXPECT_EQ(FrameWindowText("VARLO40K - Demo", ""), "VARLO40K - Demo");
    EXPECT_EQ(FrameWindowText("VARLO40K - Demo", "demo.asm"), "VARLO40K - Demo - demo.asm");
}

} // namespace
} // namespace shell
