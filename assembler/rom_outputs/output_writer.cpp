#include "assembler/rom_outputs.h"

#include "assembler/asm_state.h"
#include "assembler/message_log.h"
#include "assembler/text_format.h"
#include "platform/atomic_file.h"

namespace assembler {

namespace {

constexpr uint32_t kSuppressOutputs = 2;

} // namespace

void WriteAssemblyOutputs(AsmState& state, const OutputRequest& request)
{
    if (!state.code.assemblyOk || request.checkOnly || (request.buildControl & kSuppressOutputs))
        return;
    const RomWords words = PrepareRomWords(state);
    const platform::LargeFileBytes image = PackRomImage(words);
    const std::filesystem::path binPath = GetBinFileName(state);
    if (!platform::WriteFileAtomically(binPath, image)) {
        // Checksums of an image that is not on disk would describe nothing.
        AsmErrorPrintf(state, kOpenOutputFailedText, {binPath.string()});
        return;
    }
    // The checksums come from the image just written: the same words and
    // bytes a temporary plain image and a read-back would give.
    const uint16_t byteSum = ByteSum(image);
    const uint16_t wordSum = RomWordSum(words);
    const uint16_t wordXor = RomWordXor(words);
    ChecksumVerification& verification = state.checksum;
    if (verification.requested) {
        verification.firstSum = wordSum;
        verification.firstXor = wordXor;
        if (verification.firstRun)
            return;
    }
    std::filesystem::path reportPath = binPath;
    reportPath.replace_extension(".RPT");
    std::filesystem::path shownBin = binPath;
    shownBin.replace_extension(".bin");
    const std::string section = FormatText(
        "\nEPROM:   %s\nBin file Check Sum: %x\nRom data Check Sum: %x\n"
        "ROM data XOR checksum(Start from 0x30h): %x\n\n\n",
        {FileInfoLine(shownBin.string()), byteSum, wordSum, wordXor});
    ReportFile& report = state.build.report;
    if (!((report.IsOpen() || report.Open(reportPath, "")) && report.Append(section) && report.Commit()))
        AsmErrorPrintf(state, kOpenOutputFailedText, {reportPath.string()});
}

} // namespace assembler
