/*
 * Runs the build report from a program state to its files, with a table-driven converter in place
 * of the audio library. The fixture sets up a small device, a speech-test image and a source file
 * with a fixed time, so that addresses and report lines can be written out in full. Each test
 * fills the converter's tables and the resource list, calls WriteBuildReport, and then compares
 * report text, code words and the messages the host recorded.
 */
#include "testsupport/test_folders.h"
#include "assembler/build_report.h"

#include "assembler/audio_converter.h"
#include "assembler/code_image.h"
#include "assembler/message_log.h"
#include "assembler/rom_outputs.h"
#include "../../chip_config/tests/device_fixture.h"
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace assembler {
namespace {

// Converts by a table: a resource converts to a file of the given words
// (or to itself when no words are given), and may leave wave warnings. A
// resource with a failure text fails with that error, as the conversion
// library reports one through the build's error print.
class FakeConverter : public AudioConverter {
public:
    struct Output {
        std::string fileName; // empty: the resource itself is merged
        std::string bytes;
        uint32_t alignment;
    };
    // Looks in the failures first, then in the outputs. A name in neither table fails without a
    // message, which is the case the build must report itself as a missing source.
    std::optional<ConvertedResource> Convert(const std::filesystem::path& resource,
                                             const std::filesystem::path& sourceFolder) override
    {
        // The name is the one the resolved path carries, so the tables are keyed by the spelling
        // on disk, such as TABLE.DAT for a source that says table.dat.
        converted.push_back(resource.filename().string());
        if (const auto failure = failures.find(resource.filename().string()); failure != failures.end()) {
            AsmErrorPrintf(*state, "%s", {failure->second});
            return std::nullopt;
        }
        const auto found = outputs.find(resource.filename().string());
        if (found == outputs.end())
            return std::nullopt;
        if (found->second.fileName.empty())
            return ConvertedResource{resource, found->second.alignment};
        // The converted file gets a path other than the resource's, so the build deletes it after
        // the merge.
        const auto file = sourceFolder / found->second.fileName;
        std::ofstream(file, std::ios::binary) << found->second.bytes;
        if (warn)
            std::ofstream(sourceFolder / "WAVE_WARNING.LOG") << "clipped\n";
        return ConvertedResource{file, found->second.alignment};
    }
    std::map<std::string, Output> outputs;
    std::map<std::string, std::string> failures;
    // Needed for the failures only; it must point to the state being built, because the error
    // count there tells the build that a message was already given.
    AsmState* state = nullptr;
    std::vector<std::string> converted;
    // Leaves the warning log only when a conversion writes a file of its own.
    bool warn = false;
};

class BuildReportTest : public DeviceFixture {
protected:
    BuildReportTest()
    {
        state.host.audio = &converter;
        converter.state = &state;
        // Exactly one 32-word unit: behind a program of 10 words it takes 0x20 to 0x3F, and the
        // first resource can start at 0x40.
        programFolder.Write("SPHTST.OK", std::string(64, '\0')); // 32 words
        state.code.chipName = "DEMO16A";
        state.code.romSize = 1024;
        state.code.codeSize = 1024;
        state.code.programTop = 10;
        state.code.romTop = 10;
        // These 14 bytes are the program length that DeviceBlock expects.
        source = sourceFolder.Write("demo.asm", "CHIP DEMO16A\r\n");
        SetFixedTime(source);
        state.outputBase = source;
        // The first file added is number 0, which the packed positions in the tests refer to.
        state.sourceFiles.Add(source.string());
    }
    std::string Report() const { return sourceFolder.Read("demo.RPT"); }
    // The end of the report, the same in each test but for the two counts. The build composes it
    // with bare line feeds; the file holds carriage returns too.
    std::string DeviceBlock(int voices, int data) const
    {
        return "\r\n\r\n\r\nDEVICE: DEMO16A\r\nBODY: DEMO16A-EVB\r\nNumber of Voice Sections: " +
               std::to_string(voices) + "\t\t\r\nNumber of Melody Sections: 0\t\t\r\nNumber of Data Sections:  " +
               std::to_string(data) + "\t\t\r\nProgram:             demo.asm   Date:Mar  5 07:09   Length:      14 Byte  ";
    }

    FakeConverter converter;
    std::filesystem::path source;
};

TEST_F(BuildReportTest, MergesTheResourcesAndWritesTheReport)
{
    const auto voice = sourceFolder.Write("hello.wav", "RIFF....");
    const auto table = sourceFolder.Write("TABLE.DAT", std::string("\x05\x00\x06\x00", 4));
    const auto builtIn = sourceFolder.Write("QV0#XO.WAV", "RIFF");
    for (const auto& path : {voice, table, builtIn})
        SetFixedTime(path);
    // Three words from 0x40 end at 0x42. The next free word, 0x43, rounds up to 0x50 for the
    // table's alignment of 16, and 0x52 rounds up to 0x60 for the last resource's 32.
    converter.outputs["hello.wav"] = {"hello.vox", std::string("\x01\x00\x02\x00\x03\x00", 6), 32};
    // With no file name the table is merged as it stands, so its own four bytes give the two
    // words.
    converter.outputs["TABLE.DAT"] = {"", "", 16};
    converter.outputs["QV0#XO.WAV"] = {"qv0.vox", std::string("\x09\x00", 2), 32};
    AddProgramResource(state, "hello.wav", PackSourcePosition(0, 2));
    AddProgramResource(state, "table.dat", PackSourcePosition(0, 3)); // found without regard to case
    AddProgramResource(state, "QV0#XO.WAV", PackSourcePosition(0, 4));
    std::vector<std::pair<size_t, uint32_t>> defined;
    // The callback gets the index into the resource list and the start address, once for each
    // resource that was merged.
    WriteBuildReport(state, source, [&](AsmState&, size_t index, uint32_t address) {
        defined.emplace_back(index, address);
    });
    // Commits the report that WriteBuildReport opened, before Report() reads it.
    FinishBuildReport(state);

    EXPECT_EQ(converter.converted, (std::vector<std::string>{"hello.wav", "TABLE.DAT", "QV0#XO.WAV"}));
    EXPECT_EQ(defined, (std::vector<std::pair<size_t, uint32_t>>{{0, 0x40}, {1, 0x50}, {2, 0x60}}));
    // The byte length is that of the named resource, while the range and word count describe the
    // converted data. The built-in QV0#XO.WAV is listed but not counted, hence one voice section.
    EXPECT_EQ(Report(), "VARLO40K    Demo\r\n\r\nProgram Size :\t10 Words\r\n\r\n" +
                            (programFolder / "SPHTST.OK").string() + " :\t\t20-3f 32\r\n"
                            "           hello.wav :   Mar  5 07:09          8   40-42 3\r\n"
                            "           table.dat :   Mar  5 07:09          4   50-51 2\r\n"
                            "          QV0#XO.WAV :   Mar  5 07:09          4   60-60 1\r\n" +
                            DeviceBlock(1, 1));
    // Converted files go; the resource that merged as it stands stays.
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "hello.vox"));
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "qv0.vox"));
    EXPECT_TRUE(std::filesystem::exists(table));
    EXPECT_TRUE(std::filesystem::exists(voice));

    const uint16_t* words = memory->codeWords;
    EXPECT_EQ(words[10], 0x00C0);             // padding up to the speech-test image
    EXPECT_EQ(words[0x20], 0x3C00);           // ROM words 32 to 47 carry segment bits
    EXPECT_EQ(words[0x40], 0x0001);
    EXPECT_EQ(words[0x43], 0x00C0);           // padding to the next alignment
    EXPECT_EQ(words[0x50], 0x0005);
    EXPECT_EQ(words[0x60], 0x0009);
    EXPECT_EQ(words[0x61], 0x00C0);           // the top padded to a multiple of 32
    EXPECT_EQ(words[0x80], 0x03FF);           // then the blank pattern
    // Completing the image pads up to 0x80 but leaves the recorded top at the last merged word
    // plus one.
    EXPECT_EQ(state.code.romTop, 0x61u);
    EXPECT_TRUE(state.code.assemblyOk);
    EXPECT_TRUE(host.located.empty());
}

