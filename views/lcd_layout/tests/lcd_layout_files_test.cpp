/*
 * Runs the file functions against real files in a temporary folder while a recording presenter
 * collects the message boxes. The tests follow a user's steps: proposing names, opening pictures,
 * saving and reopening sets, starting a new layout and writing transfer code. Both the returned
 * value and the messages shown are checked.
 */
#include "testsupport/test_folders.h"
#include "lcd_layout/lcd_layout_files.h"

#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace views {
namespace {

// Ends in a slash, so a fixture's name can be appended directly.
const std::string kFixtures = std::string(testsupport::kTestFixtures) + "/tests/fixtures/";

class LcdLayoutFiles : public ::testing::Test {
protected:
    // Built anew for each test, like the folder and the layouts, so no message or file carries
    // over.
    platform::ScopedRecordingPresenter messages;
    platform::TemporaryFolder folder;
    LcdLayouts layouts;
};

TEST_F(LcdLayoutFiles, ProposedNames)
{
    EXPECT_EQ(ProposedDotLayoutName(""), "*.LCD");
    EXPECT_EQ(ProposedDotLayoutName("/p/demo.asm"), "/p/demo.LCD");
    EXPECT_EQ(ProposedBitmapName(""), "*.BM?");
    const std::string target = (folder / "demo.asm").string();
    // Nothing exists beside the target yet, so the widest pattern is proposed.
    EXPECT_EQ(ProposedBitmapName(target), "*.*");
    folder.Write("demo.BMP", "x");
    EXPECT_EQ(ProposedBitmapName(target), (folder / "demo.BMP").string());
    // Written second, with the .BMP still there: the set has to win.
    folder.Write("demo.BMS", "x");
    EXPECT_EQ(ProposedBitmapName(target), (folder / "demo.BMS").string());
    EXPECT_FALSE(NamesAFile("*.LCD"));
    EXPECT_TRUE(NamesAFile("a.LCD"));
}

TEST_F(LcdLayoutFiles, PicturesAndTheirRefusals)
{
    EXPECT_FALSE(OpenBitmapPicture(layouts, kFixtures + "rgb24.bmp"));
    EXPECT_FALSE(OpenBitmapPicture(layouts, kFixtures + "white_first.bmp"));
    // Each message is the path followed directly by the reader's text; 0x20 is the question icon.
    const std::vector<platform::RecordingPresenter::Message> expected = {
        {kFixtures + "rgb24.bmp is not a BMP of MONO colors !!!", "Varlo Developer Studio [0.01]", 0x20},
        {kFixtures + "white_first.bmp has bad RGBQUAD !!!", "Varlo Developer Studio [0.01]", 0x20},
    };
    EXPECT_EQ(messages->Messages(), expected);

    // Moves the split off its default, so the count of 32 below proves that opening a picture
    // resets it.
    layouts.split.SetCount(64);
    ASSERT_TRUE(OpenBitmapPicture(layouts, kFixtures + "mono16x2.bmp"));
    const LcdLayoutFields& layout = layouts.dots.layout;
    EXPECT_EQ((std::vector<std::uint32_t>{layout.width, layout.height, layout.seg, layout.com, layout.zoom, layout.simZoom}),
              (std::vector<std::uint32_t>{16, 2, 0, 0, 2, 2}));
    EXPECT_EQ(layouts.split.count, 32u);
    EXPECT_EQ(layouts.bitmaps.elements.size(), 8192u);

    const std::string set = (folder / "demo.BMS").string();
    ASSERT_TRUE(SaveBitmapSet(layouts, set));
    EXPECT_EQ(folder.Read("demo.BMS").size(), 32820u);
    // A fresh set, so what it holds afterwards can only come from the file.
    LcdLayouts reopened;
    ASSERT_TRUE(OpenBitmapPicture(reopened, set));
    EXPECT_EQ(reopened.background, layouts.background);
    EXPECT_EQ(reopened.bitmaps.elements.size(), 8192u);
}

TEST_F(LcdLayoutFiles, ADotLayoutIsNoBitmapSet)
{
    const std::string path = (folder / "dots.LCD").string();
    // Index 40 is SEG 1/COM 8 in the default split.
    layouts.dots.Make(40).push_back(3);
    ASSERT_TRUE(SaveDotLayout(layouts, path));
    LcdLayouts other;
    // The .LCD extension is accepted by both open functions, so here it is the content that
    // decides.
    EXPECT_FALSE(OpenBitmapPicture(other, path));
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The version are not equal, please contact Varlo for HELP !!!"});
    // The same file and the same set: the failed attempt doesn't prevent opening it as dots.
    ASSERT_TRUE(OpenDotLayout(other, path));
    ASSERT_NE(other.dots.At(40), nullptr);
}

TEST_F(LcdLayoutFiles, NewMovesKeptDotsToTheDefaultSplit)
{
    layouts.split.SetCount(64);
    layouts.dots.Make(layouts.split.Index(2, 3)).push_back(1);
    // COM 40 fits 64 COMs but not the default 32, so this list is expected to vanish.
    layouts.dots.Make(layouts.split.Index(2, 40)).push_back(2);
    NewDotLayout(layouts);
    EXPECT_EQ(layouts.split.count, 32u);
    EXPECT_EQ(layouts.split.width, 5u);
    ASSERT_NE(layouts.dots.At(ComSplit{}.Index(2, 3)), nullptr);
    // Counting the filled elements shows that the dropped pair didn't turn up under another index.
    size_t lists = 0;
    for (const auto& list : layouts.dots.elements)
        lists += list ? 1 : 0;
    EXPECT_EQ(lists, 1u);
}

TEST_F(LcdLayoutFiles, TransferCodeMessages)
{
    LcdCanvas canvas;
    // Nine dots are one short of the run that FindTransferBlock needs.
    for (int x = 0; x < 9; ++x)
        canvas.Set(x, 0, CellValue(1, 0));
    WriteTransferCode(canvas, (folder / "a.LCD").string());
    canvas.Set(9, 0, CellValue(1, 0));
    // The block needs a second row under its left end; without it there would still be nothing to
    // transfer.
    canvas.Set(0, 1, CellValue(1, 1));
    // The block is found now, so the wildcard name is what stops the transfer.
    WriteTransferCode(canvas, "*.LCD");
    WriteTransferCode(canvas, (folder / "a.LCD").string());
    const std::string pat = (folder / "a.PAT").string();
    const std::vector<platform::RecordingPresenter::Message> expected = {
        {"Can't find a block to transfer ...", "Varlo Developer Studio [0.01]", 0x20},
        {"Please save data before transfer ...", "Varlo Developer Studio [0.01]", 0},
        {pat + " be generated ...", "Varlo Developer Studio [0.01]", 0},
    };
    EXPECT_EQ(messages->Messages(), expected);
    EXPECT_TRUE(folder.Read("a.PAT").starts_with("@LP2DP\tmacro\tlp, dp\r\n"));

    messages->Clear();
    // The subfolder doesn't exist, so the write fails, and the message is the only sign of it.
    WriteTransferCode(canvas, (folder / "none/a.LCD").string());
    EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Can't write to transfer file ..."});
}

} // namespace
} // namespace views
