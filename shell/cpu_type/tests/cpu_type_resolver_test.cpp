#include "cpu_type/cpu_type_resolver.h"

#include "platform/paths.h"
#include "platform/temporary_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace shell {
namespace {

TEST(ChipScanTest, TheDeviceIsTheWordAfterChip)
{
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

class CpuTypeResolverTest : public ::testing::Test {
protected:
    CpuTypeResolverTest()
    {
        platform::SetProgramFolder(programFolder.Path());
        Write(programFolder.Path() / "VARLO40K.INI", "[X1]\r\nCPU_TYPE=7\r\n[X2]\r\nCPU_TYPE=\r\n");
    }
    ~CpuTypeResolverTest() override { platform::SetProgramFolder({}); }

    std::filesystem::path Write(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path Source(const std::string& name, const std::string& text)
    {
        return Write(sourceFolder.Path() / name, text);
    }

    platform::TemporaryFolder programFolder;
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
    EXPECT_EQ(resolver.Resolve(sourceFolder.Path() / "missing.asm"), 0);
}

} // namespace
} // namespace shell