TEST_F(BuildReportTest, MissingSpeechTestImageFailsTheBuild)
{
    // The image is looked up in the program folder, not beside the source.
    std::filesystem::remove(programFolder / "SPHTST.OK");
    WriteBuildReport(state, source);
    FinishBuildReport(state);

    EXPECT_EQ(host.boxes, (std::vector<testing::RecordingHost::Box>{
                              {"SPHTST.OK not found, please contact Varlo for HELP !!!",
                               platform::kMsgOk | platform::kMsgIconQuestion}}));
    ASSERT_EQ(host.located.size(), 1u);
    EXPECT_EQ(host.located[0].text, "error A0078: error - the source file does not exist, stopping compilation.");
    EXPECT_FALSE(state.code.assemblyOk);
    // The report is still written, with the device block following the program size directly,
    // because nothing was merged.
    EXPECT_EQ(Report(), "VARLO40K    Demo\r\n\r\nProgram Size :\t10 Words\r\n\r\n" + DeviceBlock(0, 0));
    EXPECT_EQ(memory->codeWords[10], 0); // no padding, no blank pattern

    // The error cleared assemblyOk, so writing the outputs must not produce an image.
    WriteAssemblyOutputs(state);
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "demo.BIN"));
}

TEST_F(BuildReportTest, FailedConversionIsReportedAtTheResourceLine)
{
    converter.outputs["good.wav"] = {"good.vox", std::string("\x01\x00", 2), 32};
    sourceFolder.Write("good.wav", "RIFF");
    AddProgramResource(state, "bad.wav", PackSourcePosition(0, 7));
    AddProgramResource(state, "good.wav", PackSourcePosition(0, 8));
    converter.warn = true;
    WriteBuildReport(state, source);

    const std::string a0078 = "error A0078: error - the source file does not exist, stopping compilation.";
    const std::string warning =
        "There are some warning massages for wave encoding, please see the WAVE_WARNING.LOG file.";
    using Located = testing::RecordingHost::Located;
    // The resource error keeps its source line. The warning comes after the loop over the
    // resources, when the position is cleared, and so has no file or line.
    EXPECT_EQ(host.located, (std::vector<Located>{{source.string(), 7, a0078, kError},
                                                  {"", 0, "Warning Massage :", kNote},
                                                  {"", 0, warning, kWarning},
                                                  {"", 0, "", kNote}}));
    EXPECT_FALSE(state.code.assemblyOk);
    // One failed resource does not stop the loop: the next one is still merged and gets its
    // address, while the failed one keeps none.
    EXPECT_TRUE(state.chip.resources[1].startAddress);
    EXPECT_FALSE(state.chip.resources[0].startAddress);
}

