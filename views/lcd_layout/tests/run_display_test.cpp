/*
 * Checks which file a display run takes its layout from, given the path of a .bin file. The
 * fixture writes a dot layout and a bitmap set beside that path, with different sizes, so the
 * width that was loaded tells which one was read. The tests then remove or damage files and load
 * again into the same `layouts`, which also shows what a failed load leaves behind.
 */
#include "testsupport/test_folders.h"
#include "lcd_layout/lcd_layout_files.h"
#include "lcd_layout/run_display.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace views {
namespace {

class RunDisplayFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        LcdLayouts dots;
        // Width 10 and zoom 5 are what the tests look for later; the bitmap set is 16 wide.
        dots.dots.layout = {10, 3, 0, 0, 4, 5};
        // One entry at dot (1, 0) is enough to show that the dot lists were read as well.
        dots.dots.Make(dots.split.Index(1, 0)).push_back(0);
        // A failed assertion here ends SetUp, and the test body does not run on half-made files.
        ASSERT_TRUE(SaveDotLayout(dots, Path("demo.LCD")));
        LcdLayouts bitmaps;
        ASSERT_TRUE(OpenBitmapPicture(bitmaps, std::string(testsupport::kTestFixtures) + "/tests/fixtures/mono16x2.bmp"));
        ASSERT_TRUE(SaveBitmapSet(bitmaps, Path("demo.BMS")));
    }
    std::string Path(const char* name) const { return (folder / name).string(); }

    platform::ScopedRecordingPresenter messages;
    platform::TemporaryFolder folder;
    LcdLayouts layouts;
};

TEST_F(RunDisplayFiles, TheBitmapSetComesBeforeTheDotLayout)
{
    EXPECT_EQ(LoadRunDisplayLayouts(layouts, Path("demo.bin")), RunDisplay::kBitmaps);
    EXPECT_EQ(layouts.dots.layout.width, 16u);
    EXPECT_EQ(layouts.dots.layout.height, 2u);
    EXPECT_TRUE(layouts.dots.elements.empty()) << "the dot lists are not read";

    // With the set gone the same path falls to the dot layout, and width 10 replaces the 16 loaded
    // before.
    std::filesystem::remove(Path("demo.BMS"));
    EXPECT_EQ(LoadRunDisplayLayouts(layouts, Path("demo.bin")), RunDisplay::kDotMap);
    EXPECT_EQ(layouts.dots.layout.width, 10u);
    EXPECT_EQ(layouts.dots.layout.simZoom, 5u);
    ASSERT_NE(layouts.dots.At(layouts.split.Index(1, 0)), nullptr);
    EXPECT_TRUE(messages->Messages().empty());
}

TEST_F(RunDisplayFiles, ASetThatDoesNotLoadLeavesItToTheDotLayoutAndNeitherResets)
{
    folder.Write("demo.BMS", "broken");
    EXPECT_EQ(LoadRunDisplayLayouts(layouts, Path("demo.bin")), RunDisplay::kDotMap);
    // Asserted, not expected, because the next line indexes the first message.
    ASSERT_EQ(messages->Messages().size(), 1u);
    EXPECT_EQ(messages->Messages()[0].text, "The version are not equal, please contact Varlo for HELP !!!");

    folder.Write("demo.LCD", "");
    EXPECT_EQ(LoadRunDisplayLayouts(layouts, Path("demo.bin")), RunDisplay::kNone) << "an empty file holds no layout";
    EXPECT_EQ(layouts.dots.layout.width, 10u) << "what was loaded before stays";
    EXPECT_NE(layouts.dots.At(layouts.split.Index(1, 0)), nullptr);
    // Neither file exists under this name, which gives the same answer as files that hold nothing.
    EXPECT_EQ(LoadRunDisplayLayouts(layouts, Path("other.bin")), RunDisplay::kNone);
}

} // namespace
} // namespace views
