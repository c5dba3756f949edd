// Sound archives: the input as FUZZ.SDZ, its entries listed and unpacked as
// the Lu compiler unpacks an archive its script names, with and without the
// entries' folders. No entry may write outside the folder it is unpacked to.
#include "fuzz_workspace.h"

#include "archive/archive_extractor.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

// Everything below `folder` other than `allowed` names an escaped write.
void CheckOnly(const std::filesystem::path& folder, const std::set<std::string>& allowed)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!allowed.count(entry.path().filename().string())) {
            std::fprintf(stderr, "an archive entry was written outside its folder: %s\n", entry.path().c_str());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Workspace& workspace = fuzz::Workspace::Get();
    const std::filesystem::path archive = workspace.StartInput("FUZZ.SDZ", fuzz::AsText(data, size));
    const std::filesystem::path& work = workspace.WorkFolder();

    lubrik::CArchiveExtractor extractor(archive);
    if (extractor.IsOpen()) {
        extractor.GetEntryCount();
        lubrik::ArchiveEntryInfo info;
        for (bool more = extractor.GoToFirst(); more; more = extractor.GoToNext())
            extractor.GetCurrentInfo(info);
        for (bool more = extractor.GoToFirst("WAV"); more; more = extractor.GoToNext("WAV"))
            extractor.GetCurrentInfo(info);
        extractor.SetProtectedFiles({archive});
        extractor.ExtractAllTo(work / "tree", false);
    }
    lubrik::CArchiveExtractor::ExtractArchive(archive, work / "flat", true, {archive});

    CheckOnly(work, {"FUZZ.SDZ", "tree", "flat"});
    CheckOnly(work.parent_path(), {"program", "work"});
    return 0;
}