// A conversion that said why it failed (a disk without room) is not also
// taken for a missing source; one that said nothing is.
TEST_F(BuildReportTest, AConversionThatSaidWhyItFailedIsNoMissingSource)
{
    const std::string noRoom = "error: Failed to write file: \"full.QX\" (No space left on device).";
    // The converter prints this text as an error, which raises the error count, and the build then
    // adds no A0078 of its own.
    converter.failures["full.wav"] = noRoom;
    AddProgramResource(state, "full.wav", PackSourcePosition(0, 7));
    AddProgramResource(state, "gone.wav", PackSourcePosition(0, 8));
    WriteBuildReport(state, source);

    using Located = testing::RecordingHost::Located;
    // One message for each resource: the converter's own for full.wav, and the missing-source
    // error for gone.wav, whose conversion said nothing.
    EXPECT_EQ(host.located,
              (std::vector<Located>{{"", 0, noRoom, kError},
                                    {source.string(), 8,
                                     "error A0078: error - the source file does not exist, stopping compilation.",
                                     kError}}));
    EXPECT_FALSE(state.code.assemblyOk);
}

// The demo device of samples/ from settings to image: its SPHTST.OK, its
// 64K ROM, and a program of 70 instruction words.
class NoInstructionSet : public ChipSetup {
    // Reports success without loading anything: the test emits its code words directly and needs
    // no instructions.
    bool LoadInstructionSet(AsmState&, std::string_view) override { return true; }
    void ApplyChipTables(AsmState&) override {}
};

TEST_F(BuildReportTest, DemoDeviceImageAndReport)
{
    platform::SetProgramFolder(std::filesystem::path(testsupport::kSourceDir) / "samples");
    NoInstructionSet setup;
    // Run twice on the same state: the second image must equal the first, so nothing of the first
    // build may survive the reset.
    const auto build = [&] {
        ResetAsmCore(state);
        ASSERT_TRUE(ConfigureChip(state, "DEMO16A", setup));
        state.outputBase = source;
        for (uint16_t i = 0; i < 70; ++i)
            EmitCodeWord(state, 0x0100 + i);
        // The report has to come before the outputs, whose EPROM and checksum lines follow the
        // device block at its end.
        WriteBuildReport(state, source);
        WriteAssemblyOutputs(state);
    };
    build();
    const std::string firstBin = sourceFolder.Read("demo.BIN");
    build();
    EXPECT_EQ(sourceFolder.Read("demo.BIN"), firstBin);
    const std::string bin = sourceFolder.Read("demo.BIN");
    // 64K words of two bytes each.
    ASSERT_EQ(bin.size(), 0x20000u);
    EXPECT_EQ(bin.substr(0, 4), std::string("\x02\x00\x02\x01", 4));
    const std::string report = Report();
    // The image is written during the test, so its date is read back from the file instead of
    // being fixed.
    const std::string eprom = "\r\nEPROM:               demo.bin   Date:" + *FileTimeText(sourceFolder / "demo.BIN") +
                              "   Length:  131072 Byte  \r\nBin file Check Sum: f885\r\nRom data Check Sum: e51f\r\n"
                              "ROM data XOR checksum(Start from 0x30h): 1\r\n\r\n\r\n";
    // The 70 program words end at 0x45, and 0x46 rounds up to 0x60 for the 32-word speech-test
    // image.
    EXPECT_EQ(report, "VARLO40K    Demo\r\n\r\nProgram Size :\t70 Words\r\n\r\n" +
                          (std::filesystem::path(testsupport::kSourceDir) / "samples" / "SPHTST.OK").string() +
                          " :\t\t60-7f 32\r\n" + DeviceBlock(0, 0) + eprom);
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "demo.Rom"));
    EXPECT_FALSE(std::filesystem::exists(sourceFolder / "FILE_FORMAT_ERROR.log"));
    EXPECT_TRUE(host.located.empty());
}

} // namespace
} // namespace assembler
