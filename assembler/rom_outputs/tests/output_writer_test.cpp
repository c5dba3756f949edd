/*
 * Runs the output step on a small 64-word program and compares the image and report files byte for
 * byte. The cases cover a normal build, builds that must write nothing, an image that cannot be
 * written and the two runs of checksum verification. The constructor sets up words whose packed
 * bytes and checksums can be worked out by hand, and ExpectedBin holds the resulting image.
 */
#include "assembler/rom_outputs.h"

#include "assembler/asm_state.h"

#include "../../chip_config/tests/device_fixture.h"

#include <gtest/gtest.h>

namespace assembler {
namespace {

class OutputWriterTest : public DeviceFixture {
protected:
    OutputWriterTest()
    {
        state.outputBase = sourceFolder / "demo.asm";
        state.code.romSize = 64;
        memory->codeWords[0] = 0x3FFF;
        memory->codeWords[1] = 0x0080;
        // Words 0x30 and 0x31 are the first that the XOR checksum covers; words 0 and 1 count only
        // in the sums.
        memory->codeWords[0x30] = 0x007F;
        memory->codeWords[0x31] = 0x0101;
    }
    std::string Bin() const { return sourceFolder.Read("demo.BIN"); }
    std::string Report() const { return sourceFolder.Read("demo.RPT"); }
    static std::string ExpectedBin(uint16_t lastWord = 0)
    {
        std::string bin(128, '\0');
        // The lengths are given because the literals contain zero bytes. 0x3FFF packs to 7F 7F and
        // 0x0080 to 01 00.
        bin.replace(0, 4, "\x7F\x7F\x01\x00", 4);
        // Word 0x30 starts at byte 0x60, two bytes to a word.
        bin.replace(0x60, 4, "\x00\x7F\x02\x01", 4);
        // Bytes 126 and 127 are word 63, the last one, where the second verification run puts the
        // XOR.
        bin[126] = static_cast<char>(PackRomWord(lastWord) & 0xFF);
        bin[127] = static_cast<char>(PackRomWord(lastWord) >> 8);
        return bin;
    }
};

TEST_F(OutputWriterTest, WritesTheImageAndAppendsTheEpromSection)
{
    ASSERT_TRUE(state.build.report.Open(sourceFolder / "demo.RPT", "REPORT\n"));
    WriteAssemblyOutputs(state);

    EXPECT_EQ(Bin(), ExpectedBin());
    const auto time = FileTimeText(sourceFolder / "demo.BIN");
    // The date in the expected report is read from the file itself; the XOR there is 0x7F ^ 0x101
    // = 0x17E.
    ASSERT_TRUE(time);
    // Bytes 7F 7F 01 00 00 7F 02 01 add up to 0x181; words to 0x3FF + 0x80 + 0x7F + 0x101.
    EXPECT_EQ(Report(), "REPORT\r\n\r\nEPROM:               demo.bin   Date:" + *time +
                            "   Length:     128 Byte  \r\nBin file Check Sum: 181\r\nRom data Check Sum: 5ff\r\n"
                            "ROM data XOR checksum(Start from 0x30h): 17e\r\n\r\n\r\n");
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "demo.Rom"));
    EXPECT_TRUE(host.located.empty());

    // Writing again over an existing image must give the same bytes.
    const std::string first = Bin();
    WriteAssemblyOutputs(state);
    EXPECT_EQ(Bin(), first);
}

TEST_F(OutputWriterTest, WritesNothingWhenTheBuildFailedOrTheShellSaysSo)
{
    // Each case trips one condition alone: a failed build, a check-only request, and the build
    // control bit that suppresses outputs.
    const struct {
        bool ok;
        OutputRequest request;
    } cases[] = {{false, {}}, {true, {true, 0}}, {true, {false, 2}}};
    for (const auto& c : cases) {
        state.code.assemblyOk = c.ok;
        WriteAssemblyOutputs(state, c.request);
        EXPECT_FALSE(std::filesystem::exists(sourceFolder / "demo.BIN"));
        EXPECT_FALSE(std::filesystem::exists(sourceFolder / "demo.RPT"));
    }
}

TEST_F(OutputWriterTest, FailedImageWriteEndsTheStep)
{
    // The folder "missing" does not exist, so the image write fails; the step must then leave no
    // report and mark the assembly as failed.
    state.outputBase = sourceFolder / "missing" / "demo.asm";
    WriteAssemblyOutputs(state);
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text,
              "error A0006: failed to  open output file \"" + (sourceFolder / "missing" / "demo.BIN").string() + "\".");
    EXPECT_FALSE(state.code.assemblyOk);
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "missing" / "demo.RPT"));
}

TEST_F(OutputWriterTest, VerificationRunsReportOnlyTheSecond)
{
    // The first run writes the image with its last word still zero, keeps the checksums in the
    // state and returns before the report.
    state.checksum.requested = true;
    state.checksum.firstRun = true;
    WriteAssemblyOutputs(state);
    EXPECT_EQ(Bin(), ExpectedBin());
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "demo.RPT"));
    EXPECT_EQ(state.checksum.firstXor, 0x17E);

    // The stored 0x17E now fills the last word, so the XOR over the whole image becomes 0x17E ^
    // 0x17E = 0.
    state.checksum.firstRun = false;
    WriteAssemblyOutputs(state);
    EXPECT_EQ(Bin(), ExpectedBin(0x17E));
    EXPECT_NE(Report().find("ROM data XOR checksum(Start from 0x30h): 0\r\n"), std::string::npos);
}

TEST_F(OutputWriterTest, FileInfoLineShowsNameDateAndLength)
{
    const auto path = sourceFolder.Write("Demo.BIN", std::string(300, 'x'));
    // A fixed time makes the date text predictable. The name is padded to 20 places, which puts
    // twelve blanks before "demo.bin".
    SetFixedTime(path);
    // Looked up without regard to case, shown as asked.
    EXPECT_EQ(FileInfoLine((sourceFolder / "demo.bin").string()),
              "            demo.bin   Date:Mar  5 07:09   Length:     300 Byte  ");
    const std::string missing = (sourceFolder / "none.bin").string();
    EXPECT_EQ(FileInfoLine(missing), missing + ":???\t\t");
}

} // namespace
} // namespace assembler
