#include "assembler/build_report.h"

#include "assembler/asm_state.h"
#include "assembler/audio_converter.h"
#include "assembler/chip_config.h"
#include "assembler/code_image.h"
#include "assembler/diagnostics.h"
#include "assembler/message_log.h"
#include "assembler/rom_outputs.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"

#include <algorithm>

namespace assembler {

namespace {

constexpr uint32_t kSpeechTestAlignment = 32;

struct SectionCounts {
    int voices = 0;
    int data = 0;
};

// A module's image is only a part of the one its project's link writes: the
// link completes and judges that image, once.
bool CompletesRomImage(const AsmState& state) { return !state.link.moduleBuild; }

bool SamePath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    std::error_code ec1;
    std::error_code ec2;
    const auto canonicalA = std::filesystem::weakly_canonical(a, ec1);
    const auto canonicalB = std::filesystem::weakly_canonical(b, ec2);
    return !ec1 && !ec2 && canonicalA == canonicalB;
}

std::string ResourceLine(std::string_view name, const std::filesystem::path& path)
{
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return std::string(name) + " : ???\t\t";
    const long long length = static_cast<long long>(size);
    if (const std::optional<std::string> time = FileTimeText(path))
        return FormatText("%20s :   %12s   %8d   ", {name, *time, length});
    return FormatText("%20s :   loss  time     %8d   ", {name, length});
}

// Converts one resource and merges what the conversion gave. A failure is
// the missing-source error at the resource's line, unless the conversion
// reported an error of its own (a file the disk had no room for): that one
// says why.
std::optional<uint32_t> ConvertResource(AsmState& state, const ProgramResource& resource,
                                        const std::filesystem::path& named, const std::filesystem::path& folder,
                                        std::string& report, SectionCounts& counts)
{
    switch (ResourceSectionKind(resource.name)) {
    case SectionKind::Voice: ++counts.voices; break;
    case SectionKind::Data: ++counts.data; break;
    case SectionKind::None: break;
    }
    const int errorsBefore = state.log.errorCount;
    std::optional<ConvertedResource> converted =
        state.host.audio ? state.host.audio->Convert(named, folder) : std::nullopt;
    if (!converted) {
        if (state.log.errorCount == errorsBefore)
            ReportError(state, Source_Error);
        return std::nullopt;
    }
    report += ResourceLine(resource.name, named);
    const std::filesystem::path merged = platform::ResolveUserPath(converted->file.string(), folder);
    std::optional<uint32_t> start = MergeResourceFile(state, merged, converted->alignment, report);
    // Only a file the conversion made goes; never the resource the source names.
    if (!SamePath(merged, named)) {
        std::error_code ec;
        std::filesystem::remove(merged, ec);
    }
    if (!start)
        ReportError(state, Source_Error);
    return start;
}

void ReportWaveWarnings(AsmState& state)
{
    constexpr std::string_view kWaveWarning =
        "There are some warning massages for wave encoding, please see the WAVE_WARNING.LOG file.";
    AsmPrintf(state, "Warning Massage :");
    // The Build pane says it once, as the warning it counts for; the log
    // keeps it among the notes.
    PostAsmMessage(state, {}, 0, kWaveWarning, kWarning);
    AppendErrorLog(state, std::string(kWaveWarning) + "\n");
    AsmPrintf(state, "");
}

void MergeResources(AsmState& state, const std::filesystem::path& folder, const ResourceDefined& resourceDefined,
                    std::string& report, SectionCounts& counts)
{
    const std::filesystem::path warnings = folder / kWaveWarningLog;
    std::error_code ec;
    std::filesystem::remove(warnings, ec);
    std::vector<ProgramResource>& resources = state.chip.resources;
    std::vector<std::filesystem::path> voiceFolders;
    for (size_t i = 0; i < resources.size(); ++i) {
        state.currentPosition.SetPacked(resources[i].position);
        const std::filesystem::path named = platform::ResolveUserPath(resources[i].name, folder);
        // A build killed while it converted left its temporaries where the
        // conversion writes: beside the resource.
        const std::filesystem::path voiceFolder = named.parent_path().lexically_normal();
        if (std::find(voiceFolders.begin(), voiceFolders.end(), voiceFolder) == voiceFolders.end()) {
            platform::RemoveAbandonedTemporaries(voiceFolder);
            voiceFolders.push_back(voiceFolder);
        }
        const std::optional<uint32_t> start = ConvertResource(state, resources[i], named, folder, report, counts);
        if (!start)
            continue;
        resources[i].startAddress = *start;
        if (resourceDefined)
            resourceDefined(state, i, *start);
    }
    state.currentPosition.Clear();
    // The link converts a project's voices again for the image it writes and
    // says their warnings then, once, as the joined source does.
    if (CompletesRomImage(state) && std::filesystem::exists(warnings, ec))
        ReportWaveWarnings(state);
}

// Merges the speech-test image and the resources, checks the segments and
// completes the image. The missing image fails the build.
void FillRom(AsmState& state, const std::filesystem::path& folder, const ResourceDefined& resourceDefined,
             std::string& report, SectionCounts& counts)
{
    const std::filesystem::path image = platform::ResolveUserPath(kSpeechTestImage, platform::ProgramFolder());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(image, ec)) {
        if (state.host.messageBox)
            state.host.messageBox->Show("SPHTST.OK not found, please contact Varlo for HELP !!!",
                                        platform::kMsgOk | platform::kMsgIconQuestion);
        ReportError(state, Source_Error);
        return;
    }
    report += image.string() + " :\t\t";
    if (MergeResourceFile(state, image, kSpeechTestAlignment, report))
        MergeResources(state, folder, resourceDefined, report, counts);
    if (!CompletesRomImage(state))
        return;
    CheckSegmentBlocks(state, folder, std::max(state.code.programTop, state.code.romTop));
    CompleteRomImage(state);
}

} // namespace

