#include "ide_core/frame_titles.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

TEST(FrameTitlesTest, BaseTitleSuffixAndDocument)
{
    platform::TemporaryFolder folder;
    folder.Write("A.INI", "[INI]\r\nTITLE=Demo\r\n");
    folder.Write("B.INI", "[INI]\r\nTITLENAME=Bench\r\n");
    const std::string base = BaseWindowTitle(platform::IniFile(folder / "A.INI"), "Demo");
    EXPECT_EQ(base, "VARLO40K - Demo");
    EXPECT_EQ(BaseWindowTitle(platform::IniFile(folder / "B.INI"), "0.01"), "Bench - 0.01");

    ProjectLists project;
    EXPECT_EQ(MainTitle(base, project), "VARLO40K - Demo");
    project.buildTarget = "/work/demo.asm";
    EXPECT_EQ(MainTitle(base, project), "VARLO40K - Demo {/work/demo.asm}");
    project.projectOpen = true;
    EXPECT_EQ(MainTitle(base, project), "VARLO40K - Demo {Proj : /work/demo.asm}");

    EXPECT_EQ(FrameWindowText("VARLO40K - Demo", ""), "VARLO40K - Demo");
    EXPECT_EQ(FrameWindowText("VARLO40K - Demo", "demo.asm"), "VARLO40K - Demo - demo.asm");
}

} // namespace
} // namespace shell
