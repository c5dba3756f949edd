/*
 * Checks that the new project settings survive a write and a read through the INI-style project
 * file, and that the lists offered for segments and system codes have the expected entries. The
 * reading side supplies defaults for keys the file lacks, and the writing side keeps what it does
 * not own.
 */
#include "dormant/new_project_settings.h"

#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

namespace dormant {
namespace {

TEST(NewProjectSettings, ReadsDefaultsAndWritesEveryKeyBack)
{
    platform::TemporaryFolder folder;
    const auto target = folder.Write("demo.prj", "[INI]\r\nOPEN_FILE=demo.asm\r\n[LINK]\r\nITEM_0=a.asm\r\n");
    NewProjectSettings settings = ReadNewProjectSettings(target);
    EXPECT_EQ(settings.openFile, "demo.asm");
    // The file names no segment sizes, so each of the four falls back to 8.
    EXPECT_EQ(settings.segmentSizes, (std::array<int, 4>{8, 8, 8, 8}));

    settings.mainFile = "main.asm";
    // The empty entries matter: slot 2 must come back as slot 2 and not move up into the gap.
    settings.includeFiles = {"cs0.inc", "", "cs2.inc", ""};
    settings.segmentTypes = {0, 3, 1, 2};
    settings.segmentSizes = {2, 4, 0, 8};
    settings.internalType = 1;
    settings.asmSelection = 2;
    ASSERT_TRUE(WriteNewProjectSettings(target, settings));
    const NewProjectSettings back = ReadNewProjectSettings(target);
    EXPECT_EQ(back.mainFile, "main.asm");
    EXPECT_EQ(back.includeFiles, settings.includeFiles);
    EXPECT_EQ(back.segmentTypes, settings.segmentTypes);
    EXPECT_EQ(back.segmentSizes, settings.segmentSizes);
    EXPECT_EQ(back.internalType, 1);
    EXPECT_EQ(back.asmSelection, 2);
    // The section that is not part of the settings has to survive the write, with its CR LF line
    // ends.
    EXPECT_NE(folder.Read("demo.prj").find("[LINK]\r\nITEM_0=a.asm\r\n"), std::string::npos);
}

TEST(NewProjectSettings, ListsOfferTheirSizesAndTheSystemCodes)
{
    EXPECT_EQ(SegmentTypeTexts(0).size(), 3u);
    EXPECT_EQ(SegmentTypeTexts(1).back(), "64 M Bits");
    EXPECT_EQ(SegmentSizeTexts().size(), 9u);
    platform::TemporaryFolder folder;
    // A value of 3 gives codes numbered 001 to 003, while 1 gives none, just like a file without
    // the key.
    struct Case {
        const char* ini;
        std::vector<std::string> codes;
    } cases[] = {
        {"[INI]\nSYSTEM_CODE=3\n", {"TL310_001", "TL310_002", "TL310_003"}},
        {"[INI]\nSYSTEM_CODE=1\n", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemCodeTexts(folder.Write("VARLO40K.INI", c.ini)), c.codes) << c.ini;
}

} // namespace
} // namespace dormant
