/*
 * Tests the device scan on plain texts, Resolve on source files, and Run with and without the
 * additional compiler installed. The fixture gives each test its own program folder and device
 * settings file. The last test installs a double of the component, which writes the calls it
 * received to a file when it is released, and reads that file back.
 */
#include "build_paths.h"
#include "cpu_type/cpu_type_resolver.h"

#include "platform/paths.h"
#include "platform/recording_presenter.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace shell {
namespace {

TEST(ChipScanTest, TheDeviceIsTheWordAfterChip)
{
    // A comment ends a word just as a space does, so "X1;the device" gives X1. Each CHIP is
    // dropped when it is complete, so a repeated one changes nothing. An unclosed block comment
    // swallows the rest of the text, and no word remains.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CHIP X1\n", "X1"},
        {"; device\r\n// more\r\n/* a\nblock */ chip\tTQ40K12S\r\nNOP\r\n", "TQ40K12S"},
        {"CHIP X1;the device\n", "X1"},
        {"\n\n   Chip   DEMO16A", "DEMO16A"}, // the last word at the end of the text
        {"ORG 0\nCHIP X1\n", "ORG"},        // another first word is taken as it is
        {"CHIP CHIP X2\n", "X2"},
        {"; only a comment\n", ""},
        {"/* never closed CHIP X1", ""},
        {"", ""},
    };
    for (const auto& [text, device] : cases)
        EXPECT_EQ(ScanChipDevice(text), device) << text;
}

// The program folder is "bin" in a folder of its own, so that "intarel"
// beside it is the test's too.
class CpuTypeResolverTest : public ::testing::Test {
protected:
    CpuTypeResolverTest()
    {
        // The folder must exist before Write, as an output stream does not create folders.
        std::filesystem::create_directory(programFolder);
        platform::SetProgramFolder(programFolder);
        // X1 is known, X2 has a section but an empty value, and Y9 in the tests has no section.
        Write(programFolder / "VARLO40K.INI", "[X1]\r\nCPU_TYPE=7\r\n[X2]\r\nCPU_TYPE=\r\n");
    }
    // The program folder is shared by the whole process, so it is reset before `root` goes away.
    ~CpuTypeResolverTest() override { platform::SetProgramFolder({}); }

    std::filesystem::path Write(const std::filesystem::path& path, const std::string& text)
    {
        // Binary mode keeps the CR LF pairs as given. The temporary stream closes at the end of
        // the statement, so the file is complete when its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path Source(const std::string& name, const std::string& text)
    {
        return Write(sourceFolder.Path() / name, text);
    }

    // Must stay above `programFolder`, whose initializer uses it.
    platform::TemporaryFolder root;
    const std::filesystem::path programFolder = root.Path() / "bin";
    platform::TemporaryFolder sourceFolder;
};

TEST_F(CpuTypeResolverTest, KnownDevicesHaveACpuType)
{
    struct Case {
        std::string name, text, device;
        int known;
    };
    const std::vector<Case> cases = {
        {"a.asm", "; x\r\nCHIP X1\r\n", "X1", 1},
        {"b.ASM", "chip x1\n", "x1", 1}, // sections match without case
        {"c.asm", "CHIP X2\n", "X2", 0}, // an empty CPU_TYPE
        {"d.asm", "CHIP Y9\n", "Y9", 0},
        {"e.lu", "[Device]\r\nX1\r\n\r\n[Key]\r\n", "X1", 1},
        {"f.lu", "[Key]\r\n", "", 0},
        {"g.txt", "CHIP X1\n", "", 0},
    };
    for (const Case& c : cases) {
        CpuTypeResolver resolver;
        EXPECT_EQ(resolver.Resolve(Source(c.name, c.text)), c.known) << c.name;
        EXPECT_EQ(resolver.DeviceName(), c.device) << c.name;
    }
    CpuTypeResolver resolver;
    // A missing source reads as an empty text, which names no device.
    EXPECT_EQ(resolver.Resolve(sourceFolder.Path() / "missing.asm"), 0);
}

TEST_F(CpuTypeResolverTest, OtherDevicesGoToTheAdditionalCompiler)
{
    platform::ScopedRecordingPresenter messages;
    const std::filesystem::path known = Source("known.asm", "CHIP X1\n");
    const std::filesystem::path other = Source("other.asm", "CHIP Y9\n");
    CpuTypeResolver resolver;
    // 0 is also the answer for a known device, so the message is what proves that the hand-off was
    // tried.
    EXPECT_EQ(resolver.Run(other), 0); // no component installed
    EXPECT_EQ(messages->Texts(),
              std::vector<std::string>{"error A0008: failed to load quorbit.DLL\n" +
                                       (programFolder / "../intarel/quorbit.so").string() +
                                       ": cannot open shared object file: No such file or directory"});

    std::filesystem::create_directory(root.Path() / "intarel");
    std::filesystem::copy_file(ADDITIONAL_COMPILER_DOUBLE, root.Path() / "intarel" / "quorbit.so");
    EXPECT_EQ(resolver.Run(known), 0);
    // Has to be checked before the next Run, which creates the file.
    EXPECT_FALSE(std::filesystem::exists(programFolder / "calls.txt"));
    EXPECT_EQ(resolver.Run(other), 7);
    std::ifstream calls(programFolder / "calls.txt");
    const std::string text{std::istreambuf_iterator<char>(calls), std::istreambuf_iterator<char>()};
    // Fixes the order of the calls: the paths come before run, and release comes last. "run "
    // keeps a space because the double writes one before its empty value.
    EXPECT_EQ(text, "source " + other.string() + "\nquoted \"" + other.string() +
                        "\"\nsettings ../intarel/kelvra.ini\nfolder " + programFolder.string() +
                        "\nrun \nrelease\n");
    // Still the one message from before the component was installed.
    EXPECT_EQ(messages->Texts().size(), 1u);
}

} // namespace
} // namespace shell