void FinishBuildReport(AsmState& state)
{
    ReportFile& report = state.build.report;
    if (report.IsOpen() && !report.Commit())
        AsmErrorPrintf(state, kOpenOutputFailedText, {report.Path().string()});
}

void WriteBuildReport(AsmState& state, const std::filesystem::path& sourcePath,
                      const ResourceDefined& resourceDefined)
{
    const std::filesystem::path folder = sourcePath.parent_path();
    state.diag.savedPosition.Clear();
    state.currentPosition.Clear();
    const platform::IniFile settings(DeviceSettingsPath());
    std::string report = FormatText("VARLO40K    %s\n\nProgram Size :\t%d Words\n\n",
                                    {settings.ReadString("INI", "TITLE"), state.code.programTop});
    SectionCounts counts;
    FillRom(state, folder, resourceDefined, report, counts);

    std::string body = settings.ReadString(state.code.chipName, "BODY");
    if (body.empty())
        body = "????";
    report += FormatText("\n\n\nDEVICE: %s\nBODY: %s\nNumber of Voice Sections: %d\t\t\n"
                         "Number of Melody Sections: 0\t\t\nNumber of Data Sections:  %d\t\t\nProgram: %s",
                         {state.code.chipName, body, counts.voices, counts.data, FileInfoLine(sourcePath.string())});
    std::filesystem::path reportPath = sourcePath;
    reportPath.replace_extension(".RPT");
    // A module's report is made again with its module file, which the out-of-date
    // check rebuilds: it need not wait for the disk.
    const auto durability = state.link.moduleBuild ? platform::Durability::kUnsynced : platform::Durability::kSynced;
    if (!state.build.report.Open(reportPath, report, durability))
        AsmErrorPrintf(state, kOpenOutputFailedText, {reportPath.string()});

    if (!CompletesRomImage(state))
        return;
    const uint32_t marked = std::min(kSegmentFieldEndWord, std::min(state.code.romSize, kCodeWordCount));
    for (uint32_t address = kSegmentFieldFirstWord; address < marked; ++address)
        state.memory.codeWords[address] |= kSegmentFieldBits;
}

} // namespace assembler
